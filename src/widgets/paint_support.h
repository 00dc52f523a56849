// What every owner-drawn view needs of QPainter: stored colours and pen styles turned into Qt's,
// the fonts of stored font records (built once and kept), and text placed by its top-left corner
// as the views lay text out.
#pragma once

#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>

#include "core/paint/color.h"

struct t_s_font;
class QPainter;

// 0x00BBGGRR to QColor; the high byte is ignored.
QColor to_qcolor(t_color c);
t_color from_qcolor(const QColor& c);
// Pen styles 0..6 (solid, dash, dot, dash-dot, dash-dot-dot, none, inside frame); others solid.
Qt::PenStyle to_qt_pen_style(int32_t style);
// A pen of the colour, width (0 is one pixel) and pen style.
QPen make_pen(t_color color, int32_t width, int32_t style);
// The font of a stored font record; "MS Sans Serif" (and an empty name) is the default family.
const QFont& font_of(const t_s_font& font);
// Draws text with the top of its line at y, as the views measure it.
void draw_text_top_left(QPainter& painter, int x, int y, const QString& text);
