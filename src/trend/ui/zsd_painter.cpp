/*
 * Draws a trend chart in layers from back to front: title, grid, axes and border, then the
 * anti-aliased line between neighbouring points, then the marks and the dotted box around the
 * prediction. paint_zsd works on a copy of the target under the chart's frame, so the helpers'
 * coordinates count from the frame's top-left corner. The line is written straight into the
 * pixels, so no QPainter may be open on the copy at that moment.
 */
#include "trend/ui/zsd_painter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/paint/chart_frame.h"
#include "trend/zsd_chart.h"

namespace {
QColor qcolor(t_color c) {
    return QColor(color_red(c), color_green(c), color_blue(c));
}

// A text whose top-left corner is at (x, y).
void text_at(QPainter& p, int x, int y, const QString& text) {
    // drawText takes the baseline, so the ascent moves y down from the top edge of the text.
    p.drawText(x, y + p.fontMetrics().ascent(), text);
}

// Cuts the fraction off, 7.9 to 7. Grid lines and ticks share this rounding, so a grid line meets
// its tick.
int px(float v) {
    return static_cast<int>(v);
}

void draw_title(const t_s_zsd& c, QPainter& p) {
    if (c.title.empty())
        return;
    const QString title = QString::fromStdString(c.title);
    const QFontMetrics fm = p.fontMetrics();
    const int x = c.plot_rect.left + (c.plot_rect.width() - fm.horizontalAdvance(title)) / 2;
    // With label_pos 1 the period labels stand below the plot and the title sits right above it;
    // otherwise they take the line above the plot and the title goes one line higher. At plot top
    // 60 and text height 12 the title's y is 43 or 26.
    const int y =
        c.label_pos == 1 ? c.plot_rect.top - fm.height() - 5 : c.plot_rect.top - 2 * fm.height() - 10;
    text_at(p, x, y, title);
}

void draw_grid(const t_s_zsd& c, QPainter& p) {
    p.setPen(QPen(qcolor(c.grid_color), 1));
    for (int i = 2; i <= c.x_tick_count; ++i) {
        const int x = c.plot_rect.left + px(float(i - 1) * c.x_scale);
        p.drawLine(x, c.plot_rect.top, x, c.plot_rect.bottom);
    }
    // Lines fall on multiples of the step, not on steps counted from y_min: with y_min 3 and step
    // 5 they are at 5, 10 and so on.
    for (int v = c.y_min + 1; v <= c.y_max; ++v)
        if (v % c.y_tick_step == 0) {
            const int y = c.plot_rect.bottom - px(float(v - c.y_min) * c.y_scale);
            p.drawLine(c.plot_rect.left, y, c.plot_rect.right, y);
        }
}

void draw_axes(const t_s_zsd& c, QPainter& p) {
    const QFontMetrics fm = p.fontMetrics();
    const zsd_rect& r = c.plot_rect;
    const float label_px = float(c.x_label_step) * c.x_scale;
    const bool shortened = label_px - 6 < float(fm.horizontalAdvance(QStringLiteral("2008001")));
    // On a narrow picture even the shortened labels would touch: every n-th labelled tick keeps its
    // text, so labels always stand apart.
    const int widest =
        std::max(fm.horizontalAdvance(shortened ? QStringLiteral("08001") : QStringLiteral("2008001")),
                 fm.horizontalAdvance(QString::fromUtf8(prediction_label)));
    // Labels 30 pixels apart with a widest text of 50 give ceil(58 / 30) = 2, so every second
    // labelled tick gets its text.
    const int every = label_px > 0 ? std::max(1, int(std::ceil(float(widest + 8) / label_px))) : 1;
    p.setPen(QPen(qcolor(c.axis_color), 2));
    p.drawLine(r.left, r.bottom, r.right, r.bottom);
    p.drawLine(r.left, r.top, r.left, r.bottom);
    for (int i = 2; i <= c.x_tick_count; ++i) {
        const int x = r.left + px(float(i - 1) * c.x_scale);
        p.drawLine(x, r.bottom, x, r.bottom - 5);
    }
    for (int i = 2; i <= c.x_label_count; ++i) {
        const int x = r.left + px(float(i - 1) * float(c.x_label_step) * c.x_scale);
        p.setPen(QPen(qcolor(c.axis_color), 2));
        p.drawLine(x, r.bottom, x, r.bottom - 10);
        // The long tick is already drawn here; only the text is dropped, for a position after the
        // last point or one thinned out by every.
        const int k = (i - 1) * c.x_label_step + c.first_index;
        if (k > c.last_index || (i - 1) % every != 0)
            continue;
        const QString label = QString::fromStdString(c.period_label(k, shortened));
        const int y = c.label_pos == 1 ? r.bottom + 5 : r.top - fm.height() - 5;
        p.setPen(qcolor(c.x_label_color));
        text_at(p, x - fm.horizontalAdvance(label) / 2, y, label);
    }
    for (int v = c.y_min + 1; v <= c.y_max; ++v) {
        const int y = r.bottom - px(float(v - c.y_min) * c.y_scale);
        if (v % c.y_tick_step == 0) {
            p.setPen(QPen(qcolor(c.axis_color), 2));
            p.drawLine(r.left, y, r.left + 5, y);
        }
        if (v % c.y_label_step == 0) {
            p.setPen(QPen(qcolor(c.axis_color), 2));
            p.drawLine(r.left, y, r.left + 10, y);
            const QString label = QString::fromStdString(c.value_text(v));
            p.setPen(qcolor(c.y_label_color));
            text_at(p, r.left - fm.horizontalAdvance(label) - 5, y - fm.height() / 2, label);
        }
    }
}

void draw_polyline(const t_s_zsd& c, QImage& bmp) {
    // RGB32 has four bytes a pixel, so bytesPerLine / 4 is the row stride in pixels.
    argb_buffer buffer{reinterpret_cast<uint32_t*>(bmp.bits()), bmp.width(), bmp.height(),
                       static_cast<int32_t>(bmp.bytesPerLine() / 4)};
    for (int i = c.first_index; i < c.last_shown(); ++i) {
        const pixel_point a = c.value_to_point(i, c.value(i));
        const pixel_point b = c.value_to_point(i + 1, c.value(i + 1));
        draw_aa_line(c.line_color, buffer, float(a.x), float(a.y), float(b.x), float(b.y));
    }
}

void draw_marks(const t_s_zsd& c, QPainter& p) {
    const QFontMetrics fm = p.fontMetrics();
    const int r = c.mark_radius;
    for (int j = c.first_index; j <= c.last_shown(); ++j) {
        const pixel_point pt = c.value_to_point(j, c.value(j));
        const QRect box(QPoint(pt.x - r, pt.y - r), QPoint(pt.x + r, pt.y + r));
        const bool hollow = c.mark_style == 3 || c.mark_style == 4;
        p.setPen(QPen(qcolor(c.mark_color), hollow ? 2 : 1));
        // Hollow marks are filled white to hide the line already drawn beneath them. A style
        // outside 1 to 4 draws no mark, but the value text can still appear.
        p.setBrush(hollow ? QBrush(Qt::white) : QBrush(qcolor(c.mark_color)));
        if (c.mark_style == 1 || c.mark_style == 3)
            p.drawEllipse(box);
        else if (c.mark_style == 2 || c.mark_style == 4)
            p.drawRect(box);
        if (c.show_values) {
            const QString text = QString::fromStdString(c.value_text(c.value(j)));
            p.setPen(qcolor(c.value_color));
            text_at(p, pt.x - fm.horizontalAdvance(text) / 2, pt.y - r - fm.height() - 2, text);
        }
    }
}

void draw_prediction_frame(const t_s_zsd& c, QPainter& p) {
    if (!c.prediction_shown())
        return;
    const int x = c.plot_rect.left + px(float(c.last_index - c.first_index) * c.x_scale);
    // Half a step to each side makes the box one position wide: 10 pixels each way at a scale of
    // 20.
    const int d = px(c.x_scale / 2);
    p.setPen(QPen(QColor(255, 0, 0), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(x - d, c.plot_rect.top), QPoint(x + d, c.plot_rect.bottom)));
}
} // namespace

