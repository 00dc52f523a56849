/*
 * Runs the break-group calculation for a range of schemes from a chosen start period, paints the
 * result as blocks of five grid columns per scheme, and turns the last row into filter conditions.
 * The start button, a choice in one of the three combo boxes and showing the page all lead to
 * b_dz_startClick, which stores a finished run in last. The history, condition-group and menu
 * handlers read last and do not recompute, so they describe the stored run even if the combo boxes
 * have moved on. Painting and the popup menu share the column arithmetic 3 + 5 * b, so both must
 * change together.
 */
#include "predict/ui/dz_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/messages.h"
#include "core/text/text_list.h"
#include "formula/compile/compiler.h"
#include "predict/ui/fwfs_dialog.h"
#include "predict/ui/start_periods.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"

dz_page::dz_page(predict_frame& frame, QWidget* parent)
    : module_page(QStringLiteral("ts_dz"), QStringLiteral("魔力断组"), parent), frame(frame) {
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    cb_dz_qsq = named<QComboBox>(this, "cb_dz_qsq");
    cb_faz_from = number_box(this, "cb_faz_from", 1, 20);
    cb_faz_to = number_box(this, "cb_faz_to", 1, 20);
    cb_faz_to->setCurrentIndex(4);
    b_dz_start = named<QPushButton>(this, "b_dz_start", QStringLiteral("开始分析"));
    b_dz_history_rc = named<QPushButton>(this, "b_dz_history_rc", QStringLiteral("历史容错"));
    b_dz_tjz = named<QPushButton>(this, "b_dz_tjz", QStringLiteral("形成条件组"));
    b_dz_dtj = named<QPushButton>(this, "b_dz_dtj", QStringLiteral("形成单条件"));
    bar->addWidget(new QLabel(QStringLiteral("起始期"), this));
    bar->addWidget(cb_dz_qsq);
    bar->addWidget(new QLabel(QStringLiteral("方案组"), this));
    bar->addWidget(cb_faz_from);
    bar->addWidget(new QLabel(QStringLiteral("至"), this));
    bar->addWidget(cb_faz_to);
    for (QPushButton* b : {b_dz_start, b_dz_history_rc, b_dz_tjz, b_dz_dtj})
        bar->addWidget(b);
    bar->addStretch();
    sg_dz = new magic_grid("sg_dz", frame, this);
    layout->addWidget(sg_dz);
    pm_dz = named<QMenu>(this, "pm_dz");
    n_dz_tj = pm_dz->addAction(QStringLiteral("当前方案形成条件"));
    n_dz_tj->setObjectName(QStringLiteral("n_dz_tj"));
    // Nothing has been run yet, so the actions that read last stay off until b_dz_startClick has
    // filled the grid.
    enable_exports(false);

    connect(sg_dz, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_dz->popup(sg_dz->viewport()->mapToGlobal(at)); });
    connect(b_dz_start, &QPushButton::clicked, this, &dz_page::b_dz_startClick);
    connect(b_dz_tjz, &QPushButton::clicked, this, &dz_page::b_dz_tjzClick);
    connect(b_dz_dtj, &QPushButton::clicked, this, [] { show_single_condition_hint(); });
    connect(b_dz_history_rc, &QPushButton::clicked, this, &dz_page::b_dz_history_rcClick);
    connect(n_dz_tj, &QAction::triggered, this, &dz_page::n_dz_tjClick);
    // activated fires only when the user picks an entry, so refilling cb_dz_qsq from data_changed
    // does not start a run.
    for (QComboBox* box : {cb_dz_qsq, cb_faz_from, cb_faz_to})
        connect(box, &QComboBox::activated, this, &dz_page::b_dz_startClick);
}

void dz_page::enable_exports(bool on) {
    for (QPushButton* b : {b_dz_history_rc, b_dz_tjz, b_dz_dtj})
        b->setEnabled(on);
    n_dz_tj->setEnabled(on);
}

// Only the period list is refreshed here; last keeps the earlier run until b_dz_startClick
// replaces it.
void dz_page::data_changed() {
    fill_start_periods(*cb_dz_qsq);
}

