// The condition menu of the workbench: condition files, the standing and exit sets, the ring of
// the last runs, the condition report and the batch filter.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "combination/cond_file.h"
#include "combination/filter_run.h"
#include "combination/globals.h"
#include "combination/ui/advanced_panel.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/common_indicator_grid.h"
#include "combination/ui/condition_dialogs.h"
#include "combination/ui/form_support.h"
#include "core/draw/cp_styles.h"
#include "core/draw/draw_table.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "widgets/file_dialogs.h"
#include "widgets/shell_open.h"

namespace {

// Moves the main zone's conditions between the controls, the shared state zh_zq with its tables,
// and files, and offers the operations on them in one popup menu. read_controls brings the state
// up to date before a save, a report or a judgement, and show_conds carries it back to the
// controls after a load or a step back in the ring. The standing set, the exit set and files
// picked by the user all pass through the same load member. The batch loads through the free
// function instead, and then uses the ordinary filter runs.
const QString ZH_FILTER = QStringLiteral("主区过滤条件格式文件|*.zh");

// app_dir is joined without a separator, so it has to end with one; the same holds for the exit
// file.
std::string standing_file() {
    return app_dir + "save/cgset.zh";
}

std::string exit_file() {
    return app_dir + "exitset.zh";
}

void fill_list(QListWidget* list, const std::vector<std::string>& lines) {
    list->clear();
    for (const std::string& line : lines)
        list->addItem(qs(line));
}

} // namespace

// Must run after b_contfilter has been placed in its layout, because the new button goes into that
// same grid, at row 2, column 3.
void Tf_zh::build_condition_menu() {
    b_gl = new QPushButton(QStringLiteral("过滤操作"));
    b_gl->setObjectName(QStringLiteral("b_gl"));
    if (auto* grid = qobject_cast<QGridLayout*>(b_contfilter->parentWidget()->layout()))
        grid->addWidget(b_gl, 2, 3);
    pm_gl = new QMenu(this);
    pm_gl->setObjectName(QStringLiteral("pm_gl"));
    // The menu the action belongs to is also the context of the connection, so the connection ends
    // when that menu is destroyed.
    auto item = [](QMenu* menu, const char* name, const QString& caption, auto&& slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, menu, slot);
        return action;
    };
    item(pm_gl, "N4", QStringLiteral("清空条件"), [this] { reset_zq_conds(); });
    item(pm_gl, "N8", QStringLiteral("保存条件"), [this] {
        const QString file =
            save_file_dialog(this, QStringLiteral("保存主区过滤条件"), ZH_FILTER, qs(app_dir + "save"));
        if (!file.isEmpty())
            save_cond_file(file.toStdString());
    });
    item(pm_gl, "N10", QStringLiteral("载入条件"), [this] {
        const QString file = open_file_dialog(this, QStringLiteral(" 打开主区过滤条件存储文件"), ZH_FILTER,
                                              qs(app_dir + "save"));
        if (!file.isEmpty())
            load_cond_file(file.toStdString());
    });
    item(pm_gl, "N11", QStringLiteral("显示条件"), [this] {
        // Without this the report would show the conditions of the last read, not what the
        // controls hold now.
        read_controls();
        open_report(write_cond_report(cond_report_lines(zh_zq)));
    });
    QMenu* restore = pm_gl->addMenu(QStringLiteral("恢复操作"));
    restore->menuAction()->setObjectName(QStringLiteral("N12"));
    item(restore, "N14", QStringLiteral("载入常规过滤条件"), [this] {
        if (file_exists(standing_file()))
            load_cond_file(standing_file());
        else
            show_message("常规过滤条件的文件不存在，请先设置好常用的过滤条件，再覆盖常规过滤条件");
    });
    item(restore, "N15", QStringLiteral("覆盖常规过滤条件"), [this] { save_cond_file(standing_file()); });
    item(restore, "N17", QStringLiteral("载入上次退出前的过滤条件"), [this] {
        if (file_exists(exit_file()))
            load_cond_file(exit_file());
        else
            show_message("你是第一次使用，上次退出前的过滤条件的文件并不存在");
    });
    item(restore, "N18", QStringLiteral("恢复上一次过滤条件"), [this] {
        // The step writes into zh_zq, so the controls are redrawn first and a message, if there is
        // one, appears over the updated form.
        const std::string msg = restore_ring_step(zh_zq);
        show_conds();
        if (!msg.empty())
            show_message(msg);
    });
    item(pm_gl, "N13", QStringLiteral("条件对错"), [this] { N13Click(); });
    item(pm_gl, "n_lcxd", QStringLiteral("滤除详单"), [this] { n_lcxdClick(); });
    item(pm_gl, "N3", QStringLiteral("批量过滤"), [this] { N3Click(); });
    connect(b_gl, &QPushButton::clicked, this, &Tf_zh::b_glClick);
}

