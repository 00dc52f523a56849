// The image trends of the indicator viewer: 均值走势图, 按期数分段走势, 余数走势图, 数据分布图 and
// 田野走势图, their scroll bars and the auto-scroll menu of three of them.
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "core/convert.h"
#include "core/draw/draw_table.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/number_text.h"
#include "viewer/trend_frames.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "viewer/ui/viewer_dialogs.h"
#include "widgets/chart_painter.h"
#include "widgets/file_dialogs.h"
#include "widgets/image_chart.h"
#include "widgets/number_box.h"
#include "widgets/paint_support.h"
#include "widgets/scroll_menu.h"

namespace {
// Shared by the window boxes of four tabs. window_of takes the number of periods from the caption
// text, not from the index, so a new entry must carry its number in the same form.
const QStringList window_captions{"显示36期", "显示45期", "显示54期", "显示60期", "显示66期"};

QComboBox* list_box(QWidget* parent, const char* name, const QStringList& items, int current = 0) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    box->setCurrentIndex(current);
    return box;
}

QCheckBox* check(QWidget* parent, const char* name, const char* caption, bool on) {
    auto* b = new QCheckBox(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setChecked(on);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The top-left corner that centres text horizontally on x with its top `above` pixels over y.
void text_above(QPainter& p, QPoint at, const QString& text) {
    // The lower edge of the text ends 5 pixels above the point. With a font 14 pixels high and y =
    // 100, the top is at 81 and the bottom at 95.
    const QFontMetrics fm = p.fontMetrics();
    draw_text_top_left(p, at.x() - fm.horizontalAdvance(text) / 2, at.y() - fm.height() - 5, text);
}

void text_centred(QPainter& p, int x, int top, const QString& text) {
    draw_text_top_left(p, x - p.fontMetrics().horizontalAdvance(text) / 2, top, text);
}

// A dashed purple line across the plot at pixel height y.
void purple_line(QPainter& p, const tcoordinate& f, int y) {
    // Width 0 is Qt's cosmetic pen, one pixel wide at any scale. The pen is left black for
    // whatever the caller draws next.
    p.setPen(QPen(QColor(128, 0, 128), 0, Qt::DashLine));
    p.drawLine(f.origin_x, y, f.origin_x + int(f.plot_width), y);
    p.setPen(Qt::black);
}

int y_pixel(const tcoordinate& f, double units_above_min) {
    // Pixels grow downwards, so the distance is taken off the origin. The argument counts from the
    // axis minimum, not from zero: 2.5 units at 20 pixels each and an origin of 400 give 350.
    return f.origin_y - int(std::lround(units_above_min * f.y_scale));
}

QString period_text(int32_t period) {
    // PREDICT_QH marks the period still to come and has no number worth showing.
    return period == PREDICT_QH ? QStringLiteral("预测区") : QString::number(period);
}

// Balls of the records c .. c + n at the row position each value gets: a line from the previous
// ball's edge, a blue ball and the value in bold white. The first record gets no ball.
template <class Position>
void draw_balls(QPainter& p, const tcoordinate& f, const std::vector<int32_t>& values, int32_t c, int32_t n,
                Position position) {
    QFont bold = p.font();
    bold.setBold(true);
    const QFontMetrics bold_metrics(bold);
    QPoint previous;
    // The window ends n records after c or at the newest record. With c = 10, n = 36 and 40
    // records it covers 10 to 40, which makes 30 balls. The sum is done in 64 bits so that it
    // cannot overflow.
    const auto last = std::min<int64_t>(int64_t(c) + n, int64_t(values.size()));
    for (int64_t rec = c; rec <= last; ++rec) {
        // Record numbers start at 1, the vector at 0.
        const int32_t v = values[size_t(rec - 1)];
        // The table goes along to draw_chart_point, so its cursor is put on the record being
        // drawn.
        work_dm->set_rec_no(int32_t(rec));
        const QPoint at = draw_chart_point(f, p, *work_dm, int32_t(rec), position(v), 1);
        if (rec > c) {
            const QPointF d = at - previous;
            const double len = std::hypot(d.x(), d.y());
            // The line starts 10 pixels from the previous centre, the radius of a ball, and so
            // does not cross the ball or its number. From (100, 200) to (130, 240) the length is
            // 50 and the start is (106, 208). Two equal points would divide by zero, hence the
            // test.
            const QPointF from = len > 0 ? QPointF(previous) + d * (10.0 / len) : QPointF(previous);
            p.setPen(Qt::black);
            // The line runs to the centre of the new ball, which is painted afterwards and covers
            // its end.
            p.drawLine(from.toPoint(), at);
            p.setBrush(Qt::blue);
            p.drawEllipse(at, 10, 10);
            // Saving the painter keeps the bold font and the white pen from reaching the next line
            // and axis text.
            p.save();
            p.setFont(bold);
            p.setPen(Qt::white);
            const QString text = QString::number(v);
            draw_text_top_left(p, at.x() - bold_metrics.horizontalAdvance(text) / 2,
                               at.y() - bold_metrics.height() / 2, text);
            p.restore();
        }
        previous = at;
    }
    // The cursor is also the start of the visible window. Left on the last record, it would make
    // the next repaint begin there.
    work_dm->set_rec_no(c);
}
} // namespace

// Returns the image and hands out the bar and the control row through references. The row variable
// is overwritten by the next call, so a tab must be given its controls before another one is
// added. All images made here share one pair of crosshair coordinates.
image_chart* Tf_zbpxz::add_image(QWidget* tab, const char* name, const char* bar_name, QScrollBar*& bar,
                                 QHBoxLayout*& controls, void (Tf_zbpxz::*painter)(QImage&)) {
    auto* page = new QVBoxLayout(tab);
    page->setContentsMargins(2, 2, 2, 2);
    auto* image = new image_chart(tab);
    image->setObjectName(QString::fromLatin1(name));
    // The painter is a member function bound to this viewer, so the standalone and the docked
    // instance each draw with their own controls.
    image->painter = [this, painter](QImage& picture) { (this->*painter)(picture); };
    image->set_crosshair_state(&crosshair_x, &crosshair_y);
    page->addWidget(image, 1);
    bar = new QScrollBar(Qt::Horizontal, tab);
    bar->setObjectName(QString::fromLatin1(bar_name));
    page->addWidget(bar);
    controls = new QHBoxLayout;
    page->addLayout(controls);
    return image;
}

int32_t Tf_zbpxz::window_of(QComboBox* box) const {
    return period_window_from_caption(box->currentText().toStdString());
}

// Puts the newest records in view. With 100 records the cursor goes to 64; record 64 serves as the
// starting point and a 36 period window shows 65 to 100.
void Tf_zbpxz::start_image_tab(QScrollBar* bar, image_chart* image) {
    const int32_t count = work_dm->record_count();
    work_dm->last();
    work_dm->move_by(-36);
    {
        // Without the block, setRange could push the old bar value into the new range, and the
        // valueChanged handler would then move the cursor before it is read two lines below. It
        // also saves a second repaint.
        const QSignalBlocker block(bar);
        bar->setPageStep(10);
        // The upper end is at least 1, so an empty table still gives a valid range.
        bar->setRange(1, std::max(1, count));
        bar->setValue(work_dm->rec_no());
    }
    image->repaint_image();
}

// Builds the five image tabs one after the other, reusing bar for the control row of the current
// tab. Start values are set before the signals are connected, so building causes no repaint
// through them.
void Tf_zbpxz::build_trend_tabs() {
    QHBoxLayout* bar = nullptr;
    // 均值走势图.
    i_zhzs = add_image(ts_jzzs, "i_zhzs", "sb_zhzs_h", sb_zhzs_h, bar, &Tf_zbpxz::draw_jzzs);
    cb_cgx = check(ts_jzzs, "cb_cgx", "常规线", true);
    cb_twojz = check(ts_jzzs, "cb_twojz", "二期均值", true);
    cb_threejz = check(ts_jzzs, "cb_threejz", "三期均值", false);
    cb_fourjz = check(ts_jzzs, "cb_fourjz", "四期均值", false);
    cb_fivejz = check(ts_jzzs, "cb_fivejz", "五期均值", false);
    cb_tenjz = check(ts_jzzs, "cb_tenjz", "十期均值", false);
    cb_jzzsshowqs = list_box(ts_jzzs, "cb_jzzsshowqs", window_captions);
    b_dczbz = button(ts_jzzs, "b_dczbz", "导出指标值");
    for (QWidget* w : std::initializer_list<QWidget*>{cb_cgx, cb_twojz, cb_threejz, cb_fourjz, cb_fivejz,
                                                      cb_tenjz, cb_jzzsshowqs})
        bar->addWidget(w);
    bar->addWidget(
        new QLabel(QStringLiteral("黑色:常规线    绿色：二期均值    紫色：三期均值    橙色：四期均值    "
                                  "红色:五期均值    蓝色:十期均值   "),
                   ts_jzzs));
    bar->addWidget(b_dczbz);
    bar->addStretch(1);
    // clicked answers the user alone, unlike toggled, so setting these boxes from code does not
    // repaint the image.
    for (QCheckBox* b : {cb_cgx, cb_twojz, cb_threejz, cb_fourjz, cb_fivejz, cb_tenjz})
        connect(b, &QCheckBox::clicked, i_zhzs, &image_chart::repaint_image);
    // activated likewise comes from a choice by the user and not from setCurrentIndex.
    connect(cb_jzzsshowqs, &QComboBox::activated, i_zhzs, &image_chart::repaint_image);
    connect(b_dczbz, &QPushButton::clicked, this, &Tf_zbpxz::b_dczbzClick);

    // 按期数分段走势.
    i_sjzfdzs =
        add_image(ts_sjzfdzs, "i_sjzfdzs", "sb_sjzfdzs_h", sb_sjzfdzs_h, bar, &Tf_zbpxz::draw_sjzfdzs);
    QStringList lengths;
    for (const int l : {50, 45, 40, 35, 30, 25, 20, 15, 10, 9, 8, 7, 6, 5, 4, 3, 2})
        lengths << QString::number(l);
    // These lengths are just the choices on offer; calc_sjzfdzs checks the number that is finally
    // in the box.
    cb_qdcd = make_number_box(ts_sjzfdzs, "cb_qdcd", lengths);
    cb_qdcd->setCurrentText(QStringLiteral("5"));
    QStringList shifts;
    for (int a = 10; a >= -10; --a)
        shifts << QString::number(a);
    cb_wztj = make_number_box(ts_sjzfdzs, "cb_wztj", shifts);
    cb_wztj->setCurrentText(QStringLiteral("1"));
    QStringList contents;
    for (const char* c : SEG_CONTENT_CAPTIONS)
        contents << QString::fromUtf8(c);
    cb_xslr = list_box(ts_sjzfdzs, "cb_xslr", contents);
    for (auto [caption, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"区段长度：", cb_qdcd}, {"位置调节：", cb_wztj}, {"显示内容：", cb_xslr}}) {
        bar->addWidget(new QLabel(QString::fromUtf8(caption), ts_sjzfdzs));
        bar->addWidget(w);
    }
    bar->addStretch(1);
    on_number_chosen(cb_qdcd, this, [this] {
        if (!calc_sjzfdzs())
            return;
        // Another length gives another number of segments, so the bar needs its new range before
        // the picture is drawn.
        reset_sjzfdzs_bar();
        i_sjzfdzs->repaint_image();
    });
    on_number_chosen(cb_wztj, this, [this] {
        if (calc_sjzfdzs())
            i_sjzfdzs->repaint_image();
    });
    connect(cb_xslr, &QComboBox::activated, this, [this] {
        if (calc_sjzfdzs())
            i_sjzfdzs->repaint_image();
    });
    connect(sb_sjzfdzs_h, &QScrollBar::valueChanged, this, [this](int position) {
        // The list runs from the newest segment, while the bar has the newest at its right end, so
        // the two are mirrored. With 40 segments, position 40 gives segment 1 and position 31
        // gives segment 10. reset_sjzfdzs_bar uses the same formula the other way round.
        seg_first = int32_t(seg_list.size()) - position + 1;
        i_sjzfdzs->repaint_image();
    });

    // 余数走势图.
    i_yszsd = add_image(ts_yszsd, "i_yszsd", "sb_yszsd_h", sb_yszsd_h, bar, &Tf_zbpxz::draw_yszsd);
    cb_yszsd = list_box(ts_yszsd, "cb_yszsd", window_captions);
    cb_ysstyle = list_box(ts_yszsd, "cb_ysstyle",
                          {QStringLiteral("除三、除四、除五余数"), QStringLiteral("除六、除七余数"),
                           QStringLiteral("除八、除九余数"), QStringLiteral("除十、除十一余数"),
                           QStringLiteral("除十二、除十三余数"), QStringLiteral("除十四、除十五余数")});
    bar->addWidget(cb_yszsd);
    bar->addWidget(cb_ysstyle);
    bar->addStretch(1);
    for (QComboBox* box : {cb_yszsd, cb_ysstyle})
        connect(box, &QComboBox::activated, i_yszsd, &image_chart::repaint_image);

    // 数据分布图.
    i_mlsjfbd =
        add_image(ts_mlsjfbd, "i_mlsjfbd", "sb_mlsjfbd_h", sb_mlsjfbd_h, bar, &Tf_zbpxz::draw_mlsjfbd);
    cb_sysjfbdqs = list_box(ts_mlsjfbd, "cb_sysjfbdqs", window_captions);
    e_fbd_min = new QLineEdit(QStringLiteral("0"), ts_mlsjfbd);
    e_fbd_min->setObjectName(QStringLiteral("e_fbd_min"));
    e_fbd_max = new QLineEdit(QStringLiteral("35"), ts_mlsjfbd);
    e_fbd_max->setObjectName(QStringLiteral("e_fbd_max"));
    QStringList styles;
    // The captions are "图" followed by a Chinese numeral; the list opens on the second one.
    for (int i = 1; i <= 15; ++i) {
        std::string numeral;
        chinese_numeral(i, numeral);
        styles << QStringLiteral("图") + QString::fromStdString(numeral);
    }
    cb_fbd_style = list_box(ts_mlsjfbd, "cb_fbd_style", styles, 1);
    b_fbd_gx = button(ts_mlsjfbd, "b_fbd_gx", "更新");
    bar->addWidget(cb_sysjfbdqs);
    bar->addWidget(new QLabel(QStringLiteral("最小值："), ts_mlsjfbd));
    bar->addWidget(e_fbd_min);
    bar->addWidget(new QLabel(QStringLiteral("最大值："), ts_mlsjfbd));
    bar->addWidget(e_fbd_max);
    bar->addWidget(cb_fbd_style);
    bar->addWidget(b_fbd_gx);
    bar->addStretch(1);
    connect(cb_sysjfbdqs, &QComboBox::activated, i_mlsjfbd, &image_chart::repaint_image);
    // The style decides the order of the values, so choosing one rebuilds that order. The window
    // box above merely needs a repaint.
    connect(cb_fbd_style, &QComboBox::activated, this, &Tf_zbpxz::b_fbd_gxClick);
    connect(b_fbd_gx, &QPushButton::clicked, this, &Tf_zbpxz::b_fbd_gxClick);

    // 田野走势图.
    i_mlsjtyzsd =
        add_image(ts_mlsjtyzsd, "i_mlsjtyzsd", "sb_mlsjtyzsd_h", sb_mlsjtyzsd_h, bar, &Tf_zbpxz::draw_tyzsd);
    QStringList charts;
    for (int i = 1; i <= FIELD_CHARTS; ++i) {
        std::string numeral;
        chinese_numeral(i, numeral);
        charts << QStringLiteral("田野走势图") + QString::fromStdString(numeral);
    }
    cb_mlsjtyzsd = list_box(ts_mlsjtyzsd, "cb_mlsjtyzsd", charts);
    cb_sysjtyzsdqs = list_box(ts_mlsjtyzsd, "cb_sysjtyzsdqs", window_captions);
    QStringList rows;
    for (int r = 2; r <= FIELD_ROWS; ++r)
        rows << QString::number(r);
    cb_tyd_zhs = make_number_box(ts_mlsjtyzsd, "cb_tyd_zhs", rows);
    cb_tyd_zhs->setCurrentText(QStringLiteral("4"));
    b_tyd_modify = button(ts_mlsjtyzsd, "b_tyd_modify", "修改田野图");
    bar->addWidget(cb_mlsjtyzsd);
    bar->addWidget(cb_sysjtyzsdqs);
    bar->addWidget(new QLabel(QStringLiteral("总行数："), ts_mlsjtyzsd));
    bar->addWidget(cb_tyd_zhs);
    bar->addWidget(b_tyd_modify);
    bar->addStretch(1);
    // The rows of all field charts are held in tyd_rows, so changing the chart or the window needs
    // no loading; changing the number of rows does.
    for (QComboBox* box : {cb_mlsjtyzsd, cb_sysjtyzsdqs})
        connect(box, &QComboBox::activated, i_mlsjtyzsd, &image_chart::repaint_image);
    on_number_chosen(cb_tyd_zhs, this, [this] { cb_tyd_zhsChange(); });
    connect(b_tyd_modify, &QPushButton::clicked, this, &Tf_zbpxz::b_tyd_modifyClick);

    // The window images move the cursor with their scroll bars.
    for (auto [sb, image] : {std::pair{sb_zhzs_h, i_zhzs}, std::pair{sb_yszsd_h, i_yszsd},
                             std::pair{sb_mlsjfbd_h, i_mlsjfbd}, std::pair{sb_mlsjtyzsd_h, i_mlsjtyzsd}})
        connect(sb, &QScrollBar::valueChanged, this, [image](int position) {
            // The painters take the cursor as the start of their window, so it must move before
            // the repaint. The segment tab is left out of this loop because its bar counts
            // segments, not records.
            work_dm->set_rec_no(position);
            image->repaint_image();
        });
    // This comes last because the popup menu and its timers take the bars and images created
    // above.
    build_pm_zsd();
}

