// Shared dialogs that take numbers: the cold/hot definition and the value range.
#pragma once

#include <QPointer>
#include <cstdint>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// "冷热号设置": periods, cold threshold and hot threshold. The dialog does not check its texts.
class Tf_coldhotset : public shared_dialog {
    Q_OBJECT
public:
    Tf_coldhotset();

    struct values {
        int32_t periods;
        int32_t cold;
        int32_t hot;
    };
    // The three texts trimmed and read as integers, in the order periods, cold, hot; the first
    // text that is not an integer raises convert_error.
    values read_values() const;

    QLineEdit* e_qsfield;
    QLineEdit* e_cold;
    QLineEdit* e_hot;
    QPushButton* b_ok;
    QPushButton* b_cancel;
};

// "取值范围": from <= value <= to, each chosen from "0" .. "999" or typed.
class Tf_selfsh_set : public shared_dialog {
    Q_OBJECT
public:
    Tf_selfsh_set();
    QComboBox* cb_qzfrom;
    QComboBox* cb_qzto;
    QPushButton* b_ok;
    QPushButton* b_cancel;
};

extern module_variable<Tf_coldhotset> f_coldhotset;
extern module_variable<Tf_selfsh_set> f_selfsh_set;
