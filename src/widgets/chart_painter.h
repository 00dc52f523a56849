// Drawing of the simple trend charts (core/paint/chart_frame.h) with QPainter.
#pragma once

#include <QPoint>
#include <QString>

#include "core/paint/chart_frame.h"

class QPainter;

// Computes the frame's scales and draws the title, ticks, labels and axes with the painter's
// current pen and font.
void draw_chart_axes(tcoordinate& frame, QPainter& painter, const QString& title);
// Plots value (x, y) as a blue dot of the radius and returns its pixel; the last record, when it
// is the prediction row, also gets a dotted red frame round its column. The table's cursor stands
// on the plotted record and stays there. Leaves a solid black pen and a white brush.
QPoint draw_chart_point(const tcoordinate& frame, QPainter& painter, t_s_dm& dm, int32_t x, int32_t y,
                        int32_t radius);
// The same for a chart whose points do not follow the cursor: prediction frames this point.
QPoint draw_chart_value(const tcoordinate& frame, QPainter& painter, int32_t x, int32_t y, int32_t radius,
                        bool prediction);
