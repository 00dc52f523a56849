// The page 号码遗漏走势 of the analysis workbench: the omissions of one first-area number through
// the working table as two charts on one picture (the omissions and their amplitudes, 36 a page),
// a scroll bar over the pages and 指标剖析, which shows the series in the indicator viewer on a
// stand-in working table.
#pragma once

#include <QObject>

#include "trend/number_omission.h"

class QComboBox;
class QImage;
class QPushButton;
class QScrollBar;
class QWidget;
class Tf_fxd;
class image_chart;

class dgqzylzs_page : public QObject {
    Q_OBJECT
public:
    // Builds the page's controls into the form's tab ts_dgqzylzs.
    explicit dgqzylzs_page(Tf_fxd& form);

    QComboBox* cb_dgqzylzs;
    QPushButton* Button42; // 指标剖析
    QWidget* p_dgqzylzs;
    image_chart* i_dgqzylzs;
    QScrollBar* sb_dgqzylzs_h;

    dgq_series series;

    // Rebuilds the series of the chosen number, paints it and sets the scroll bar.
    void ts_dgqzylzsShow();
    // Paints both charts for the page that starts at the series' first shown entry.
    void draw_dgqzylzs(QImage& image);
    void Button42Click(); // 指标剖析

private:
    Tf_fxd& form;
};