// One menu serves three images, each with a timer of its own. Which timer an item controls depends
// on the tab in front when it is used.
void Tf_zbpxz::build_pm_zsd() {
    pm_zsd = new QMenu(this);
    pm_zsd->setObjectName(QStringLiteral("pm_zsd"));
    const std::vector<QAction*> run = add_exclusive_items(pm_zsd, {"开始滚动", "停止滚动"}, 1);
    n_zsd_start = run[0];
    n_zsd_stop = run[1];
    // Only the action for moving right is kept; when it is not checked, the direction is left.
    n_zsd_right =
        add_exclusive_items(pm_zsd->addMenu(QStringLiteral("滚动方向")), {"向右滚动", "向左滚动"}, 0)[0];
    const std::vector<QAction*> speeds =
        add_exclusive_items(pm_zsd->addMenu(QStringLiteral("滚动速度")), {"慢速", "中速", "快速", "特快"}, 0);

    struct scrolled {
        // A reference to the member pointer, so the loop below stores each new timer in the form
        // itself.
        QTimer*& timer;
        const char* name;
        QWidget* tab;
        QScrollBar* bar;
        image_chart* image;
    };
    const scrolled all[] = {{t_jzzs_scroll, "t_jzzs_scroll", ts_jzzs, sb_zhzs_h, i_zhzs},
                            {t_sjfbd_scroll, "t_sjfbd_scroll", ts_mlsjfbd, sb_mlsjfbd_h, i_mlsjfbd},
                            {t_tyzsd_scroll, "t_tyzsd_scroll", ts_mlsjtyzsd, sb_mlsjtyzsd_h, i_mlsjtyzsd}};
    for (const scrolled& s : all) {
        s.timer = new QTimer(this);
        s.timer->setObjectName(QString::fromLatin1(s.name));
        s.timer->setInterval(1000);
        // The timer, the tab and the bar are captured by value, since the array they come from is
        // gone when this method returns.
        QTimer* timer = s.timer;
        connect(timer, &QTimer::timeout, this, [this, timer, tab = s.tab, bar = s.bar] {
            // The timer ends itself once its tab is no longer in front, and the menu is put back
            // to "停止滚动" so that it shows the true state.
            if (pc_zbpxz->currentWidget() != tab) {
                timer->stop();
                n_zsd_stop->setChecked(true);
                return;
            }
            // Moving the bar does the rest: its valueChanged handler moves the cursor and
            // repaints. At either end the value is held in range, no signal comes, and the picture
            // stands still while the timer runs on.
            bar->setValue(bar->value() + (n_zsd_right->isChecked() ? 1 : -1));
        });
        s.image->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(s.image, &QWidget::customContextMenuRequested, this,
                [this, image = s.image](const QPoint& at) { pm_zsd->popup(image->mapToGlobal(at)); });
    }
    // Looked up at the moment of use, not now. Tabs without automatic scrolling give null.
    auto active_timer = [this]() -> QTimer* {
        QWidget* tab = pc_zbpxz->currentWidget();
        return tab == ts_jzzs        ? t_jzzs_scroll
               : tab == ts_mlsjfbd   ? t_sjfbd_scroll
               : tab == ts_mlsjtyzsd ? t_tyzsd_scroll
                                     : nullptr;
    };
    // The intervals in milliseconds follow the order of the four speed captions, so "慢速" is 1000
    // and "特快" is 300.
    wire_scroll_items(n_zsd_start, n_zsd_stop, speeds, {1000, 800, 500, 300}, active_timer);
}

