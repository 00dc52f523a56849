// The statistics area: how often each first-area number was drawn over a range of periods and how
// long it has been missing at the range's end, as a bar chart in number order or sorted by either.
#pragma once

#include <QChartView>
#include <QPointer>
#include <QStringList>
#include <vector>

#include "viewer/ui/window_controls.h"
#include "widgets/module_form.h"

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QChart;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QValueAxis;

// A bar chart that writes a mark of our own above every bar (Qt's bar labels show only the value).
class bar_marks_view : public QChartView {
    Q_OBJECT
public:
    using QChartView::QChartView;
    // marks[i][j]: the text above bar j of the i-th set shown.
    void set_marks(std::vector<QStringList> marks);
    const std::vector<QStringList>& marks() const { return texts; }

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    std::vector<QStringList> texts;
};

class Tf_tjq : public module_form {
    Q_OBJECT
public:
    explicit Tf_tjq(QWidget* parent = nullptr);

    // Counts over the chosen range and rebuilds the chart; a range that cannot be used is reported
    // and the chart keeps what it showed.
    void draw_hmtj();

    QRadioButton* rb_fxtj_nearqs;
    QComboBox* combo_fxtj_nearqs;
    QScrollBar* sb_fxtj;
    QRadioButton* rb_fxtj_self;
    QComboBox* cb_fxtj_from;
    QComboBox* cb_fxtj_to;
    QLabel* l_tjq;
    QPushButton* b_kstj;
    bar_marks_view* chart_hmtj;
    QCheckBox* cb_appcs;
    QCheckBox* cb_conccs;
    QRadioButton* rb_ahm;
    QRadioButton* rb_aappcs;
    QRadioButton* rb_aconccs;
    // Kept for the look it names; Qt Charts draws the bars flat.
    QCheckBox* cb_hmtj_3d;
    QRadioButton* rb_hmtj_xscs;
    QRadioButton* rb_hmtj_xsbfb;

    QBarSeries* series() const { return bars; }
    QBarCategoryAxis* labels_axis() const { return axis_x; }

protected:
    void showEvent(QShowEvent* event) override;
    void wm_data_changed() override;
    // Nothing: a data change follows every change of kind.
    void wm_kind_changed() override;

private:
    period_range_controls range;
    QChart* chart;
    QBarSeries* bars;
    QBarCategoryAxis* axis_x;
    QValueAxis* axis_y;
};

extern module_variable<Tf_tjq> f_tjq;
