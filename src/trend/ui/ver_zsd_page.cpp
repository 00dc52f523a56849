/*
 * Shows a chart's grid as a scrollable picture beside a tree of charts and two period lists, and
 * can scroll it on a timer. A choice in the tree evaluates the columns into `view` and then lays
 * them out; scrolling and resizing go straight to the layout step, build_ver_zsd. The picture
 * widget refers to the same `view`, so a repaint shows the last build. The scroll bars write their
 * position into `view` and are set back from it with their signals blocked, so one build doesn't
 * start another.
 */
#include "trend/ui/ver_zsd_page.h"

#include <QActionGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/globals.h"
#include "trend/chart_model.h"
#include "trend/ui/chart_editor_forms.h"
#include "trend/ui/chart_tree_panel.h"
#include "widgets/grid_painter.h"

ver_zsd_image::ver_zsd_image(const ver_zsd_chart& chart, QWidget* parent) : QWidget(parent), chart(chart) {
    setObjectName(QStringLiteral("i_ver_zsd"));
    // Qt no longer clears the background before a paint, which avoids flicker but obliges
    // paintEvent to cover the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The right button acts when it is let go, like the others.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMouseTracking(true);
}

void ver_zsd_image::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Before a build has made a grid the picture stays plain white. The cast is there because the
    // chart is held as const while paint_grid takes a grid it may change.
    if (chart.has_grid())
        paint_grid(painter, const_cast<t_s_grid&>(chart.grid()));
}

void ver_zsd_image::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}

void ver_zsd_image::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
    emit released(event->position().toPoint(), event->button());
}

void ver_zsd_image::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    emit hovered(event->position().toPoint());
}

