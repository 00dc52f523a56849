// The count tabs of the indicator viewer (出现次数统计图, 分项统计) and the single-value omission
// charts (单个取值遗漏走势).
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <cmath>
#include <functional>
#include <tuple>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "viewer/dgq_chart.h"
#include "viewer/ui/count_chart_pair.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "viewer/ui/viewer_dialogs.h"
#include "widgets/dgq_painter.h"
#include "widgets/image_chart.h"
#include "widgets/number_box.h"

namespace {
const QStringList near_items{"5",  "10", "15", "20",  "25",  "30",  "40",  "50",  "60",
                             "70", "80", "90", "100", "150", "200", "250", "300", "所有"};
const QString all_periods = QStringLiteral("所有");

// Classes a count chart has room for: a zone count or divisor above it is refused.
constexpr int32_t max_classes = 100;

// Captions are Chinese and go through fromUtf8. Object names are plain ASCII, so fromLatin1 is
// enough for them.
template <class T> T* named(QWidget* parent, const char* name, const char* text) {
    auto* w = new T(QString::fromUtf8(text), parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Qt makes radio buttons with the same parent exclude each other. A tab holds several independent
// choices under one parent widget, so each needs its own group, or picking a sort order would undo
// the choice of window.
QButtonGroup* exclusive(QObject* parent, std::initializer_list<QRadioButton*> buttons) {
    auto* g = new QButtonGroup(parent);
    for (QRadioButton* b : buttons)
        g->addButton(b);
    // The first button listed becomes the default, so the list must not be empty and its order
    // matters. No click handler runs for this, because setChecked does not emit clicked.
    buttons.begin()[0]->setChecked(true);
    return g;
}

// The pie left, the paged bar chart right.
void place_charts(QVBoxLayout* page, count_chart_pair* charts) {
    auto* top = new QHBoxLayout;
    top->addWidget(charts->pie_view, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(charts->bar_view, 1);
    right->addWidget(charts->scroll);
    top->addLayout(right, 1);
    page->addLayout(top, 1);
}
} // namespace

// Creates one set of window controls, names them after key, adds them to bar and returns the
// pointers in w. The caller copies those pointers into its members afterwards. Since redraw works
// through the members, it must not run before this method has returned.
void Tf_zbpxz::build_window_controls(QWidget* tab, const char* key, const char* from_name,
                                     const char* to_name, QHBoxLayout* bar,
                                     const std::function<void()>& redraw, count_window_boxes& w) {
    w.near = named<QRadioButton>(tab, qPrintable(QStringLiteral("rb_%1_nearqs").arg(key)), "近");
    w.near_box = make_number_box(tab, qPrintable(QStringLiteral("combo_%1_nearqs").arg(key)), near_items);
    w.near_box->setCurrentText(QStringLiteral("100"));
    w.bar = new QScrollBar(Qt::Horizontal, tab);
    w.bar->setObjectName(QStringLiteral("sb_%1").arg(key));
    w.bar->setMinimumWidth(120);
    // The bar starts at 0, so raising its minimum moves it to 1 and emits valueChanged. This
    // happens before the signal is connected below. With the order reversed, redraw would run
    // while the tab is half built.
    w.bar->setMinimum(1);
    w.self = named<QRadioButton>(tab, qPrintable(QStringLiteral("rb_%1_self").arg(key)), "自定义");
    w.from = make_number_box(tab, from_name);
    w.to = make_number_box(tab, to_name);
    w.label = named<QLabel>(tab, qPrintable(QStringLiteral("l_%1").arg(key)), "");
    exclusive(this, {w.near, w.self});
    for (QWidget* c : std::initializer_list<QWidget*>{
             w.near, w.near_box, new QLabel(QStringLiteral("期统计"), tab), w.bar, w.self, w.from,
             new QLabel(QStringLiteral("<=统计区域<="), tab), w.to, w.label})
        bar->addWidget(c);
    // The last-periods choice is the checked default, so the two custom boxes start disabled,
    // matching what choose(true) would set.
    w.from->setEnabled(false);
    w.to->setEnabled(false);

    // The handlers capture w by value, because the caller's struct is a local that is gone when
    // they run. All its pointers must therefore be set before this point. Text that is neither 所有
    // nor a readable number moves nothing and draws nothing.
    on_number_chosen(w.near_box, this, [this, w, redraw] {
        if (w.near_box->currentText().trimmed() == all_periods || read_whole_number(w.near_box)) {
            near_to_scroll(w.near_box, w.bar);
            redraw();
        }
    });
    // Moving the bar to 37 writes 37 into the box before redrawing, because count_window reads the
    // box and not the bar.
    connect(w.bar, &QScrollBar::valueChanged, this, [w, redraw](int position) {
        w.near_box->setCurrentText(QString::number(position));
        redraw();
    });
    auto choose = [w](bool near) {
        w.from->setEnabled(!near);
        w.to->setEnabled(!near);
        w.near_box->setEnabled(near);
        w.bar->setEnabled(near);
    };
    connect(w.near, &QRadioButton::clicked, this, [w, choose, redraw] {
        w.label->clear();
        choose(true);
        redraw();
    });
    // The boxes are enabled before the periods are looked up, so the user can still correct them
    // when the lookup fails. Only the redraw depends on its success.
    connect(w.self, &QRadioButton::clicked, this, [this, w, choose, redraw] {
        choose(false);
        if (show_window_length(w.from, w.to, w.label))
            redraw();
    });
    for (QComboBox* box : {w.from, w.to})
        on_number_chosen(box, this, [this, w, redraw] {
            if (show_window_length(w.from, w.to, w.label))
                redraw();
        });
}

void Tf_zbpxz::build_tjt_tab() {
    auto* page = new QVBoxLayout(ts_tjt);
    page->setContentsMargins(2, 2, 2, 2);
    tjt_charts = new count_chart_pair(ts_tjt, "chart_appcs_pie", QStringLiteral("出现次数饼形图"),
                                      "chart_appcs_bar", QStringLiteral("出现次数条形图"), "sb_appcs_bar");
    place_charts(page, tjt_charts);

    auto* bar = new QHBoxLayout;
    // Counting and drawing are separate steps, and a failed count skips the drawing. Handlers that
    // change what is counted use this lambda; those that change only the presentation call
    // draw_tjt directly.
    auto recount = [this] {
        if (count_tjt())
            draw_tjt();
    };
    count_window_boxes w;
    build_window_controls(ts_tjt, "tjt", "me_from", "me_to", bar, recount, w);
    rb_tjt_nearqs = w.near;
    combo_tjt_nearqs = w.near_box;
    sb_tjt = w.bar;
    rb_tjt_self = w.self;
    me_from = w.from;
    me_to = w.to;
    l_tjt = w.label;
    rb_appcs_regular = named<QRadioButton>(ts_tjt, "rb_appcs_regular", "常规");
    rb_appcs_sx = named<QRadioButton>(ts_tjt, "rb_appcs_sx", "升序");
    rb_appcs_jx = named<QRadioButton>(ts_tjt, "rb_appcs_jx", "降序");
    exclusive(this, {rb_appcs_regular, rb_appcs_sx, rb_appcs_jx});
    rb_appcs_xscs = named<QRadioButton>(ts_tjt, "rb_appcs_xscs", "显示次数");
    rb_appcs_xsbfb = named<QRadioButton>(ts_tjt, "rb_appcs_xsbfb", "显示百分比例");
    exclusive(this, {rb_appcs_xscs, rb_appcs_xsbfb});
    cb_appcs_3d = named<QCheckBox>(ts_tjt, "cb_appcs_3d", "三维图");
    cb_appcs_3d->setChecked(true);
    cb_appcs_showall = named<QCheckBox>(ts_tjt, "cb_appcs_showall", "柱形图整页显示");
    for (QWidget* c :
         std::initializer_list<QWidget*>{rb_appcs_regular, rb_appcs_sx, rb_appcs_jx, rb_appcs_xscs,
                                         rb_appcs_xsbfb, cb_appcs_3d, cb_appcs_showall})
        bar->addWidget(c);
    bar->addStretch(1);
    page->addLayout(bar);

    // The sort order is applied while counting, not while drawing, so a change of order needs a
    // recount.
    for (QRadioButton* b : {rb_appcs_regular, rb_appcs_sx, rb_appcs_jx})
        connect(b, &QRadioButton::clicked, this, recount);
    // These switches affect only how tjt_counts is presented, so the existing counts are drawn
    // again.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{rb_appcs_xscs, rb_appcs_xsbfb,
                                                                      cb_appcs_3d, cb_appcs_showall})
        connect(b, &QAbstractButton::clicked, this, &Tf_zbpxz::draw_tjt);
}

void Tf_zbpxz::build_fxtj_tab() {
    auto* page = new QVBoxLayout(ts_fxtj);
    page->setContentsMargins(2, 2, 2, 2);
    fxtj_charts = new count_chart_pair(ts_fxtj, "Chart_fxtj_pie", QStringLiteral("分项统计饼形图"),
                                       "chart_fxtj_bar", QStringLiteral("分项统计条形图"), "sb_fxtj_bar");
    place_charts(page, fxtj_charts);

    auto* bar = new QHBoxLayout;
    count_window_boxes w;
    // The redraw lambda reads radio buttons that are created only further down. That works because
    // no handler fires until the user acts, after the tab is complete.
    build_window_controls(
        ts_fxtj, "fxtj", "cb_fxtj_from", "cb_fxtj_to", bar, [this] { draw_fxtj(); }, w);
    rb_fxtj_nearqs = w.near;
    combo_fxtj_nearqs = w.near_box;
    sb_fxtj = w.bar;
    rb_fxtj_self = w.self;
    cb_fxtj_from = w.from;
    cb_fxtj_to = w.to;
    l_fxtj = w.label;
    rb_jo = named<QRadioButton>(ts_fxtj, "rb_jo", "奇偶");
    rb_zh = named<QRadioButton>(ts_fxtj, "rb_zh", "质合");
    rb_fq = named<QRadioButton>(ts_fxtj, "rb_fq", "分区");
    rb_ys = named<QRadioButton>(ts_fxtj, "rb_ys", "除");
    exclusive(this, {rb_jo, rb_zh, rb_fq, rb_ys});
    combo_fq = make_number_box(ts_fxtj, "combo_fq");
    combo_ys = make_number_box(ts_fxtj, "combo_ys");
    rb_fxtj_xscs = named<QRadioButton>(ts_fxtj, "rb_fxtj_xscs", "显示次数");
    rb_fxtj_xsbfb = named<QRadioButton>(ts_fxtj, "rb_fxtj_xsbfb", "显示百分比例");
    exclusive(this, {rb_fxtj_xscs, rb_fxtj_xsbfb});
    cb_fxtj_3d = named<QCheckBox>(ts_fxtj, "cb_fxtj_3d", "三维图");
    cb_fxtj_3d->setChecked(true);
    b_fxtj_fqfw = named<QPushButton>(ts_fxtj, "b_fxtj_fqfw", "分区及范围  ");
    for (QWidget* c : std::initializer_list<QWidget*>{new QLabel(QStringLiteral("分项选择:"), ts_fxtj), rb_jo,
                                                      rb_zh, rb_fq, combo_fq, rb_ys, combo_ys,
                                                      new QLabel(QStringLiteral("余数"), ts_fxtj),
                                                      rb_fxtj_xscs, rb_fxtj_xsbfb, cb_fxtj_3d, b_fxtj_fqfw})
        bar->addWidget(c);
    bar->addStretch(1);
    page->addLayout(bar);

    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             rb_jo, rb_zh, rb_fq, rb_ys, rb_fxtj_xscs, rb_fxtj_xsbfb, cb_fxtj_3d})
        connect(b, &QAbstractButton::clicked, this, &Tf_zbpxz::draw_fxtj);
    // A new zone count matters only while its radio button is checked. Otherwise the box just
    // keeps the number until that button is clicked, which draws anyway. The divisor box below
    // follows the same rule.
    on_number_chosen(combo_fq, this, [this] {
        if (rb_fq->isChecked())
            draw_fxtj();
    });
    on_number_chosen(combo_ys, this, [this] {
        if (rb_ys->isChecked())
            draw_fxtj();
    });
    // value_min and value_max are shared with the occurrence tab, which takes up the new range at
    // its next count.
    connect(b_fxtj_fqfw, &QPushButton::clicked, this, [this] {
        edit_value_range();
        draw_fxtj();
    });
}

