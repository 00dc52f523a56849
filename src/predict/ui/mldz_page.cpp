/*
 * Runs a dan-group analysis over a range of schemes and lays the result out as a grid with one
 * block of four columns per scheme. b_mldz_startClick reads the controls, computes a magic_run and
 * stores it in last, with the settings it was made with in last_only_once and last_d. The
 * condition and history handlers read that stored state, not the controls, so they stay true to
 * the grid on screen. Two of them also read frame.popup_col to find the scheme under the popup
 * menu. They are disabled until a first run has succeeded.
 */
#include "predict/ui/mldz_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <numeric>

#include "core/globals.h"
#include "core/messages.h"
#include "predict/ui/start_periods.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"

namespace {

// Pads numbers to two digits with a space after each, the last included: {3, 12} becomes "03 12 ".
QString draw_text(const std::vector<int32_t>& draw) {
    QString t;
    for (int32_t n : draw)
        t += QStringLiteral("%1 ").arg(n, 2, 10, QLatin1Char('0'));
    return t;
}

// Blocks alternate between these by b % 2, so neighbouring schemes stay distinguishable.
const QColor block_colours[2] = {QColor(245, 254, 173), QColor(198, 249, 198)};

} // namespace

mldz_page::mldz_page(predict_frame& frame, QWidget* parent)
    : module_page(QStringLiteral("ts_mldz"), QStringLiteral("魔力胆组"), parent), frame(frame) {
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    cb_mldz_qsq = named<QComboBox>(this, "cb_mldz_qsq");
    cb_mldz_dzgs = named<QComboBox>(this, "cb_mldz_dzgs");
    cb_mldz_faz_from = number_box(this, "cb_mldz_faz_from", 1, 20);
    cb_mldz_faz_to = number_box(this, "cb_mldz_faz_to", 1, 20);
    // Index 9 is the entry 10, which makes schemes up to 10 the default upper end.
    cb_mldz_faz_to->setCurrentIndex(9);
    cb_mldz_onlyone = named<QCheckBox>(this, "cb_mldz_onlyone", QStringLiteral("重复号不累加"));
    b_mldz_start = named<QPushButton>(this, "b_mldz_start", QStringLiteral("开始分析"));
    b_mldz_tjz = named<QPushButton>(this, "b_mldz_tjz", QStringLiteral("形成条件组"));
    b_mldz_dtj = named<QPushButton>(this, "b_mldz_dtj", QStringLiteral("形成单条件"));
    b_mldz_history_rc = named<QPushButton>(this, "b_mldz_history_rc", QStringLiteral("历史容错"));
    bar->addWidget(new QLabel(QStringLiteral("起始期"), this));
    bar->addWidget(cb_mldz_qsq);
    bar->addWidget(new QLabel(QStringLiteral("胆码个数"), this));
    bar->addWidget(cb_mldz_dzgs);
    bar->addWidget(new QLabel(QStringLiteral("方案组"), this));
    bar->addWidget(cb_mldz_faz_from);
    bar->addWidget(new QLabel(QStringLiteral("至"), this));
    bar->addWidget(cb_mldz_faz_to);
    bar->addWidget(cb_mldz_onlyone);
    for (QPushButton* b : {b_mldz_start, b_mldz_tjz, b_mldz_dtj, b_mldz_history_rc})
        bar->addWidget(b);
    bar->addStretch();
    sg_mldz = new magic_grid("sg_mldz", frame, this);
    layout->addWidget(sg_mldz);
    pm_mldz = named<QMenu>(this, "pm_mldz");
    n_mldz_sjfx = pm_mldz->addAction(QStringLiteral("当前列数据分析"));
    n_mldz_sjfx->setObjectName(QStringLiteral("n_mldz_sjfx"));
    n_mldz_tj = pm_mldz->addAction(QStringLiteral("当前方案形成条件"));
    n_mldz_tj->setObjectName(QStringLiteral("n_mldz_tj"));
    // Must follow the creation of the buttons and both actions, since it dereferences all five.
    enable_exports(false);

    // The position arrives in viewport coordinates, so it is mapped through the viewport; mapping
    // through the grid itself would shift the menu by the frame and headers.
    connect(sg_mldz, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_mldz->popup(sg_mldz->viewport()->mapToGlobal(at)); });
    connect(b_mldz_start, &QPushButton::clicked, this, &mldz_page::b_mldz_startClick);
    connect(b_mldz_tjz, &QPushButton::clicked, this, &mldz_page::b_mldz_tjzClick);
    connect(b_mldz_dtj, &QPushButton::clicked, this, [] { show_single_condition_hint(); });
    connect(b_mldz_history_rc, &QPushButton::clicked, this, &mldz_page::b_mldz_history_rcClick);
    connect(n_mldz_sjfx, &QAction::triggered, this, &mldz_page::n_mldz_sjfxClick);
    connect(n_mldz_tj, &QAction::triggered, this, &mldz_page::n_mldz_tjClick);
    // activated fires on a user's choice only, so filling these boxes from code does not start an
    // analysis.
    for (QComboBox* box : {cb_mldz_qsq, cb_mldz_dzgs, cb_mldz_faz_from, cb_mldz_faz_to})
        connect(box, &QComboBox::activated, this, &mldz_page::b_mldz_startClick);
    connect(cb_mldz_onlyone, &QCheckBox::clicked, this, &mldz_page::b_mldz_startClick);
    // Fills the still empty list of dan numbers; within a constructor the call resolves to this
    // class's own override.
    kind_changed();
}