// Draws the regular line and the five means on one axis that counts in tenths. The record at the
// cursor only supplies the starting points; lines and numbers begin with the one after it.
void Tf_zbpxz::draw_jzzs(QImage& image) {
    const int32_t c = work_dm->rec_no();
    if (c < 1)
        return;
    QPainter p(&image);
    const viewer_history h = read_viewer_history(*work_dm, value_column);
    const int32_t n = window_of(cb_jzzsshowqs);
    tcoordinate f = jzzs_frame(image.width(), image.height(), h.periods, c, n, value_min, value_max);
    f.x_label_width = p.fontMetrics().horizontalAdvance(QStringLiteral("2006001"));
    // The labels are counted from 1, and the widest one decides the room at the left.
    for (int32_t i = 1; i <= f.y_label_count; ++i)
        f.y_label_width =
            std::max(f.y_label_width,
                     p.fontMetrics().horizontalAdvance(QString::fromStdString(f.y_labels[size_t(i)])));
    // This has to follow the measuring of the labels and come before the axes, since everything
    // drawn afterwards takes its position from f.
    make_room_for_y_labels(f);
    f.y_label_height = p.fontMetrics().height();
    p.setPen(Qt::black);
    draw_chart_axes(f, p, QString());
    // Marks the middle of the value range in tenths. For 0 to 35 this is 35 * 5 = 175, meaning
    // 17.5. The sum is widened to 64 bits so that two large limits cannot overflow.
    purple_line(p, f, y_pixel(f, (int64_t(value_min) + value_max) * 5.0 - f.y_min));

    // The boxes, the colours and the six values in points_at share one index: 0 is the regular
    // line, then the means over 2, 3, 4, 5 and 10 periods. A new line must be added at the same
    // place in all of them, and in the colour legend of the tab.
    const QCheckBox* shown[6] = {cb_cgx, cb_twojz, cb_threejz, cb_fourjz, cb_fivejz, cb_tenjz};
    const QColor colours[6] = {Qt::black,           QColor(0, 128, 0), QColor(163, 64, 191),
                               QColor(248, 134, 7), Qt::red,           Qt::blue};
    auto points_at = [&](int32_t rec) {
        const std::array<int32_t, 5> means = calc_jzzs_means(h.values, size_t(rec - 1));
        // The raw value is multiplied by 10 to stand on the same scale as the means: 17 is plotted
        // at 170.
        std::array<int32_t, 6> y{
            h.values[size_t(rec - 1)] * 10, means[0], means[1], means[2], means[3], means[4]};
        std::array<QPoint, 6> at;
        work_dm->set_rec_no(rec);
        for (size_t s = 0; s < 6; ++s)
            at[s] = draw_chart_point(f, p, *work_dm, rec, y[s], 0);
        return std::pair{at, y};
    };
    auto previous = points_at(c).first;
    const auto last = std::min<int64_t>(int64_t(c) + n, int64_t(h.size()));
    for (int64_t rec = int64_t(c) + 1; rec <= last; ++rec) {
        const auto [at, y] = points_at(int32_t(rec));
        // Points are worked out for all six lines, ticked or not, so previous stays complete; an
        // unticked line is merely not drawn.
        for (size_t s = 0; s < 6; ++s) {
            if (!shown[s]->isChecked())
                continue;
            p.setPen(colours[s]);
            p.drawLine(previous[s], at[s]);
            // The regular line is labelled with the raw value, the means with their tenths turned
            // back into a decimal text.
            text_above(p, at[s],
                       s == 0 ? QString::number(h.values[size_t(rec - 1)])
                              : QString::fromStdString(tenths_text(y[s])));
        }
        previous = at;
    }
    work_dm->set_rec_no(c);
    // The new picture carries no crosshair, so the remembered position is dropped.
    crosshair_x = -1;
    crosshair_y = -1;
}