// Brings the bar in line with the box and the current number of records. The bar clamps what it is
// given: with 250 records, a box showing 300 puts it at 250 while the box keeps 300. Text that is
// not a number becomes 0 and ends at the minimum, 1.
void Tf_zbpxz::near_to_scroll(QComboBox* near_box, QScrollBar* bar) {
    // Without the block, setMaximum or setValue could emit valueChanged, whose handler overwrites
    // the box, turning 所有 into a number, and redraws a second time.
    const QSignalBlocker block(bar);
    // With no records the maximum stays at 1, so it does not fall below the bar's minimum.
    bar->setMaximum(std::max(1, work_dm->record_count()));
    const QString text = near_box->currentText().trimmed();
    bar->setValue(text == all_periods ? bar->maximum() : text.toInt());
}

// Writes the length of the custom range to the label and tells the caller whether both ends were
// found. On failure the label keeps its former text and the callers skip the redraw.
bool Tf_zbpxz::show_window_length(QComboBox* from, QComboBox* to, QLabel* label) {
    const viewer_history h = read_viewer_history(*work_dm, value_column);
    const std::optional<size_t> a = period_record(from, h);
    // The end is looked up only once the start was found, so testing b alone covers both.
    const std::optional<size_t> b = a ? period_record(to, h) : std::nullopt;
    if (!b)
        return false;
    label->setText(
        QString::fromStdString(range_length_text(*custom_window_length(h, h.periods[*a], h.periods[*b]))));
    return true;
}

