/*
 * Lays out and paints the back-test grid, and runs the back-tests that fill it. A run comes from
 * run_with_progress, which works on the window thread when it is short and on workers when it is
 * long; lay_out then sizes the grid from it, and put_statistics fills the bottom rows that lay_out
 * made. The predict_frame ties these together: its running flag keeps a second run out while the
 * first waits in an event loop, and its popup cell records the last right press.
 */
#include "predict/ui/magic_grid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <atomic>
#include <limits>

#include "core/convert.h"
#include "core/globals.h"
#include "core/messages.h"
#include "formula/globals.h"
#include "viewer/association.h"
#include "widgets/module_services.h"
#include "widgets/wait_box.h"

namespace {

// Rows of all schemes together from which a run goes to the workers: a default run (100 periods,
// 20 schemes) stays on the window thread, a run over a long history does not.
constexpr int64_t threaded_rows = 5000;

const QColor header_colour(251, 183, 166);
const QColor statistics_colours[3] = {QColor(251, 183, 166), QColor(197, 252, 241), QColor(157, 165, 255)};

// Paints a group cell number by number, the drawn ones red; other cells as the model says.
class magic_delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base painting is not called, so neither selection nor focus shows. Colours come from the
    // item's brushes; an item without a foreground brush is written in black.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        p->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
        const QStringList numbers = index.data(magic_numbers_role).toStringList();
        const QFontMetrics fm(option.font);
        if (!numbers.isEmpty()) {
            const QStringList drawn = index.data(magic_drawn_role).toStringList();
            const int step = fm.horizontalAdvance(QStringLiteral("01 "));
            for (int k = 0; k < numbers.size(); ++k) {
                // Drawn numbers are found by comparing texts, so both lists need the same form:
                // "7" would not match "07".
                p->setPen(drawn.contains(numbers[k]) ? Qt::red : Qt::black);
                // Numbers stand one step apart, the first about half a step in: with a step of 21
                // pixels they start at 11, 32, 53 from the cell's left edge.
                p->drawText(option.rect.left() + (k + 1) * step - step / 2,
                            option.rect.top() + 4 + fm.ascent(), numbers[k]);
            }
        } else {
            p->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
            p->drawText(option.rect.adjusted(1, 4, -1, 0), Qt::AlignHCenter | Qt::AlignTop,
                        index.data(Qt::DisplayRole).toString());
        }
        p->restore();
    }
};

} // namespace

magic_grid::magic_grid(const char* name, predict_frame& frame, QWidget* parent)
    : QTableWidget(parent), frame(frame) {
    setObjectName(QString::fromLatin1(name));
    horizontalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(2); // the separator columns are 2 pixels wide
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(24);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new magic_delegate(this));
    setContextMenuPolicy(Qt::CustomContextMenu);
}

QString magic_grid::text(int row, int col) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void magic_grid::set_cell(int row, int col, const QString& text, const QColor& background,
                          const QColor& colour) {
    // setItem takes ownership and deletes the item that was there, along with data under other
    // roles. The number lists of a group cell must therefore be set after this call.
    auto* it = new QTableWidgetItem(text);
    it->setBackground(background);
    it->setForeground(colour);
    setItem(row, col, it);
}

// With n = 3 the grid has 8 rows: 0 the headers, 1 to 3 the periods, 4 the prediction, 5 to 7 the
// statistics. draw_texts must hold at least n entries, in the order of run.rows.
void magic_grid::lay_out(const magic_run& run, const QStringList& scheme_headers,
                         const std::vector<QString>& draw_texts) {
    clear();
    const int n = run.period_rows();
    setRowCount(n + 5);
    setColumnCount(3 + int(scheme_headers.size()));
    const QStringList heads =
        QStringList{QStringLiteral("序号"), QStringLiteral("期号"), QStringLiteral("开奖号")} +
        scheme_headers;
    for (int c = 0; c < heads.size(); ++c)
        set_cell(0, c, heads[c], header_colour);
    // Every cell gets an item, even a blank one, because the delegate takes the white background
    // from it.
    for (int r = 1; r <= n + 1; ++r)
        for (int c = 0; c < columnCount(); ++c)
            set_cell(r, c, QString());
    for (int r = 1; r <= n; ++r) {
        set_cell(r, 0, QString::number(r), Qt::white, Qt::blue);
        set_cell(r, 1, QString::number(run.rows[size_t(r - 1)].period), Qt::white, QColor(204, 102, 219));
        set_cell(r, 2, draw_texts[size_t(r - 1)], Qt::white, Qt::red);
    }
    set_cell(n + 1, 1, QStringLiteral("预测期"), Qt::white, QColor(204, 102, 219));
    const QString names[3] = {QStringLiteral("正确率"), QStringLiteral("最大连对"),
                              QStringLiteral("最大连错")};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < columnCount(); ++c)
            set_cell(n + 2 + k, c, c == 1 ? names[k] : QString(), statistics_colours[k]);
}

