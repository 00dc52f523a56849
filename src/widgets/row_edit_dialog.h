// The shared row-edit dialog "修改组号": a period, the numbers of the first area and of the second
// area in masked edits. Every caller sets the caption, the masks and which pairs show.
#pragma once

#include <QPointer>
#include <string>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QLabel;
class QLineEdit;

// A Qt input mask for an edit mask written as "mask;save-literals;blank" ("!99-99;1;_"): "9"
// (a digit that may be left blank) becomes Qt's "0", "!" is dropped, the blank character is
// kept. An empty mask part gives no mask.
QString qt_input_mask(const std::string& edit_mask);
// Sets the edit's mask from an edit mask in that form.
void set_edit_mask(QLineEdit* edit, const std::string& edit_mask);

class Tf_xgzh : public shared_dialog {
    Q_OBJECT
public:
    Tf_xgzh();

    QLabel* l_qs;
    QLineEdit* e_qs;
    QLabel* l_zh;
    QLineEdit* e_zh;
    QLabel* l_spec;
    QLineEdit* e_spec;
    QPushButton* b_ok;
    QPushButton* b_cancel;

protected:
    void showEvent(QShowEvent* event) override;
};

extern module_variable<Tf_xgzh> f_xgzh;
// The one row-edit dialog, created on first use.
Tf_xgzh* row_edit_dialog();
