/*
 * Paints two charts in one pass each, the upper first. A pass computes its frame, draws axes and
 * title, then the middle line, the joining lines and finally the points with their texts, so that
 * the later parts lie on top. Both passes share the painter, hence the repeated pen resets.
 */
#include "widgets/dgq_painter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "viewer/dgq_chart.h"
#include "widgets/chart_painter.h"
#include "widgets/paint_support.h"

void paint_dgq_charts(QImage& image, const dgq_picture& picture) {
    // Stands in for a null entries pointer, so that case takes the same path as an empty list.
    static const std::vector<dgq_entry> none;
    const std::vector<dgq_entry>& entries = picture.entries ? *picture.entries : none;
    QPainter p(&image);
    p.setPen(Qt::black);
    const QFontMetrics fm = p.fontMetrics();
    for (const bool lower : {false, true}) {
        tcoordinate frame = dgq_chart_frame(image.width(), image.height(), picture.max_omission, lower);
        // The label sizes are measured in the painter's font and must be set before
        // draw_chart_axes receives the frame.
        frame.y_label_width = fm.horizontalAdvance(QString::number(frame.y_max));
        frame.y_label_height = fm.height();
        draw_chart_axes(frame, p,
                        picture.value +
                            (lower ? QStringLiteral("的遗漏振幅走势") : QStringLiteral("的遗漏走势")));
        if (entries.empty())
            continue;
        const int32_t s = dgq_y_step(picture.max_omission);
        const int middle = frame.origin_y - int(std::lround(5.0 * s * frame.y_scale));
        p.setPen(QPen(QColor(128, 0, 128), 0, Qt::DashLine));
        p.drawLine(frame.origin_x, middle, frame.origin_x + int(frame.plot_width), middle);
        p.setPen(Qt::black);

        const std::vector<dgq_slot> placed = dgq_chart_slots(entries, picture.first, lower);
        std::vector<QPoint> at;
        for (const dgq_slot& slot : placed) {
            const chart_point_plot plot = plot_chart_value(frame, slot.slot, slot.value, false);
            at.emplace_back(plot.point.x, plot.point.y);
        }
        for (size_t i = 1; i < at.size(); ++i)
            p.drawLine(at[i - 1], at[i]);
        for (const dgq_slot& slot : placed) {
            // Both first and slot count from 1, hence the 2: with first 37, slot 1 is entries[36].
            const dgq_entry& entry = entries[size_t(picture.first + slot.slot - 2)];
            const bool framed = picture.framed && picture.framed(entry);
            const QPoint c = draw_chart_value(frame, p, slot.slot, slot.value, 5, framed);
            p.setPen(Qt::black);
            const QString number = QString::number(slot.value);
            // Half the text width to the left centres the number on the point; its height plus 5
            // pixels lifts it clear.
            draw_text_top_left(p, c.x() - fm.horizontalAdvance(number) / 2, c.y() - fm.height() - 5, number);
            const QString head = QString::fromStdString(slot.period_head);
            const QString tail = QString::fromStdString(slot.period_tail);
            draw_text_top_left(p, c.x() - fm.horizontalAdvance(head) / 2, frame.origin_y + 5, head);
            draw_text_top_left(p, c.x() - fm.horizontalAdvance(tail) / 2, frame.origin_y + 20, tail);
        }
    }
}
