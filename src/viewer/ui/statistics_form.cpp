/*
 * Counts how often numbers were drawn and how long they have been missing, and shows both as a bar
 * chart. The range controls, showing the form and a data change all click b_kstj; its handler
 * draw_hmtj is also what the display options call directly. draw_hmtj gets its window from
 * chosen_window, counts with count_tjq and rebuilds the bar sets, the labels and the value axis.
 * It also hands bar_marks_view one list of texts per bar set, which the view writes when it
 * paints, so sets and lists must be added in the same order.
 */
#include "viewer/ui/statistics_form.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "viewer/number_statistics.h"
#include "viewer/ui/window_controls.h"
#include "widgets/chart_look.h"
#include "widgets/form_builder.h"

module_variable<Tf_tjq> f_tjq;

// The marks are not items of the chart, so replacing them triggers no repaint by itself; the
// viewport is asked for one here.
void bar_marks_view::set_marks(std::vector<QStringList> marks) {
    texts = std::move(marks);
    viewport()->update();
}

// Works out each bar's place from the series' own geometry: category j is centred on x = j, and
// the sets share barWidth() side by side around it.
void bar_marks_view::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    auto* series = chart() && !chart()->series().isEmpty()
                       ? qobject_cast<QBarSeries*>(chart()->series().first())
                       : nullptr;
    // With both count boxes off the series has no sets; leaving here also keeps n from being zero
    // in the division below.
    if (!series || series->count() == 0)
        return;
    const qreal group = series->barWidth();
    const int n = series->count();
    painter->save();
    painter->setPen(Qt::black);
    QFont small = painter->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    painter->setFont(small);
    const QFontMetrics fm(small);
    // Both loops stop at the shorter of bars and texts, so marks that do not match the current
    // sets are never read past their end.
    for (int i = 0; i < n && i < int(texts.size()); ++i) {
        const QBarSet* set = series->barSets().at(i);
        for (int j = 0; j < set->count() && j < texts[size_t(i)].size(); ++j) {
            // Middle of bar i in category j. With a group width of 0.5 and two sets, category 3
            // gives 3 - 0.25 + 0.125 = 2.875 for the first set and 3.125 for the second; a single
            // set lands on 3.
            const qreal x = j - group / 2 + (i + 0.5) * group / n;
            const QPointF top = chart()->mapToPosition(QPointF(x, set->at(j)), series);
            const QString& text = texts[size_t(i)][j];
            // drawText takes the left end of the baseline, hence half the text width is subtracted
            // to centre the mark.
            painter->drawText(QPointF(top.x() - fm.horizontalAdvance(text) / 2.0, top.y() - 3), text);
        }
    }
    painter->restore();
}

Tf_tjq::Tf_tjq(QWidget* parent) : module_form(QStringLiteral("f_tjq"), QStringLiteral("统计区"), parent) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED});
    // The callback uses b_kstj, which is created further down. That works because it runs only
    // from the controls' signals, and these are connected after their starting values are set.
    range = make_period_range_controls(this,
                                       {"rb_fxtj_nearqs", "combo_fxtj_nearqs", "sb_fxtj", "rb_fxtj_self",
                                        "cb_fxtj_from", "cb_fxtj_to", "l_tjq"},
                                       QStringLiteral("100"), [this] { b_kstj->click(); });
    rb_fxtj_nearqs = range.near;
    combo_fxtj_nearqs = range.near_box;
    sb_fxtj = range.bar;
    sb_fxtj->setMinimumWidth(160);
    rb_fxtj_self = range.custom;
    cb_fxtj_from = range.from;
    cb_fxtj_to = range.to;
    l_tjq = range.length;
    b_kstj = named<QPushButton>(this, "b_kstj", QStringLiteral("开始统计"));

    chart = new QChart;
    chart->legend()->hide();
    bars = new QBarSeries;
    bars->setBarWidth(0.5);
    chart->addSeries(bars);
    axis_x = new QBarCategoryAxis;
    // Upright, so that eighty numbers stay readable side by side.
    axis_x->setLabelsAngle(-90);
    // Each bar names its number; an elided label shows only "⋮".
    axis_x->setTruncateLabels(false);
    axis_y = new QValueAxis;
    axis_y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(axis_x, Qt::AlignBottom);
    chart->addAxis(axis_y, Qt::AlignLeft);
    // A series can be attached only to axes of its own chart, so the series and both axes are
    // added to the chart first.
    bars->attachAxis(axis_x);
    bars->attachAxis(axis_y);
    // The view takes ownership of the chart, and the chart owns the series and axes added to it.
    chart_hmtj = named<bar_marks_view>(this, "chart_hmtj", chart);
    chart_hmtj->setRenderHint(QPainter::Antialiasing);

    cb_appcs = named<QCheckBox>(this, "cb_appcs", QStringLiteral("出现次数"));
    cb_conccs = named<QCheckBox>(this, "cb_conccs", QStringLiteral("遗漏次数"));
    rb_ahm = named<QRadioButton>(this, "rb_ahm", QStringLiteral("按号码显示"));
    rb_aappcs = named<QRadioButton>(this, "rb_aappcs", QStringLiteral("按出现次数顺序"));
    rb_aconccs = named<QRadioButton>(this, "rb_aconccs", QStringLiteral("按遗漏次数顺序"));
    cb_hmtj_3d = named<QCheckBox>(this, "cb_hmtj_3d", QStringLiteral("三维图"));
    rb_hmtj_xscs = named<QRadioButton>(this, "rb_hmtj_xscs", QStringLiteral("显示次数"));
    rb_hmtj_xsbfb = named<QRadioButton>(this, "rb_hmtj_xsbfb", QStringLiteral("显示百分比例"));

    auto* top = new QHBoxLayout;
    top->addWidget(rb_fxtj_nearqs);
    top->addWidget(combo_fxtj_nearqs);
    top->addWidget(new QLabel(QStringLiteral("期统计"), this));
    top->addWidget(sb_fxtj);
    top->addSpacing(12);
    top->addWidget(rb_fxtj_self);
    top->addWidget(cb_fxtj_from);
    top->addWidget(new QLabel(QStringLiteral("<=统计区域<="), this));
    top->addWidget(cb_fxtj_to);
    top->addWidget(l_tjq);
    top->addStretch();
    top->addWidget(b_kstj);
    // Gives the widgets a box of their own as parent. Radio buttons exclude each other among
    // siblings, so the sort order and the count/percentage choice stay independent.
    auto group = [this](std::initializer_list<QWidget*> widgets) {
        auto* box = new QGroupBox(this);
        auto* l = new QHBoxLayout(box);
        for (QWidget* w : widgets) {
            w->setParent(box);
            l->addWidget(w);
        }
        return box;
    };
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(group({cb_appcs, cb_conccs}));
    bottom->addWidget(group({rb_ahm, rb_aappcs, rb_aconccs}));
    bottom->addWidget(cb_hmtj_3d);
    bottom->addWidget(group({rb_hmtj_xscs, rb_hmtj_xsbfb}));
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(chart_hmtj, 1);
    layout->addLayout(bottom);
    // Checked once every radio button stands in its group.
    for (QCheckBox* box : {cb_appcs, cb_conccs, cb_hmtj_3d})
        box->setChecked(true);
    rb_ahm->setChecked(true);
    rb_hmtj_xscs->setChecked(true);

    connect(b_kstj, &QPushButton::clicked, this, &Tf_tjq::draw_hmtj);
    // clicked comes once per user action. toggled would redraw twice for a change of radio button,
    // once for the one going off and once for the one coming on.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             rb_ahm, rb_aappcs, rb_aconccs, cb_appcs, cb_conccs, cb_hmtj_3d, rb_hmtj_xscs, rb_hmtj_xsbfb})
        connect(b, &QAbstractButton::clicked, this, &Tf_tjq::draw_hmtj);
}

