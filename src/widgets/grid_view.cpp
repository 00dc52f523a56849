/*
 * Shows an owned grid in a widget: the setters change the grid's scroll state and request a
 * repaint, and each paint event hands the whole grid to paint_grid. A press is turned into a cell
 * position and passed on as a signal.
 */
#include "widgets/grid_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "widgets/grid_painter.h"

grid_view::grid_view(int32_t cols, int32_t rows, QWidget* parent)
    : QWidget(parent), owned(std::make_unique<t_s_grid>(cols, rows)) {
    // The grid paints every pixel of its target.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

grid_view::~grid_view() = default;

void grid_view::set_h_scroll(int32_t pixels) {
    owned->h_scroll = pixels;
    update();
}

void grid_view::set_first_row(int32_t row) {
    owned->first_row = row;
    update();
}

void grid_view::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint_grid(painter, *owned);
}

void grid_view::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Bounds start at 0, 0, so mouse positions in the widget can go to cell_at_point unchanged.
    owned->set_bounds({0, 0, width(), height()});
}

void grid_view::mousePressEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    grid_cell_pos pos = owned->cell_at_point({p.x(), p.y()});
    emit cell_pressed(pos.col, pos.row, event->button());
}