void Tf_zbpxz::b_dczbzClick() {
    const QString name =
        save_file_dialog(this, QStringLiteral("导出指标值"), QStringLiteral("指标值(*.txt)|*.txt"),
                         QString::fromStdString(app_dir));
    // An empty name means that the user cancelled the dialog.
    if (name.isEmpty())
        return;
    try {
        // The export covers the whole history of the value column, not just the window on screen.
        // An engine_error on the way ends in a message; other exceptions pass through.
        write_file_atomic(name.toStdString(),
                          export_values_bytes(read_viewer_history(*work_dm, value_column)));
    } catch (const engine_error& e) {
        show_message(e.what());
    }
}

void Tf_zbpxz::reset_sjzfdzs_bar() {
    // Without the block, a value pushed into the new range would reach the handler of the bar and
    // overwrite seg_first before it is used below.
    const QSignalBlocker block(sb_sjzfdzs_h);
    const auto count = int32_t(seg_list.size());
    sb_sjzfdzs_h->setPageStep(10);
    sb_sjzfdzs_h->setRange(1, std::max(1, count));
    // Mirrors seg_first onto the bar: with 40 segments and seg_first = 1 the bar stands at 40. An
    // empty list gives 0, which the bar raises to its minimum of 1.
    sb_sjzfdzs_h->setValue(count - seg_first + 1);
}

