// The two small dialogs of the number matrix: Tf_jzset edits a matrix of up to 10 x 10 cells,
// Tf_hns_save asks where a matrix goes. Both live for the whole run and keep their last content.
#pragma once

#include <QPointer>
#include <array>
#include <string>
#include <vector>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Tf_jzset : public shared_dialog {
    Q_OBJECT
public:
    Tf_jzset();

    QWidget* Panel;
    // The selector of column c and row r (0-based) is element c * 10 + r.
    std::array<QComboBox*, 100> jz_cells;
    QComboBox *cb_jz_c, *cb_jz_r;
    QLineEdit* e_qm;
    QGroupBox* gb_jzset;
    QPushButton *b_ok, *b_cancel, *b_reset;

    int columns() const;
    int rows() const;
    // Columns and rows 6, empty name, every cell "空".
    void reset_for_design();
    // The texts of the columns x rows block, row by row.
    std::vector<std::string> cell_texts() const;
    void layout_cells();

protected:
    void showEvent(QShowEvent* event) override;
};

class Tf_hns_save : public shared_dialog {
    Q_OBJECT
public:
    Tf_hns_save();

    QRadioButton *rb_1, *rb_2, *rb_3;
    QComboBox* cb_sort;
    QPushButton *b_ok, *b_cancel;

protected:
    void showEvent(QShowEvent* event) override;
};

extern module_variable<Tf_jzset> f_jzset;
extern module_variable<Tf_hns_save> f_hns_save;
