/*
 * Charts one indicator and a feature derived from it in a single image, with a tree, feature
 * options, zoom, scroll bar and timer around it. Two paths lead to the picture. draw_zbzs
 * recomputes both series from the selected tree node and the feature options and then calls
 * paint_zbzs, while scrolling and resizing go straight to paint_zbzs, which lays out the series as
 * they stand. The value of the scroll bar is the common first_index of both charts, so zoom, wheel
 * and timer move the view by setting the bar and let its valueChanged handler repaint.
 */
#include "trend/ui/zbzs_page.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/messages.h"
#include "formula/indicators/zb_groups.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/zsd_painter.h"
#include "trend/ui/zsdset_dialog.h"
#include "trend/zbzs_view.h"
#include "widgets/form_builder.h"
#include "widgets/indicator_dialogs.h"
#include "widgets/module_services.h"
#include "widgets/pictures.h"
#include "widgets/scroll_menu.h"

zbzs_image::zbzs_image(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("i_zbzs"));
    // Tells Qt not to erase the background first, which holds because paintEvent begins by filling
    // the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends move events only while a button is held, and the crosshair would
    // not follow a free pointer.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Copies the finished picture and draws the crosshair over it, not into it, so a pointer move
// needs no new chart painting.
void zbzs_image::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Covers the area outside the picture, for instance before the first paint_zbzs, when the
    // picture is still null.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, picture);
    // The crosshair is skipped only when both coordinates are negative. A drag that leaves the
    // widget at one side, such as (-5, 40), still draws the line that lies inside.
    if (crosshair.x() < 0 && crosshair.y() < 0)
        return;
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawLine(crosshair.x(), 0, crosshair.x(), height());
    painter.drawLine(0, crosshair.y(), width(), crosshair.y());
}

// The signal goes out once the widget has its new size, which paint_zbzs reads to make a picture
// that fits.
void zbzs_image::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}

void zbzs_image::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    crosshair = event->position().toPoint();
    update();
}

void zbzs_image::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

// The form is the QObject parent and so deletes the page. The order counts: the menu hangs on
// i_zbzs from build_controls, and wire connects widgets and menu items of both. With wire last,
// the initial values set while building start no drawing.
zbzs_page::zbzs_page(Tf_fxd& form) : QObject(&form), form(form) {
    build_controls();
    build_menu();
    wire();
}

