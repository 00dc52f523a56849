// Indicator management: pick an indicator or type a formula and analyse it in the indicator
// viewer; keep the custom indicator groups; browse the system groups; search the catalogue.
#pragma once

#include <QPointer>
#include <optional>
#include <string>
#include <vector>

#include "widgets/module_form.h"

class QComboBox;
class QFileDialog;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QWidget;
struct tzbcollect_node;

class Tf_zbpx : public module_form {
    Q_OBJECT
public:
    explicit Tf_zbpx(QWidget* parent = nullptr);

    QRadioButton *rb_yyzb, *rb_selfzb;
    QLineEdit *e_yyzb, *e_selfzb;
    QPushButton* b_fzsr;
    QLineEdit* e_zbmm;
    QLineEdit *me_zbqzfrom, *me_zbqzto;
    QPushButton *b_ok, *b_cancel;

    QTabWidget* pg_zbcollect;
    QWidget *ts_selfzb, *ts_syszb, *TabSheet1;
    QComboBox* cb_fz;
    QPushButton* b_editfz;
    QListWidget* lb_save;
    QPushButton *b_add, *b_modify, *b_delete, *b_simplemodify, *b_dcselfzb, *b_drselfzb;
    QTreeWidget* tv_syszb;
    QRadioButton *rb_js_zbcode, *rb_js_zbcaption;
    QLineEdit *e_js_zbcode, *e_js_zbcaption;
    QPushButton* b_js;
    QPlainTextEdit* m_js_result;
    QFileDialog *OpenDialog1, *SaveDialog1;

    void fill_syszb_tree();
    void fill_selfzb_groups();
    // What another module's "指标剖析" does: formula as the existing indicator, name (trimmed) as
    // its name, no value range, then "开始剖析".
    void analyse_existing(const QString& formula, const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    void wm_kind_changed() override;
    void wm_syszb_changed() override;
    void wm_selfzb_changed() override;

private:
    void build_top();
    void build_selfzb_page();
    void build_syszb_page();
    void build_search_page();

    // Each page fills its view when it comes to the front, the one in front when the form does.
    void show_active_page();
    // The custom group cb_fz selects, or none.
    tzbcollect_node* current_group();
    // The row of lb_save selected in the current group; without one the message is shown and -1
    // returned.
    int selected_row(const char* message);
    // The lines as the user leaves them in the list editor; none when cancelled.
    std::optional<std::vector<std::string>> edit_lines(const std::vector<std::string>& lines);
    // After an edit of the custom groups: every module hears of it, this page shows it.
    void announce_selfzb_change();

    void rb_yyzbClick();
    void b_okClick();
    void b_fzsrClick();
    void lb_cgxlDblClick();
    void b_addClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_simplemodifyClick();
    void b_dcselfzbClick();
    void b_drselfzbClick();
    void tv_syszbChange();
    void ts_selfzbShow();
    void ts_syszbShow();
    void cb_fzChange();
    void b_editfzClick();
    void b_jsClick();
};

extern module_variable<Tf_zbpx> f_zbpx;