ver_zsd_page::ver_zsd_page(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ts_ver_zsd_page"));
    p_ver_zsd_control = new QWidget(this);
    p_ver_zsd_control->setObjectName(QStringLiteral("p_ver_zsd_control"));
    tree_panel = new Tf_ver_zsd_panel(p_ver_zsd_control);
    tree_panel->set_editors(program_chart_editors());
    cb_ver_zsd_from = new QComboBox(p_ver_zsd_control);
    cb_ver_zsd_from->setObjectName(QStringLiteral("cb_ver_zsd_from"));
    cb_ver_zsd_to = new QComboBox(p_ver_zsd_control);
    cb_ver_zsd_to->setObjectName(QStringLiteral("cb_ver_zsd_to"));
    b_ver_zsd_set = new QPushButton(QStringLiteral("设置"), p_ver_zsd_control);
    b_ver_zsd_set->setObjectName(QStringLiteral("b_ver_zsd_set"));
    b_ver_zsd_refresh = new QPushButton(QStringLiteral("刷新"), p_ver_zsd_control);
    b_ver_zsd_refresh->setObjectName(QStringLiteral("b_ver_zsd_refresh"));
    b_ver_zsd_refresh->hide();
    auto* control = new QVBoxLayout(p_ver_zsd_control);
    control->setContentsMargins(0, 0, 0, 0);
    control->addWidget(tree_panel, 1);
    control->addWidget(new QLabel(QStringLiteral("起始期数"), p_ver_zsd_control));
    control->addWidget(cb_ver_zsd_from);
    control->addWidget(new QLabel(QStringLiteral("结束期数"), p_ver_zsd_control));
    control->addWidget(cb_ver_zsd_to);
    control->addWidget(b_ver_zsd_set);
    control->addWidget(b_ver_zsd_refresh);
    p_ver_zsd_control->setFixedWidth(180);

    p_ver_zsd_ifshow = new QPushButton(QStringLiteral("<<"), this);
    p_ver_zsd_ifshow->setObjectName(QStringLiteral("p_ver_zsd_ifshow"));
    p_ver_zsd_ifshow->setFixedWidth(24);
    p_ver_zsd_ifshow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    i_ver_zsd = new ver_zsd_image(view, this);
    sb_ver_zsd_v = new QScrollBar(Qt::Vertical, this);
    sb_ver_zsd_v->setObjectName(QStringLiteral("sb_ver_zsd_v"));
    sb_ver_zsd_h = new QScrollBar(Qt::Horizontal, this);
    sb_ver_zsd_h->setObjectName(QStringLiteral("sb_ver_zsd_h"));
    auto* picture = new QGridLayout();
    picture->setContentsMargins(0, 0, 0, 0);
    picture->setSpacing(0);
    picture->addWidget(i_ver_zsd, 0, 0);
    picture->addWidget(sb_ver_zsd_v, 0, 1);
    picture->addWidget(sb_ver_zsd_h, 1, 0);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(p_ver_zsd_control);
    layout->addWidget(p_ver_zsd_ifshow);
    layout->addLayout(picture, 1);

    pm_ver_zsd = new QMenu(this);
    pm_ver_zsd->setObjectName(QStringLiteral("pm_ver_zsd"));
    // An action group is exclusive by default, so checking one item of a group unchecks its
    // neighbours, and t_ver_zsdTimer can read the direction from mi_ver_zsd_down alone.
    auto item = [this](const char* name, const QString& caption, QActionGroup* group) {
        QAction* a = pm_ver_zsd->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        group->addAction(a);
        return a;
    };
    auto* run = new QActionGroup(this);
    mi_ver_zsd_start = item("mi_ver_zsd_start", QStringLiteral("开始滚动"), run);
    mi_ver_zsd_stop = item("mi_ver_zsd_stop", QStringLiteral("停止滚动"), run);
    pm_ver_zsd->addSeparator();
    auto* direction = new QActionGroup(this);
    mi_ver_zsd_down = item("mi_ver_zsd_down", QStringLiteral("向下滚动"), direction);
    mi_ver_zsd_up = item("mi_ver_zsd_up", QStringLiteral("向上滚动"), direction);
    pm_ver_zsd->addSeparator();
    auto* speed = new QActionGroup(this);
    mi_ver_zsd_slow = item("mi_ver_zsd_slow", QStringLiteral("慢速"), speed);
    mi_ver_zsd_mid = item("mi_ver_zsd_mid", QStringLiteral("中速"), speed);
    mi_ver_zsd_quick = item("mi_ver_zsd_quick", QStringLiteral("快速"), speed);
    mi_ver_zsd_veryquick = item("mi_ver_zsd_veryquick", QStringLiteral("特快"), speed);
    // setChecked emits toggled but not triggered, so these defaults start nothing; they have to
    // agree with the idle timer and its 1000 ms interval set below.
    mi_ver_zsd_stop->setChecked(true);
    mi_ver_zsd_down->setChecked(true);
    mi_ver_zsd_slow->setChecked(true);
    // The timer waits for 开始滚动, as the checked 停止滚动 says.
    t_ver_zsd = new QTimer(this);
    t_ver_zsd->setObjectName(QStringLiteral("t_ver_zsd"));
    t_ver_zsd->setInterval(1000);

    connect(t_ver_zsd, &QTimer::timeout, this, [this] { t_ver_zsdTimer(); });
    connect(mi_ver_zsd_start, &QAction::triggered, this, [this] { start_scrolling(true); });
    connect(mi_ver_zsd_stop, &QAction::triggered, this, [this] { start_scrolling(false); });
    connect(mi_ver_zsd_slow, &QAction::triggered, this, [this] { set_speed(1000); });
    connect(mi_ver_zsd_mid, &QAction::triggered, this, [this] { set_speed(800); });
    connect(mi_ver_zsd_quick, &QAction::triggered, this, [this] { set_speed(500); });
    connect(mi_ver_zsd_veryquick, &QAction::triggered, this, [this] { set_speed(200); });
    connect(i_ver_zsd, &ver_zsd_image::clicked, this, [this] { sb_ver_zsd_h->setFocus(); });
    connect(i_ver_zsd, &ver_zsd_image::resized, this, [this] { build_ver_zsd(); });
    connect(b_ver_zsd_refresh, &QPushButton::clicked, this, [this] { b_ver_zsd_refreshClick(); });
    connect(b_ver_zsd_set, &QPushButton::pressed, this, [this] {
        tree_panel->pm_ver_zsd_set->popup(b_ver_zsd_set->mapToGlobal(b_ver_zsd_set->rect().bottomLeft()));
    });
    connect(p_ver_zsd_ifshow, &QPushButton::clicked, this, [this] { p_ver_zsd_ifshowClick(); });
    connect(cb_ver_zsd_from, &QComboBox::currentIndexChanged, this, [this] { periods_changed(); });
    connect(cb_ver_zsd_to, &QComboBox::currentIndexChanged, this, [this] { periods_changed(); });
    // The position is a record number in the working table, counted from 1. A value outside the
    // table leaves the first row as it was, though the picture is still built.
    connect(sb_ver_zsd_v, &QScrollBar::valueChanged, this, [this](int position) {
        if (position >= 1 && position <= work_dm->record_count())
            view.set_first_shown(position);
        build_ver_zsd();
    });
    connect(sb_ver_zsd_h, &QScrollBar::valueChanged, this, [this](int position) {
        view.grid().h_scroll = position;
        build_ver_zsd();
    });
    connect(tree_panel, &Tf_ver_zsd_panel::chart_chosen, this, [this] { chart_chosen(); });
    connect(tree_panel, &Tf_ver_zsd_panel::picture_stale, this, [this] { b_ver_zsd_refreshClick(); });
    make_picture_commands();
}