// Needs the rows made by lay_out for the same run. columns[b] is the grid column of scheme b,
// which lets separator columns lie between schemes; the loop ends at the shorter of the two lists.
// Without periods the rate stays blank.
void magic_grid::put_statistics(const magic_run& run, const std::vector<int>& columns) {
    const int n = run.period_rows();
    for (size_t b = 0; b < columns.size() && b < run.stats.size(); ++b) {
        const scheme_stats& s = run.stats[b];
        const QString rate =
            n > 0 ? QString::fromStdString(accuracy_text(s.right, n)) + QStringLiteral("%") : QString();
        set_cell(n + 2, columns[b], rate, statistics_colours[0]);
        set_cell(n + 3, columns[b], QString::number(s.longest_right), statistics_colours[1]);
        set_cell(n + 4, columns[b], QString::number(s.longest_wrong), statistics_colours[2]);
    }
    // Making a cell of the last row current also scrolls a visible grid down to the statistics.
    setCurrentCell(rowCount() - 1, 1);
}

void magic_grid::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const QModelIndex at = indexAt(event->position().toPoint());
        // Noted at the press, before a menu action can need it; a press outside the cells leaves
        // -1 in both.
        frame.popup_col = at.isValid() ? at.column() : -1;
        frame.popup_row = at.isValid() ? at.row() : -1;
    }
    QTableWidget::mousePressEvent(event);
}

magic_progress frame_progress(predict_frame& frame) {
    QProgressBar* pb = frame.pb_predict;
    // Holds the bar's pointer, not the frame. It returns true at every step, so a run on the
    // window thread gets no stop from here.
    return [pb](int32_t done, int32_t total) {
        if (pb) {
            pb->setMaximum(total);
            pb->setValue(done);
        }
        return true;
    };
}

bool run_on_frame_workers(predict_frame& frame, int64_t total, const frame_work& work) {
    if (frame.running)
        return false;
    frame.running = true;
    // Clears the flag on every way out, including an exception from work; otherwise no later run
    // could start.
    const struct running_off {
        predict_frame& f;
        ~running_off() { f.running = false; }
    } off{frame};
    QProgressBar* pb = frame.pb_predict;
    walk_control control;
    std::atomic<int32_t> done{0};
    if (pb) {
        // The bar counts in int, so a larger total is cut to the largest int.
        pb->setMaximum(int(std::min<int64_t>(total, std::numeric_limits<int>::max())));
        pb->setValue(0);
    }
    if (total < threaded_rows) {
        // No wait hook and no timer here: the window thread blocks and the bar moves from 0
        // straight to the end value.
        work(control, nullptr, done);
    } else {
        // Widgets may be touched only on the window thread, so workers just raise the atomic
        // counter and this timer copies it to the bar every 50 ms while the event loop below runs.
        QTimer tick;
        tick.setInterval(50);
        QObject::connect(&tick, &QTimer::timeout, [pb, &done] {
            if (pb)
                pb->setValue(done.load());
        });
        tick.start();
        const wait_box_scope box(QStringLiteral("正在分析，请稍候……"));
        work(
            control,
            [](walk_control& c) {
                // Keeps events flowing until the work reports finished. A cancel merely raises a
                // flag, and the work has to look at it to stop.
                wait_in_event_loop([&c] { return c.finished.load(); },
                                   [] { return QStringLiteral("正在分析，请稍候……"); },
                                   [&c] { c.cancel = true; });
            },
            done);
    }
    // The timer's last reading may lag behind the counter, so the final count is set once more.
    if (pb)
        pb->setValue(done.load());
    return true;
}

std::optional<magic_run> run_with_progress(predict_frame& frame, const std::vector<int32_t>& schemes,
                                           int32_t period_rows, const magic_scheme_run& run) {
    // Checked here as well because the short path below does not pass through
    // run_on_frame_workers. It also means that call cannot refuse, so its result needs no look.
    if (frame.running)
        return std::nullopt;
    // One step per scheme and row, the prediction row included: 100 periods with 20 schemes make
    // 101 * 20 = 2020 steps and stay on the window thread, while 500 periods make 10020 and go to
    // workers.
    const int32_t total = (period_rows + 1) * int32_t(schemes.size());
    if (int64_t(total) < threaded_rows)
        return run(schemes, frame_progress(frame));
    magic_run joined;
    // The schemes are what is shared out, so more threads than schemes would have nothing to do.
    const int threads = std::min(default_worker_threads(), int(schemes.size()));
    run_on_frame_workers(frame, total,
                         [&](walk_control& control, const walk_wait_hook& wait, std::atomic<int32_t>& done) {
                             joined = run_schemes_on_workers(threads, schemes, run, control, wait, done);
                         });
    return joined;
}

void show_magic_history(const magic_run& run, const std::vector<int32_t>& values, const QString& caption) {
    services().close_standalone_viewer();
    cur_zb_gs.clear();
    cur_zb_tgs_gs.clear();
    const magic_history_view view = history_view_of(run, values);
    with_working_table_replaced(view.records, [&] {
        // The cursor is set inside the callback, where work_dm is the replacement table. It goes
        // 36 records before the end but not below 1: 100 records give 64, and 20 give 1.
        work_dm->set_rec_no(std::max(1, work_dm->record_count() - 36));
        services().show_standalone_viewer({view.min, view.max}, caption, caption);
    });
}

const std::string condition_group_message = "该条件组已经设好，可在超强组号的自定义指标条件列表中查看。如果点"
                                            "击超强组号中的过滤按钮即可得到组号结果。";

void show_single_condition_hint() {
    show_message(
        "在图表上右击鼠标弹出菜单，点击“当前方案形成条件”可将当前鼠标所在位置的单个方案形成过滤条件。");
}
