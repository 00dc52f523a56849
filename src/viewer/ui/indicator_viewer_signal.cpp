// The signal chart tab of the indicator viewer: the line chart of the derived series with its
// scroll bar and zoom, and the signal grid under it.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/convert.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "formula/globals.h"
#include "viewer/chart_paging.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "viewer/ui/signal_grid_model.h"
#include "widgets/chart_look.h"
#include "widgets/chart_set_dialog.h"
#include "widgets/ftc_chart_view.h"
#include "widgets/indicator_dialogs.h"
#include "widgets/number_box.h"

namespace {
// A titled box of radio buttons, three to a row; a button's id in group is its position, which
// is the value of the enum the group chooses. The widgets after_last follow the last button.
QGroupBox* radio_box(const char* caption, QWidget* parent, QButtonGroup* group,
                     std::initializer_list<std::pair<const char*, const char*>> buttons,
                     std::initializer_list<QWidget*> after_last) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
    auto* grid = new QGridLayout(box);
    int id = 0;
    for (const auto& [name, text] : buttons) {
        auto* rb = new QRadioButton(QString::fromUtf8(text), box);
        rb->setObjectName(QString::fromLatin1(name));
        group->addButton(rb, id);
        // The last button shares a nested row with the after_last widgets, so a number box or
        // label sits right beside the button it belongs to instead of taking a grid column of its
        // own.
        if (id + 1 < static_cast<int>(buttons.size())) {
            grid->addWidget(rb, id / 3, id % 3);
        } else {
            auto* last = new QHBoxLayout;
            last->addWidget(rb);
            for (QWidget* w : after_last)
                last->addWidget(w);
            last->addStretch(1);
            // The nested row spans the columns left in its grid row. With four buttons the last id
            // is 3, giving row 1, column 0 and a span of 3; with six it is 5, giving row 1, column
            // 2 and a span of 1.
            grid->addLayout(last, id / 3, id % 3, 1, 3 - id % 3);
        }
        ++id;
    }
    return box;
}

QPushButton* button(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A red disc drawn at every point of the grey line.
QImage red_point_marker() {
    // The disc is 8 pixels wide and starts at 0.5, so it is centred in the 9 pixel image with room
    // for its smoothed edge. The series sets its marker size to the same 9; change both together.
    QImage img(9, 9, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::red);
    p.drawEllipse(QRectF(0.5, 0.5, 8, 8));
    return img;
}

// Each entry becomes a paragraph of its own in m_ftc_note. The first two are one sentence broken
// by hand to fit the narrow box.
const char* const ftc_note_lines[] = {
    "升降图：如果本期数据的值小于或等于上期数据的值则标示为Ｏ，代表降，否则为",
    "Ｘ，代表升。",
    "奇偶图：奇数为Ｏ，偶数为Ｘ。",
    "质合图：质数为Ｏ，合数为Ｘ。",
    "大小图：大数为Ｏ，小数为Ｘ。",
};
} // namespace