// Both numbers are checked before anything is changed, so a refused box leaves the segments and
// the picture as they were.
bool Tf_zbpxz::calc_sjzfdzs() {
    const std::optional<int32_t> length = read_whole_number(cb_qdcd);
    if (!length)
        return false;
    if (*length < SEG_MIN_LENGTH || *length > SEG_MAX_LENGTH) {
        show_message("区段长度必须是2到50之间的整数");
        return false;
    }
    const std::optional<int32_t> shift = read_whole_number(cb_wztj);
    if (!shift)
        return false;
    // The leading :: selects the free function; the bare name would find this method. A box
    // without a selection has index -1, which is taken as the first content.
    seg_list = ::calc_sjzfdzs(read_viewer_history(*work_dm, value_column), *length, *shift,
                              seg_content(std::max(0, cb_xslr->currentIndex())));
    // The first slot shows a segment that exists.
    seg_first = std::clamp(seg_first, 1, std::max(1, int32_t(seg_list.size())));
    return true;
}

void Tf_zbpxz::draw_sjzfdzs(QImage& image) {
    QPainter p(&image);
    // The highest value is taken over all segments, not just those shown, so the scale stays the
    // same while scrolling. It starts at 0, which also serves an empty list.
    int32_t top = 0;
    for (const segment& s : seg_list)
        top = std::max(top, s.value);
    tcoordinate f = sjzfdzs_frame(image.width(), image.height(), top);
    f.y_label_width = p.fontMetrics().horizontalAdvance(QString::number(f.y_max));
    make_room_for_y_labels(f);
    f.y_label_height = p.fontMetrics().height();
    p.setPen(Qt::black);
    draw_chart_axes(f, p, QString());
    purple_line(p, f, y_pixel(f, 5.0 * f.y_tick_step));
    // Slot i shows segment seg_first - i + 1; the lines go under the discs.
    std::vector<const segment*> shown;
    // Segment numbers fall from slot to slot, which puts older segments on the left. With
    // seg_first = 12, slot 1 shows segment 12 and slot 12 segment 1; slot 13 would be segment 0,
    // so the loop ends there if the slots have not run out before.
    for (int32_t slot = 1; slot <= SJZFDZS_SLOTS; ++slot) {
        const int32_t k = seg_first - slot + 1;
        if (k < 1 || k > int32_t(seg_list.size()))
            break;
        shown.push_back(&seg_list[size_t(k - 1)]);
    }
    for (size_t i = 1; i < shown.size(); ++i) {
        // plot_chart_point just works out the position. All lines are drawn in this first pass, so
        // that the discs of the second pass lie on top of them.
        const pixel_point a = plot_chart_point(f, *work_dm, int32_t(i), shown[i - 1]->value).point;
        const pixel_point b = plot_chart_point(f, *work_dm, int32_t(i + 1), shown[i]->value).point;
        p.drawLine(a.x, a.y, b.x, b.y);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const segment& s = *shown[i];
        const QPoint at = draw_chart_point(f, p, *work_dm, int32_t(i + 1), s.value, 5);
        text_above(p, at, QString::number(s.value));
        // The first slot gets its disc and value but no text under the axis. The others show the
        // first period, the last period and the number of periods, one below the other.
        if (i > 0) {
            text_centred(p, at.x(), f.origin_y + 5, period_text(s.start_period));
            text_centred(p, at.x(), f.origin_y + 20, period_text(s.end_period));
            text_centred(p, at.x(), f.origin_y + 40, QStringLiteral("(共%1期)").arg(s.periods));
        }
    }
    crosshair_x = -1;
    crosshair_y = -1;
}

