// The two small dialogs that edit one number group ("出号设置") or one tail group ("尾号设置").
// Both are created at program start and reused; the workbench and the import operations open
// them.
#pragma once

#include <QPointer>
#include <vector>

#include "combination/globals.h"
#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class column_check_list;

// What both dialogs share: a check list of numbers (or digits) with select-all, clear and
// invert, the hit counts 0..main_count, and the filter assistant.
class group_dialog : public shared_dialog {
    Q_OBJECT
public:
    group_dialog(const QString& name, const QString& caption, int number_columns);

    // Hit counts 0..main_count, none checked.
    void fill_counts();
    // Checks the numbers whose item shows one of values, and the hit counts the list holds.
    void check_row(const tzh_group_cond& row);
    // The checked numbers and hit counts as a row (flags set by the caller).
    tzh_group_cond checked_row() const;

    column_check_list* numbers_list;
    column_check_list* clb_gs;
    QPushButton* b_selall;
    QPushButton* b_allnot;
    QPushButton* b_reverse;
    QPushButton* b_filterzs;
    QPushButton* b_ok;
    QPushButton* Button1;

protected:
    // Items of the number list: each shows a number, the value stored for it.
    void fill_numbers(int32_t from, int32_t to, bool two_digits);
    bool anything_checked(column_check_list* list) const;
    // Each checked item's text followed by ",".
    QString checked_texts() const;
    virtual bool tail() const = 0;
    virtual QString assistant_caption() const = 0;
    // The count-once flag the assistant counts with.
    virtual uint8_t count_once() const { return 0; }

private:
    void set_all(int mode); // 0 check, 1 uncheck, 2 invert
    void b_filterzsClick();
    std::vector<int32_t> shown_numbers;
};

class Tf_selfcond : public group_dialog {
    Q_OBJECT
public:
    Tf_selfcond();

    // Numbers main_min..main_max unchecked, hit counts 0..main_count, "容错" cleared.
    void b_resetClick();

    QCheckBox* cb_selfcondrc;
    QLabel* label_choosegs;
    QPushButton* b_reset;

protected:
    bool tail() const override { return false; }
    QString assistant_caption() const override;

private:
    void b_okClick();
};

class Tf_wsset : public group_dialog {
    Q_OBJECT
public:
    Tf_wsset();

    // Digits 0..9, none checked (the boxes keep their state).
    void uncheck_digits();

    QCheckBox* cb_selfcond_ws_rc;
    QCheckBox* cb_onlyone;

protected:
    bool tail() const override { return true; }
    QString assistant_caption() const override;
    uint8_t count_once() const override;

private:
    void b_okClick();
};

extern module_variable<Tf_selfcond> f_selfcond;
extern module_variable<Tf_wsset> f_wsset;