void mldz_page::enable_exports(bool on) {
    for (QPushButton* b : {b_mldz_tjz, b_mldz_dtj, b_mldz_history_rc})
        b->setEnabled(on);
    n_mldz_sjfx->setEnabled(on);
    n_mldz_tj->setEnabled(on);
}

// Only the start list is refilled here. The analysis is started by page_shown or by one of the
// controls.
void mldz_page::data_changed() {
    fill_start_periods(*cb_mldz_qsq);
}

void mldz_page::kind_changed() {
    // One dan number per value of the kind at most, and never more than 20.
    const int values = std::max(1, std::min(20, main_max - main_min + 1));
    // The chosen position survives a change of kind. On the first call the list is empty, and
    // index 2 makes 3 the default.
    const int keep = cb_mldz_dzgs->count() > 0 ? cb_mldz_dzgs->currentIndex() : 2;
    const QSignalBlocker quiet(cb_mldz_dzgs);
    cb_mldz_dzgs->clear();
    for (int i = 1; i <= values; ++i)
        cb_mldz_dzgs->addItem(QString::number(i));
    // A shorter list pulls the choice back to its end: index 14 with 10 values becomes 9.
    cb_mldz_dzgs->setCurrentIndex(std::min(keep, values - 1));
}

void mldz_page::b_mldz_startClick() {
    // Without periods there is no selection, and nothing to analyse.
    if (cb_mldz_qsq->currentIndex() < 0)
        return;
    const int32_t start = cb_mldz_qsq->currentText().toInt();
    const int32_t d = cb_mldz_dzgs->currentText().toInt();
    const std::vector<int32_t> schemes =
        scheme_range(cb_mldz_faz_from->currentText().toInt(), cb_mldz_faz_to->currentText().toInt());
    const bool only_once = cb_mldz_onlyone->isChecked();
    // Counts the periods from the chosen one to the end of the list: 100 entries with index 90
    // chosen give 10.
    const int32_t rows = cb_mldz_qsq->count() - cb_mldz_qsq->currentIndex();
    try {
        // The callback computes the schemes it is handed in some, not the whole list, so the work
        // can be done in portions.
        std::optional<magic_run> run = run_with_progress(
            frame, schemes, rows, [&](const std::vector<int32_t>& some, const magic_progress& p) {
                return run_dan_groups(*work_dm, start, d, some, only_once, p);
            });
        // No result leaves last and the grid as they were, and so does an engine_error below.
        if (!run)
            return;
        last = std::move(*run);
    } catch (const engine_error& e) {
        show_message(e.what());
        return;
    }
    // Stored only after success, so that names and captions built later describe the run in last
    // even if the controls have changed since.
    last_only_once = only_once;
    last_d = d;
    QStringList heads;
    std::vector<int> right_columns;
    // Block b starts at column 3 + 4b with a narrow spacer, followed by state, group and hits. For
    // b = 1 these are columns 7, 8, 9 and 10, and the state column 4 + 4b is 8.
    for (size_t b = 0; b < schemes.size(); ++b) {
        heads << QString() << QStringLiteral("方案%1").arg(schemes[b]) << QStringLiteral("%1码胆组").arg(d)
              << QStringLiteral("命中个数");
        right_columns.push_back(4 + 4 * int(b));
    }
    std::vector<QString> draws;
    for (const magic_row& r : last.rows)
        draws.push_back(draw_text(r.draw));
    sg_mldz->lay_out(last, heads, draws);
    for (size_t i = 0; i < last.rows.size(); ++i) {
        const magic_row& r = last.rows[i];
        const int row = int(i) + 1;
        // Result row i sits in grid row i + 1. A prediction row has no draw yet, so its draw,
        // state and hits are not filled in here.
        if (!r.is_prediction()) {
            const QString t = draws[i];
            // Six numbers take 18 characters and are shown whole; text over 19 characters is cut
            // and ends in dots.
            sg_mldz->set_cell(row, 2, t.size() > 19 ? t.left(19) + QStringLiteral("...") : t, Qt::white,
                              Qt::red);
        }
        QStringList drawn;
        for (int32_t n : r.draw)
            drawn << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        for (size_t b = 0; b < schemes.size(); ++b) {
            const int col = 3 + 4 * int(b);
            const QColor block = block_colours[b % 2];
            const std::vector<int32_t>& g = r.groups[b];
            sg_mldz->set_cell(row, col + 1,
                              !r.is_prediction() && r.right[b] ? QStringLiteral("正确") : QString(), block,
                              Qt::blue);
            sg_mldz->set_cell(row, col + 2, QString::fromStdString(dan_group_text(g)), block);
            // The group and the draw are attached to the cell as lists in the same two-digit form,
            // so equal numbers are equal strings: 7 is "07" in both.
            QStringList numbers;
            for (int32_t n : g)
                numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            sg_mldz->item(row, col + 2)->setData(magic_numbers_role, numbers);
            sg_mldz->item(row, col + 2)->setData(magic_drawn_role, drawn);
            sg_mldz->set_cell(row, col + 3, r.is_prediction() ? QString() : QString::number(r.hits[b]),
                              block);
        }
    }
    sg_mldz->put_statistics(last, right_columns);
    // The spacer shrinks to 2 pixels, and the group column grows with d so that d numbers fit in
    // it.
    for (size_t b = 0; b < schemes.size(); ++b) {
        sg_mldz->setColumnWidth(3 + 4 * int(b), 2);
        sg_mldz->setColumnWidth(5 + 4 * int(b),
                                fontMetrics().horizontalAdvance(QStringLiteral(" 01 ")) * d + 20);
    }
    sg_mldz->setColumnWidth(2, fontMetrics().horizontalAdvance(QStringLiteral(" 01 02 03 04 05 06 07 ")));
    // Reached only when last holds a complete run, which the exports depend on.
    enable_exports(true);
}