// Turns the controls into the window of records to count, or nothing when a box cannot be
// resolved. The radio button decides which boxes are read, so leftovers in the disabled ones have
// no effect. Both count tabs use it, each passing its own controls.
std::optional<period_window> Tf_zbpxz::count_window(QRadioButton* near, QComboBox* near_box, QComboBox* from,
                                                    QComboBox* to) {
    const size_t records = size_t(work_dm->record_count());
    if (near->isChecked()) {
        if (near_box->currentText().trimmed() == all_periods)
            return near_window(records, int32_t(records));
        const std::optional<int32_t> n = read_whole_number(near_box);
        if (!n)
            return std::nullopt;
        // A negative number is treated as 0, so near_window is not handed one.
        return near_window(records, std::max(*n, 0));
    }
    const viewer_history h = read_viewer_history(*work_dm, value_column);
    const std::optional<size_t> a = period_record(from, h);
    const std::optional<size_t> b = a ? period_record(to, h) : std::nullopt;
    if (!b)
        return std::nullopt;
    return custom_window(h, h.periods[*a], h.periods[*b]);
}

// Refills tjt_counts from the current controls. The two failures differ: without a window the
// former counts and charts stay, while a value range that is too wide clears both, so that no
// result for another range remains on view.
bool Tf_zbpxz::count_tjt() {
    const std::optional<period_window> w = count_window(rb_tjt_nearqs, combo_tjt_nearqs, me_from, me_to);
    if (!w)
        return false;
    // Widening to 64 bits before subtracting keeps the size of the range from overflowing. For 0
    // to 2147483647 it is 2147483648, one more than an int32_t can hold.
    if (int64_t(value_max) - value_min + 1 > TJT_MAX_VALUES) {
        show_message(TJT_RANGE_TOO_WIDE);
        tjt_counts.clear();
        tjt_charts->clear();
        return false;
    }
    const tjt_order order = rb_appcs_sx->isChecked()   ? tjt_order::ascending
                            : rb_appcs_jx->isChecked() ? tjt_order::descending
                                                       : tjt_order::regular;
    // The leading :: is needed, because inside the class the plain name finds this method instead
    // of the free function.
    tjt_counts = ::count_tjt(read_viewer_history(*work_dm, value_column), *w, value_min, value_max, order);
    return true;
}

