// The two small windows of the vertical trend chart's picture: 添加预测区数据, where the user
// types the numbers of the prediction row, and the hand-over panel "提示", which turns the values
// picked in a trend column's selection row into an indicator condition of the combination
// workbench in one click.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "widgets/module_form.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class module_services;

// 添加预测区数据: the caller sets e_zh's mask before every show; on OK predict_numbers holds the
// numbers of both areas, checked against the kind's ranges.
class Tf_addpredict : public QDialog {
    Q_OBJECT
public:
    Tf_addpredict();

    QLineEdit* e_zh;
    QListWidget* l_addpredict; // stashed edit texts, kept while the program runs
    QPushButton* b_ok;
    QPushButton* Button1; // 取消
    QPushButton* Button2; // 暂存
    QPushButton* Button3; // 清除
    std::vector<int32_t> predict_numbers;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void b_okClick();
};

extern module_variable<Tf_addpredict> f_addpredict;

// "提示": a frameless sky-blue panel inside the analysis form. The caller sets the hand-over
// fields and e_zb, places and shows it; 转过滤 appends the condition and hides it.
class Tf_xhq_to_gl : public QFrame {
    Q_OBJECT
public:
    explicit Tf_xhq_to_gl(QWidget* parent);

    std::string sel_formula;
    std::string sel_caption;
    int32_t sel_value = 0;
    // Where the condition goes; the program's services unless a test sets its own.
    std::function<module_services*()> services;

    QLineEdit* e_zb;
    QLineEdit* e_qz;
    QPushButton* b_add;
    QCheckBox* cb_lc;
    QCheckBox* cb_rc;
    QPushButton* Button1; // 转过滤
    QPushButton* Button2; // 取消

    // Shows the panel 10 pixels right of and 18 below the point (in the parent's coordinates),
    // moved back inside the parent where it would stick out.
    void show_beside(QPoint at);

private:
    void b_addClick();
    void Button1Click(); // 转过滤
};