void paint_zsd(const t_s_zsd& c, QImage& target) {
    if (!c.visible || c.frame_rect.width() <= 0 || c.frame_rect.height() <= 0)
        return;
    const QRect frame(c.frame_rect.left, c.frame_rect.top, c.frame_rect.width(), c.frame_rect.height());
    QImage bmp = target.copy(frame).convertToFormat(QImage::Format_RGB32);
    // The layers that read points by index run only if this holds; otherwise the chart still gets
    // its title, axes and border.
    const bool has_points = c.first_index >= 1 && c.first_index <= c.last_index &&
                            c.last_index < static_cast<int32_t>(c.points.size());
    {
        // This painter must end with the block, before draw_polyline writes to the same image's
        // bits.
        QPainter p(&bmp);
        draw_title(c, p);
        if (c.show_grid)
            draw_grid(c, p);
        if (c.show_axes)
            draw_axes(c, p);
        p.setPen(QPen(qcolor(c.axis_color), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(
            QRect(QPoint(c.plot_rect.left, c.plot_rect.top), QPoint(c.plot_rect.right, c.plot_rect.bottom)));
    }
    if (has_points) {
        draw_polyline(c, bmp);
        QPainter p(&bmp);
        draw_marks(c, p);
        draw_prediction_frame(c, p);
    }
    QPainter out(&target);
    out.setCompositionMode(QPainter::CompositionMode_Source);
    out.drawImage(frame.topLeft(), bmp);
}