// Draws one chart for each divisor of the chosen style, all over the same records and into the
// same image; yszsd_frame gets the index of the chart to lay out its part.
void Tf_zbpxz::draw_yszsd(QImage& image) {
    const int32_t c = work_dm->rec_no();
    if (c < 1)
        return;
    QPainter p(&image);
    const viewer_history h = read_viewer_history(*work_dm, value_column);
    const int32_t n = window_of(cb_yszsd);
    const std::vector<int32_t> divisors = yszsd_divisors(cb_ysstyle->currentIndex());
    // There are three colours because the longest style names three divisors. A style with more
    // would need more entries here.
    const QColor colours[3] = {Qt::red, Qt::blue, Qt::green};
    const QFontMetrics fm = p.fontMetrics();
    const int zero_width = fm.horizontalAdvance(QStringLiteral("0"));
    for (size_t i = 0; i < divisors.size(); ++i) {
        tcoordinate f = yszsd_frame(image.width(), image.height(), h.periods, c, n, divisors, i);
        f.x_label_width = fm.horizontalAdvance(QStringLiteral("2006001"));
        f.y_label_width = zero_width;
        f.y_label_height = fm.height();
        p.setPen(Qt::black);
        draw_chart_axes(f, p, QStringLiteral("除%1余数").arg(divisors[i]));
        QPoint previous;
        const auto last = std::min<int64_t>(int64_t(c) + n, int64_t(h.size()));
        for (int64_t rec = c; rec <= last; ++rec) {
            // In C++ the remainder of -7 by 3 is -1, not 2, so negative values give points below
            // zero.
            const int32_t r = h.values[size_t(rec - 1)] % divisors[i]; // the sign follows the value
            work_dm->set_rec_no(int32_t(rec));
            const QPoint at = draw_chart_point(f, p, *work_dm, int32_t(rec), r, 4);
            p.setPen(colours[i]);
            if (rec > c) {
                p.drawLine(previous, at);
                draw_text_top_left(p, at.x() - zero_width / 2, at.y() - fm.height() - 5, QString::number(r));
            }
            previous = at;
        }
        // The cursor goes back after each chart, so it again marks the start of the window when
        // the method ends.
        work_dm->set_rec_no(c);
    }
    crosshair_x = -1;
    crosshair_y = -1;
}

