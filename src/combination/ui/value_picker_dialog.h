// "取值选择": picks the values an indicator may take from a range of values, one check box each.
#pragma once

#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/shared_dialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class column_check_list;

class Tf_getchoiceextend_plus : public shared_dialog {
    Q_OBJECT
public:
    Tf_getchoiceextend_plus();

    // Rebuilds the list for the values from..to, all unticked.
    void load_values(int32_t from, int32_t to);
    // The ticked values, ascending.
    std::vector<int32_t> checked_values() const;

    int32_t val_from = 0;
    int32_t val_to = 0;
    // The formula whose values are picked; callers that pick plain values clear it.
    std::string formula;

    QLineEdit* e_zbmm;
    column_check_list* CheckListBox1;
    QCheckBox* cb_selfzbrc;
    QPushButton* b_filterzs;
    QPushButton* b_ok;
    QPushButton* b_cancel;
};

extern QPointer<Tf_getchoiceextend_plus> f_getchoiceextend_plus;