void zbzs_page::build_controls() {
    QWidget* tab = form.ts_zbzs;
    p_zbzs_control = named<QWidget>(tab, "p_zbzs_control");
    tv_zbzs = named<QTreeWidget>(p_zbzs_control, "tv_zbzs");
    tv_zbzs->setHeaderHidden(true);
    b_zbzs_refresh = named<QPushButton>(p_zbzs_control, "b_zbzs_refresh", QStringLiteral("刷新"));
    b_zbzs_px = named<QPushButton>(p_zbzs_control, "b_zbzs_px", QStringLiteral("剖析"));
    Button6 = named<QPushButton>(p_zbzs_control, "Button6", QStringLiteral("缩小"));
    b_zbzs_small = named<QPushButton>(p_zbzs_control, "b_zbzs_small", QStringLiteral("放大"));

    gb_zbzs_tzxx = named<QGroupBox>(p_zbzs_control, "gb_zbzs_tzxx", QStringLiteral("特征"));
    rb_zbzs_tz = named<QRadioButton>(gb_zbzs_tzxx, "rb_zbzs_tz", QString());
    rb_zbzs_tz->setChecked(true);
    cb_zbzs_tz = named<QComboBox>(gb_zbzs_tzxx, "cb_zbzs_tz");
    // The position in this list becomes feature.tz_index and the text feature.tz_text, so a
    // reordering changes what index calc_zbzs_series receives.
    cb_zbzs_tz->addItems({QStringLiteral("升降"), QStringLiteral("奇偶"), QStringLiteral("质合"),
                          QStringLiteral("012路"), QStringLiteral("尾数"), QStringLiteral("振幅"),
                          QStringLiteral("遗漏"), QStringLiteral("遗漏振幅")});
    rb_zbzs_dx = named<QRadioButton>(gb_zbzs_tzxx, "rb_zbzs_dx", QStringLiteral("大小"));
    cb_zbzs_zjz = number_box(gb_zbzs_tzxx, "cb_zbzs_zjz", 1, 1000);
    // draw_zbzs reads the text with toInt, not the item index: "17" gives middle = 17, and a text
    // that is no number would give 0.
    cb_zbzs_zjz->setCurrentText(QStringLiteral("17"));
    rb_zbzs_ys = named<QRadioButton>(gb_zbzs_tzxx, "rb_zbzs_ys", QStringLiteral("除"));
    cb_zbzs_ys = number_box(gb_zbzs_tzxx, "cb_zbzs_ys", 4, 20);
    cb_zbzs_ys->setCurrentText(QStringLiteral("4"));
    auto* features = new QGridLayout(gb_zbzs_tzxx);
    features->addWidget(rb_zbzs_tz, 0, 0);
    features->addWidget(cb_zbzs_tz, 0, 1, 1, 2);
    features->addWidget(rb_zbzs_dx, 1, 0);
    features->addWidget(cb_zbzs_zjz, 1, 1, 1, 2);
    features->addWidget(rb_zbzs_ys, 2, 0);
    features->addWidget(cb_zbzs_ys, 2, 1);
    features->addWidget(new QLabel(QStringLiteral("余数"), gb_zbzs_tzxx), 2, 2);

    cb_zbzs_showzbtz = named<QComboBox>(p_zbzs_control, "cb_zbzs_showzbtz");
    // The item index is the display mode: paint_zbzs hands it to place_zbzs_charts and
    // show_mode_changed compares it with zbzs_show_indicator, so the order must match those
    // constants.
    cb_zbzs_showzbtz->addItems({QStringLiteral("显示指标及特征图"), QStringLiteral("只显示指标走势图"),
                                QStringLiteral("只显示特征走势图")});
    auto* zoom = new QHBoxLayout;
    zoom->addWidget(Button6);
    zoom->addWidget(b_zbzs_small);
    zoom->addWidget(b_zbzs_px);
    auto* control = new QVBoxLayout(p_zbzs_control);
    control->setContentsMargins(0, 0, 0, 0);
    control->addWidget(tv_zbzs, 1);
    control->addWidget(b_zbzs_refresh);
    control->addWidget(gb_zbzs_tzxx);
    control->addWidget(cb_zbzs_showzbtz);
    control->addLayout(zoom);
    p_zbzs_control->setFixedWidth(200);

    p_zbzs_ifshow = named<QPushButton>(tab, "p_zbzs_ifshow", QStringLiteral("<<"));
    p_zbzs_ifshow->setFixedWidth(24);
    p_zbzs_ifshow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    p_zbzs_main = named<QWidget>(tab, "p_zbzs_main");
    i_zbzs = new zbzs_image(p_zbzs_main);
    sb_zbzs_h = named<QScrollBar>(p_zbzs_main, "sb_zbzs_h", Qt::Horizontal);
    m_zbzs_tj = named<QPlainTextEdit>(p_zbzs_main, "m_zbzs_tj");
    m_zbzs_tj->setReadOnly(true);
    m_zbzs_tj->setFixedHeight(80);
    auto* main = new QVBoxLayout(p_zbzs_main);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    // The stretch gives the image the spare height; the memo keeps its fixed 80 pixels.
    main->addWidget(i_zbzs, 1);
    main->addWidget(sb_zbzs_h);
    main->addWidget(m_zbzs_tj);

    auto* layout = new QHBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(p_zbzs_control);
    layout->addWidget(p_zbzs_ifshow);
    layout->addWidget(p_zbzs_main, 1);

    t_zbzs_scroll = new QTimer(this);
    t_zbzs_scroll->setObjectName(QStringLiteral("t_zbzs_scroll"));
    // Equal to the first interval in build_menu, the one paired with 慢速.
    t_zbzs_scroll->setInterval(1000);
}

