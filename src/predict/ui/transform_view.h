// "数据变换及荐杀": the working table rewritten through a data transform and shown in the number
// grid, the mapping dialog "数据变换对应原始值", the export, and the two kill recommendations with
// their settings dialog "变换搜索条件设置".
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "predict/transform_kill.h"
#include "widgets/module_form.h"

class number_grid;

class Tf_bh : public QDialog {
    Q_OBJECT
public:
    explicit Tf_bh(QWidget* parent = nullptr);

    QComboBox* cb_bhstyle;
    QComboBox* cb_bh_accord;
    QSpinBox* UpDown1;
    QComboBox* cb_fq;
    QPushButton* b_dyz;
    QPushButton* b_dc;
    QPushButton* b_zntj;
    QPushButton* b_wjjs;
    QPushButton* Button1;
    QPushButton* b_ok;
    QCheckBox* cb_yshm;
    QRadioButton* rb_show_zh;
    QRadioButton* rb_show_zhspec;
    number_grid* sg_bhdb;

    // Re-applies the chosen transform from the draws as stored, keeping the prediction row and
    // the selection as numbers of the kind.
    void cb_bhstyleChange();
    void fill_bh_grid();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int32_t parameter() const;
    // Reloads the working table and rewrites it through transform style.
    void apply_transform_to_work(int32_t style);
    void b_dyzClick();
    void b_dcClick();
    // "变换荐杀" (dan false) and "胆变荐杀" (dan true).
    void run_search(bool dan);
    bool applying = false;
};

class Tf_dyz : public QDialog {
    Q_OBJECT
public:
    explicit Tf_dyz(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QComboBox* ComboBox1;
    QPushButton* b_ok;

    // Lists the periods of the working table and "未开奖期", the last one shown.
    void fill_periods();

private:
    void ComboBox1Change();
};

class Tf_bh_search_set : public QDialog {
    Q_OBJECT
public:
    explicit Tf_bh_search_set(QWidget* parent = nullptr);

    QCheckBox* cb_repeat;
    QCheckBox* cb_zx;
    QCheckBox* cb_yx;
    QComboBox* combo_cs;
    QComboBox* combo_param_from;
    QComboBox* combo_param;
    QComboBox* combo_qsfrom;
    QComboBox* combo_qsto;
    QPushButton* Button1;
    QPushButton* Button2;

    // The periods of the working table and "未开奖期": from the fifth-last, to "未开奖期".
    void fill_periods();
    transform_search_settings settings() const;

private:
    void Button1Click();
};

extern module_variable<Tf_bh> f_bh;