void Tf_zbpxz::draw_tjt() {
    // Qt Charts draws no 3D: "三维图" keeps its state and the charts stay flat.
    tjt_charts->show_points(tjt_points(tjt_counts, value_min), rb_appcs_xsbfb->isChecked(),
                            cb_appcs_showall->isChecked() ? 0 : BAR_POINTS_PER_PAGE);
}

// Counts and draws in one go and keeps no counts between calls, so even a switch between numbers
// and percentages reads the history again. Each early return leaves the previous charts standing.
void Tf_zbpxz::draw_fxtj() {
    const std::optional<period_window> w =
        count_window(rb_fxtj_nearqs, combo_fxtj_nearqs, cb_fxtj_from, cb_fxtj_to);
    if (!w)
        return;
    // Odd/even is the fallback when none of the other three buttons is checked. It and the prime
    // split need no parameter, so param stays 0 for them.
    fxtj_kind kind = fxtj_kind::odd_even;
    int32_t param = 0;
    if (rb_zh->isChecked()) {
        kind = fxtj_kind::prime;
    } else if (rb_fq->isChecked() || rb_ys->isChecked()) {
        kind = rb_fq->isChecked() ? fxtj_kind::zones : fxtj_kind::remainder;
        const std::optional<int32_t> n = read_whole_number(rb_fq->isChecked() ? combo_fq : combo_ys);
        if (!n)
            return;
        // The lower bound keeps 0 from being used as a divisor. The message spells out the limit
        // of 100, so it has to change together with max_classes.
        if (*n < 1 || *n > max_classes) {
            show_message("分区数或除数必须是1到100之间的整数");
            return;
        }
        param = *n;
    }
    const class_counts classes =
        draw_fxtj_classes(read_viewer_history(*work_dm, value_column), *w, kind, param, value_min, value_max);
    fxtj_charts->show_points(fxtj_points(classes, kind), rb_fxtj_xsbfb->isChecked(), BAR_POINTS_PER_PAGE);
}

