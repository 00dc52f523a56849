// "警报设置（统计期包含当前分析期在内）": builds alarm conditions from a few choices, so that the
// common alarms need no typed formula. Created once and reused; its controls keep their state.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include "formula/alarms/alarm_builder.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class Tf_alarm_set : public QDialog {
    Q_OBJECT
public:
    explicit Tf_alarm_set(QWidget* parent = nullptr);

    // Refills the controls of the parameter text's kind (the alarm tab's 修改).
    void refill(const std::string& param);

    // The results, set by 确定: "\"-joined formulas, captions and parameter texts.
    std::string str_zb_list;
    std::string str_caption_list;
    std::string str_param_list;
    bool bln_addition = false;

    QRadioButton *rb_dm, *rb_fs, *rb_whz, *rb_xt, *rb_zb, *rb_dd;
    QGroupBox *gb_dm, *gb_fs, *gb_whz, *gb_xt, *gb_zb, *gb_dd;

    QComboBox *combo_dm_hm, *combo_dm_style, *combo_dm_compare;
    QLineEdit *e_dm_qs, *e_dm_cs;
    QLabel* l_dm_cs;
    QCheckBox* cb_dm_onlyone;

    QLineEdit *e_fs_hm, *e_fs_qs, *e_fs_cs;
    QComboBox *combo_fs_style, *combo_fs_compare;
    QLabel* l_fs_cs;

    QLineEdit *e_whz_hm, *e_whz_qs, *e_whz_cs;
    QComboBox *combo_whz_style, *combo_whz_compare;
    QLabel* l_whz_cs;

    QComboBox *combo_xt_w, *combo_xt_xt;
    QLineEdit* e_xt_qs;

    QLineEdit* e_zb_sel;
    QPushButton* b_zb_sel;
    QRadioButton *rb_zb_yl, *rb_zb_yc, *rb_zb_cs;
    QLineEdit *e_zb_yl_z, *e_zb_yl_qs, *e_zb_yc_qs, *e_zb_cs_z, *e_zb_cs_qs, *e_zb_cs_cs;
    QComboBox* combo_zb_cs_compare;

    QPlainTextEdit* m_dd_content;
    QPushButton *b_dd_load, *b_dd_save;
    QLineEdit *e_dd_qs, *e_dd_cs;
    QComboBox *combo_dd_compare, *combo_dd_style;

    QPushButton* Button1;
    QPushButton* Button2;

public slots:
    void Button1Click();
    void combo_dm_styleChange();
    void combo_fs_styleChange();
    void combo_whz_styleChange();
    void e_fs_hmClick();
    void e_zb_yl_zClick();
    void e_zb_cs_zClick();
    void b_dd_saveClick();
    void b_dd_loadClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    alarm_builder_choices read_choices() const;
    void show_choices(const alarm_builder_choices& choices);
    void fill_number_list();
    void pick_values(QLineEdit* edit);
};

extern QPointer<Tf_alarm_set> f_alarm_set;
// The builder, created on first use.
Tf_alarm_set* alarm_builder();