// Builds the tab from top to bottom: chart, scroll bar, then the options beside the signal grid
// and its note. Nothing is plotted here, and ftc_axis_x stays null until the first draw_ftc, which
// the scroll and zoom code takes as "no drawing yet".
void Tf_zbpxz::build_ftc_tab() {
    auto* page = new QVBoxLayout(ts_ftc);
    page->setContentsMargins(2, 2, 2, 2);

    Chart_ftc = new QChart;
    Chart_ftc->setTitle(QStringLiteral("走势图"));
    Chart_ftc->legend()->hide();
    ftc_series_line = new QLineSeries(Chart_ftc);
    ftc_series_line->setColor(Qt::gray);
    ftc_series_line->setLightMarker(red_point_marker());
    ftc_series_line->setMarkerSize(9);
    ftc_series_line->setPointLabelsVisible(true);
    // The label of a point shows just its y value; the x value is a plain index and would tell the
    // user nothing.
    ftc_series_line->setPointLabelsFormat(QStringLiteral("@yPoint"));
    ftc_series_line->setPointLabelsClipping(true);
    Chart_ftc->addSeries(ftc_series_line);
    register_chart_look(Chart_ftc, 0);
    ftc_axis_y = new QValueAxis(Chart_ftc);
    ftc_axis_y->setLabelFormat(QStringLiteral("%d"));
    Chart_ftc->addAxis(ftc_axis_y, Qt::AlignLeft);
    ftc_series_line->attachAxis(ftc_axis_y);
    chart_ftc_view = new ftc_chart_view(Chart_ftc, ts_ftc);
    chart_ftc_view->setObjectName(QStringLiteral("Chart_ftc"));
    page->addWidget(chart_ftc_view, 1);

    pm_chart_set = new QMenu(chart_ftc_view);
    pm_chart_set->setObjectName(QStringLiteral("pm_chart_set"));
    QAction* chart_set = pm_chart_set->addAction(QStringLiteral("图表设置"));
    connect(chart_set, &QAction::triggered, this, [] { edit_chart_look(); });
    chart_ftc_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chart_ftc_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_chart_set->popup(chart_ftc_view->mapToGlobal(at)); });

    sb_ftc_h = new QScrollBar(Qt::Horizontal, ts_ftc);
    sb_ftc_h->setObjectName(QStringLiteral("sb_ftc_h"));
    // An empty range keeps the bar still until draw_ftc gives it the real one.
    sb_ftc_h->setRange(0, 0);
    page->addWidget(sb_ftc_h);

    auto* bottom = new QHBoxLayout;
    page->addLayout(bottom);
    auto* options = new QVBoxLayout;
    bottom->addLayout(options);

    QStringList divisors;
    for (int k = 2; k <= 20; ++k)
        divisors << QString::number(k);
    // The divisor box has to exist before radio_box is called, because it is handed over to stand
    // beside the "除" button.
    cb_ftc_ysd = make_number_box(ts_ftc, "cb_ftc_ysd", divisors);
    ftc_kline_group = new QButtonGroup(this);
    options->addWidget(radio_box("K线图类型", ts_ftc, ftc_kline_group,
                                 {{"rb_ftc_cgd", "常规图"},
                                  {"rb_ftc_zfd", "振幅图"},
                                  {"rb_ftc_yld", "遗漏图"},
                                  {"rb_ftc_ylzfd", "遗漏振幅图"},
                                  {"rb_ftc_wsd", "尾数图"},
                                  {"rb_ftc_ysd", "除"}},
                                 {cb_ftc_ysd, new QLabel(QStringLiteral("余数"), ts_ftc)}));
    // The members are filled by button id, so this list must keep the order of the buttons given
    // to radio_box above. The cast holds because radio_box puts nothing but QRadioButtons into the
    // group.
    int id = 0;
    for (QRadioButton** rb : {&rb_ftc_cgd, &rb_ftc_zfd, &rb_ftc_yld, &rb_ftc_ylzfd, &rb_ftc_wsd, &rb_ftc_ysd})
        *rb = static_cast<QRadioButton*>(ftc_kline_group->button(id++));

    // The box starts with no choices; set_ftc_threshold writes its text whenever a K-line type or
    // a divisor is chosen.
    cb_ftc_dxd = make_number_box(ts_ftc, "cb_ftc_dxd", {});
    ftc_signal_group = new QButtonGroup(this);
    options->addWidget(radio_box("信号图类型", ts_ftc, ftc_signal_group,
                                 {{"rb_ftc_sjd", "升降图"},
                                  {"rb_ftc_jod", "奇偶图"},
                                  {"rb_ftc_zhd", "质合图"},
                                  {"rb_ftc_dxd", "大小图"}},
                                 {new QLabel(QStringLiteral("（大数>＝"), ts_ftc), cb_ftc_dxd,
                                  new QLabel(QStringLiteral("）"), ts_ftc)}));
    id = 0;
    for (QRadioButton** rb : {&rb_ftc_sjd, &rb_ftc_jod, &rb_ftc_zhd, &rb_ftc_dxd})
        *rb = static_cast<QRadioButton*>(ftc_signal_group->button(id++));

    auto* look = new QHBoxLayout;
    look->addWidget(new QLabel(QStringLiteral("表示方式"), ts_ftc));
    cb_ftc_showstyle = new QComboBox(ts_ftc);
    cb_ftc_showstyle->setObjectName(QStringLiteral("cb_ftc_showstyle"));
    cb_ftc_showstyle->addItems({QStringLiteral("符号表示"), QStringLiteral("文字表示")});
    look->addWidget(cb_ftc_showstyle);
    cb_ftc_limit_y = new QCheckBox(QStringLiteral("限制y轴最大值"), ts_ftc);
    cb_ftc_limit_y->setObjectName(QStringLiteral("cb_ftc_limit_y"));
    look->addWidget(cb_ftc_limit_y);
    QStringList y_max;
    for (int v : {10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 120, 150,
                  200, 250, 300, 350, 400, 500, 600, 700, 800, 900, 1000})
        y_max << QString::number(v);
    cb_ftc_y_max = make_number_box(ts_ftc, "cb_ftc_y_max", y_max);
    cb_ftc_y_max->setCurrentText(QStringLiteral("50"));
    // The limit counts only while cb_ftc_limit_y is ticked, and that box starts unticked; its
    // handler switches this one on and off.
    cb_ftc_y_max->setEnabled(false);
    look->addWidget(cb_ftc_y_max);
    look->addStretch(1);
    options->addLayout(look);

    auto* buttons = new QHBoxLayout;
    bb_ftc_larger = button("bb_ftc_larger", "放大", ts_ftc);
    bb_ftc_smaller = button("bb_ftc_smaller", "缩小", ts_ftc);
    b_zbcode = button("b_zbcode", "指标代码", ts_ftc);
    buttons->addWidget(bb_ftc_larger);
    buttons->addWidget(bb_ftc_smaller);
    buttons->addWidget(b_zbcode);
    buttons->addStretch(1);
    options->addLayout(buttons);

    ftc_grid_model = new signal_grid_model(this);
    sg_ftc_signal = new QTableView(ts_ftc);
    sg_ftc_signal->setObjectName(QStringLiteral("sg_ftc_signal"));
    sg_ftc_signal->setModel(ftc_grid_model);
    sg_ftc_signal->horizontalHeader()->hide();
    sg_ftc_signal->verticalHeader()->hide();
    sg_ftc_signal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_ftc_signal->setSelectionMode(QAbstractItemView::SingleSelection);
    sg_ftc_signal->verticalHeader()->setDefaultSectionSize(sg_ftc_signal->fontMetrics().height() + 8);
    // The fixed height is the row height times the number of signal rows, plus 24 pixels. A font
    // 16 pixels high gives rows of 24. The row height is computed twice, so a change here must
    // also be made in the line above.
    sg_ftc_signal->setFixedHeight(SIGNAL_GRID_ROWS * (sg_ftc_signal->fontMetrics().height() + 8) + 24);
    bottom->addWidget(sg_ftc_signal, 1);

    m_ftc_note = new QPlainTextEdit(ts_ftc);
    m_ftc_note->setObjectName(QStringLiteral("m_ftc_note"));
    m_ftc_note->setReadOnly(true);
    for (const char* line : ftc_note_lines)
        m_ftc_note->appendPlainText(QString::fromUtf8(line));
    m_ftc_note->setFixedWidth(260);
    // The note copies the height of the grid, so the grid's fixed height must already be set at
    // this point.
    m_ftc_note->setFixedHeight(sg_ftc_signal->height());
    bottom->addWidget(m_ftc_note);

    // The defaults are set before connect_ftc_handlers runs. Connected earlier, these two calls
    // would start a drawing while the form is still being built.
    rb_ftc_cgd->setChecked(true);
    rb_ftc_sjd->setChecked(true);
    cb_ftc_ysd->setEnabled(false);
    cb_ftc_dxd->setEnabled(false);
    connect_ftc_handlers();
}