void Tf_tjq::showEvent(QShowEvent* event) {
    module_form::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // the chart is still valid then and is not counted again.
    if (!event->spontaneous())
        b_kstj->click();
}

void Tf_tjq::wm_data_changed() {
    // The refill blocks the boxes' signals, so it causes no count itself. A hidden form skips the
    // count below and catches up in showEvent.
    refill_period_range(range);
    if (isVisible())
        b_kstj->click();
}

void Tf_tjq::wm_kind_changed() {}

void Tf_tjq::draw_hmtj() {
    const std::optional<draw_window> w = chosen_window(range);
    // chosen_window has already told the user what is wrong. Nothing has been cleared yet, so the
    // old chart stays.
    if (!w)
        return;
    const tjq_tables t = count_tjq(*w);
    // A reference into t, which therefore has to live until the sets and marks are built. The
    // three tables differ in order, and the bars follow that order.
    const std::vector<tjq_number_stat>& shown = rb_aappcs->isChecked()    ? t.by_count
                                                : rb_aconccs->isChecked() ? t.by_omission
                                                                          : t.by_number;
    const bool lotto = cp_styles[cur_cp_index].lotto_type == 1;
    const bool percent = rb_hmtj_xsbfb->isChecked();

    // clear() also deletes the old bar sets, so no pointer to one may be kept across a redraw.
    bars->clear();
    axis_x->clear();
    QStringList labels;
    int64_t total_count = 0, total_omission = 0;
    // Starts at 1 so that the value axis has a height even when every figure is zero: it then ends
    // at 1 + 1 = 2. A highest figure of 57 gives 57 + 5 = 62.
    int32_t top = 1;
    for (const tjq_number_stat& s : shown) {
        labels << QString::fromStdString(tjq_bar_label(s.number, lotto));
        total_count += s.count;
        total_omission += s.omission;
        top = std::max({top, s.count, s.omission});
    }
    axis_x->append(labels);
    std::vector<QStringList> marks;
    // Adds one bar set and its texts together, which keeps marks[i] in step with the i-th set.
    // figure picks the count or the omission, and total is the sum of that same figure, passed to
    // bar_mark_text along with the percentage choice.
    auto add_set = [&](const char* title, QColor colour, auto figure, int64_t total) {
        auto* set = new QBarSet(QString::fromLatin1(title));
        set->setColor(colour);
        QStringList texts;
        for (const tjq_number_stat& s : shown) {
            set->append(figure(s));
            texts << QString::fromStdString(bar_mark_text(figure(s), total, percent));
        }
        bars->append(set);
        marks.push_back(texts);
    };
    // An unticked box adds neither set nor texts. With just cb_conccs ticked, the omissions become
    // set 0 and their texts marks[0].
    if (cb_appcs->isChecked())
        add_set(
            "Series_appcs", Qt::red, [](const tjq_number_stat& s) { return s.count; }, total_count);
    if (cb_conccs->isChecked())
        add_set(
            "Series_ylcs", Qt::green, [](const tjq_number_stat& s) { return s.omission; }, total_omission);
    // Room above the highest bar for its mark.
    set_whole_value_axis(axis_y, 0, top + std::max(1, top / 10));
    chart_hmtj->set_marks(std::move(marks));
}