void zbzs_page::build_menu() {
    pm4 = named<QMenu>(i_zbzs, "pm4");
    const std::vector<QAction*> run = add_exclusive_items(pm4, {"开始滚动", "停止滚动"}, 1);
    mi_zbzs_start = run[0];
    mi_zbzs_stop = run[1];
    const std::vector<QAction*> direction =
        add_exclusive_items(pm4->addMenu(QStringLiteral("滚动方向")), {"向下滚动", "向上滚动"}, 0);
    mi_zbzs_down = direction[0];
    mi_zbzs_up = direction[1];
    // The order of these texts must match the intervals passed to wire_scroll_items below: 快速 is
    // the third item and pairs with 500 ms.
    const std::vector<QAction*> speeds =
        add_exclusive_items(pm4->addMenu(QStringLiteral("滚动速度")), {"慢速", "中速", "快速", "特快"}, 0);
    mi_zbzs_slow = speeds[0];
    mi_zbzs_mid = speeds[1];
    mi_zbzs_quick = speeds[2];
    mi_zbzs_veryquick = speeds[3];
    mi_zbzs_px = pm4->addAction(QStringLiteral("指标剖析"));
    pm4->addSeparator();
    mi_zbzs_set = pm4->addAction(QStringLiteral("图表属性"));
    pm4->addSeparator();
    mi_zbzs_update = pm4->addAction(QStringLiteral("更新"));
    // The timer and its speed answer only while this page is the active one.
    wire_scroll_items(mi_zbzs_start, mi_zbzs_stop, speeds, {1000, 800, 500, 200},
                      [this] { return page_showing() ? t_zbzs_scroll : nullptr; });
}

void zbzs_page::wire() {
    connect(tv_zbzs, &QTreeWidget::itemClicked, this, [this] { draw_zbzs(); });
    connect(b_zbzs_refresh, &QPushButton::clicked, this, [this] { b_zbzs_refreshClick(); });
    for (QComboBox* box : {cb_zbzs_tz, cb_zbzs_ys, cb_zbzs_zjz})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { draw_zbzs(); });
    for (QRadioButton* rb : {rb_zbzs_tz, rb_zbzs_dx, rb_zbzs_ys})
        connect(rb, &QRadioButton::clicked, this, [this] { draw_zbzs(); });
    connect(cb_zbzs_showzbtz, &QComboBox::currentIndexChanged, this, [this] { show_mode_changed(); });
    connect(Button6, &QPushButton::clicked, this, [this] { zoom_out(); });
    connect(b_zbzs_small, &QPushButton::clicked, this, [this] { zoom_in(); });
    connect(b_zbzs_px, &QPushButton::clicked, this, [this] { indicator_analysis(); });
    connect(mi_zbzs_px, &QAction::triggered, this, [this] { indicator_analysis(); });
    // Both charts get the same first period here, which keeps them aligned. The series are not
    // recomputed, so scrolling costs a repaint and no calculation.
    connect(sb_zbzs_h, &QScrollBar::valueChanged, this, [this](int position) {
        zbzs_chart.first_index = tz_chart.first_index = position;
        paint_zbzs();
    });
    connect(i_zbzs, &zbzs_image::clicked, this, [this] { sb_zbzs_h->setFocus(); });
    connect(i_zbzs, &zbzs_image::resized, this, [this] { paint_zbzs(); });
    connect(i_zbzs, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm4->popup(i_zbzs->mapToGlobal(at)); });
    connect(p_zbzs_ifshow, &QPushButton::clicked, this, [this] { p_zbzs_ifshowClick(); });
    connect(mi_zbzs_set, &QAction::triggered, this, [this] { chart_properties(); });
    connect(mi_zbzs_update, &QAction::triggered, this, [this] { draw_zbzs(); });
    connect(t_zbzs_scroll, &QTimer::timeout, this, [this] { t_zbzs_scrollTimer(); });
}

bool zbzs_page::page_showing() const {
    return form.pc_redfxd->currentWidget() == form.ts_zbzs;
}