void Tf_zbpxz::connect_ftc_handlers() {
    // 常规图 and 升降图 are what a reset selects: they redraw only on the visible signal tab.
    connect(ftc_kline_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // Switching buttons signals twice, once for the button going off and once for the one
        // going on; acting on the second alone avoids drawing twice. Going from "振幅图" to "除" thus
        // ignores id 1 and handles id 5.
        if (on)
            kline_chosen(id != int(kline_type::cgd) || pc_zbpxz->currentWidget() == ts_ftc);
    });
    connect(ftc_signal_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            signal_chosen(id != int(signal_type::sjd) || pc_zbpxz->currentWidget() == ts_ftc);
    });
    // A new divisor changes the big-number threshold, so the threshold is written first; draw_ftc
    // then refills the grid with it. An unusable divisor stops both.
    on_number_chosen(cb_ftc_ysd, this, [this] {
        if (set_ftc_threshold())
            draw_ftc();
    });
    on_number_chosen(cb_ftc_dxd, this, [this] { fill_ftc_signal(); });
    // The display style concerns the signal grid alone, so the chart is not drawn again.
    connect(cb_ftc_showstyle, &QComboBox::currentIndexChanged, this, &Tf_zbpxz::fill_ftc_signal);
    // Redrawing on both states lets unticking bring back the axis that follows the data.
    connect(cb_ftc_limit_y, &QCheckBox::toggled, this, [this](bool on) {
        cb_ftc_y_max->setEnabled(on);
        draw_ftc();
    });
    on_number_chosen(cb_ftc_y_max, this, [this] { draw_ftc(); });
    connect(sb_ftc_h, &QScrollBar::valueChanged, this, &Tf_zbpxz::sb_ftc_hChange);
    connect(bb_ftc_larger, &QPushButton::clicked, this, [this] { zoom_ftc(5); });
    connect(bb_ftc_smaller, &QPushButton::clicked, this, [this] { zoom_ftc(-5); });
    connect(b_zbcode, &QPushButton::clicked, this, [this] {
        // The plotted series offered as an indicator of the user's own.
        zbcode_pair zb = ftc_zbcode(checked_kline(), cur_zb_gs, zb_name.toStdString(),
                                    cb_ftc_ysd->currentText().trimmed().toStdString());
        // Without an f_zbcode form the click has no effect.
        if (f_zbcode)
            f_zbcode->offer(QString::fromStdString(zb.code), QString::fromStdString(zb.name));
    });
}

