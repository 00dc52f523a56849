// The page 形态图表 of the analysis workbench: for a range of periods the draw, the two or three
// indicator values and the 单选 label of each of the eleven pattern rules (trend/pattern_table.h),
// every letter in its class colour. A right press on a pattern column offers "过滤设置", which
// exports that column's kind as a condition of the combination workbench.
#pragma once

#include <QAbstractTableModel>
#include <QObject>
#include <QStyledItemDelegate>
#include <array>
#include <string>
#include <vector>

#include "trend/pattern_table.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;
class Tf_fxd;

// The filled table: the headers as the horizontal header, one row per period.
class zhxtdb_model : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_table(zbxt_table t);
    const zbxt_table& table() const { return shown; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    zbxt_table shown;
};

// Paints a cell on white: the period blue, the draw red, the indicator values black, and a
// pattern label letter by letter, each letter in its colour in a box one Chinese letter wide.
class zhxtdb_delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

class zhxtdb_page : public QObject {
    Q_OBJECT
public:
    // Builds the page's controls into the form's page ts_zhxtdb.
    explicit zhxtdb_page(Tf_fxd& form);

    QTableView* sg_zhxtdb;
    zhxtdb_model* model;
    QMenu* pm_zhxtdb;
    QAction* n_xtdb_filter;
    QLabel* l_zhxtdb_hint;
    QGroupBox* gb_zhxtdb;
    QRadioButton* rb_zhxtdb_2zb;
    QRadioButton* rb_zhxtdb_3zb;
    std::array<QLineEdit*, 3> e_zhxtdb_zb;
    QPushButton* b_zhxtdb_refresh;
    QComboBox* cb_zhxtdb_style;
    QPushButton* b_zhxtdb_set;
    QComboBox* cb_zhxtdb_startfrom;
    QComboBox* cb_zhxtdb_to;

    // The grid column and row (row 0 the headers) of the last right press, -1 outside the cells.
    int zhxtdb_hit_col = -1;
    int zhxtdb_hit_row = -1;

    // Rebuilds the grid from the page's controls; the third field is enabled with three
    // indicators only.
    void fill_zhxtdb();
    // Refills the list of common indicator groups, selecting item current (-1 none), without
    // running its change handler.
    void set_styles(const std::vector<std::string>& styles, int current);
    // After a change of lottery kind the count options follow the numbers per draw, without
    // running their click handlers.
    void kind_changed();

    void ts_zhxtdbShow();
    void cb_zhxtdb_styleChange();
    void e_zhxtdb_zbClick(size_t field);
    void n_xtdb_filterClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int indicators() const;
    void size_columns();
    // A right press at a cell: remembered, and over a pattern column the popup opens.
    void right_press(int col, int row, const QPoint& global);

    Tf_fxd& form;
};
