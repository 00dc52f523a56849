// A read-only grid of texts and colours computed on demand, for the grids of the statistics views
// that may hold every draw: the engine gives each cell's text, the view asks only for what it shows.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <functional>

#include "core/paint/color.h"

struct text_grid_cell {
    QString text;
    t_color background = color_white;
    t_color text_color = color_black;
};

class text_grid_model : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    using cell_fn = std::function<text_grid_cell(int row, int col)>;
    using header_fn = std::function<QString(int section)>;

    // Replaces the whole grid; vertical may be empty (no row headers).
    void set_grid(int rows, int cols, header_fn horizontal, header_fn vertical, cell_fn cell);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    int rows = 0;
    int cols = 0;
    header_fn horizontal;
    header_fn vertical;
    cell_fn cell;
};

class QTableView;
// A grid view as the statistics views show one: header row in the views' header colour, texts
// centred at the top of their cells, no editing, whole cells selected one at a time.
QTableView* make_text_grid_view(QWidget* parent, const char* name, text_grid_model* model, bool row_headers);
// Width of a column as wide as sample in the view's font, cell margins included.
int text_width_of(const QTableView* view, const QString& sample);
