// Shared dialogs that choose from lists: the compound-condition dialog and the number picker.
#pragma once

#include <QListWidget>
#include <QPointer>
#include <cstdint>
#include <optional>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

// "条件复合": several conditions combined by and, or or exclusive or under a new name.
class Tf_tjfh : public shared_dialog {
    Q_OBJECT
public:
    Tf_tjfh();
    QStringList selected_items() const;

    QListWidget* lb_alarm_set;
    QLineEdit* e_caption;
    QRadioButton* rb_and;
    QRadioButton* rb_or;
    QRadioButton* rb_xor;
    QPushButton* b_ok;
    QPushButton* b_cancel;
};

// A check list laid out in a fixed number of columns that fill top to bottom.
class column_check_list : public QListWidget {
    Q_OBJECT
public:
    column_check_list(int columns, QWidget* parent = nullptr);
    void set_columns(int count);
    int column_count() const { return columns; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fit_grid();
    int columns;
};

// "号码选择": ticks numbers of a list.
class Tf_selectwh : public shared_dialog {
    Q_OBJECT
public:
    Tf_selectwh();

    // Replaces the items by the numbers from .. to, as two-digit texts when two_digit is set,
    // else as plain decimals; no item when to < from.
    void fill_numbers(int32_t from, int32_t to, bool two_digit);
    QStringList checked_items() const;

    column_check_list* cb1;
    QPushButton* b_selall;
    QPushButton* b_reset;
    QPushButton* Button2;
    QPushButton* b_ok;
    QPushButton* Button1;

public slots:
    void b_selallClick();
    void b_resetClick();
    void Button2Click();
    void b_okClick();
};

// Shows "号码选择" over the numbers from .. to (see fill_numbers) with the items whose text occurs
// in group ticked; on OK the ticked items joined by ",", on cancel nothing.
std::optional<QString> pick_number_group(int32_t from, int32_t to, bool two_digit, const QString& group);

extern module_variable<Tf_tjfh> f_tjfh;
extern module_variable<Tf_selectwh> f_selectwh;
