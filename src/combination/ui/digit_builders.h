// The builders of the digit-game rows of the advanced-condition panel: "数据类型", "定位匹配",
// "自由匹配" and "二码过滤". Each composes a list of condition rows into one composite condition.
#pragma once

#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "combination/digit_conditions.h"
#include "combination/ui/advanced_panel.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class column_check_list;

// What the four dialogs share: the row list, its buttons, the own fault range, the .fsf file,
// "过滤助手" and the exchange with the panel row.
class digit_builder_dialog : public adv_builder_dialog {
    Q_OBJECT
public:
    digit_builder_dialog(const QString& name, const QString& caption, bool keep_choice);

    QListWidget* ListBox1;
    QLabel* l_total;
    QPushButton* b_add;
    QPushButton* b_replace;
    QPushButton* b_delete;
    QPushButton* b_clear;
    QPushButton* b_advance;
    QCheckBox* cb_rc;
    QSpinBox* e_rc_from;
    QSpinBox* e_rc_to;
    QPushButton* b_save;
    QPushButton* b_load;
    QPushButton* b_ok;
    QPushButton* b_cancel;
    QRadioButton* rb_retain = nullptr;
    QRadioButton* rb_delete = nullptr;

    void b_addClick();
    void b_replaceClick();
    void b_deleteClick();
    void b_clearClick();
    void ListBox1Click(); // a line chosen: its row into the editors
    void b_saveClick();
    void b_loadClick();
    void b_okClick();
    void N1Click(); // 过滤助手

    // Rebuilds the list and the fault range from cond_text and cond_formula; a condition whose
    // rows and formulas do not pair up is refused with a message.
    bool open_condition() override;

protected:
    // The pickers' row, or a message and nothing when they are incomplete.
    virtual std::optional<digit_row> picked_row(bool replacing) = 0;
    virtual void load_row(const std::string& text) = 0;
    virtual void reset_pickers() = 0;
    // The analysis formula and caption of "过滤助手", and the name the viewer shows.
    virtual assistant_request assistant() = 0;
    virtual std::string assistant_name(const assistant_request& r) const;

    bool removing() const;
    void set_removing(bool remove);
    // Rows appended at the end, refused as a whole past the row limit.
    void append_rows(const std::vector<digit_row>& rows);
    void show_total(int current);
    bool has_selection() const;
    // Asks for a bet file and appends the rows made of its bets.
    void import_rows(size_t min_digits,
                     const std::function<std::vector<digit_row>(const std::vector<std::string>&)>& make);

    QVBoxLayout* pickers;        // the dialog's own controls go here
    QWidget* keep_box = nullptr; // the keep/remove choice, when the dialog has it
    bool replace_shows_total = true;
    bool assistant_needs_row = true;

private:
    // The rows with their formulas (each list entry carries its formula).
    std::vector<digit_row> rows() const;
    void set_rows(const std::vector<digit_row>& rows);
    digit_range range() const;
};

class Tf_adv_datastyle : public digit_builder_dialog {
    Q_OBJECT
public:
    Tf_adv_datastyle();
    QComboBox* combo_style;
    column_check_list* clb_hm;

protected:
    std::optional<digit_row> picked_row(bool replacing) override;
    void load_row(const std::string& text) override;
    void reset_pickers() override;
    assistant_request assistant() override;
    std::string assistant_name(const assistant_request& r) const override;

private:
    void fill_classes();
};

class Tf_adv_dwpp : public digit_builder_dialog {
    Q_OBJECT
public:
    Tf_adv_dwpp();
    QLineEdit* e_bai;
    QLineEdit* e_shi;
    QLineEdit* e_ge;
    column_check_list* clb_gs;
    QPushButton* b_dr;

    void b_drClick();

protected:
    std::optional<digit_row> picked_row(bool replacing) override;
    void load_row(const std::string& text) override;
    void reset_pickers() override;
    assistant_request assistant() override;

private:
    dwpp_pick pick() const;
    void pick_digits(QLineEdit* edit, const char* field, const char* name);
};

class Tf_adv_zypp : public digit_builder_dialog {
    Q_OBJECT
public:
    Tf_adv_zypp();
    column_check_list* clb_hm;
    column_check_list* clb_gs;
    QRadioButton* rb_lj;
    QRadioButton* rb_notlj;
    QPushButton* b_dr;

    void b_drClick();

protected:
    std::optional<digit_row> picked_row(bool replacing) override;
    void load_row(const std::string& text) override;
    void reset_pickers() override;
    assistant_request assistant() override;

private:
    zypp_pick pick() const;
};

class Tf_adv_2mgl : public digit_builder_dialog {
    Q_OBJECT
public:
    Tf_adv_2mgl();
    QComboBox* combo_style;
    column_check_list* clb_hm;
    QComboBox* combo_pp;
    QComboBox* combo_ws_sel;
    QPushButton* b_hm_all;
    QPushButton* b_hm_clear;
    QPushButton* b_hm_reverse;
    column_check_list* clb_gs;

protected:
    std::optional<digit_row> picked_row(bool replacing) override;
    void load_row(const std::string& text) override;
    void reset_pickers() override;
    assistant_request assistant() override;

private:
    mgl2_pick pick() const;
    void combo_styleChange();
    void combo_ppChange();
    void combo_ws_selChange();
};

extern QPointer<Tf_adv_datastyle> f_adv_datastyle;
extern QPointer<Tf_adv_dwpp> f_adv_dwpp;
extern QPointer<Tf_adv_zypp> f_adv_zypp;
extern QPointer<Tf_adv_2mgl> f_adv_2mgl;

// Creates the four dialogs and makes them the builders of their panel rows.
void create_digit_builders();
void free_digit_builders();