// Fills the tree at the first showing and keeps it later, so the selected indicator survives a
// change of page. The drawing comes before the bar is set up, because the bar takes over
// first_index as it stands after the calculation.
void zbzs_page::ts_zbzsShow() {
    if (tv_zbzs->topLevelItemCount() == 0)
        fill_tv_zbzs();
    draw_zbzs();
    const int count = work_dm->record_count();
    {
        // A new bar stands at 0, so setRange(1, n) moves it to 1. Unblocked, the valueChanged
        // handler would write that 1 into first_index before setValue reads it, and paint once
        // more.
        const QSignalBlocker quiet(sb_zbzs_h);
        sb_zbzs_h->setPageStep(10);
        // Without records the range becomes 1 to 1 and the bar is disabled.
        sb_zbzs_h->setRange(1, std::max(count, 1));
        sb_zbzs_h->setValue(zbzs_chart.first_index);
        sb_zbzs_h->setEnabled(count > 0);
    }
    if (form.isVisible())
        sb_zbzs_h->setFocus();
}

void zbzs_page::fill_tv_zbzs() {
    fill_indicator_tree(tv_zbzs, zb_groups_for_choose_mode(0));
}

void zbzs_page::b_zbzs_refreshClick() {
    // Refilling the tree is what the button adds to showing the page.
    fill_tv_zbzs();
    form.show_page(form.ts_zbzs);
}

// The bar clamps to its range, so a step past either end changes no value and causes no repaint.
void zbzs_page::wheel_step(int step) {
    // The tree with the focus keeps the wheel for itself.
    if (!tv_zbzs->hasFocus())
        sb_zbzs_h->setValue(sb_zbzs_h->value() + step);
}

// Works in the order selection, feature, series, picture, statistics. Where it returns early, the
// picture and the memo stay as they were.
void zbzs_page::draw_zbzs() {
    if (!tv_zbzs->currentItem()) {
        // The second node in tree order: the first indicator of the first group.
        QTreeWidgetItemIterator it(tv_zbzs);
        // The first test covers an empty tree and must come before the increment; the second
        // covers a tree with a single node.
        if (!*it || !*++it)
            return;
        tv_zbzs->setCurrentItem(*it);
    }
    QTreeWidgetItem* node = tv_zbzs->currentItem();
    const QString code = node_code(node);
    if (code.isEmpty())
        return;
    // The values of all three feature kinds are filled in whichever is checked; kind tells which
    // of them counts.
    zbzs_feature feature;
    feature.kind = rb_zbzs_dx->isChecked()   ? zbzs_feature::dx
                   : rb_zbzs_ys->isChecked() ? zbzs_feature::ys
                                             : zbzs_feature::tz;
    feature.tz_index = cb_zbzs_tz->currentIndex();
    feature.tz_text = cb_zbzs_tz->currentText().toStdString();
    feature.middle = cb_zbzs_zjz->currentText().toInt();
    feature.divisor = cb_zbzs_ys->currentText().toInt();
    feature.divisor_text = cb_zbzs_ys->currentText().toStdString();
    if (!calc_zbzs_series(zbzs_chart, tz_chart, code.toStdString(), node->text(0).toStdString(), feature))
        return;
    paint_zbzs();
    // In stat_mode 1 paint_zbzs has just written the memo, as it does at each repaint, scrolling
    // included. In other modes the statistics are written once per calculation, here.
    if (zbzs_chart.stat_mode != 1)
        show_zbzs_stats();
}

