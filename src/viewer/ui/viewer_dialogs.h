// Small dialogs of the indicator viewer: the value range and its zones (取值范围及分区), the
// component list of the characteristic grid (组件) and the rows of a field chart.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include <utility>

#include "viewer/field_rows.h"
#include "widgets/module_form.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class Tf_fqfw : public QDialog {
    Q_OBJECT
public:
    explicit Tf_fqfw(QWidget* parent = nullptr);

    // Shows the range from..to modally and gives the bounds applied last, however it was closed.
    std::pair<int32_t, int32_t> edit_range(int32_t from, int32_t to);

    // Bounds applied last.
    int32_t range_from = 0;
    int32_t range_to = 0;

    QLineEdit *me_zbqzfrom, *me_zbqzto;
    QRadioButton *rb_regu_fq, *rb_zd_fq;
    QComboBox* cb_zd_fq;
    QPushButton *b_apply, *b_close;
    QPlainTextEdit* Memo1;

    // Takes the bounds and lists the zones of the chosen counts; bounds that are not usable are
    // reported and change nothing.
    void b_applyClick();

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing counts as "关闭".
    void done(int result) override;
};

class Tf_zj1 : public QDialog {
    Q_OBJECT
public:
    explicit Tf_zj1(QWidget* parent = nullptr);

    QListWidget *lb_using, *lb_usable;
    QPushButton *b_left, *b_right, *b_close;

    void b_leftClick();
    void b_rightClick();

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing rebuilds the component list from lb_using.
    void done(int result) override;
};

// "田野走势图修改": the ten rows of one field chart.
class Tf_tyzsd_modify : public QDialog {
    Q_OBJECT
public:
    explicit Tf_tyzsd_modify(QWidget* parent = nullptr);
    void set_rows(const field_chart& rows);
    field_chart rows() const;

    std::array<QLineEdit*, FIELD_ROWS> e_tyd;
    QPushButton *b_ok, *b_cancel;
};

extern module_variable<Tf_fqfw> f_fqfw;
extern module_variable<Tf_tyzsd_modify> f_tyzsd_modify;
extern module_variable<Tf_zj1> f_zj1;
