// The omission grid tab (遗漏分布图表) of the indicator viewer.
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include "core/draw/cp_styles.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "viewer/ui/txd_grid_model.h"
#include "viewer/ui/ylfbd_grid_model.h"
#include "widgets/scroll_menu.h"
#include "widgets/shell_state.h"
#include "widgets/wait_box.h"

// Computes omission statistics for a chosen period range, shows them as a grid, and sets up the
// popup menu and timers that change the display and scroll this grid or the characteristic one.
// The statistics are kept in ylfbd_stats between prepare_ylfbd and fill_ylfbd. Both resolve their
// periods through period_record, which returns nothing for an unreadable number and also shows a
// message when the period is not in the history. build_pm1 has to run before clicks, ticks or
// fills that use the menu, its actions or the timers.
std::optional<size_t> Tf_zbpxz::period_record(QComboBox* box, const viewer_history& h) {
    const std::optional<int32_t> period = read_whole_number(box);
    if (!period)
        return std::nullopt;
    const std::optional<size_t> rec = h.record_of(*period);
    if (!rec)
        show_message("表中没有这一期：" + box->currentText().trimmed().toStdString());
    return rec;
}

bool Tf_zbpxz::prepare_ylfbd() {
    const viewer_history h = read_viewer_history(*work_dm, value_column);
    const std::optional<size_t> first = period_record(cb_ylfbd_startfrom, h);
    // The end box is looked up only once the start has resolved, so a missing start period doesn't
    // bring a second message about the end.
    const std::optional<size_t> last = first ? period_record(cb_ylfbd_to, h) : std::nullopt;
    if (!last)
        return false;
    show_wait_box(QStringLiteral("正在统计中，请稍候..."));
    ylfbd_stats = calc_ylfbd_stats(h, *first, *last, value_min, value_max);
    show_wait_box(QString());
    return true;
}

void Tf_zbpxz::fill_ylfbd() {
    // This check comes before the history is read. A value range that doesn't fit empties the
    // grid, whereas an unresolved period further down leaves the former contents in place.
    if (!ylfbd_fits(value_min, value_max)) {
        show_message(YLFBD_RANGE_TOO_WIDE);
        ylfbd_model->clear_grid();
        return;
    }
    const viewer_history h = read_viewer_history(*work_dm, value_column);
    const std::optional<size_t> first = period_record(cb_ylfbd_startfrom, h);
    const std::optional<size_t> last = first ? period_record(cb_ylfbd_to, h) : std::nullopt;
    if (!last)
        return;
    ylgrid_colors_ready = 1;
    // The grid keeps statistics of the range last prepared; a range changed since then is
    // prepared again first.
    if (ylfbd_stats.value_min != value_min || ylfbd_stats.value_max != value_max)
        ylfbd_stats = calc_ylfbd_stats(h, *first, *last, value_min, value_max);
    ylfbd_grid g = build_ylfbd_grid(h, *first, *last, ylfbd_stats, cb_sortaccofq->currentIndex(),
                                    cb_fq->currentText().toInt());
    std::vector<std::string> draws;
    const bool lotto = cp_styles[cur_cp_index].lotto_type == 1;
    // Grid row i stands for history index first + i, and record() is given that index plus one:
    // with first = 4, row 0 reads record 5.
    for (size_t i = 0; i < g.rows.size(); ++i)
        draws.push_back(
            ylfbd_draw_text(work_dm->record(int32_t(*first + i) + 1), main_count, sub_count, lotto));
    // The grid and the draw texts are moved into the model here, so the code below asks the model
    // for its column count instead of using g.
    ylfbd_model->set_grid(std::move(g), std::move(draws), cb_specshow->currentIndex());
    sg_ylfbd->show_line = cb_showzx->isChecked();

    const int width = cb_ylfbd_cell_width->currentText().toInt();
    const int values = ylfbd_model->value_columns();
    sg_ylfbd->setColumnWidth(
        1, sg_ylfbd->fontMetrics().horizontalAdvance(QStringLiteral("01 02 03 04 05 06 07 |08")));
    // Value columns start at index 3. With 10 of them this loop sizes columns 3 to 12, and the two
    // columns hidden below are 13 and 14.
    for (int c = 3; c < 3 + values; ++c)
        sg_ylfbd->setColumnWidth(c, width);
    sg_ylfbd->setColumnHidden(3 + values, true);
    sg_ylfbd->setColumnHidden(4 + values, true);
    sg_ylfbd->setCurrentIndex(ylfbd_model->index(ylfbd_model->rowCount() - 1, 3));
    sg_ylfbd->scrollToBottom();
    sg_ylfbd->viewport()->update();
}