// Builds a new picture at the present size of the widget. The charts are placed first, then
// prepared, then painted, with the background tiles laid before the charts so that these stay on
// top.
void zbzs_page::paint_zbzs() {
    QImage& picture = i_zbzs->picture;
    // A new QImage has undefined pixels, hence the fill that follows.
    picture = QImage(i_zbzs->size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QFontMetrics metrics{QFont()};
    place_zbzs_charts(zbzs_chart, tz_chart, cb_zbzs_showzbtz->currentIndex(), sb_zbzs_h->width(),
                      i_zbzs->height(), metrics.height(), metrics.horizontalAdvance(QLatin1Char('0')));
    if (zbzs_bg_bitmap && !zbzs_bg_bitmap->isNull()) {
        QPainter tiles(&picture);
        tiles.drawTiledPixmap(picture.rect(), *zbzs_bg_bitmap);
    }
    // Without a last period of at least 1, or with a picture of no size, the charts are left out
    // and the background alone remains.
    const bool has_points = zbzs_chart.last_index >= 1 && picture.width() > 0 && picture.height() > 0;
    if (has_points) {
        // The message does not end the painting; both charts are still drawn after it.
        if (prepare_zbzs_charts(zbzs_chart, tz_chart, main_count))
            show_message("该指标不能访问");
        paint_zsd(zbzs_chart, picture);
        paint_zsd(tz_chart, picture);
    }
    if (zbzs_chart.stat_mode == 1)
        show_zbzs_stats();
    // The old crosshair would now lie over other periods, so it is removed until the pointer moves
    // again.
    i_zbzs->crosshair = {-1, -1};
    i_zbzs->update();
}

void zbzs_page::show_zbzs_stats() {
    m_zbzs_tj->clear();
    const std::vector<std::string> lines = zbzs_stats_lines(zbzs_chart, tz_chart);
    for (const std::string& line : lines)
        m_zbzs_tj->appendPlainText(QString::fromStdString(line));
    // Appending can leave the memo scrolled to its end; this brings the first line back into view.
    m_zbzs_tj->moveCursor(QTextCursor::Start);
}

// Does not paint by itself: setting the bar to the new first_index runs the valueChanged handler,
// which repaints.
void zbzs_page::zoom_in() {
    if (zbzs_zoom_in(zbzs_chart, tz_chart))
        sb_zbzs_h->setValue(zbzs_chart.first_index);
}

void zbzs_page::zoom_out() {
    if (!zbzs_zoom_out(zbzs_chart, tz_chart))
        return;
    // The window grew, so the bar may already stand on its new first period.
    if (sb_zbzs_h->value() == zbzs_chart.first_index)
        paint_zbzs();
    // With the bar at 41 and first_index now 31, this emits valueChanged and the handler repaints.
    // With both at 1 it emits nothing, and the direct paint above has done the work.
    sb_zbzs_h->setValue(zbzs_chart.first_index);
}

void zbzs_page::show_mode_changed() {
    // The feature options have no effect on the screen while the indicator chart is shown alone.
    // The display mode is no input of calc_zbzs_series, so a repaint is enough.
    gb_zbzs_tzxx->setEnabled(cb_zbzs_showzbtz->currentIndex() != zbzs_show_indicator);
    paint_zbzs();
}

void zbzs_page::p_zbzs_ifshowClick() {
    // isHidden reports the panel's own state, whereas isVisible would also be false while a parent
    // is hidden.
    const bool hide = !p_zbzs_control->isHidden();
    p_zbzs_control->setVisible(!hide);
    p_zbzs_ifshow->setText(hide ? QStringLiteral(">>") : QStringLiteral("<<"));
    draw_zbzs();
}

void zbzs_page::indicator_analysis() {
    QTreeWidgetItem* node = tv_zbzs->currentItem();
    const QString code = node_code(node);
    if (!code.isEmpty())
        form.services->analyse_in_indicator_management(code.toStdString(), node->text(0));
}

void zbzs_page::chart_properties() {
    // Created at the first use and kept for later calls.
    if (!f_zsdset)
        f_zsdset = new Tf_zsdset;
    if (f_zsdset->edit(zbzs_chart, tz_chart))
        draw_zbzs();
}

void zbzs_page::t_zbzs_scrollTimer() {
    // When another page is active the timer stops itself and checks 停止滚动, so that the menu agrees
    // with the stopped timer.
    if (!page_showing()) {
        t_zbzs_scroll->stop();
        mi_zbzs_stop->setChecked(true);
        return;
    }
    sb_zbzs_h->setValue(sb_zbzs_h->value() + (mi_zbzs_down->isChecked() ? 1 : -1));
}
