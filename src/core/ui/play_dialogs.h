// The play-mode dialogs: the play type, the old play-mode list, the number order and the gap
// processing of the current kind.
#pragma once

#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTableView;

// "玩法选择": ten play types; playsel is set before showing and read after OK.
class Tf_playsel : public shared_dialog {
    Q_OBJECT
public:
    Tf_playsel();
    uint8_t playsel = 0;
    QRadioButton* buttons[10];
    QPushButton* b_ok;
    QPushButton* b_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void b_okClick();
};

// "玩法设置": the play-mode list file, edited in place and written at every close.
class Tf_playway : public shared_dialog {
    Q_OBJECT
public:
    Tf_playway();
    QListWidget* ListBox1;
    QLineEdit* e_name;
    QLineEdit* e_site;
    QPushButton* b_add;
    QPushButton* b_modify;
    QPushButton* b_delete;
    QPushButton* b_up;
    QPushButton* b_down;
    QPushButton* b_ok;
    QPushButton* b_cancel;

    void ListBox1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void move_selected(int step, const char* message);
    // False when the list file could not be read: it is then kept as it is.
    bool list_loaded = false;
};

// "开奖号码排列顺序设置": draw order or ascending.
class Tf_perm_style : public shared_dialog {
    Q_OBJECT
public:
    Tf_perm_style();
    QRadioButton* rb_dx;
    QRadioButton* rb_zx;
    QPushButton* b_ok;
    QPushButton* b_cancel;
};

// "隔期处理": every change is stored into the current kind's gap settings and rebuilds the
// working table at once.
class Tf_jgcl : public shared_dialog {
    Q_OBJECT
public:
    Tf_jgcl();
    QRadioButton* rb_nojg;
    QRadioButton* rb_jgqs;
    QRadioButton* rb_qwh;
    QComboBox* gb_jgqs;
    QComboBox* gb_jgqs_wy;
    QComboBox* gb_qwh;
    QPushButton* b_ok;

    // Sets the controls from the current kind's settings without storing anything.
    void preset();

private:
    void store_and_rebuild();
    bool presetting = false;
};

extern module_variable<Tf_playsel> f_playsel;
extern module_variable<Tf_playway> f_playway;
extern module_variable<Tf_perm_style> f_perm_style;
extern module_variable<Tf_jgcl> f_jgcl;
