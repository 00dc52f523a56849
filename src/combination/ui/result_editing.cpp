// The result menu's items that change the table in place: typed rows, deletion, the conversions
// between direct and group bets, the mapping back to real numbers, the prize check, the removal
// list and the set operations over result files.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "combination/globals.h"
#include "combination/result_file.h"
#include "combination/result_ops.h"
#include "combination/result_table.h"
#include "combination/ui/condition_dialogs.h"
#include "combination/ui/form_support.h"
#include "combination/ui/result_dialogs.h"
#include "combination/ui/result_grid.h"
#include "combination/ui/result_pane.h"
#include "core/draw/cp_styles.h"
#include "core/draw/draw_history_edit.h"
#include "core/globals.h"
#include "widgets/row_edit_dialog.h"
#include "widgets/sound.h"
#include "widgets/wait_box.h"

namespace {

const QString converting = QStringLiteral("正在转换中，请稍候...");

// The sound that ends an operation on the table.
void chime() {
    // For handlers that redraw with show_result_page directly; results_changed plays the same
    // sound itself.
    play_sound("sound/chimes.wav");
}

} // namespace

// Table rows count from 1, so 0 stands for "no row". On a page whose first table row is 101, grid
// row 2 gives 103. Showing a page resets the model and with it the current cell, so the user has
// to pick a row again after each redraw.
int32_t zq_result_pane::selected_result_row() const {
    const QModelIndex current = sg_zqresult->currentIndex();
    return current.isValid() ? result_model->table_row(current.row()) : 0;
}

// Returns false on cancel and leaves numbers untouched. The dialog has more fields than are needed
// here, so the visibility of each is set on every call instead of being taken as found.
bool zq_result_pane::ask_typed_row(const QString& caption, const std::string& text,
                                   std::vector<int32_t>& numbers) {
    const int32_t n = zh_result_numbers;
    Tf_xgzh* dialog = row_edit_dialog();
    // Set before the text goes in, so that the row is entered under the mask for the current count
    // of numbers.
    set_edit_mask(dialog->e_zh, number_edit_mask(n));
    dialog->setWindowTitle(caption);
    for (QWidget* w : {static_cast<QWidget*>(dialog->l_qs), static_cast<QWidget*>(dialog->e_qs),
                       static_cast<QWidget*>(dialog->l_spec), static_cast<QWidget*>(dialog->e_spec)})
        w->hide();
    dialog->l_zh->show();
    dialog->e_zh->show();
    dialog->e_zh->setText(qs(text));
    if (dialog->exec() != QDialog::Accepted)
        return false;
    // Every piece is read before the table changes; a bad one raises the conversion error.
    numbers = parse_typed_row(dialog->e_zh->text().toStdString(), n);
    for (QLineEdit* e : {dialog->e_qs, dialog->e_zh, dialog->e_spec})
        e->clear();
    return true;
}

void zq_result_pane::N6Click() {
    std::vector<int32_t> numbers;
    // The table is tried only after an accepted dialog; if zh_add_row refuses, the view stays as
    // it is.
    if (!ask_typed_row(QStringLiteral("添加组号"), {}, numbers) || !zh_add_row(numbers))
        return;
    results_changed(true);
}

void zq_result_pane::N7Click() {
    // With nothing selected the row passed is 0; a false result means no redraw and no sound.
    if (zh_delete_row(selected_result_row()))
        results_changed(true);
}

void zq_result_pane::n_xgzhClick() {
    // Taken once, before the dialog opens, so the check, the text offered and the change all refer
    // to the same row.
    const int32_t row = selected_result_row();
    if (!zh_row_chosen_for_edit(row))
        return;
    std::vector<int32_t> numbers;
    if (!ask_typed_row(QStringLiteral("修改组号"), zh_row_edit_text(row), numbers) ||
        !zh_modify_row(row, numbers))
        return;
    // Replacing a row leaves the number of bets alone, so the page is redrawn without rewriting
    // the count line.
    show_result_page();
    chime();
}

void zq_result_pane::n_dtozClick() {
    // Tested before the wait box is created, so a refused conversion does not flash it. Once up,
    // the box lasts through the redraw, to the end of the function.
    if (zh_refuse_in_rx_play())
        return;
    wait_box_scope wait(converting);
    if (zh_direct_to_group())
        results_changed(true);
}

void zq_result_pane::n_ztodClick() {
    if (zh_refuse_in_rx_play())
        return;
    wait_box_scope wait(converting);
    if (zh_group_to_direct())
        results_changed(true);
}

void zq_result_pane::n_returntoysjgClick() {
    // run_record is the callback given to the constructor; it is asked at the moment of the click.
    if (!zh_restore_original(run_record()))
        return;
    show_result_page();
    chime();
}

void zq_result_pane::n_zqrewardClick() {
    if (!f_qh)
        f_qh = new Tf_qh;
    if (f_qh->exec() != QDialog::Accepted)
        return;
    const int32_t period = f_qh->cb_qh->currentText().toInt();
    // Declared outside the block so that the wait box is gone before the summary message opens.
    bool checked = false;
    {
        wait_box_scope wait(QStringLiteral("正在对奖中，请稍候..."));
        checked = zh_prize_check(period);
    }
    if (!checked)
        return;
    // Redraws with the current zh_view.show_prize, which decides whether the prize column appears.
    show_result_page();
    show_message(zh_prize_summary(period));
}

void zq_result_pane::n_zq_lczhClick() {
    if (zh_refuse_in_rx_play())
        return;
    if (!f_zq_lczh)
        f_zq_lczh = new Tf_zq_lczh;
    f_zq_lczh->numbers = zh_result_numbers;
    const bool ok = f_zq_lczh->exec() == QDialog::Accepted;
    // Put back before the outcome is looked at, so cancelling resets it too and the hint falls
    // back to main_count.
    f_zq_lczh->numbers = 0;
    if (!ok)
        return;
    std::vector<std::string> lines;
    for (const QString& line : f_zq_lczh->memo_lines())
        lines.push_back(line.toStdString());
    if (zh_remove_listed(lines))
        results_changed(true);
}

void zq_result_pane::n_jqysClick() {
    if (!f_jqys)
        f_jqys = new Tf_jqys;
    if (f_jqys->exec() != QDialog::Accepted)
        return;
    const bool lotto = cp_styles[cur_cp_index].lotto_type == 1;
    // Loads the text shown in the dialog, not the listed files. If loading fails, neither the
    // redraw nor the signal follows.
    if (!load_zh_bet_lines(f_jqys->Memo1->toPlainText().toStdString(), lotto))
        return;
    results_changed(true);
    // Sent after the redraw, so directly connected receivers find the pane already showing the
    // loaded bets.
    emit results_loaded();
}
