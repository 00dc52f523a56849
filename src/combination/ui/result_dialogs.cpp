/*
 * Builds the dialogs for checking a period's prize, for listing bets to remove and for combining
 * result files, and handles their buttons. The constructors create the widgets, lay them out and
 * connect them. Text leaves the edits as std::string lines for the removal-list and set functions
 * and comes back as QString. The dialogs change no result table themselves: a caller runs them
 * modally and, after OK, reads what their edits hold.
 */
#include "combination/ui/result_dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "combination/result_ops.h"
#include "combination/result_sets.h"
#include "combination/ui/form_support.h"
#include "core/draw/cp_styles.h"
#include "core/draw/draw_history_edit.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "widgets/file_dialogs.h"
#include "widgets/row_edit_dialog.h"
#include "widgets/text_dialogs.h"
#include "widgets/wait_box.h"

module_variable<Tf_checkreward> f_checkreward;
// The menu handlers for f_zq_lczh and f_jqys test the variable and create the dialog when it is
// empty. Later showings therefore reuse the same object, with the memo and file list as the user
// left them.
module_variable<Tf_zq_lczh> f_zq_lczh;
module_variable<Tf_jqys> f_jqys;

namespace {

// Keeps the order and the empty strings, one entry for each input line; the texts become UTF-8.
std::vector<std::string> to_std(const QStringList& list) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(list.size()));
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

} // namespace

Tf_checkreward::Tf_checkreward()
    : shared_dialog(QStringLiteral("f_checkreward"), QStringLiteral("对奖"), true) {
    me_qs = named<QLineEdit>("me_qs");
    set_edit_mask(me_qs, period_edit_mask);
    l_zh = named<QLabel>("l_zh", QStringLiteral("红号:"));
    e_zh = named<QLineEdit>("e_zh");
    e_zh->setMinimumWidth(420);
    l_spec = named<QLabel>("l_spec", QStringLiteral("蓝号:"));
    e_spec = named<QLineEdit>("e_spec");
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("对奖期数"), this), 0, 0);
    grid->addWidget(me_qs, 0, 1);
    grid->addWidget(l_zh, 1, 0);
    grid->addWidget(e_zh, 1, 1);
    grid->addWidget(l_spec, 2, 0);
    grid->addWidget(e_spec, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(button_row(b_ok, b_cancel));
    // textChanged, unlike textEdited, also fires for changes made in code, so a clear() in
    // showEvent that removes a period runs me_qsChange as well.
    connect(me_qs, &QLineEdit::textChanged, this, &Tf_checkreward::me_qsChange);
}

// The period is emptied first because its change signal can run the lookup, which writes both
// number edits. Clearing those afterwards leaves them blank whatever the lookup did.
void Tf_checkreward::showEvent(QShowEvent* event) {
    me_qs->clear();
    e_zh->clear();
    e_spec->clear();
    shared_dialog::showEvent(event);
    // Done after the base class has handled the event, so the cursor ends in the period edit.
    me_qs->setFocus();
}

void Tf_checkreward::me_qsChange() {
    std::string main, sub;
    // On false both number edits keep their text, so a half-typed period does not wipe numbers
    // that were found or typed before.
    if (!period_number_texts(me_qs->text().toStdString(), main, sub))
        return;
    e_zh->setText(qs(main));
    e_spec->setText(qs(sub));
}