// The cast relies on the ids given in radio_box. The group is exclusive and build_ftc_tab checks a
// button, so checkedId does not give the -1 that stands for "none checked".
kline_type Tf_zbpxz::checked_kline() const {
    return static_cast<kline_type>(ftc_kline_group->checkedId());
}

signal_type Tf_zbpxz::checked_signal() const {
    return static_cast<signal_type>(ftc_signal_group->checkedId());
}

// Blanks around the number are dropped, so " 7 " gives 7. The message is shown here; callers just
// stop on an empty result and must not report it a second time.
std::optional<int32_t> Tf_zbpxz::read_whole_number(QComboBox* box, bool nonzero) {
    std::optional<int32_t> v = try_str_to_int(box->currentText().trimmed().toStdString());
    if (!v || (nonzero && *v == 0)) {
        show_message("请输入有效的整数");
        return std::nullopt;
    }
    return v;
}

// An empty result means a bad box, while 0 is a valid answer for types that do not divide. Callers
// must therefore test the optional, not its number. The box itself is not read for those types, so
// bad text in it does no harm there.
std::optional<int32_t> Tf_zbpxz::ftc_divisor() {
    if (checked_kline() != kline_type::ysd)
        return 0;
    return read_whole_number(cb_ftc_ysd, true);
}

// The test is on the presence of k, so the 0 of the non-dividing types still writes a threshold.
// The result goes into the text of cb_ftc_dxd, from where fill_ftc_signal reads it back.
bool Tf_zbpxz::set_ftc_threshold() {
    const std::optional<int32_t> k = ftc_divisor();
    if (k)
        cb_ftc_dxd->setCurrentText(
            QString::number(ftc_dxd_threshold(checked_kline(), value_min, value_max, *k)));
    return k.has_value();
}