// Rebuilds the order of the values from the two limits and the style. Text that is not a number
// and a range that is too wide are both reported and leave the order last built in place; the
// image is repainted in all cases.
void Tf_zbpxz::b_fbd_gxClick() {
    const std::optional<int32_t> lo = try_str_to_int(e_fbd_min->text().trimmed().toStdString());
    const std::optional<int32_t> hi = try_str_to_int(e_fbd_max->text().trimmed().toStdString());
    if (!lo || !hi) {
        show_message("请输入有效的整数");
    } else if (!mlsjfbd_range_fits(*lo, *hi)) {
        show_message(MLSJFBD_RANGE_TOO_WIDE);
        e_fbd_max->setText(QStringLiteral("35"));
        e_fbd_min->setText(QStringLiteral("0"));
    } else {
        // The style numbers start at 2, so index 0, "图一", passes 2 and the last entry, index 14,
        // passes 16.
        mlsjfbd = update_mlsjfbd(*lo, *hi, cb_fbd_style->currentIndex() + 2);
        // The limits are stored together with the order they belong to. draw_mlsjfbd hands both to
        // the frame, so reading the edit boxes there instead could mix a new range with an old
        // order.
        mlsjfbd_lo = *lo;
        mlsjfbd_hi = *hi;
    }
    i_mlsjfbd->repaint_image();
}