void Tf_zbpxz::sg_ylfbdMouseDown(int row, int column, Qt::MouseButton button, QPoint global) {
    if (row == ylfbd_model->pick_row() && column >= 3 && column < 3 + ylfbd_model->value_columns()) {
        const int32_t w = ylfbd_model->column_value(column);
        // One value at most is picked. With 5 picked, a left click on 5 releases it, and a left
        // click on 7 changes nothing until 5 is released.
        if (button == Qt::LeftButton) {
            if (!ylfbd_selected_value)
                ylfbd_selected_value = w;
            else if (*ylfbd_selected_value == w)
                ylfbd_selected_value.reset();
        } else if (button == Qt::RightButton) {
            ylfbd_selected_value.reset();
        }
        ylfbd_model->repaint_pick_row();
    } else if (row != ylfbd_model->pick_row() && button == Qt::RightButton) {
        // The menu opens only outside the pick row, because a right click on a value there means
        // clearing the pick.
        pm1->popup(global + QPoint(5, 0));
    }
}

void Tf_zbpxz::build_pm1() {
    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    QMenu* modes = pm1->addMenu(QStringLiteral("显示模式"));
    const std::vector<QAction*> mode_items =
        add_exclusive_items(modes, {"球+数字", "球", "方块+数字", "方块"}, 0);
    // The position of an item is its mode number, so reordering the labels changes what
    // grid_show_mode holds. The index is captured by value since the loop has ended when an action
    // fires.
    for (size_t i = 0; i < mode_items.size(); ++i)
        connect(mode_items[i], &QAction::triggered, this, [this, i] {
            grid_show_mode = int32_t(i);
            set_ylfbd_display();
        });
    const std::vector<QAction*> run = add_exclusive_items(pm1, {"开始滚动", "停止滚动"}, 1);
    n_start_scroll = run[0];
    n_stop_scroll = run[1];
    const std::vector<QAction*> direction =
        add_exclusive_items(pm1->addMenu(QStringLiteral("滚动方向")), {"向下滚动", "向上滚动"}, 0);
    n_scroll_down = direction[0];
    n_scroll_up = direction[1];
    const std::vector<QAction*> speeds =
        add_exclusive_items(pm1->addMenu(QStringLiteral("滚动速度")), {"慢速", "中速", "快速", "特快"}, 0);

    t_ylfbd_scroll = new QTimer(this);
    t_ylfbd_scroll->setObjectName(QStringLiteral("t_ylfbd_scroll"));
    t_txd_scroll = new QTimer(this);
    t_txd_scroll->setObjectName(QStringLiteral("t_txd_scroll"));
    // This interval equals the first entry of the speed list passed to wire_scroll_items below, so
    // keep the two in step.
    for (QTimer* t : {t_ylfbd_scroll, t_txd_scroll})
        t->setInterval(1000);
    // Start, stop and speed act on the active tab's grid only.
    auto active_timer = [this]() -> QTimer* {
        QWidget* tab = pc_zbpxz->currentWidget();
        // The tab is looked up at each call, as it can change after the menu is built; other tabs
        // give null.
        return tab == ts_ylfbd ? t_ylfbd_scroll : tab == ts_txd ? t_txd_scroll : nullptr;
    };
    wire_scroll_items(n_start_scroll, n_stop_scroll, speeds, {1000, 800, 500, 200}, active_timer);
    connect(t_ylfbd_scroll, &QTimer::timeout, this,
            [this] { scroll_tick(t_ylfbd_scroll, ts_ylfbd, sg_ylfbd); });
    connect(t_txd_scroll, &QTimer::timeout, this, [this] { scroll_tick(t_txd_scroll, ts_txd, sg_txd); });
}

void Tf_zbpxz::scroll_tick(QTimer* timer, QWidget* tab, QTableView* grid) {
    // A tick that finds another tab in front stops its own timer and checks the stop item.
    if (pc_zbpxz->currentWidget() != tab) {
        timer->stop();
        n_stop_scroll->setChecked(true);
        return;
    }
    // The top row moves by one within the rows the grid can scroll.
    QScrollBar* bar = grid->verticalScrollBar();
    // QScrollBar limits the value to its range, so at either end the grid stays put while the
    // timer keeps running.
    bar->setValue(bar->value() + (n_scroll_down->isChecked() ? 1 : -1));
}

void Tf_zbpxz::set_ylfbd_display() {
    // Both models take the new mode, but only the grid on the current tab is refilled.
    ylfbd_model->set_show_mode(grid_show_mode);
    txd_model->set_show_mode(grid_show_mode);
    QWidget* tab = pc_zbpxz->currentWidget();
    if (tab == ts_ylfbd)
        fill_ylfbd();
    else if (tab == ts_txd)
        fill_txd();
}