// The divisor box is switched on before it is read, so that the user can correct it when its text
// is refused. The threshold is brought up to date even when draw is false.
void Tf_zbpxz::kline_chosen(bool draw) {
    cb_ftc_ysd->setEnabled(rb_ftc_ysd->isChecked());
    if (set_ftc_threshold() && draw)
        draw_ftc();
}

void Tf_zbpxz::signal_chosen(bool fill) {
    cb_ftc_dxd->setEnabled(rb_ftc_dxd->isChecked());
    if (fill)
        fill_ftc_signal();
}

// Runs in a fixed order: read the boxes, derive the series, swap the period axis, set the value
// range, show the last page, refill the grid. The grid comes last because it is built from the
// working table that build_ftc_series has just been given.
void Tf_zbpxz::draw_ftc() {
    // Every number box is read before anything is drawn, so a bad one leaves the picture whole.
    const kline_type type = checked_kline();
    const std::optional<int32_t> divisor = ftc_divisor();
    if (!divisor)
        return;
    const int32_t k = *divisor;
    std::optional<int32_t> y_max;
    // The limit is read only while its box is ticked; otherwise y_max stays empty and the axis
    // follows the data.
    if (cb_ftc_limit_y->isChecked() && !(y_max = read_whole_number(cb_ftc_y_max)))
        return;
    // The threshold is not used in this method, but fill_ftc_signal needs it. Checking it now
    // avoids a new chart standing over an old grid.
    if (checked_signal() == signal_type::dxd && !read_whole_number(cb_ftc_dxd))
        return;

    // Point i gets x = i, so the x values run from 0 to n - 1 and match the end values of the axis
    // categories below.
    const ftc_points p = build_ftc_series(*work_dm, value_column, type, k);
    const int32_t n = static_cast<int32_t>(p.values.size());
    QList<QPointF> points;
    points.reserve(n);
    for (int32_t i = 0; i < n; ++i)
        points.append(QPointF(i, p.values[i]));
    // The chart lays out every label of its category axis again on each change it sees (a label
    // per period): the old axis goes first, and the new one joins the chart complete, in range.
    if (ftc_axis_x) {
        // removeAxis hands the axis back to the caller, hence the delete. The pointer is cleared
        // because current_ftc_window takes a non-null axis as a finished drawing.
        Chart_ftc->removeAxis(ftc_axis_x);
        delete ftc_axis_x;
        ftc_axis_x = nullptr;
    }
    ftc_series_line->replace(points);

    // These bounds stand when there are no points, since minmax_element would give end iterators
    // that must not be read.
    double lo = 0, hi = 1;
    if (n > 0) {
        const auto [mn, mx] = std::minmax_element(p.values.begin(), p.values.end());
        lo = *mn;
        hi = *mx;
    }
    // A flat series would give an axis of no height. If every value is 7, the axis runs from 6 to
    // 8.
    if (lo == hi) {
        lo -= 1;
        hi += 1;
    }
    // The limit replaces the highest value but stays at least 1 above lo. With a limit of 50, lo =
    // 3 gives 3 to 50, and lo = 60 gives 60 to 61.
    if (y_max)
        hi = std::max(lo + 1, double(*y_max));
    set_whole_value_axis(ftc_axis_y, lo, hi);

    Chart_ftc->setTitle(QString::fromStdString(ftc_title(windowTitle().toStdString(), type, k)));

    const ftc_window w = ftc_last_page(n, ftc_points_per_page);
    {
        // The bar is set silently, because the page goes straight to the new axis below and not
        // through sb_ftc_hChange.
        QSignalBlocker block(sb_ftc_h);
        sb_ftc_h->setRange(w.bar_min, w.bar_max);
        sb_ftc_h->setValue(w.position);
    }
    // A fresh category axis: its labels are the periods (or "预测区") at the points' x values.
    ftc_axis_x = new QCategoryAxis(Chart_ftc);
    ftc_axis_x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    ftc_axis_x->setLabelsAngle(-90);
    ftc_axis_x->setTruncateLabels(false);
    // A category reaches from the end of the one before it to its own end value. Starting at -1
    // puts the first one between -1 and 0, so its label falls on the point at x = 0.
    ftc_axis_x->setStartValue(-1);
    for (int32_t i = 0; i < n; ++i)
        ftc_axis_x->append(QString::fromStdString(ftc_point_label(p.periods[i])), i);
    ftc_axis_x->setRange(w.axis_min, w.axis_max);
    Chart_ftc->addAxis(ftc_axis_x, Qt::AlignBottom);
    ftc_series_line->attachAxis(ftc_axis_x);
    // The range is set again because attaching a series can change what the axis shows.
    ftc_axis_x->setRange(w.axis_min, w.axis_max);
    // The prediction point is marked only when the newest period is PREDICT_QH. Testing n first
    // keeps back() away from an empty vector.
    chart_ftc_view->set_prediction_point(n > 0 && p.periods.back() == PREDICT_QH
                                             ? std::optional<QPointF>(QPointF(n - 1, p.values.back()))
                                             : std::nullopt);
    fill_ftc_signal();
}