void Tf_zbpxz::draw_mlsjfbd(QImage& image) {
    const int32_t c = work_dm->rec_no();
    // Until an order has been built there are no rows to place a value on, so nothing is drawn.
    if (c < 1 || mlsjfbd.values.empty())
        return;
    QPainter p(&image);
    const viewer_history h = read_viewer_history(*work_dm, value_column);
    const int32_t n = window_of(cb_sysjfbdqs);
    tcoordinate f =
        mlsjfbd_frame(image.width(), image.height(), h.periods, c, n, mlsjfbd, mlsjfbd_lo, mlsjfbd_hi);
    f.x_label_width = p.fontMetrics().horizontalAdvance(QStringLiteral("2006001"));
    f.y_label_width = p.fontMetrics().horizontalAdvance(QStringLiteral("160"));
    f.y_label_height = p.fontMetrics().height();
    p.setPen(Qt::black);
    draw_chart_axes(f, p, QString());
    int32_t sum = 0;
    // A line goes after each group but the last. Groups of 12, 12 and 12 give lines at 11.5 and
    // 23.5 units, halfway between two rows. Writing g + 1 < size() keeps an empty list from
    // wrapping below zero.
    for (size_t g = 0; g + 1 < mlsjfbd.groups.size(); ++g) {
        sum += mlsjfbd.groups[g];
        purple_line(p, f, y_pixel(f, sum - 0.5));
    }
    // The height of a ball is the place of its value in the chosen order, not the value itself.
    draw_balls(p, f, h.values, c, n, [this](int32_t v) { return mlsjfbd_style_index(mlsjfbd, v); });
    crosshair_x = -1;
    crosshair_y = -1;
}

void Tf_zbpxz::cb_tyd_zhsChange() {
    const std::optional<int32_t> r = parse_field_row_count(cb_tyd_zhs->currentText().toStdString());
    if (!r) {
        show_message(FIELD_ROW_COUNT_ERROR);
        return;
    }
    // The rows and their count change together because draw_tyzsd uses both. A refused count
    // leaves the former pair in use.
    tyd_rows = load_field_rows(*r);
    tyd_row_count = *r;
    i_mlsjtyzsd->repaint_image();
}

// The row count is checked before the dialog opens, so the user does not edit rows that could not
// be saved afterwards.
void Tf_zbpxz::b_tyd_modifyClick() {
    const std::optional<int32_t> r = parse_field_row_count(cb_tyd_zhs->currentText().toStdString());
    if (!r) {
        show_message(FIELD_ROW_COUNT_ERROR);
        return;
    }
    // The dialog is made at the first use and kept, so it must be given the rows of the chosen
    // chart each time.
    if (!f_tyzsd_modify)
        f_tyzsd_modify = new Tf_tyzsd_modify(this);
    // This is a reference into tyd_rows: the assignment after the dialog changes the chart in
    // place, and the save that follows writes the changed set. A box without a selection counts as
    // the first chart.
    field_chart& rows = tyd_rows[size_t(std::max(0, cb_mlsjtyzsd->currentIndex()))];
    f_tyzsd_modify->set_rows(rows);
    if (f_tyzsd_modify->exec() != QDialog::Accepted)
        return;
    rows = f_tyzsd_modify->rows();
    save_field_rows(tyd_rows, *r);
    i_mlsjtyzsd->repaint_image();
}

void Tf_zbpxz::draw_tyzsd(QImage& image) {
    const int32_t c = work_dm->rec_no();
    // The row count is 0 until rows have been loaded, and such a tab stays empty.
    if (c < 1 || tyd_row_count < 2)
        return;
    QPainter p(&image);
    const viewer_history h = read_viewer_history(*work_dm, value_column);
    const int32_t n = window_of(cb_sysjtyzsdqs);
    const field_chart& rows = tyd_rows[size_t(std::max(0, cb_mlsjtyzsd->currentIndex()))];
    const int32_t r = tyd_row_count;
    tcoordinate f = tyzsd_frame(image.width(), image.height(), h.periods, c, n, rows, r,
                                p.fontMetrics().horizontalAdvance(QString::fromStdString(rows[0])));
    f.x_label_width = p.fontMetrics().horizontalAdvance(QStringLiteral("2007001"));
    f.y_label_height = p.fontMetrics().height();
    p.setPen(Qt::black);
    draw_chart_axes(f, p, QString());
    // The lines lie half a unit above each whole step, which separates neighbouring rows. Four
    // rows give 1.5, 2.5, 3.5 and 4.5; there are at most nine lines.
    for (int32_t i = 1; i <= 9 && i < r + 1; ++i)
        purple_line(p, f, y_pixel(f, i + 0.5));
    // field_row_of turns a value into the row it belongs to. The rows are captured by reference,
    // which is fine because draw_balls calls this before it returns.
    draw_balls(p, f, h.values, c, n, [&rows, r](int32_t v) { return field_row_of(rows, r, v); });
    crosshair_x = -1;
    crosshair_y = -1;
}
