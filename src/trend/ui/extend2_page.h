// The page 扩展系列二 of the analysis workbench: five options, each with its parameter boxes,
// turned into one extension formula (trend/extend_formulas.h) and drawn on the shared workbench
// chart. The page also keeps the zones of "指标分区：": equal zones by value or tail value, random
// zones, and zone texts picked from the list kept in save/wz_fq.txt.
#pragma once

#include <QObject>
#include <string>

#include "trend/extend_formulas.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Tf_fxd;
class up_down;
class workbench_chart;

class extend2_page : public QObject {
    Q_OBJECT
public:
    // Builds the page's controls into the form's page ts_extend2.
    explicit extend2_page(Tf_fxd& form);

    QGroupBox* gb_extend2;
    QRadioButton* rb_c_twyc;
    QComboBox* cb_c_twyc_3;
    QComboBox* cb_c_twyc_1;
    QLineEdit* cb_c_twyc_2;
    up_down* ud_twyc;
    QRadioButton* rb_selffq;
    QComboBox* combo_selffq;
    QLineEdit* cb_selffq_from;
    up_down* ud_selffq_from;
    QLineEdit* cb_selffq_to;
    up_down* ud_selffq_to;
    QRadioButton* rb_hmzh;
    QComboBox* combo_hmzh;
    QLineEdit* e_hmzh; // the tail group, for e_whzh
    QCheckBox* cb_hmzh_onlyone;
    QRadioButton* rb_hmzh2;
    QComboBox* combo_hmzh2;
    QLineEdit* e_hmzh2; // the number group, for e_hmzh
    QRadioButton* rb_zbfq;
    QLineEdit* e_zbfq_zb;
    QPushButton* b_zbfq_choose;
    QComboBox* combo_zbfq_style;
    QComboBox* combo_zbfq_fqgs;
    QPushButton* b_zbfq_rand;
    QLineEdit* e_zbfq_fq;
    QPushButton* b_extend2_zbpx; // 指标剖析
    workbench_chart* Chart_extend2;

    // The options as the page shows them.
    extend2_params params() const;
    std::string build_extend2_formula() const;
    // Enables the checked option's controls, disables the others', and fills the chart.
    void draw_extend2();

    void ts_extend2Show();
    void combo_hmzhChange();
    void e_hmzhClick();
    void e_hmzh2Click();
    void b_zbfq_chooseClick();
    void e_zbfq_fqClick();
    void combo_zbfq_styleChange();
    void b_zbfq_randClick();
    void b_extend2_zbpxClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The chosen indicator's value range over the working table (0..9 by tail value); false,
    // after the message, when it does not compile or has no value to take.
    bool zone_range(const std::string& code, int32_t& min, int32_t& max);
    // A new zone text, or its refusal shown with nothing changed.
    void set_zones(const zone_text_result& zones);

    Tf_fxd& form;
};
