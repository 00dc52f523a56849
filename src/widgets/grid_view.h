// A widget that owns an owner-drawn grid: it paints the grid over its whole area, sets the
// grid's bounds when it is resized, scrolls by the grid's h_scroll and reports clicks on cells.
#pragma once

#include <QWidget>
#include <memory>

#include "core/paint/grid.h"

class grid_view : public QWidget {
    Q_OBJECT
public:
    grid_view(int32_t cols, int32_t rows, QWidget* parent = nullptr);
    ~grid_view() override;

    t_s_grid& grid() { return *owned; }
    const t_s_grid& grid() const { return *owned; }

    // The horizontal scroll offset in pixels; repaints.
    void set_h_scroll(int32_t pixels);
    // The data row shown in the first scrolled row; repaints. The owner refills the rows.
    void set_first_row(int32_t row);

signals:
    // A press on a cell: its column and row, -1 where the point meets none.
    void cell_pressed(int col, int row, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<t_s_grid> owned;
};
