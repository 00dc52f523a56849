// Paints a trend chart object (trend/zsd_chart.h) into its frame on an image: the chart is drawn
// on a copy of the image under its frame and copied back whole, so the image never shows a
// half-drawn chart. Nothing is drawn outside the frame.
#pragma once

class QImage;
class t_s_zsd;

void paint_zsd(const t_s_zsd& chart, QImage& target);
