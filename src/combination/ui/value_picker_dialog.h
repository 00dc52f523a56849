// "取值选择": the dialog through which every module picks the allowed values of an indicator
// condition, one check box per value, with rules that check the values of a kind in one go.
#pragma once

#include <QPointer>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "widgets/shared_dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class column_check_list;
struct picker_rules;

class Tf_getchoiceextend_plus : public shared_dialog {
    Q_OBJECT
public:
    Tf_getchoiceextend_plus();

    // Rebuilds the list for from..to, all unchecked, labelled by the name in e_zbmm. A range too
    // wide to list is refused with a message and false; the list is left as it was.
    bool load_values(int32_t from, int32_t to);
    // Unchecks every rule box except "文本方式输入".
    void clear_rules();
    // The values of the checked items, ascending.
    std::vector<int32_t> checked_values() const;
    // Checks the items of the given values (those inside the range).
    void check_values(const std::vector<int32_t>& values);

    int32_t val_from = 0;
    int32_t val_to = 2000;
    std::string formula; // the condition's formula; empty for plain value lists

    QLineEdit* e_zbmm;
    QGroupBox* gb_result;
    column_check_list* CheckListBox1;
    QCheckBox* cb_jo;
    QRadioButton* rb_js;
    QRadioButton* rb_os;
    QCheckBox* cb_zh;
    QRadioButton* rb_zs;
    QRadioButton* rb_hs;
    QCheckBox* cb_ws;
    QLineEdit* e_ws;
    std::array<QCheckBox*, 10> cb_cys{};               // cb_c3ys .. cb_c9ys at 3..9
    std::array<std::array<QCheckBox*, 9>, 10> cb_cy{}; // cb_cNyR at [N][R]
    QCheckBox* cb_change;
    QLineEdit* me_changefrom;
    QLineEdit* me_changeto;
    QCheckBox* cb_sj;
    QRadioButton* rb_sj_s;
    QRadioButton* rb_sj_j;
    QCheckBox* cb_qzfw;
    QComboBox* me_qzfwfrom;
    QComboBox* me_qzfwto;
    QCheckBox* cb_textsr;
    QLineEdit* e_textsr;
    QPushButton* b_textsr_load;
    QPushButton* b_textsr_save;
    QPushButton* b_tjxz;
    QCheckBox* cb_selfzbrc;
    QPushButton* b_reset;
    QPushButton* b_allnotsel;
    QPushButton* b_allsel;
    QPushButton* b_reverse;
    QPushButton* b_extend_field;
    QPushButton* b_filterzs;
    QPushButton* b_ok;
    QPushButton* b_cancel;

public slots:
    void b_tjxzClick();
    void b_resetClick();
    void b_allnotselClick();
    void b_allselClick();
    void b_reverseClick();
    void b_extend_fieldClick();
    void b_filterzsClick();
    void b_textsr_loadClick();
    void b_textsr_saveClick();
    void b_okClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rule_boxes_changed();
    picker_rules read_rules() const;
};

extern QPointer<Tf_getchoiceextend_plus> f_getchoiceextend_plus;
