// The pie and the bar chart of a count tab side by side, the bar chart paged by the scroll bar
// under it. Bar marks are text items of our own, since Qt's bar labels cannot show a share.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "viewer/count_charts.h"

class QBarCategoryAxis;
class QBarSeries;
class QChart;
class QChartView;
class QGraphicsSimpleTextItem;
class QPieSeries;
class QScrollBar;
class QValueAxis;
class QWidget;

class count_chart_pair : public QObject {
    Q_OBJECT
public:
    // Builds both charts and the scroll bar inside parent, named by the given object names.
    count_chart_pair(QWidget* parent, const char* pie_name, const QString& pie_title, const char* bar_name,
                     const QString& bar_title, const char* scroll_name);

    // Shows the points; per_page 0 puts every bar on one page. The 3D flag is kept by the caller:
    // these charts are drawn flat.
    void show_points(const std::vector<count_point>& points, bool percent, int32_t per_page);
    void clear();
    // Bottom axis from the point at x = position on, per_page points.
    void scroll_to(int position);

    QChart *pie, *bar;
    QChartView *pie_view, *bar_view;
    QScrollBar* scroll;
    QPieSeries* pie_series;
    QBarSeries* bar_series;

    // Texts of the bar marks in point order, and whether each shows.
    QStringList bar_mark_texts() const;
    std::vector<bool> bar_marks_shown() const;
    // The categories the bottom axis shows.
    QString axis_first() const;
    QString axis_last() const;

private:
    void place_marks();

    QString pie_title;
    QBarCategoryAxis* axis_x;
    QValueAxis* axis_y;
    std::vector<QGraphicsSimpleTextItem*> marks;
    std::vector<count_point> shown;
    int32_t page = 0;
};
