/*
 * Paints a laid-out grid band by band: each band clips to its part of the target and shifts grid
 * pixels there, so the same cells serve fixed and scrolled columns. Within a band three passes run
 * over the cells, backgrounds with borders, then link lines, then shapes and texts, so that a
 * neighbour's background cannot cover a later layer. Texts come from a cache that outlives the
 * single paint. paint_grid has to lay the grid out before it asks for the bands or reads cell
 * positions.
 */
#include "widgets/grid_painter.h"

#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <string>
#include <unordered_map>

#include "core/paint/grid.h"
#include "widgets/paint_support.h"
#include "widgets/pictures.h"

namespace {
// The narrowest a text is squeezed to fit its cell before it is cut instead.
constexpr double min_text_scale = 0.55;

// Cell texts are few and repeat on every scroll: each is laid out once per font and kept, with the
// width and height the cells centre it by.
struct laid_out_text {
    QStaticText text;
    int width = 0;
    int height = 0;
};

// Remembers the font and pen colour it last set, so a run of like cells does not set them again.
// This holds only while nothing else changes them on the painter: use one instance per painter and
// saved state, and call forget_pen after drawing that sets a pen.
class text_painter {
public:
    void paint(QPainter& painter, const t_s_cell& cell) {
        if (!cell.visible || cell.text.empty())
            return;
        const QFont& font = font_of(cell.font);
        // Addresses are compared, not font values; this and the cache below depend on font_of
        // returning a lasting reference for each font.
        if (&font != current_font) {
            painter.setFont(font);
            current_font = &font;
        }
        if (!has_colour || cell.font.color != current_colour) {
            painter.setPen(to_qcolor(cell.font.color));
            current_colour = cell.font.color;
            has_colour = true;
        }
        const laid_out_text& t = layout_of(painter, font, cell.text);
        int w = cell.effective_width();
        int h = cell.effective_height();
        int cy = cell.y + h / 2;
        // Only a centred text that fits takes this short way without a clip; a text with another
        // alignment goes through the clipped path even when it fits.
        if (cell.alignment == 0 && t.width <= w) {
            painter.drawStaticText(cell.x + w / 2 - t.width / 2, cy - t.height / 2, t.text);
            return;
        }
        // A text wider than its cell never runs over the neighbours: a centred one is narrowed to
        // fit while it stays legible (a 3-digit omission in a 20-pixel column), else it is cut at
        // the cell's edge.
        painter.save();
        // Font and pen were set before the save, so the restore below leaves them as current_font
        // and current_colour remember them.
        painter.setClipRect(QRect(cell.x, cell.y, w, h), Qt::IntersectClip);
        // One pixel stays free on each side; the lower limit of 1 keeps the scale above zero in
        // cells under 3 pixels wide.
        const int room = std::max(1, w - 2);
        if (cell.alignment == 0 && t.width * min_text_scale <= room) {
            // In a cell 20 wide, room is 18. A text 30 wide needs at least 16.5, so it is drawn at
            // scale 0.6; one 40 wide would need 22 and is cut instead.
            const double scale = double(room) / t.width;
            // The origin moves to the text's left edge before scaling, so the scale narrows the
            // text without shifting it. The vertical scale stays 1, so cy needs no correction.
            painter.translate(cell.x + (w - room) / 2.0, 0);
            painter.scale(scale, 1);
            painter.drawStaticText(0, cy - t.height / 2, t.text);
        } else {
            painter.drawStaticText(cell.x + (cell.alignment == 0 ? 1 : 2), cy - t.height / 2, t.text);
        }
        painter.restore();
    }

    // A shape changed the painter's pen.
    void forget_pen() { has_colour = false; }

private:
    static const laid_out_text& layout_of(QPainter& painter, const QFont& font, const std::string& text) {
        static std::unordered_map<const QFont*, std::unordered_map<std::string, laid_out_text>> cache;
        static size_t cached = 0;
        auto& texts = cache[&font];
        auto it = texts.find(text);
        if (it != texts.end())
            return it->second;
        // Owners that write ever new texts must not grow the cache without end.
        if (++cached > 100000) {
            // Only the inner maps are emptied: the entry that texts refers to stays and can take
            // the new layout. References returned earlier die here, so a caller must not hold one
            // across another call. The count restarts at 1 for the text about to be added.
            for (auto& per_font : cache)
                per_font.second.clear();
            cached = 1;
        }
        laid_out_text t;
        QString s = QString::fromStdString(text);
        t.text.setText(s);
        t.text.setTextFormat(Qt::PlainText);
        t.text.setPerformanceHint(QStaticText::AggressiveCaching);
        t.text.prepare(QTransform(), font);
        QFontMetrics metrics(font, painter.device());
        t.width = metrics.horizontalAdvance(s);
        t.height = metrics.height();
        // An unordered_map keeps its elements in place when it rehashes, so the returned reference
        // stays valid until the cache is emptied.
        return texts.emplace(text, std::move(t)).first->second;
    }

