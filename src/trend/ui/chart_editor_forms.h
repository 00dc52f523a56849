// The chart definition editor (走势图编辑器) with its indicator transform picker and its
// replacement-text rule library, and the class list editor of the chart tree.
#pragma once

#include <QPointer>
#include <string>

#include "trend/chart_editor.h"
#include "trend/chart_tree.h"
#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTreeWidget;

// "指标加工": a transform of the indicator in hand.
class Tf_zbcook : public shared_dialog {
    Q_OBJECT
public:
    Tf_zbcook();
    std::string cook_formula;
    QComboBox* cb_style;
    QPushButton* b_ok;
    QPushButton* b_cancel;
    // The transformed formula of the chosen item.
    std::string result() const;

protected:
    void showEvent(QShowEvent* event) override;
};

// "替换文字编辑": the library of replacement-text rules.
class Tf_wz_replace : public shared_dialog {
    Q_OBJECT
public:
    Tf_wz_replace();
    std::string rule_file;
    QLineEdit* Edit1;
    QListWidget* ListBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button4Click(); // 确定
    bool rules_unreadable = false;
};

// "走势图分类编辑": the class names, one row per class.
class Tf_ver_zsd_style_editor : public shared_dialog {
    Q_OBJECT
public:
    Tf_ver_zsd_style_editor();
    tgrid_admin* admin = nullptr;
    QTableWidget* sg_grid_class;
    QPushButton* b_ok;
    QPushButton* b_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void b_okClick();
};

// "走势图编辑器": one chart's name, class and columns.
class Tf_grid_editor : public shared_dialog {
    Q_OBJECT
public:
    Tf_grid_editor();

    int edit_mode = 0; // 0 add, 1 modify
    int chart_index = 0;
    int preset_class = 0;
    tgrid_admin* admin = nullptr;

    QLineEdit* e_grid_mm;
    QComboBox* cb_grid_class;
    QTreeWidget* tv_zb;
    QListWidget* lb_grid;
    QPushButton *b_add, *b_pl_add, *b_pl_tz, *b_savezt, *b_loadzt, *b_delete, *b_clear, *b_modify, *b_up,
        *b_down, *b_refresh_qz, *b_zbjg, *b_nxzb, *b_wz_replace, *b_ok, *b_cancel;
    QRadioButton *rb_grid_zsd, *rb_grid_sjd, *rb_grid_fbd, *rb_grid_lb, *rb_grid_fzd, *rb_grid_kn;
    QCheckBox *cb_tz_style, *cb_wz_replace, *cb_szws, *cb_vari_bgcolor, *cb_showcyli;
    QComboBox *combo_tz_style, *combo_szws;
    QLineEdit *e_wz_replace, *e_fbd_param, *me_zbqzfrom, *me_zbqzto, *e_zb_mm;
    QPlainTextEdit* m_zb_note;

    // What showing the editor does: the controls and the working copy from the chart slot.
    void prepare();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int kind() const;
    void kind_click(int kind);
    void tz_click();
    void wz_click();
    void szws_click();
    column_settings settings() const;
    bool typed_range(int32_t& from, int32_t& to);
    void show_lines();
    void pick_indicator();
    void list_click();
    void add_click();
    void pl_add_click();
    void pl_tz_click();
    void modify_click();
    void move_click(bool up);
    // The range of cur_formula over every record into the range boxes.
    void show_text_range();
    void zbjg_click();
    void nxzb_click();
    void wz_replace_click();
    void savezt_click();
    void loadzt_click();

    QButtonGroup* kinds;
    tgrid_item work_grid;
    std::string cur_formula;
};

extern module_variable<Tf_grid_editor> f_grid_editor;
extern module_variable<Tf_zbcook> f_zbcook;
extern module_variable<Tf_wz_replace> f_wz_replace;
extern module_variable<Tf_ver_zsd_style_editor> f_ver_zsd_style_editor;

// The chart tree's editors on the forms above; null until they are created.
chart_editors* program_chart_editors();