void dz_page::b_dz_startClick() {
    if (main_count != 3) {
        sg_dz->setRowCount(1);
        show_message("断组只适合数字三玩法，请选择合适的玩法，再查看此功能。");
        return;
    }
    if (cb_dz_qsq->currentIndex() < 0)
        return;
    const int32_t start = cb_dz_qsq->currentText().toInt();
    const std::vector<int32_t> schemes =
        scheme_range(cb_faz_from->currentText().toInt(), cb_faz_to->currentText().toInt());
    // Counts the periods from the chosen one to the end of the list: with 100 entries and index 90
    // it is 10. Only run_with_progress gets this count; the calculation itself works from the
    // period number in start.
    const int32_t rows = cb_dz_qsq->count() - cb_dz_qsq->currentIndex();
    try {
        // The callback computes the schemes it is handed in some, not the whole list, so it must
        // not read schemes directly.
        std::optional<magic_run> run = run_with_progress(
            frame, schemes, rows, [&](const std::vector<int32_t>& some, const magic_progress& p) {
                return run_break_groups(*work_dm, start, some, p);
            });
        // Without a result, or when an engine_error is thrown, last and the grid keep the previous
        // run.
        if (!run)
            return;
        last = std::move(*run);
    } catch (const engine_error& e) {
        show_message(e.what());
        return;
    }
    QStringList heads;
    std::vector<int> right_columns;
    for (size_t b = 0; b < schemes.size(); ++b) {
        // Five headings per block: a blank separator, the scheme's result and its three groups.
        // Block 0 takes columns 3 to 7 and block 1 columns 8 to 12, so the result columns
        // collected here are 4, 9 and so on.
        heads << QString() << QStringLiteral("方案%1").arg(schemes[b]) << QStringLiteral("断组1")
              << QStringLiteral("断组2") << QStringLiteral("断组3");
        right_columns.push_back(4 + 5 * int(b));
    }
    // A run stopped by a formula keeps its rows; the grid still ends with the prediction row.
    std::vector<QString> draws;
    for (const magic_row& r : last.rows)
        draws.push_back(QString::fromStdString(digits_text(r.draw)));
    sg_dz->lay_out(last, heads, draws);
    const QColor hit(242, 78, 60);
    for (size_t i = 0; i < last.rows.size(); ++i) {
        const magic_row& r = last.rows[i];
        // Grid row 0 holds the headings, so row i of the run is shown in grid row i + 1.
        const int row = int(i) + 1;
        for (size_t b = 0; b < schemes.size(); ++b) {
            const int col = 3 + 5 * int(b);
            // is_prediction is tested first, so right is read for drawn periods only.
            sg_dz->set_cell(row, col + 1,
                            !r.is_prediction() && r.right[b] ? QStringLiteral("断组成功") : QString(),
                            Qt::white, Qt::blue);
            for (int g = 0; g < 3; ++g) {
                // groups is one flat list with three entries per scheme: group 2 of block 1 is
                // entry 5. One character shared with the draw is enough to colour the cell, so 380
                // against 123 is painted because of the 3.
                const QString text = QString::fromStdString(digits_text(r.groups[b * 3 + size_t(g)]));
                bool drawn = false;
                for (QChar ch : text)
                    drawn = drawn || draws[i].contains(ch);
                sg_dz->set_cell(row, col + 2 + g, text, drawn ? hit : QColor(Qt::white));
            }
        }
    }
    sg_dz->put_statistics(last, right_columns);
    for (size_t b = 0; b < schemes.size(); ++b)
        sg_dz->setColumnWidth(3 + 5 * int(b), 2);
    if (!last.error.empty())
        show_message(last.error);
    // The handlers test for rows or a prediction row themselves, so this also holds after a run
    // that ended with an error.
    enable_exports(true);
}

// Callers must check last.has_prediction() first: back() needs a row, and the last one is taken to
// be the prediction.
std::array<std::string, 3> dz_page::prediction_groups(size_t b) const {
    const magic_row& p = last.rows.back();
    return {digits_text(p.groups[b * 3]), digits_text(p.groups[b * 3 + 1]), digits_text(p.groups[b * 3 + 2])};
}

void dz_page::b_dz_tjzClick() {
    if (!last.has_prediction())
        return;
    std::vector<cond_group_member> members;
    for (size_t b = 0; b < last.schemes.size(); ++b) {
        const std::array<std::string, 3> g = prediction_groups(b);
        members.push_back({break_condition_name(g), break_formula(g), {1}});
    }
    services().add_condition_group(members, condition_group_message);
}

void dz_page::n_dz_tjClick() {
    if (!last.has_prediction())
        return;
    // Reverses the column layout: column 9 gives (9 - 3) / 5 = 1, the second scheme. Columns left
    // of the blocks end at 0, and columns beyond the last block at the last scheme.
    const size_t b = std::min(size_t(std::max(0, (frame.popup_col - 3) / 5)), last.schemes.size() - 1);
    const std::array<std::string, 3> g = prediction_groups(b);
    Tf_fwfs dialog(this);
    dialog.Edit1->setText(QString::fromStdString(g[0]));
    dialog.Edit2->setText(QString::fromStdString(g[1]));
    dialog.Edit3->setText(QString::fromStdString(g[2]));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::array<std::string, 3> typed{dialog.Edit1->text().toStdString(),
                                           dialog.Edit2->text().toStdString(),
                                           dialog.Edit3->text().toStdString()};
    tselfzbnode node;
    node.formula = break_formula({std::string(trim_text(typed[0])), std::string(trim_text(typed[1])),
                                  std::string(trim_text(typed[2]))});
    // What the user typed must compile before it goes to the workbench.
    if (!compile_or_empty(node.formula)) {
        show_message("指标有误或无权使用!");
        return;
    }
    node.name = break_condition_name(typed);
    node.fault_tolerant = dialog.cb_rc->isChecked() ? 1 : 0;
    node.values = {dialog.rb_delete->isChecked() ? 1 : 0};
    // Built before node is moved into the service call below, because it reads the node's name and
    // values.
    const std::string line =
        node.name + (node.fault_tolerant ? " 容错" : "") + " 取值: " + std::to_string(node.values[0]);
    const std::string message =
        "过滤条件：" + line +
        "。现已成功导出到超强组号的自定义指标条件中。如果点击超强组号中的过滤按钮即可得到组号结果。";
    services().add_selfzb_condition(std::move(node), line, message);
}

void dz_page::b_dz_history_rcClick() {
    // Past rows are enough here; unlike the two condition handlers, this one needs no prediction
    // row.
    if (last.rows.empty())
        return;
    show_magic_history(last, wrong_schemes_per_row(last),
                       QStringLiteral("断组方案组(方案%1至方案%2)历史容错情况(即错误个数)")
                           .arg(last.schemes.front())
                           .arg(last.schemes.back()));
}