// Inverts the column layout: column 9 gives (9 - 3) / 4 = 1, the second block.
int mldz_page::popup_block() const {
    return std::max(0, (frame.popup_col - 3) / 4);
}

// Makes one condition group with a member per scheme, from the groups in the last row. Each member
// gets the values 1 to last_d, so 3 dan numbers give {1, 2, 3}.
void mldz_page::b_mldz_tjzClick() {
    if (!last.has_prediction())
        return;
    std::vector<int32_t> values(static_cast<size_t>(last_d));
    std::iota(values.begin(), values.end(), 1);
    std::vector<cond_group_member> members;
    for (const std::vector<int32_t>& g : last.rows.back().groups)
        members.push_back({dan_condition_name(g, last_only_once), dan_formula(g), values});
    services().add_condition_group(members, condition_group_message);
}

// Makes a condition of a single scheme's predicted group. A column right of the last block is
// taken as the last block, which keeps the index within groups.
void mldz_page::n_mldz_tjClick() {
    if (!last.has_prediction())
        return;
    const size_t b = std::min(size_t(popup_block()), last.schemes.size() - 1);
    const std::vector<int32_t>& g = last.rows.back().groups[b];
    services().addforselfzb(dan_formula(g), dan_condition_name(g, last_only_once));
}

// Only the state (part 1) and hits (part 3) of a block hold a series. Column 8 gives part 1 of
// block 2. Columns 0 to 2 give a negative part and are refused, although integer division puts
// them in block 1.
void mldz_page::n_mldz_sjfxClick() {
    const int c = int(last.schemes.size());
    const int part = (frame.popup_col - 3) % 4;
    const int block = (frame.popup_col - 3) / 4 + 1;
    if (last.rows.empty() || block < 1 || block > c || (part != 1 && part != 3)) {
        show_message(
            "只能针对方案状态列或者命中个数列的数据进行分析！请先将鼠标移到这些列上再进行此项操作。");
        return;
    }
    // The prediction row is left out because it has no outcome; states become 1 for right and 0
    // for wrong.
    std::vector<int32_t> values;
    for (const magic_row& r : last.rows)
        if (!r.is_prediction())
            values.push_back(part == 1 ? (r.right[size_t(block - 1)] ? 1 : 0) : r.hits[size_t(block - 1)]);
    const QString caption =
        QStringLiteral("%1码胆组(方案%2)").arg(last_d).arg(last.schemes[size_t(block - 1)]) +
        (part == 1 ? QStringLiteral("方案状态(0代表错误，1代表正确)") : QStringLiteral("命中个数"));
    show_magic_history(last, values, caption);
}

// Needs finished rows but no prediction, unlike the two condition handlers. The series is the
// number of wrong schemes in each row.
void mldz_page::b_mldz_history_rcClick() {
    if (last.rows.empty())
        return;
    show_magic_history(last, wrong_schemes_per_row(last),
                       QStringLiteral("%1码胆组(方案%2至方案%3)历史容错情况(即错误个数)")
                           .arg(last_d)
                           .arg(last.schemes.front())
                           .arg(last.schemes.back()));
}