Tf_zq_lczh::Tf_zq_lczh() : shared_dialog(QStringLiteral("f_zq_lczh"), QStringLiteral("滤除组号")) {
    l_hint = named<QLabel>("l_hint", QStringLiteral("要滤除的组号列表："));
    m_delete = named<QPlainTextEdit>("m_delete");
    m_delete->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One bet takes one line. With wrapping, a long bet would look like several, although
    // memo_lines splits at real line breaks alone.
    m_delete->setLineWrapMode(QPlainTextEdit::NoWrap);
    b_ok = make_ok_button();
    b_cancel = make_cancel_button();
    b_load = named<QPushButton>("b_load", QStringLiteral("载入"));
    b_save = named<QPushButton>("b_save", QStringLiteral("保存"));
    Button1 = named<QPushButton>("Button1", QStringLiteral("清空"));
    Button2 = named<QPushButton>("Button2", QStringLiteral("提示"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {b_ok, b_cancel, b_load, b_save, Button1, Button2})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* memo = new QVBoxLayout;
    memo->addWidget(l_hint);
    memo->addWidget(m_delete, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(memo, 1);
    layout->addLayout(buttons);
    resize(420, 360);

    connect(b_load, &QPushButton::clicked, this, &Tf_zq_lczh::b_loadClick);
    connect(b_save, &QPushButton::clicked, this, &Tf_zq_lczh::b_saveClick);
    // Goes straight to the memo's own slot, without a question. QPlainTextEdit::clear drops the
    // undo history too, so the list cannot be brought back with undo.
    connect(Button1, &QPushButton::clicked, m_delete, &QPlainTextEdit::clear);
    connect(Button2, &QPushButton::clicked, this, &Tf_zq_lczh::Button2Click);
}

// Empty parts are kept: an empty memo gives one empty string, not an empty list, and "01 02", a
// blank line and "03 04" give three entries. Whoever takes these lines has to cope with blank
// ones.
QStringList Tf_zq_lczh::memo_lines() const {
    return m_delete->toPlainText().split(QLatin1Char('\n'));
}

// Replaces what list held. Entries are cut by main_count, not by the numbers field, which affects
// the hint alone. The removal handler of the result pane does not come through here; it passes the
// raw memo_lines on.
void Tf_zq_lczh::parse_list(QStringList& list) const {
    list.clear();
    for (const std::string& entry : removal_list_entries(to_std(memo_lines()), main_count))
        list << qs(entry);
}

// A cancelled file dialog gives an empty path and leaves the memo alone. Otherwise the file's
// lines replace the whole memo rather than being added to it, and a read that yields no lines
// empties it.
void Tf_zq_lczh::b_loadClick() {
    const QString path =
        open_file_dialog(this, QStringLiteral(" 打开要滤除的组号存储文件"), QStringLiteral("组号文件|*.txt"));
    if (path.isEmpty())
        return;
    QStringList lines;
    for (const std::string& line : read_removal_list(path.toStdString()))
        lines << qs(line);
    m_delete->setPlainText(lines.join(QLatin1Char('\n')));
}

void Tf_zq_lczh::b_saveClick() {
    const QString path =
        save_file_dialog(this, QStringLiteral("保存要滤除的组号"), QStringLiteral("要滤除的组号文件|*.txt"));
    // Passes the lines as typed, blank ones included, without running them through parse_list
    // first.
    if (!path.isEmpty())
        save_removal_list(path.toStdString(), to_std(memo_lines()));
}

void Tf_zq_lczh::Button2Click() {
    // The hint dialog is kept in a global and created on first need, so its text and title may
    // stem from an earlier use; both are set anew below.
    if (!f_hint)
        f_hint = new Tf_hint;
    std::string example;
    // The caller sets numbers while the dialog is open and puts it back to 0, which selects
    // main_count here. With numbers at 3 the example holds 1, 2 and 3, with a blank before each
    // but the first.
    for (int32_t i = 1; i <= (numbers > 0 ? numbers : main_count); ++i)
        example += (i > 1 ? " " : "") + format_two_digits(i);
    f_hint->m_hint->clear();
    f_hint->setWindowTitle(QStringLiteral("滤除组号输入提示"));
    f_hint->m_hint->appendPlainText(
        qs("号码组格式如：" + example + "，当输完一条组号，可按回车键换行输入下一条组号。"));
    f_hint->exec();
    // Runs once the modal dialog has closed, so the kept object does not carry this title into its
    // next showing.
    f_hint->setWindowTitle(QStringLiteral("提示"));
}

Tf_jqys::Tf_jqys() : shared_dialog(QStringLiteral("f_jqys"), QStringLiteral("交集运算")) {
    ListBox1 = named<QListWidget>("ListBox1");
    gb_style = named<QGroupBox>("gb_style", QStringLiteral("运算方式"));
    rb_jq = named<QRadioButton>("rb_jq", QStringLiteral("交集"));
    rb_pq = named<QRadioButton>("rb_pq", QStringLiteral("并集"));
    rb_cq = named<QRadioButton>("rb_cq", QStringLiteral("差集（从上往下减）"));
    rb_ja = named<QRadioButton>("rb_ja", QStringLiteral("加集"));
    // The four buttons share gb_style as parent, which makes them exclusive. With one checked from
    // the start, exactly one stays checked, and operation() can treat intersection as the
    // remaining case.
    rb_jq->setChecked(true);
    Memo1 = named<QPlainTextEdit>("Memo1");
    // On OK the caller loads the bets from this memo's text, so it has to stay what the last run
    // produced.
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l_result_count = named<QLabel>("l_result_count", QStringLiteral("注数："));
    b_add = named<QPushButton>("b_add", QStringLiteral("添加"));
    b_modify = named<QPushButton>("b_modify", QStringLiteral("修改"));
    b_delete = named<QPushButton>("b_delete", QStringLiteral("删除"));
    b_clear = named<QPushButton>("b_clear", QStringLiteral("清空"));
    b_up = named<QPushButton>("b_up", QStringLiteral("上移"));
    b_down = named<QPushButton>("b_down", QStringLiteral("下移"));
    b_start = named<QPushButton>("b_start", QStringLiteral("开始运算"));
    b_ok = make_ok_button();
    b_ok->setText(QStringLiteral("结果转至投注   "));
    b_cancel = make_cancel_button();

    auto* styles = new QVBoxLayout(gb_style);
    for (QRadioButton* rb : {rb_jq, rb_pq, rb_cq, rb_ja})
        styles->addWidget(rb);
    auto* list_buttons = new QVBoxLayout;
    for (QPushButton* b : {b_add, b_modify, b_delete, b_clear, b_up, b_down})
        list_buttons->addWidget(b);
    list_buttons->addStretch();
    auto* list_row = new QHBoxLayout;
    list_row->addWidget(ListBox1, 1);
    list_row->addLayout(list_buttons);
    auto* left = new QVBoxLayout;
    left->addWidget(
        new QLabel(QStringLiteral("需要运算的文件（文件格式请与超强组号中保存组号的格式一样）"), this));
    left->addLayout(list_row, 1);
    left->addWidget(gb_style);
    left->addWidget(b_start);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("运算后的结果"), this));
    right->addWidget(Memo1, 1);
    right->addWidget(l_result_count);
    auto* panes = new QHBoxLayout;
    panes->addLayout(left, 3);
    panes->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addLayout(button_row(b_ok, b_cancel));
    resize(760, 460);

    connect(b_add, &QPushButton::clicked, this, &Tf_jqys::b_addClick);
    connect(b_modify, &QPushButton::clicked, this, &Tf_jqys::b_modifyClick);
    // Deleting a QListWidgetItem also takes it out of its list. With no current item the pointer
    // is null and delete does nothing.
    connect(b_delete, &QPushButton::clicked, this, [this] { delete ListBox1->currentItem(); });
    // Empties the file list; the result in Memo1 and its count stay.
    connect(b_clear, &QPushButton::clicked, ListBox1, &QListWidget::clear);
    connect(b_up, &QPushButton::clicked, this, &Tf_jqys::b_upClick);
    connect(b_down, &QPushButton::clicked, this, &Tf_jqys::b_downClick);
    connect(b_start, &QPushButton::clicked, this, &Tf_jqys::b_startClick);
}

