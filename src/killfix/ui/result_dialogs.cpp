/*
 * Builds the workbench's result windows and runs the handlers behind their buttons. The row
 * statistic's window has only its layout here; its text comes from the caller. The collection
 * window keeps its formulas solely in its list widget, so adding, deleting, loading and saving
 * work straight on that list, and the title repeats its count. The statistics window keeps no data
 * between counts: each one reads the window's fields, then the controls and grid of a workbench
 * page, and prints the lines that tdsh_tj_lines returns.
 */
#include "killfix/ui/result_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/messages.h"
#include "killfix/formula_sets.h"
#include "killfix/row_statistics.h"
#include "killfix/ui/killfix_form.h"
#include "killfix/ui/tdsh_grid_view.h"
#include "killfix/ui/tdsh_page.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/up_down_edit.h"

module_variable<Tf_resultjq> f_resultjq;
module_variable<Tf_collectgs> f_collectgs;
module_variable<Tf_tdsh_tj> f_tdsh_tj;

namespace {

QPlainTextEdit* memo(QWidget* parent, const char* name, bool green) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setReadOnly(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Only the text background turns green: the palette is copied, one colour is set and the copy
    // is put back, which keeps the other colours.
    if (green) {
        QPalette p = m->palette();
        p.setColor(QPalette::Base, QColor(204, 255, 204));
        m->setPalette(p);
    }
    return m;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    return named_button(parent, name, QString::fromUtf8(caption));
}

} // namespace

QString formula_set_filter() {
    return QStringLiteral("公式集文件(*.txt)|*.txt");
}

// No separator is added, so app_dir has to end with one for this to name a folder inside it.
QString formula_set_folder() {
    return QString::fromStdString(app_dir + "save");
}

Tf_resultjq::Tf_resultjq() : shared_dialog(QStringLiteral("f_resultjq"), QString(), true) {
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("按号码序（括号内的数字是运算中出现的次数）："), this));
    m_resultjq_1 = memo(this, "m_resultjq_1", true);
    column->addWidget(m_resultjq_1);
    column->addWidget(new QLabel(QStringLiteral("按次数序："), this));
    m_resultjq_2 = memo(this, "m_resultjq_2", true);
    column->addWidget(m_resultjq_2);
    Button1 = button(this, "Button1", "返回");
    column->addWidget(Button1, 0, Qt::AlignCenter);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    resize(560, 420);
}