// Judges the current conditions against one period. cond_judge_lines is not given the period; the
// choice is made by moving the cursor of the working table, which is put back afterwards.
void Tf_zh::N13Click() {
    read_controls();
    if (!f_qh)
        f_qh = new Tf_qh;
    if (f_qh->exec() != QDialog::Accepted)
        return;
    t_s_dm& dm = *work_dm;
    const int32_t old_rec = dm.rec_no();
    const int32_t period = f_qh->cb_qh->currentText().toInt();
    // Records count from 1 and the first match ends the search. If no record carries the period,
    // the cursor stays on the record it was on.
    for (int32_t r = 1; r <= dm.record_count(); ++r)
        if (dm.record(r).fields[0] == period) {
            dm.set_rec_no(r);
            break;
        }
    if (!f_condchoice)
        f_condchoice = new Tf_condchoice;
    // Cancelling the second dialog does not stop the report; it then lists the wrong conditions
    // only.
    zq_judge_choice choice = zq_judge_choice::wrong_only;
    if (f_condchoice->exec() == QDialog::Accepted)
        choice = f_condchoice->rb_1->isChecked()   ? zq_judge_choice::all
                 : f_condchoice->rb_2->isChecked() ? zq_judge_choice::right_only
                                                   : zq_judge_choice::wrong_only;
    std::vector<std::string> lines;
    try {
        lines = cond_judge_lines(zh_zq, choice);
    } catch (...) {
        // The table is shared through work_dm, so its cursor must return to the old record on a
        // failure too, before the error travels on.
        dm.set_rec_no(old_rec);
        throw;
    }
    dm.set_rec_no(old_rec);
    open_report(write_cond_report(lines));
}

void Tf_zh::b_glClick() {
    pm_gl->popup(QCursor::pos());
}

// Reads the controls first, so the file holds what the form shows even when no run has taken place
// since the last change.
void Tf_zh::save_cond_file(const std::string& name) {
    read_controls();
    ::save_cond_file(name, zh_zq);
}

bool Tf_zh::load_cond_file(const std::string& name) {
    // The leading :: is needed because the member of the same name hides the free function. An
    // empty message means success.
    const std::string msg = ::load_cond_file(name, zh_zq);
    if (!msg.empty()) {
        show_message(msg);
        return false;
    }
    show_conds();
    return true;
}

void Tf_zh::show_conds() {
    show_marks();
    cb_nothistory->setChecked(zh_zq.cb_nothistory);
    cb_notequaldist->setChecked(zh_zq.cb_notequaldist);
    cb_specnext->setChecked(zh_zq.cb_specnext);
    cb_rcnumlimit->setChecked(zh_zq.cb_rcnumlimit);
    // setChecked does not emit clicked, so the handler is called directly to bring the form in
    // line with the restored check box.
    cb_rcnumlimitClick();
    combo_rcnum_from->setCurrentText(qs(zh_zq.combo_rcnum_from));
    combo_rcnum_to->setCurrentText(qs(zh_zq.combo_rcnum_to));
    // Buttons exist at 1 to 8 and slot 0 has none. A size outside that range leaves the present
    // choice as it is.
    if (zh_zq.rx_bet_size >= 1 && zh_zq.rx_bet_size <= 8)
        rb_rx[zh_zq.rx_bet_size]->setChecked(true);
    fill_list(lb_selfcond, zq_hmset_lines());
    fill_list(lb_wsset, zq_wsset_lines(cp_styles[cur_cp_index].lotto_type == 1));
    refill_selfzb_list();
    ts_advance->show_rows();
    ts_loadzb->draw_loadzb_grid();
}

std::string Tf_zh::run_batch(const QStringList& files) {
    std::vector<std::string> list;
    for (const QString& f : files)
        list.push_back(f.toStdString());
    zq_batch_steps steps;
    // Returns the message to the batch instead of showing it, which is why the member
    // load_cond_file, with its message box, is not used here. The controls must be refreshed after
    // a successful load, because run_and_show reads them back into the state before it runs.
    steps.load = [this](const std::string& file) {
        const std::string msg = ::load_cond_file(file, zh_zq);
        if (msg.empty())
            show_conds();
        return msg;
    };
    steps.run = [this](bool cont) {
        return run_and_show([cont](const zq_run_hooks& hooks) {
            // A continued step goes through the continue filter; otherwise a new filter run
            // starts.
            return cont ? run_zq_contfilter(zh_zq, hooks) : run_zq_filter(zh_zq, false, hooks);
        });
    };
    return run_cond_batch(list, steps);
}

void Tf_zh::N3Click() {
    if (!f_groupfilter)
        f_groupfilter = new Tf_groupfilter;
    if (f_groupfilter->exec() != QDialog::Accepted)
        return;
    show_message(run_batch(f_groupfilter->files()));
}