// Reads the threshold for "大小图" alone; the other types pass 0. A bad threshold returns early and
// leaves the former grid standing.
void Tf_zbpxz::fill_ftc_signal() {
    const signal_type type = checked_signal();
    int32_t threshold = 0;
    if (type == signal_type::dxd) {
        std::optional<int32_t> v = read_whole_number(cb_ftc_dxd);
        if (!v)
            return;
        threshold = *v;
    }
    ftc_grid_model->set_grid(
        build_signal_grid(*work_dm, type, threshold, cb_ftc_showstyle->currentIndex() == 1));
    sg_ftc_signal->horizontalHeader()->setDefaultSectionSize(
        sg_ftc_signal->fontMetrics().horizontalAdvance(QStringLiteral(" 101122001 ")));
    const QModelIndex newest = ftc_grid_model->index(1, ftc_grid_model->columnCount() - 1);
    // Making the cell in the last column current and scrolling to it brings the newest period into
    // view after each refill.
    sg_ftc_signal->setCurrentIndex(newest);
    sg_ftc_signal->scrollTo(newest);
}

// The window is read from the bar and the axis themselves rather than kept in a copy, so scrolling
// and zooming start from what is on screen.
std::optional<ftc_window> Tf_zbpxz::current_ftc_window() const {
    if (!ftc_axis_x)
        return std::nullopt;
    ftc_window w;
    w.bar_min = sb_ftc_h->minimum();
    w.bar_max = sb_ftc_h->maximum();
    w.position = sb_ftc_h->value();
    w.axis_min = ftc_axis_x->min();
    w.axis_max = ftc_axis_x->max();
    return w;
}

// Scrolling moves just the range of the period axis; the series and its labels stay as draw_ftc
// left them.
void Tf_zbpxz::sb_ftc_hChange(int position) {
    if (std::optional<ftc_window> w = current_ftc_window()) {
        const ftc_window scrolled = ftc_scrolled(*w, position, ftc_points_per_page);
        ftc_axis_x->setRange(scrolled.axis_min, scrolled.axis_max);
    }
}

void Tf_zbpxz::zoom_ftc(int32_t step) {
    std::optional<ftc_window> w = current_ftc_window();
    // ftc_zoom may give nothing, and then the window and the page size stay as they are.
    std::optional<ftc_zoom_result> z = w ? ftc_zoom(*w, step) : std::nullopt;
    if (!z)
        return;
    // The order matters. Setting the bar can call sb_ftc_hChange, which uses ftc_points_per_page,
    // so the new page size must be stored first. If the bar's position does not change, no signal
    // comes, and the axis minimum set here is what makes the zoom visible.
    ftc_axis_x->setMin(z->window.axis_min);
    ftc_points_per_page = z->page;
    sb_ftc_h->setValue(z->window.position);
}
