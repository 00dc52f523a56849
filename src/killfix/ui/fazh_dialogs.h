// 方案综合: the schemes of one fix/kill tab compared at one period (方案比较) and combined period
// by period (方案组合), and 方案组合设置, which chooses the schemes and their order. The grids are
// the engine's (killfix/scheme_compare.h); the form reads its choosers and paints.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

#include "killfix/scheme_compare.h"
#include "widgets/module_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QGroupBox;

class fazh_grid_model : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void set_grid(fazh_grid g);
    const fazh_grid& grid() const { return content; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // A selected list can be opened in place to be selected and copied; nothing is stored back.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    fazh_grid content;
};

class fazh_grid_view : public QTableView {
    Q_OBJECT
public:
    explicit fazh_grid_view(QWidget* parent);
    fazh_grid_model* grid_model() const { return grid_data; }
    // Shows g with the widths its samples give; scheme columns of 方案组合 are set by the form.
    void show_grid(fazh_grid g);
    // Column 1 of the last row selected, the grid focused.
    void select_last_list();

private:
    fazh_grid_model* grid_data;
};

class Tf_fazh_set : public QDialog {
    Q_OBJECT
public:
    explicit Tf_fazh_set(QWidget* parent = nullptr);

    QListWidget* lb_using;
    QListWidget* lb_usable;
    QPushButton* b_left;
    QPushButton* b_right;
    QPushButton* b_close;

    void b_leftClick();
    void b_rightClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

class Tf_fazh : public QDialog {
    Q_OBJECT
public:
    explicit Tf_fazh(QWidget* parent = nullptr);

    // The chosen schemes, shared by both pages and kept while the program runs.
    std::vector<int32_t> fazh_schemes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The 自定义杀 tab's indicator, handed over by the opener (empty: none loaded).
    void set_custom_indicator(const QString& code);

    QTabWidget* PageControl1;
    QWidget* ts_fabj;
    QWidget* ts_fazh;
    fazh_grid_view* sg_fabj;
    fazh_grid_view* sg_fazh;
    QComboBox *cb_fabj_ycq, *cb_fabj_gsgs, *cb_fabj_style, *cb_fabj_lbxs;
    QLineEdit* e_fabj_ycq;
    QPushButton *b_fabj_fazhset, *b_fabj_refresh, *Button1;
    QLabel *l_fabj_zbm, *l_fabj_zbz;
    QLineEdit *e_fabj_zbm, *e_fabj_zbz;
    QComboBox *cb_fazh_qsq, *cb_fazh_gsgs, *cb_fazh_lbxs, *cb_fazh_style, *cb_fazh_width, *cb_fazh_lastwidth;
    QPushButton *b_fazh_fazhset, *b_fazh_refresh, *Button2;
    QLabel* l_fazh_zbm;
    QLineEdit* e_fazh_zbm;

    void fill_fabj_grid();
    void fill_fazh_grid();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void style_changed(bool fabj);
    void gsgs_changed(bool fabj);
    void lbxs_changed(bool fabj);
    void cb_fabj_ycqChange();
    void fazhset_clicked(bool fabj);
    void cb_fazh_widthChange();
    void cb_fazh_lastwidthChange();
    void Button1Click();
    void Button2Click();
    fazh_request request(bool fabj) const;
    std::optional<int32_t> analysis_period() const;
};

extern module_variable<Tf_fazh> f_fazh;
extern module_variable<Tf_fazh_set> f_fazh_set;

// 方案综合 over the workbench form: at top 30 with its left edge, width and height, the 自定义杀
// tab's indicator handed over, shown modally.
void show_fazh(QWidget* workbench, const QString& custom_indicator);
