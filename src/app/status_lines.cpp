// The bottom of the main window: the latest-draw line (a click runs the quick update), the kind
// line (a click opens the kind menu), the notice strip and the marquee, and the quick update
// that rebuilds every view from the stored history.

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "app/main_window.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/working_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/shell/notice_scroller.h"
#include "core/shell/online_notice.h"
#include "core/shell/status_texts.h"
#include "core/ui/history_editor.h"
#include "widgets/shell_open.h"
#include "widgets/sound.h"
#include "widgets/wait_box.h"

namespace {
const QColor maroon(128, 0, 0);

// A label's palette is changed on a copy and set back whole, so its other colours stay.
void set_font_colour(QLabel* label, const QColor& colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

// Draws a scrolled notice: the label's background, then the text with its top-left at (x, y).
void paint_notice(QLabel* label, const QString& text, int x, int y) {
    QPainter p(label);
    p.fillRect(label->rect(), label->palette().color(QPalette::Window));
    p.setFont(label->font());
    p.setPen(label->palette().color(QPalette::WindowText));
    // The rectangle is far wider than the label so that a long notice is not cut at the
    // rectangle's edge while it scrolls. Painting is still clipped to the label, and x and y may
    // lie outside it.
    p.drawText(QRect(x, y, 100000, label->height() * 4), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               text);
}

// Links the timer to the painting: Timer1Timer stores the newest positions and texts here, and the
// paint branch of eventFilter reads them. A repaint for another reason, such as an uncovered
// window, thus draws the same frame without moving the text.
notice_frame last_frame;
} // namespace

void Tf_main::create_status_lines() {
    // Created before the layout calls below because p_adResize uses it. Until it exists,
    // eventFilter passes events on untouched.
    scroller = std::make_unique<notice_scroller>(notice_info, notice_info2);
    scroller->notice_pause_ticks = 0;
    scroller->notice_horizontal = false;

    // The labels lie over the strip and the status bar's two halves where the resize handlers
    // put them; a layout would size the bar by them.
    p_ad->layout()->removeWidget(l_status_info1);
    // Removing a widget from a QStatusBar hides it, hence the show() after it gets the bar as its
    // parent again.
    for (QLabel* label : {l_status2_info1, l_status2_info2}) {
        StatusBar2->removeWidget(label);
        label->setParent(StatusBar2);
        label->show();
    }
    // The bar's layout no longer counts these labels, so their height has to be secured by hand: a
    // font 16 pixels high gives a bar of at least 24.
    StatusBar2->setMinimumHeight(l_status2_info1->fontMetrics().height() + 8);

    l_status_info2 = new QLabel(this);
    l_status_info2->setObjectName(QStringLiteral("l_status_info2"));
    QFont font = l_status_info2->font();
    font.setBold(true);
    font.setUnderline(true);
    l_status_info2->setFont(font);
    set_font_colour(l_status_info2, maroon);
    l_status_info2->show();
    l_status_info2->raise();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The interval is in milliseconds, so the notices move about 33 times a second.
    Timer1->setInterval(30);
    connect(Timer1, &QTimer::timeout, this, &Tf_main::Timer1Timer);

    n_ggroll->setEnabled(true);
    connect(n_ggroll, &QAction::toggled, this, [this](bool on) {
        if (on)
            Timer1->start();
        else
            Timer1->stop();
    });

    // The filter goes on once all the labels exist. It reacts to later events only, so the three
    // layout functions are called directly afterwards to place everything for the present size.
    // p_adResize also gives Timer1 its first start.
    for (QObject* o : std::initializer_list<QObject*>{l_status_info1, l_status_info2, l_status2_info1,
                                                      l_status2_info2, StatusBar2, p_ad, menuBar()})
        o->installEventFilter(this);
    StatusBar2Resize();
    p_adResize();
    place_marquee();
}

void Tf_main::wm_data_changed() {
    l_status2_info1->setText(QString::fromStdString(latest_draw_line(*raw_dm, cp_main_count, cp_sub_count)));
    // The line above is refreshed even for an empty history, but alarms are worked out, and their
    // timer armed, only when there are draws.
    if (!raw_dm->is_empty()) {
        calc_alarms();
        arm_alarm_timer();
    }
}

void Tf_main::show_kind_status() {
    l_status2_info2->setText(
        QString::fromStdString(kind_status_text(cp_styles[cur_cp_index].name, cp_datainfo.cp[cur_cp_index])));
}

// The order matters: the kind line and the working data are renewed before WM_DATA_CHANGED is
// sent, because the views rebuild themselves on that message and would otherwise read the old
// table. The main window's own answer is wm_data_changed. The two show_wait_box calls enclose the
// slow part.
void Tf_main::quick_update() {
    // The button's handler runs within click(), so what it does directly is finished before the
    // rebuild starts.
    if (f_gxsjq)
        f_gxsjq->b_server1->click();
    show_wait_box(QStringLiteral("请稍候，正在配置中..."));
    bh_style = 0;
    show_kind_status();
    prepare_working_data();
    broadcast_message(WM_DATA_CHANGED);
    show_wait_box(QString());
}

void Tf_main::wm_new_draw() {
    quick_update();
    play_sound("sound/dingdong.wav");
}

void Tf_main::StatusBar2Resize() {
    // The split is computed from the bar's size alone, so this can be called at any time after the
    // labels exist.
    status_bar_layout l = lay_out_status_bar(StatusBar2->width(), StatusBar2->height());
    for (auto [label, r] : {std::pair{l_status2_info1, l.draw_line}, std::pair{l_status2_info2, l.kind_line}})
        label->setGeometry(r.left, r.top, r.width, r.height);
}

void Tf_main::p_adResize() {
    // The timer is stopped while the strip gets its new size and the scroller learns the new
    // height, then starts a full interval again.
    Timer1->stop();
    // A panel of 300 by 40 gives a label of 296 by 38 at (4, 4), which reaches exactly to the
    // right edge.
    l_status_info1->setGeometry(4, 4, p_ad->width() - 4, p_ad->height() - 2);
    scroller->strip_laid_out(l_status_info1->height());
    Timer1->start();
}

// The marquee has no place of its own: it runs in the right half of the menu bar's row.
void Tf_main::place_marquee() {
    const QMenuBar* bar = menuBar();
    // Subtracting the halved width, not halving twice, keeps odd sizes right: at 1001 the label
    // starts at 500, is 497 wide and ends 4 pixels before the edge.
    l_status_info2->setGeometry(width() / 2, bar->y(), width() - width() / 2 - 4, bar->height());
    l_status_info2->raise();
}

// One animation step. The scroller has no access to fonts or labels, so the text and label sizes
// are measured here and handed over, and it answers with the frame to draw. Both texts are fetched
// before tick, so the widths belong to the notices that were current when the step began.
void Tf_main::Timer1Timer() {
    QFontMetrics m1(l_status_info1->font());
    QFontMetrics m2(l_status_info2->font());
    QString text1 = QString::fromStdString(scroller->current_text1());
    QString text2 = QString::fromStdString(scroller->current_text2());
    notice_measures m;
    m.text1_width = m1.horizontalAdvance(text1);
    m.text1_height = m1.height();
    m.label1_width = l_status_info1->width();
    m.label1_height = l_status_info1->height();
    m.text2_width = m2.horizontalAdvance(text2);
    m.label2_width = l_status_info2->width();
    last_frame = scroller->tick(m);
    // The text is kept on the labels as well, for whoever reads them.
    if (l_status_info1->text() != text1)
        l_status_info1->setText(text1);
    if (l_status_info2->text() != text2)
        l_status_info2->setText(text2);
    // The text usually stays the same from one step to the next while its position changes, so a
    // repaint has to be asked for each time.
    l_status_info1->update();
    l_status_info2->update();
}

// Handles the watched widgets in one place. Returning true swallows the event; a break lets it go
// on to the widget, which resizes and hover changes need.
bool Tf_main::eventFilter(QObject* watched, QEvent* event) {
    if (!scroller)
        return QMainWindow::eventFilter(watched, event);
    // Null for the bars and the panel, so the hover branch tests it before use.
    auto* label = qobject_cast<QLabel*>(watched);
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == StatusBar2)
            StatusBar2Resize();
        else if (watched == p_ad)
            p_adResize();
        else if (watched == menuBar())
            place_marquee();
        break;
    case QEvent::Paint:
        // The label's own painting is replaced, since it would draw the text at its fixed place.
        // The event is swallowed for that reason.
        if (watched == l_status_info1) {
            paint_notice(l_status_info1, QString::fromStdString(last_frame.text1), last_frame.x1,
                         last_frame.y1);
            return true;
        }
        if (watched == l_status_info2) {
            paint_notice(l_status_info2, QString::fromStdString(last_frame.text2), last_frame.x2,
                         last_frame.y2);
            return true;
        }
        break;
    case QEvent::Enter:
    case QEvent::Leave:
        if (label && (label == l_status2_info1 || label == l_status2_info2 || label == l_status_info1 ||
                      label == l_status_info2)) {
            // The draw line and the strip go from blue to red under the mouse, the kind line and
            // the marquee from maroon to magenta; leaving restores the first colour.
            bool enter = event->type() == QEvent::Enter;
            bool blue_line = label == l_status2_info1 || label == l_status_info1;
            set_font_colour(label, enter ? (blue_line ? QColor(Qt::red) : QColor(Qt::magenta))
                                         : (blue_line ? QColor(Qt::blue) : maroon));
            label->setCursor(enter ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
        break;
    case QEvent::MouseButtonPress:
        if (watched == l_status2_info1) {
            quick_update();
            return true;
        }
        if (watched == l_status2_info2) {
            pm_cpdatainfo->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        if (watched == l_status_info1 || watched == l_status_info2) {
            const tnoticeinfo& list = watched == l_status_info1 ? notice_info : notice_info2;
            // The index may point at no entry, for instance when the list is empty. Such a click
            // opens nothing but still counts as handled.
            if (list.index >= 0 && list.index < list.count) {
                const std::string& link = list.entries[list.index].link;
                // An entry without a link is passed over silently. If opening fails, the message
                // depends on the cause: a proper web address means no browser took it, anything
                // else was not an http or https address.
                if (!link.empty() && !open_web_page(QString::fromStdString(link)))
                    show_message(is_web_url(QString::fromStdString(link))
                                     ? "没有可以打开网页 " + link + " 的浏览器。"
                                     : "公告链接 " + link + " 不是 http 或 https 网址，不能打开。");
            }
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
