/*
 * Translates color values, pen styles and font records into their Qt counterparts for painting.
 * make_pen combines the color and style conversions. font_of keeps each font it builds in a table
 * that is never emptied, so the references it returns stay valid while the program runs.
 */
#include "widgets/paint_support.h"

#include <QFontMetrics>
#include <QPainter>
#include <unordered_map>

#include "core/paint/grid.h"

QColor to_qcolor(t_color c) {
    return QColor(color_red(c), color_green(c), color_blue(c));
}

t_color from_qcolor(const QColor& c) {
    return rgb(c.red(), c.green(), c.blue());
}

Qt::PenStyle to_qt_pen_style(int32_t style) {
    switch (style) {
    case pen_dash:
        return Qt::DashLine;
    case pen_dot:
        return Qt::DotLine;
    case pen_dash_dot:
        return Qt::DashDotLine;
    case pen_dash_dot_dot:
        return Qt::DashDotDotLine;
    case pen_clear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

QPen make_pen(t_color color, int32_t width, int32_t style) {
    QPen pen(to_qcolor(color));
    // Width 0 is Qt's cosmetic pen, one pixel wide under any painter scaling; widths of 1 and less
    // all become that.
    pen.setWidth(width > 1 ? width : 0);
    pen.setStyle(to_qt_pen_style(style));
    return pen;
}

const QFont& font_of(const t_s_font& font) {
    // Cells share a handful of fonts; the last one asked for is by far the most likely next.
    struct key {
        std::string name;
        int32_t size;
        uint8_t style;
        bool operator==(const key&) const = default;
    };
    static key last_key{"\x01", 0, 0};
    static const QFont* last_font = nullptr;
    // Node-based, so the reference kept in last_font survives later insertions.
    static std::unordered_map<std::string, QFont> fonts;
    key k{font.name, font.size, font.style};
    if (last_font && k == last_key)
        return *last_font;
    // The zero bytes keep the fields apart: without them name "A1" with size 2 and name "A" with
    // size 12 would, in the same style, share one entry.
    std::string id = font.name + '\0' + std::to_string(font.size) + '\0' + std::to_string(font.style);
    auto it = fonts.find(id);
    if (it == fonts.end()) {
        QFont f;
        if (!font.name.empty() && font.name != grid_default_font_name)
            f.setFamily(QString::fromStdString(font.name));
        if (font.size > 0)
            f.setPointSize(font.size);
        f.setBold(font.style & font_bold);
        f.setItalic(font.style & font_italic);
        f.setUnderline(font.style & font_underline);
        f.setStrikeOut(font.style & font_strikeout);
        it = fonts.emplace(id, f).first;
    }
    last_key = k;
    last_font = &it->second;
    return *last_font;
}

void draw_text_top_left(QPainter& painter, int x, int y, const QString& text) {
    // drawText takes the baseline, so the ascent is added: y 10 with an ascent of 12 draws at 22.
    painter.drawText(x, y + painter.fontMetrics().ascent(), text);
}
