// Shared dialogs for writing bets out: the separators of an exported list ("输出组号") and the
// number of digit-game bets per line ("组号格式").
#pragma once

#include <QPointer>
#include <cstdint>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// "输出组号": the separator between numbers and the one before a second area. Callers read the
// texts of both combos and may set cb_redandred before showing it.
class Tf_printzh : public shared_dialog {
    Q_OBJECT
public:
    Tf_printzh();
    QComboBox* cb_redandred;
    QComboBox* cb_redandblue;
    QPushButton* b_ok;
    QPushButton* b_cancel;
};

// "组号格式": combinations per line.
class Tf_zh_gs : public shared_dialog {
    Q_OBJECT
public:
    Tf_zh_gs();
    // Shows value in Edit1; on OK stores the typed integer into value and returns true. A text
    // that is no integer raises convert_error and value stays; cancel returns false.
    bool ask_count_per_row(int32_t& value);

    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;
};

extern module_variable<Tf_printzh> f_printzh;
extern module_variable<Tf_zh_gs> f_zh_gs;