// Creates the dialog on first use and keeps it for later calls. Both limits are replaced together
// with whatever edit_range returns. Nothing is redrawn here: each caller refreshes its own tab
// afterwards.
void Tf_zbpxz::edit_value_range() {
    if (!f_fqfw)
        f_fqfw = new Tf_fqfw(this);
    std::tie(value_min, value_max) = f_fqfw->edit_range(value_min, value_max);
}

void Tf_zbpxz::build_dgqzylzs_tab() {
    auto* page = new QVBoxLayout(ts_dgqzylzs);
    page->setContentsMargins(2, 2, 2, 2);
    i_dgqzylzs = new image_chart(ts_dgqzylzs);
    i_dgqzylzs->setObjectName(QStringLiteral("i_dgqzylzs"));
    i_dgqzylzs->painter = [this](QImage& image) { draw_dgqzylzs(image); };
    // The chart is given the addresses of the viewer's own crosshair fields, so both work on one
    // position, and draw_dgqzylzs can reset it by assigning to the fields.
    i_dgqzylzs->set_crosshair_state(&crosshair_x, &crosshair_y);
    page->addWidget(i_dgqzylzs, 1);
    sb_dgqzylzzs_h = new QScrollBar(Qt::Horizontal, ts_dgqzylzs);
    sb_dgqzylzzs_h->setObjectName(QStringLiteral("sb_dgqzylzzs_h"));
    page->addWidget(sb_dgqzylzzs_h);
    auto* bar = new QHBoxLayout;
    cb_dgqzylzs = make_number_box(ts_dgqzylzs, "cb_dgqzylzs");
    bar->addWidget(new QLabel(QStringLiteral("选择取值:"), ts_dgqzylzs));
    bar->addWidget(cb_dgqzylzs);
    bar->addStretch(1);
    page->addLayout(bar);

    on_number_chosen(cb_dgqzylzs, this, [this] { prepare_dgqzylzs(); });
    // Scrolling changes only the first point drawn. The series in dgq stays as prepared and the
    // history is not read again.
    connect(sb_dgqzylzzs_h, &QScrollBar::valueChanged, this, [this](int position) {
        dgq.first = position;
        i_dgqzylzs->repaint_image();
    });
}

// Computes the series for the chosen value, sets the bar to match and paints. An unreadable value
// returns first, leaving the previous series and picture in place.
void Tf_zbpxz::prepare_dgqzylzs() {
    const std::optional<int32_t> v = read_whole_number(cb_dgqzylzs);
    if (!v)
        return;
    dgq = ::prepare_dgqzylzs(read_viewer_history(*work_dm, value_column), *v);
    {
        // The bar's handler writes to dgq.first. If the bar stood at 80 and the new range ends at
        // 30, setRange would clamp it to 30 and, unblocked, the handler would overwrite the
        // freshly prepared start before setValue reads it.
        const QSignalBlocker block(sb_dgqzylzzs_h);
        sb_dgqzylzzs_h->setPageStep(10);
        // Positions count from 1. An empty series still gives the range 1 to 1 rather than a
        // maximum below the minimum.
        sb_dgqzylzzs_h->setRange(1, std::max(1, int(dgq.points.size())));
        sb_dgqzylzzs_h->setValue(dgq.first);
    }
    i_dgqzylzs->repaint_image();
}

void Tf_zbpxz::draw_dgqzylzs(QImage& image) {
    // The points do not follow the cursor: every one is framed while it stands on the prediction row.
    const bool at_prediction = cursor_on_prediction_row(*work_dm);
    paint_dgq_charts(image, {cb_dgqzylzs->currentText().trimmed(), &dgq.points, dgq.first, dgq.max,
                             [at_prediction](const dgq_entry&) { return at_prediction; }});
    // The picture has just been painted anew, so the remembered position goes back to -1, the
    // value the constructor gives it.
    crosshair_x = -1;
    crosshair_y = -1;
}