// isVisibleTo ignores whether the window itself is shown, so a hidden form doesn't end the
// auto-scroll, but switching to another page does.
bool ver_zsd_page::page_showing() const {
    return isVisibleTo(window());
}

void ver_zsd_page::prepare_ver_zsd_columns() {
    const int chart = valid_chart_index(grid_admin, cur_chart_index);
    view.prepare(chart >= 0 ? &grid_admin.charts[size_t(chart)] : nullptr,
                 cb_ver_zsd_from->currentText().toStdString(), cb_ver_zsd_to->currentText().toStdString());
}

void ver_zsd_page::build_ver_zsd() {
    const QFontMetrics metrics = i_ver_zsd->fontMetrics();
    const ver_zsd_picture picture{
        i_ver_zsd->width(), i_ver_zsd->height(), ver_zsd_cell_size, [&metrics](const std::string& s) {
            return static_cast<int32_t>(metrics.horizontalAdvance(QString::fromStdString(s)));
        }};
    view.build(picture);
    const int32_t scrolled = view.grid().h_scroll;
    follow_picture();
    // An offset the narrower picture no longer has (a zoom-out while scrolled right) is taken
    // back to its end, so the columns stay in view.
    if (view.grid().h_scroll != scrolled)
        view.build(picture);
    i_ver_zsd->update();
}

void ver_zsd_page::follow_picture() {
    t_s_grid& g = view.grid();
    const int32_t d = view.has_grid() ? g.total_width - i_ver_zsd->width() : 0;
    const int32_t band = view.has_grid() ? g.fixed_band_width() : 0;
    {
        // setRange can pull the value in and emit valueChanged, which would call build_ver_zsd
        // from inside itself.
        const QSignalBlocker block(sb_ver_zsd_h);
        // The range runs 30 pixels past the overflow: a 1000 pixel chart in a 600 pixel picture
        // has d = 400 and scrolls from 1 to 430. A chart with 30 or more pixels to spare gets 1 to
        // 1, which leaves nothing to scroll.
        sb_ver_zsd_h->setRange(1, d > -30 ? d + 30 : 1);
        sb_ver_zsd_h->setSingleStep(std::max(1, ver_zsd_cell_size));
        // A page is the width beside the fixed band less 20 pixels of overlap: 600 wide with a
        // band of 100 moves 480. The cell size is the lower limit when the picture is very narrow.
        sb_ver_zsd_h->setPageStep(std::max(ver_zsd_cell_size, i_ver_zsd->width() - band - 20));
        const int32_t kept = std::clamp(g.h_scroll, sb_ver_zsd_h->minimum(), sb_ver_zsd_h->maximum());
        sb_ver_zsd_h->setValue(kept);
        g.h_scroll = kept;
    }
    // A first row outside the bar's range is left alone, because setValue would clamp it and the
    // bar would then disagree with the picture.
    if (view.has_grid() && view.first_shown() >= sb_ver_zsd_v->minimum() &&
        view.first_shown() <= sb_ver_zsd_v->maximum()) {
        const QSignalBlocker block(sb_ver_zsd_v);
        sb_ver_zsd_v->setValue(view.first_shown());
    }
}

