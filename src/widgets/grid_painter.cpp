#include "widgets/grid_painter.h"

#include <QPainter>

#include "core/grid.h"
#include "widgets/paint_support.h"
#include "widgets/pictures.h"

namespace {
// Text centred in a narrow cell may run past its edges; a cell this close to a band is painted.
constexpr int overflow_margin = 32;

bool meets(int left, int top, int right, int bottom, const grid_paint_band& band) {
    return right >= band.src_left - overflow_margin && left < band.src_right + overflow_margin &&
           bottom >= 0 && top < band.src_bottom;
}

bool cell_meets(const t_s_cell& c, const grid_paint_band& band) {
    return meets(c.x, c.y, c.x + c.effective_width() + 1, c.y + c.effective_height() + 1, band);
}

void paint_band(QPainter& painter, t_s_grid& grid, const grid_paint_band& band) {
    if (band.src_right <= band.src_left || band.clip.width() <= 0 || band.clip.height() <= 0)
        return;
    painter.save();
    painter.setClipRect(QRect(band.clip.left, band.clip.top, band.clip.width(), band.clip.height()));
    painter.translate(band.dx, band.dy);
    for (int32_t c = 0; c < grid.layout_cols; ++c)
        for (int32_t r = 0; r < grid.layout_rows; ++r) {
            const t_s_cell& cell = grid.cell(c, r);
            if (cell_meets(cell, band))
                paint_cell_background(painter, cell);
        }
    for (int32_t c = 0; c < grid.layout_cols; ++c)
        for (int32_t r = 0; r < grid.layout_rows; ++r) {
            const t_s_cell& cell = grid.cell(c, r);
            if (!cell.has_link || !cell.linked_cell)
                continue;
            const t_s_cell& to = *cell.linked_cell;
            int x1 = cell.x + cell.effective_width() / 2, y1 = cell.y + cell.effective_height() / 2;
            int x2 = to.x + to.width / 2, y2 = to.y + to.height / 2;
            int pad = cell.link_width;
            if (meets(std::min(x1, x2) - pad, std::min(y1, y2) - pad, std::max(x1, x2) + pad,
                      std::max(y1, y2) + pad, band))
                paint_cell_link_line(painter, cell);
        }
    for (int32_t c = 0; c < grid.layout_cols; ++c)
        for (int32_t r = 0; r < grid.layout_rows; ++r) {
            const t_s_cell& cell = grid.cell(c, r);
            if (cell.visible && cell_meets(cell, band)) {
                paint_cell_shape(painter, cell);
                paint_cell_text(painter, cell);
            }
        }
    painter.restore();
}
} // namespace

void paint_cell_background(QPainter& painter, const t_s_cell& cell) {
    if (!cell.visible)
        return;
    int w = cell.effective_width();
    int h = cell.effective_height();
    painter.fillRect(cell.x, cell.y, w + 1, h + 1, to_qcolor(cell.background));
    if (!cell.draw_borders)
        return;
    struct edge {
        const t_s_border& border;
        int x1, y1, x2, y2;
    };
    const edge edges[] = {{cell.left_border, cell.x, cell.y, cell.x, cell.y + h},
                          {cell.right_border, cell.x + w, cell.y, cell.x + w, cell.y + h},
                          {cell.top_border, cell.x, cell.y, cell.x + w, cell.y},
                          {cell.bottom_border, cell.x, cell.y + h, cell.x + w, cell.y + h}};
    for (const edge& e : edges) {
        if (e.border.style == pen_clear)
            continue;
        painter.setPen(make_pen(e.border.color, e.border.width, e.border.style));
        painter.drawLine(e.x1, e.y1, e.x2, e.y2);
    }
}

void paint_cell_link_line(QPainter& painter, const t_s_cell& cell) {
    if (!cell.linked_cell)
        return;
    const t_s_cell& to = *cell.linked_cell;
    painter.setPen(make_pen(cell.link_color, cell.link_width, pen_solid));
    painter.drawLine(cell.x + cell.effective_width() / 2, cell.y + cell.effective_height() / 2,
                     to.x + to.width / 2, to.y + to.height / 2);
}

void paint_cell_shape(QPainter& painter, const t_s_cell& cell) {
    if (!cell.visible)
        return;
    int w = cell.effective_width();
    int h = cell.effective_height();
    switch (cell.shape) {
    case shape_sprite:
        draw_number_sprite(painter, QRect(cell.x, cell.y, w, h), sprite_style_of_set(cell.sprite_set),
                           cell.sprite_frame);
        break;
    case shape_ellipse:
    case shape_rectangle: {
        painter.setPen(make_pen(cell.shape_pen_color, cell.shape_pen_width, cell.shape_pen_style));
        painter.setBrush(to_qcolor(cell.shape_color));
        QRect box(cell.x, cell.y, 2 * (w / 2), 2 * (h / 2));
        if (cell.shape == shape_ellipse)
            painter.drawEllipse(box);
        else
            painter.drawRect(box);
        break;
    }
    default:
        break;
    }
}

void paint_cell_text(QPainter& painter, const t_s_cell& cell) {
    if (!cell.visible || cell.text.empty())
        return;
    QString text = QString::fromStdString(cell.text);
    painter.setFont(font_of(cell.font));
    painter.setPen(to_qcolor(cell.font.color));
    QFontMetrics metrics = painter.fontMetrics();
    int w = cell.effective_width();
    int h = cell.effective_height();
    int th = metrics.height();
    int cy = cell.y + h / 2;
    if (cell.alignment == 0) {
        int tw = metrics.horizontalAdvance(text);
        draw_text_top_left(painter, cell.x + w / 2 - tw / 2, cy - th / 2, text);
        return;
    }
    painter.save();
    painter.setClipRect(QRect(cell.x, cell.y, w, h), Qt::IntersectClip);
    draw_text_top_left(painter, cell.x + 2, cy - th / 2, text);
    painter.restore();
}

void paint_grid(QPainter& painter, t_s_grid& grid) {
    grid.layout();
    const pixel_rect& t = grid.target_rect;
    painter.fillRect(QRect(t.left, t.top, t.width(), t.height()), Qt::white);
    for (const grid_paint_band& band : grid_paint_bands(grid))
        paint_band(painter, grid, band);
}