    const QFont* current_font = nullptr;
    t_color current_colour = 0;
    bool has_colour = false;
};

// How far past a cell's edges its painting may reach: a wide border (texts stay inside).
constexpr int border_margin = 8;

// Tests a box in grid pixels against the band's source area, whose top is 0. With src_left 100 and
// margin 8, a box ending at 95 still counts, because 95 >= 92; with margin 0 it does not.
bool meets(int left, int top, int right, int bottom, const grid_paint_band& band, int margin) {
    return right >= band.src_left - margin && left < band.src_right + margin && bottom >= -margin &&
           top < band.src_bottom + margin;
}

bool cell_meets(const t_s_cell& c, const grid_paint_band& band, int margin) {
    return meets(c.x, c.y, c.x + c.effective_width() + 1, c.y + c.effective_height() + 1, band, margin);
}

void paint_band(QPainter& painter, t_s_grid& grid, const grid_paint_band& band) {
    if (band.src_right <= band.src_left || band.clip.width() <= 0 || band.clip.height() <= 0)
        return;
    painter.save();
    // The clip is set before the translation, so it is in target coordinates, while everything
    // drawn after it is in grid coordinates.
    painter.setClipRect(QRect(band.clip.left, band.clip.top, band.clip.width(), band.clip.height()));
    painter.translate(band.dx, band.dy);
    for (int32_t c = 0; c < grid.layout_cols; ++c)
        for (int32_t r = 0; r < grid.layout_rows; ++r) {
            const t_s_cell& cell = grid.cell(c, r);
            if (cell_meets(cell, band, border_margin))
                paint_cell_background(painter, cell);
        }
    for (int32_t c = 0; c < grid.layout_cols; ++c)
        for (int32_t r = 0; r < grid.layout_rows; ++r) {
            const t_s_cell& cell = grid.cell(c, r);
            if (!cell.has_link || !cell.linked_cell)
                continue;
            const t_s_cell& to = *cell.linked_cell;
            int x1 = cell.x + cell.effective_width() / 2, y1 = cell.y + cell.effective_height() / 2;
            // These end points must match those in paint_cell_link_line, or lines would be skipped
            // although they are in view.
            int x2 = to.x + to.width / 2, y2 = to.y + to.height / 2;
            int pad = cell.link_width;
            // The line's own bounding box is tested, not its cells: a line can cross the band
            // while both its cells lie outside.
            if (meets(std::min(x1, x2) - pad, std::min(y1, y2) - pad, std::max(x1, x2) + pad,
                      std::max(y1, y2) + pad, band, 0))
                paint_cell_link_line(painter, cell);
        }
    text_painter texts;
    for (int32_t c = 0; c < grid.layout_cols; ++c)
        for (int32_t r = 0; r < grid.layout_rows; ++r) {
            const t_s_cell& cell = grid.cell(c, r);
            if (cell.visible && cell_meets(cell, band, 0)) {
                if (cell.shape != shape_none) {
                    paint_cell_shape(painter, cell);
                    // Without this the next text of an unchanged colour would be drawn with the
                    // shape's pen.
                    texts.forget_pen();
                }
                texts.paint(painter, cell);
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
    // One pixel more each way takes in the right and bottom edge lines, which lie at x + w and y +
    // h.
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
        const t_s_border& b = e.border;
        if (b.style == pen_clear)
            continue;
        if (b.style == pen_solid || b.style == pen_inside_frame) {
            // Borders are straight; a solid one is a filled strip, far cheaper than a stroked line.
            int pen = b.width > 1 ? b.width : 1;
            // An odd width is centred on the edge, an even one leans right or down: width 3 at x =
            // 50 fills 49 to 51, width 2 fills 50 and 51.
            int before = (pen - 1) / 2;
            if (e.x1 == e.x2)
                painter.fillRect(e.x1 - before, e.y1, pen, e.y2 - e.y1 + 1, to_qcolor(b.color));
            else
                painter.fillRect(e.x1, e.y1 - before, e.x2 - e.x1 + 1, pen, to_qcolor(b.color));
            continue;
        }
        painter.setPen(make_pen(b.color, b.width, b.style));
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
        // Halving and doubling rounds odd sizes down to even ones: a cell 21 wide gets a box 20
        // wide.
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
    // A fresh instance remembers nothing, so font and pen are set whatever the painter held
    // before.
    text_painter texts;
    texts.paint(painter, cell);
}

void paint_grid(QPainter& painter, t_s_grid& grid) {
    grid.layout();
    const pixel_rect& t = grid.target_rect;
    // White goes down first because the bands paint only where cells lie.
    painter.fillRect(QRect(t.left, t.top, t.width(), t.height()), Qt::white);
    for (const grid_paint_band& band : grid_paint_bands(grid))
        paint_band(painter, grid, band);
}