void ver_zsd_page::b_ver_zsd_refreshClick() {
    prepare_ver_zsd_columns();
    build_ver_zsd();
}

void ver_zsd_page::chart_chosen() {
    // Both resets come before the refresh, because the build reads the offset, and one left from
    // the previous chart has no meaning for this one.
    view.clear_saved_row = true;
    view.grid().h_scroll = 1;
    b_ver_zsd_refreshClick();
}

void ver_zsd_page::ts_ver_zsdShow() {
    tree_panel->tv_grid_change();
    sb_ver_zsd_v->setPageStep(10);
    const int32_t from = period_record(cb_ver_zsd_from->currentText().toStdString());
    const int32_t to = period_record(cb_ver_zsd_to->currentText().toStdString());
    {
        // follow_picture could place the bar only within the old range, so the value is set again
        // under the new one, blocked to save another build.
        const QSignalBlocker block(sb_ver_zsd_v);
        sb_ver_zsd_v->setRange(from, std::max(from, to));
        sb_ver_zsd_v->setValue(view.first_shown());
    }
    if (parentWidget() && parentWidget()->isVisible())
        sb_ver_zsd_v->setFocus();
}

void ver_zsd_page::periods_changed() {
    // When the end comes before the start, the start falls back to the first list entry: start 50
    // and end 30 become 0 and 30. The blocker keeps that correction from running this method a
    // second time.
    if (cb_ver_zsd_to->currentIndex() < cb_ver_zsd_from->currentIndex()) {
        const QSignalBlocker block(cb_ver_zsd_from);
        cb_ver_zsd_from->setCurrentIndex(0);
    }
    // Zero asks the next build to choose the first row again, as the old one may lie outside the
    // new window, so it has to come before the rebuild.
    view.set_first_shown(0);
    ts_ver_zsdShow();
}

void ver_zsd_page::p_ver_zsd_ifshowClick() {
    // isHidden looks at the panel's own flag, so the toggle works even while the whole page is off
    // screen, where isVisible would be false for both states.
    const bool hide = !p_ver_zsd_control->isHidden();
    p_ver_zsd_control->setVisible(!hide);
    p_ver_zsd_ifshow->setText(hide ? QStringLiteral(">>") : QStringLiteral("<<"));
    build_ver_zsd();
}

void ver_zsd_page::t_ver_zsdTimer() {
    if (!page_showing()) {
        t_ver_zsd->stop();
        mi_ver_zsd_stop->setChecked(true);
        return;
    }
    // The bar's valueChanged handler does the rest. At either end the value is clamped and no
    // signal comes, so the timer goes on ticking without a build.
    sb_ver_zsd_v->setValue(sb_ver_zsd_v->value() + (mi_ver_zsd_down->isChecked() ? 1 : -1));
}

void ver_zsd_page::start_scrolling(bool start) {
    if (!page_showing())
        return;
    if (start)
        t_ver_zsd->start();
    else
        t_ver_zsd->stop();
}

// On a running timer setInterval takes effect at once; on a stopped one the interval is kept for
// the next start.
void ver_zsd_page::set_speed(int interval) {
    if (page_showing())
        t_ver_zsd->setInterval(interval);
}

void ver_zsd_page::wheel_step(int step) {
    // The chart tree with the focus keeps the wheel for itself.
    if (!tree_panel->tv_grid->hasFocus())
        sb_ver_zsd_v->setValue(sb_ver_zsd_v->value() + step);
}
