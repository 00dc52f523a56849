// The result grids' model: one page of zh_result read in place (the table is never copied for
// display), with the texts and colours of its cells. Other tables of bets show through the same
// model with their own texts.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <cstdint>
#include <string>
#include <vector>

class zh_result_model : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Table rows first .. first + rows - 1 with `numbers` number columns, and the prize column
    // when prize is set.
    void show_page(int32_t first, int32_t rows, int32_t numbers, bool prize);
    // No rows, only the given header texts.
    void show_header(const QStringList& headers);
    // The table row of a grid row (0-based grid row below the header).
    int32_t table_row(int grid_row) const { return first + grid_row; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    // The text of column `column` of table row `row`, and of a header cell: the result table's.
    virtual QString cell_text(int32_t row, int column) const;
    virtual QString header_text(int section) const;

private:
    int32_t first = 1;
    int32_t rows = 0;
    int32_t numbers = 0;
    bool prize = false;
    QStringList fixed_headers; // set: header-only grid with these texts
};

// A small result grid given as texts (row 0 the header), in the result grids' colours: the
// second-area results.
class area_result_model : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void show_rows(std::vector<std::vector<std::string>> texts);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<std::vector<std::string>> rows;
};

// Paints cells without a selection or focus look: the grid's colours stay as they are.
class zh_plain_cell_delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