Tf_collectgs::Tf_collectgs()
    : shared_dialog(QStringLiteral("f_collectgs"), QStringLiteral("已收集公式0条"), true) {
    setModal(false);
    auto* column = new QVBoxLayout(this);
    l_gs = new QListWidget(this);
    l_gs->setObjectName(QStringLiteral("l_gs"));
    l_gs->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column->addWidget(l_gs, 1);
    e_add = new QLineEdit(this);
    e_add->setObjectName(QStringLiteral("e_add"));
    column->addWidget(e_add);
    auto* row = new QHBoxLayout;
    b_add = button(this, "b_add", "添加");
    b_modify = button(this, "b_modify", "修改");
    b_delete = button(this, "b_delete", "删除");
    b_clear = button(this, "b_clear", "清空");
    b_save = button(this, "b_save", "保存");
    b_load = button(this, "b_load", "载入");
    for (QPushButton* b : {b_add, b_modify, b_delete, b_clear, b_save, b_load}) {
        // In a dialog an auto-default button answers the Enter key, so pressing Enter in e_add
        // would click one of these.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    column->addLayout(row);
    connect(b_add, &QPushButton::clicked, this, &Tf_collectgs::b_addClick);
    connect(b_modify, &QPushButton::clicked, this, &Tf_collectgs::b_modifyClick);
    connect(b_delete, &QPushButton::clicked, this, &Tf_collectgs::b_deleteClick);
    connect(b_clear, &QPushButton::clicked, this, &Tf_collectgs::b_clearClick);
    connect(b_save, &QPushButton::clicked, this, &Tf_collectgs::b_saveClick);
    connect(b_load, &QPushButton::clicked, this, &Tf_collectgs::b_loadClick);
    connect(l_gs, &QListWidget::itemClicked, this, &Tf_collectgs::l_gsClick);
    resize(520, 360);
}

// Has to be called after each change in the number of items, since the title does not watch the
// list. b_modifyClick keeps the number and so does not call it.
void Tf_collectgs::show_count() {
    setWindowTitle(QStringLiteral("已收集公式%1条").arg(l_gs->count()));
}

void Tf_collectgs::b_addClick() {
    // Only outer blanks are cut; an empty or repeated text becomes an item as well.
    l_gs->addItem(e_add->text().trimmed());
    e_add->clear();
    show_count();
}

void Tf_collectgs::b_modifyClick() {
    QListWidgetItem* item = l_gs->currentItem();
    // Qt keeps the current item apart from the selection, so an item can be current without being
    // highlighted. Both are required before its text is overwritten.
    if (!item || !item->isSelected()) {
        show_message("请先选中上面列表要修改的公式项");
        return;
    }
    item->setText(e_add->text().trimmed());
}

void Tf_collectgs::b_deleteClick() {
    // Deleting a QListWidgetItem also takes it out of its list. Without a selected item the list
    // stays as it is.
    if (QListWidgetItem* item = l_gs->currentItem(); item && item->isSelected())
        delete item;
    show_count();
}

void Tf_collectgs::b_clearClick() {
    l_gs->clear();
    show_count();
}

void Tf_collectgs::b_saveClick() {
    const QString path =
        save_file_dialog(this, QStringLiteral("保存公式集"), formula_set_filter(), formula_set_folder());
    if (path.isEmpty())
        return;
    std::vector<std::string> lines;
    for (int i = 0; i < l_gs->count(); ++i)
        lines.push_back(l_gs->item(i)->text().toStdString());
    write_text_lines(path.toStdString(), lines);
}

void Tf_collectgs::b_loadClick() {
    const QString path =
        open_file_dialog(this, QStringLiteral(" 打开公式集文件"), formula_set_filter(), formula_set_folder());
    if (path.isEmpty())
        return;
    // Read whole first: a file that cannot be read leaves the list as it was.
    const std::vector<std::string> lines = read_formula_set(path.toStdString());
    // A loaded set replaces the collected formulas; nothing is merged.
    l_gs->clear();
    for (const std::string& line : lines)
        l_gs->addItem(QString::fromStdString(line));
    show_count();
}

// Copies the clicked formula into the edit line, which is where b_modifyClick takes the new text
// from.
void Tf_collectgs::l_gsClick() {
    if (QListWidgetItem* item = l_gs->currentItem())
        e_add->setText(item->text());
}

Tf_tdsh_tj::Tf_tdsh_tj() : shared_dialog(QStringLiteral("f_tdsh_tj"), QStringLiteral("统计")) {
    auto* column = new QVBoxLayout(this);
    auto* range = new QGroupBox(QStringLiteral("统计范围"), this);
    auto* grid = new QGridLayout(range);
    grid->addWidget(new QLabel(QStringLiteral("最后"), range), 0, 0);
    e_tjqs = new up_down_edit(range, "e_tjqs", "UpDown1", 1, 10000, QStringLiteral("5"));
    grid->addWidget(e_tjqs, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("期（包括预测期）"), range), 0, 2);
    e_tjcs_from = new up_down_edit(range, "e_tjcs_from", "UpDown2", 0, 10000, QStringLiteral("2"));
    grid->addWidget(e_tjcs_from, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("<=每一期统计提取号码要求次数<="), range), 1, 2);
    e_tjcs_to = new up_down_edit(range, "e_tjcs_to", "UpDown3", 0, 10000, QStringLiteral("100"));
    grid->addWidget(e_tjcs_to, 1, 3);
    b_starttj = button(range, "b_starttj", "开始统计");
    grid->addWidget(b_starttj, 0, 3);
    column->addWidget(range);
    m_tj = memo(this, "m_tj", false);
    m_tj->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_tj->setLineWrapMode(QPlainTextEdit::NoWrap);
    column->addWidget(m_tj, 1);
    connect(b_starttj, &QPushButton::clicked, this, &Tf_tdsh_tj::b_starttjClick);
    resize(620, 460);
}

void Tf_tdsh_tj::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    // Counts at once with the fields as they stand, so the text follows a workbench grid that has
    // changed since the last showing.
    b_starttjClick();
}

void Tf_tdsh_tj::b_starttjClick() {
    if (!f_tdsh)
        return;
    const tdsh_page& page = *f_tdsh->page(tdsh_tab::hmsh);
    const int32_t k = str_to_int(e_tjqs->text().toStdString());
    const int32_t lo = str_to_int(e_tjcs_from->text().toStdString());
    const int32_t hi = str_to_int(e_tjcs_to->text().toStdString());
    const int32_t periods = backtest_periods(page.cb_qsq->count(), page.cb_qsq->currentIndex());
    // The prediction period counts as one more than the backtested ones. With periods = 20, a k of
    // 21 is accepted and 22 is refused; the text of the previous count then stays in the memo.
    if (k > periods + 1) {
        show_message(TDSH_TJ_TOO_MANY);
        return;
    }
    // The number of formulas comes from the page's own list, while the window's fields give only
    // the span k and the bounds lo and hi.
    const int32_t n = str_to_int(page.cb_gsgs->currentText().toStdString());
    const std::vector<std::string> lines = tdsh_tj_lines(page.sg->grid_model()->grid(), periods, n, k, lo, hi,
                                                         cp_styles[cur_cp_index].lotto_type == 1);
    m_tj->clear();
    QString text;
    for (const std::string& line : lines)
        text += QString::fromStdString(line) + QLatin1Char('\n');
    // The loop ends each line with a break, so the last one is cut off: lines a and b give two
    // breaks, and one remains between them. With no lines there is nothing to cut, and chop leaves
    // the empty text alone.
    text.chop(1);
    m_tj->setPlainText(text);
}
