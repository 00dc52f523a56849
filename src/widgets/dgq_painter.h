// The two charts of one value's omissions on one image: the upper one of the omissions, the lower
// one of their amplitudes, 36 points a page. Both the indicator viewer's 单个取值遗漏走势 and the
// analysis workbench's 号码遗漏走势 draw them.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "viewer/value_statistics.h"

class QImage;

struct dgq_picture {
    QString value; // the titles are value + "的遗漏走势" and value + "的遗漏振幅走势"
    const std::vector<dgq_entry>* entries = nullptr;
    int32_t first = 1; // 1-based entry at point 1
    int32_t max_omission = 0;
    // Whether an entry's point gets the dotted prediction frame round its column.
    std::function<bool(const dgq_entry&)> framed;
};

// Paints both charts over the whole image: axes and titles, a dashed purple line at half the
// value axis, the points joined by lines with their values above them and their periods in two
// lines under the x axis. Without entries only the axes and titles are drawn.
void paint_dgq_charts(QImage& image, const dgq_picture& picture);