zh_set_op Tf_jqys::operation() const {
    if (rb_pq->isChecked())
        return zh_set_op::unite;
    if (rb_cq->isChecked())
        return zh_set_op::subtract;
    if (rb_ja->isChecked())
        return zh_set_op::add;
    return zh_set_op::intersect;
}

void Tf_jqys::b_addClick() {
    const QString path =
        open_file_dialog(this, QStringLiteral(" 打开"), QStringLiteral("组号结果文件|*.txt"));
    // Goes to the end, making the file the last operand, which matters for the subtraction from
    // the top down. The same path may be listed more than once.
    if (!path.isEmpty())
        ListBox1->addItem(path);
}

void Tf_jqys::b_modifyClick() {
    // The path is replaced within its row, so the order of the operands does not change.
    QListWidgetItem* item = ListBox1->currentItem();
    if (!item)
        return;
    const QString path =
        open_file_dialog(this, QStringLiteral(" 打开"), QStringLiteral("组号结果文件|*.txt"));
    if (!path.isEmpty())
        item->setText(path);
}

// Without a current item row is -1 and nothing happens; neither does it at the ends, as with row 2
// of 3 and step 1, where to is 3.
void Tf_jqys::move_selected(int step) {
    const int row = ListBox1->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= ListBox1->count())
        return;
    // takeItem runs before the insertion and hands over ownership, which insertItem gives back to
    // the list. So to counts in the shortened list and is the final position: moving A down in A,
    // B, C leaves B, C, and inserting at 1 gives B, A, C.
    ListBox1->insertItem(to, ListBox1->takeItem(row));
    // The selection follows the moved file, so repeated clicks carry the same one further.
    ListBox1->setCurrentRow(to);
}

void Tf_jqys::b_upClick() {
    move_selected(-1);
}

void Tf_jqys::b_downClick() {
    move_selected(1);
}

// Passes the paths in list order, which is the order of the operands.
void Tf_jqys::b_startClick() {
    std::vector<std::string> files;
    for (int i = 0; i < ListBox1->count(); ++i)
        files.push_back(ListBox1->item(i)->text().toStdString());
    const bool lotto = cp_styles[cur_cp_index].lotto_type == 1;
    zh_set_result result;
    {
        // The inner block ends the wait box before the result is shown. When the run fails, Memo1
        // and the count still describe the last successful run, and OK would hand that one over.
        wait_box_scope wait(QStringLiteral("正在运算中，请稍候..."));
        if (!run_set_operation(files, operation(), lotto, main_count, result))
            return;
    }
    Memo1->setPlainText(qs(result.text));
    Memo1->moveCursor(QTextCursor::Start);
    l_result_count->setText(QStringLiteral("注数：%1").arg(result.count));
}
