/*
 * Builds two shared dialogs and connects their controls: an editor for the list of plan items and
 * a browser for collected plan formulas. In the editor the list widget itself is the data:
 * set_lines fills it, the buttons change it and lines reads it back, so there is no second copy to
 * keep in step. The browser works directly on the global zhgl_gs_library and rebuilds its whole
 * grid when shown, when another plan item is picked and after its delete buttons ran. File errors
 * in the editor end as a message, not as an exception leaving the click handler.
 */
#include "predict/ui/plan_dialogs.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/messages.h"
#include "core/plan_formula_library.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "predict/plan_page.h"
#include "predict/ui/plan_grid_delegate.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"
#include "widgets/questions.h"

module_variable<Tf_zhgl_ssjh_editor> f_zhgl_ssjh_editor;
module_variable<Tf_zhgl_ssjh_gs_library> f_zhgl_ssjh_gs_library;

namespace {

const char* const NAME_EMPTY = "计划命名不能为空！";
const char* const CODE_EMPTY = "指标代码不能为空，请点击“选择指标”按钮选择好指标!";

} // namespace

// The starting state has to agree in four places: the type box, the name field, the single list
// line and the hidden indicator group all stand for the type 不定位胆码. Changing the default type
// means changing all of them.
Tf_zhgl_ssjh_editor::Tf_zhgl_ssjh_editor()
    : shared_dialog(QStringLiteral("f_zhgl_ssjh_editor"), QStringLiteral("编辑计划项目")) {
    auto* grid = new QGridLayout(this);
    auto* left = new QVBoxLayout;
    auto* type_row = new QHBoxLayout;
    type_row->addWidget(new QLabel(QStringLiteral("计划类型"), this));
    combo_jhlx = new QComboBox(this);
    combo_jhlx->setObjectName(QStringLiteral("combo_jhlx"));
    // The type texts are also the stored values: line_from_fields writes the chosen text into the
    // list line, and 指标 is compared literally in three methods. Rewording an entry here changes
    // what is saved and what those comparisons match.
    QStringList types{QStringLiteral("任选"), QStringLiteral("不定位胆码"), QStringLiteral("不定位杀码"),
                      QStringLiteral("尾胆"), QStringLiteral("杀尾"),       QStringLiteral("指标")};
    // Adds 任选一 to 任选十, so with the six types before and the empty entry after them the box holds
    // 17 entries.
    for (const char* n : {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"})
        types << QStringLiteral("任选") + QString::fromUtf8(n);
    types << QString();
    combo_jhlx->addItems(types);
    combo_jhlx->setCurrentText(QStringLiteral("不定位胆码"));
    type_row->addWidget(combo_jhlx);
    left->addLayout(type_row);
    auto* name_row = new QHBoxLayout;
    name_row->addWidget(new QLabel(QStringLiteral("计划命名"), this));
    e_jhmm = new QLineEdit(QStringLiteral("不定位胆码"), this);
    e_jhmm->setObjectName(QStringLiteral("e_jhmm"));
    name_row->addWidget(e_jhmm);
    left->addLayout(name_row);
    gb_zb = new QGroupBox(this);
    gb_zb->setObjectName(QStringLiteral("gb_zb"));
    auto* zb = new QGridLayout(gb_zb);
    zb->addWidget(new QLabel(QStringLiteral("指标名称"), gb_zb), 0, 0);
    e_zb_caption = new QLineEdit(gb_zb);
    e_zb_caption->setObjectName(QStringLiteral("e_zb_caption"));
    zb->addWidget(e_zb_caption, 0, 1);
    zb->addWidget(new QLabel(QStringLiteral("指标代码"), gb_zb), 1, 0);
    e_zb_code = new QLineEdit(gb_zb);
    e_zb_code->setObjectName(QStringLiteral("e_zb_code"));
    zb->addWidget(e_zb_code, 1, 1);
    b_sel = named_button(gb_zb, "b_sel", QStringLiteral("选择指标"));
    zb->addWidget(b_sel, 2, 1);
    // Shown only while the type is 指标; combo_jhlxChange and lb_jhxmClick switch it.
    gb_zb->hide();
    left->addWidget(gb_zb);
    auto* buttons = new QGridLayout;
    b_add = named_button(this, "b_add", QStringLiteral("添加"));
    b_modify = named_button(this, "b_modify", QStringLiteral("修改"));
    b_delete = named_button(this, "b_delete", QStringLiteral("删除"));
    b_clear = named_button(this, "b_clear", QStringLiteral("清空"));
    b_up = named_button(this, "b_up", QStringLiteral("上移"));
    b_down = named_button(this, "b_down", QStringLiteral("下移"));
    b_save = named_button(this, "b_save", QStringLiteral("保存列表"));
    b_load = named_button(this, "b_load", QStringLiteral("载入列表"));
    QPushButton* all[] = {b_add, b_modify, b_delete, b_clear, b_up, b_down, b_save, b_load};
    // Fills two columns row by row: b_down has index 5 and lands in row 5 / 2 = 2, column 5 % 2 =
    // 1, to the right of b_up. The order of the array therefore decides the layout.
    for (int i = 0; i < 8; ++i)
        buttons->addWidget(all[i], i / 2, i % 2);
    left->addLayout(buttons);
    auto* note = new QLabel(QStringLiteral("注：对项目的移动或删除可能会影响到其他项目的原有公式。"), this);
    note->setWordWrap(true);
    left->addWidget(note);
    left->addStretch();
    grid->addLayout(left, 0, 0, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("计划项目列表（最多容纳150个项目）"), this), 0, 1);
    lb_jhxm = new QListWidget(this);
    lb_jhxm->setObjectName(QStringLiteral("lb_jhxm"));
    lb_jhxm->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lb_jhxm->addItem(QStringLiteral("不定位胆码|不定位胆码"));
    lb_jhxm->setMinimumWidth(280);
    grid->addWidget(lb_jhxm, 1, 1);
    grid->addLayout(button_row(make_ok_button(), make_cancel_button()), 2, 0, 1, 2);

    connect(b_sel, &QPushButton::clicked, this, [this] { b_selClick(); });
    connect(b_add, &QPushButton::clicked, this, [this] { b_addClick(); });
    connect(b_modify, &QPushButton::clicked, this, [this] { b_modifyClick(); });
    connect(b_delete, &QPushButton::clicked, this, [this] { b_deleteClick(); });
    connect(b_clear, &QPushButton::clicked, lb_jhxm, &QListWidget::clear);
    // Both move buttons share one handler; the sign gives the direction, -1 towards the top of the
    // list and 1 towards its end.
    connect(b_up, &QPushButton::clicked, this, [this] { b_upClick(-1); });
    connect(b_down, &QPushButton::clicked, this, [this] { b_upClick(1); });
    connect(b_save, &QPushButton::clicked, this, [this] { b_saveClick(); });
    connect(b_load, &QPushButton::clicked, this, [this] { b_loadClick(); });
    connect(lb_jhxm, &QListWidget::itemClicked, this, [this] { lb_jhxmClick(); });
    // The activated signal comes only from a choice by the user, not from setCurrentText. That
    // lets lb_jhxmClick load a line into the fields without combo_jhlxChange overwriting the name
    // it has just set.
    connect(combo_jhlx, &QComboBox::activated, this, [this] { combo_jhlxChange(); });
}

// Replaces the whole list. Clearing deletes the old items, so item pointers taken before this call
// are dead afterwards.
void Tf_zhgl_ssjh_editor::set_lines(const std::vector<std::string>& lines) {
    lb_jhxm->clear();
    for (const std::string& line : lines)
        lb_jhxm->addItem(QString::fromStdString(line));
}

std::vector<std::string> Tf_zhgl_ssjh_editor::lines() const {
    std::vector<std::string> out;
    for (int i = 0; i < lb_jhxm->count(); ++i)
        out.push_back(ss(lb_jhxm->item(i)->text()));
    return out;
}

// Builds a list line from the fields for both adding and modifying. On false a message has been
// shown, line is untouched and the caller must leave the list as it is.
bool Tf_zhgl_ssjh_editor::line_from_fields(std::string& line) {
    const std::string name(trim_text(ss(e_jhmm->text())));
    // The trimmed name goes back into the field, so the user sees exactly the name that is stored;
    // a name of blanks only becomes empty and is refused below.
    e_jhmm->setText(QString::fromStdString(name));
    if (name.empty()) {
        show_message(NAME_EMPTY);
        return false;
    }
    if (combo_jhlx->currentText() == QStringLiteral("指标")) {
        if (e_zb_code->text().isEmpty()) {
            show_message(CODE_EMPTY);
            return false;
        }
        // For an indicator the second part is caption, one space, code: caption "AB" and code "C1"
        // give "AB C1". Only the code is required, an empty caption passes.
        line = compose_editor_line(name, ss(e_zb_caption->text()) + " " + ss(e_zb_code->text()));
    } else {
        line = compose_editor_line(name, ss(combo_jhlx->currentText()));
    }
    return true;
}

// Lets the user pick an indicator through the services door and copies it into the fields. Without
// a pick the fields keep their content; with one, the plan name is replaced by the indicator's
// name as well.
void Tf_zhgl_ssjh_editor::b_selClick() {
    const std::optional<chosen_indicator> picked = services().choose_indicator();
    if (!picked)
        return;
    const auto trimmed = [](const QString& s) {
        return QString::fromStdString(std::string(trim_text(s.toStdString())));
    };
    const QString name = trimmed(picked->name), code = trimmed(picked->code);
    e_zb_caption->setText(name);
    e_zb_code->setText(code);
    e_jhmm->setText(name);
}

// Checks the fields first and the capacity second, so an incomplete entry is reported even when
// the list is full. The new line goes to the end and the current row does not move.
void Tf_zhgl_ssjh_editor::b_addClick() {
    std::string line;
    if (!line_from_fields(line))
        return;
    // The plan holds at most this many items; more lines would never reach it.
    if (lb_jhxm->count() >= ZHGL_EDITOR_LINE_CAPACITY) {
        show_message("计划项目列表最多容纳" + std::to_string(ZHGL_EDITOR_LINE_CAPACITY) + "个项目！");
        return;
    }
    lb_jhxm->addItem(QString::fromStdString(line));
}

// Takes the clicked line apart into the fields, the reverse of line_from_fields, so that it can be
// edited and written back with b_modify.
void Tf_zhgl_ssjh_editor::lb_jhxmClick() {
    QListWidgetItem* item = lb_jhxm->currentItem();
    if (!item)
        return;
    const editor_line_fields f = parse_editor_line(ss(item->text()));
    e_jhmm->setText(QString::fromStdString(f.name));
    combo_jhlx->setCurrentText(QString::fromStdString(f.type));
    // For other types the caption and code fields keep their former text; it is hidden with the
    // group and not used by line_from_fields.
    if (f.indicator) {
        e_zb_caption->setText(QString::fromStdString(f.caption));
        e_zb_code->setText(QString::fromStdString(f.code));
    }
    // Set by hand because changing the box from code does not run combo_jhlxChange.
    gb_zb->setVisible(combo_jhlx->currentText() == QStringLiteral("指标"));
}

void Tf_zhgl_ssjh_editor::b_modifyClick() {
    QListWidgetItem* item = lb_jhxm->currentItem();
    // Qt keeps the current item and the selection apart, so a current item may exist without being
    // highlighted. Requiring both prevents a change to a line the user does not see marked.
    if (!item || !item->isSelected()) {
        show_message("请先在右边列表中选择要修改的计划项目。");
        return;
    }
    std::string line;
    if (line_from_fields(line))
        item->setText(QString::fromStdString(line));
}

void Tf_zhgl_ssjh_editor::b_deleteClick() {
    // Deleting a QListWidgetItem also takes it out of its list, so no separate removal is needed.
    if (QListWidgetItem* item = lb_jhxm->currentItem(); item && item->isSelected())
        delete item;
}

void Tf_zhgl_ssjh_editor::b_upClick(int delta) {
    QListWidgetItem* item = lb_jhxm->currentItem();
    if (!item || !item->isSelected())
        return;
    // The move is done on a copy of the lines and the list is then refilled. The row must be read
    // before set_lines, which deletes item.
    std::vector<std::string> all = lines();
    const int at = move_editor_line(all, lb_jhxm->row(item), delta);
    set_lines(all);
    // Refilling lost the current row. Setting it to the index returned by the move lets the user
    // press the button repeatedly on the same line.
    lb_jhxm->setCurrentRow(at);
}

void Tf_zhgl_ssjh_editor::combo_jhlxChange() {
    const bool indicator = combo_jhlx->currentText() == QStringLiteral("指标");
    gb_zb->setVisible(indicator);
    // The type name serves as the proposed plan name. For an indicator the field is emptied, since
    // b_selClick supplies the name.
    e_jhmm->setText(indicator ? QString() : combo_jhlx->currentText());
}

void Tf_zhgl_ssjh_editor::b_saveClick() {
    const QString path =
        save_file_dialog(this, QStringLiteral("保存计划项目列表"), QStringLiteral("文件(*.txt)|*.txt"));
    if (path.isEmpty())
        return;
    // Conversion and writing both happen inside the try, so a failure in either is shown to the
    // user and the list stays open for another attempt.
    try {
        write_file_atomic(ss(path), plan_text_bytes(lines()));
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

void Tf_zhgl_ssjh_editor::b_loadClick() {
    const QString path =
        open_file_dialog(this, QStringLiteral(" 打开计划项目列表文件"), QStringLiteral("文件(*.txt)|*.txt"));
    if (path.isEmpty())
        return;
    try {
        // Read and converted before the list is cleared, so a file that cannot be read leaves the
        // present list standing. The text is kept in a variable because the loop below goes over
        // views of its lines.
        const std::string text = gbk_to_utf8_lenient(read_file_bytes(ss(path)));
        lb_jhxm->clear();
        for (std::string_view line : text_lines(text))
            lb_jhxm->addItem(QString::fromStdString(std::string(line)));
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

Tf_zhgl_ssjh_gs_library::Tf_zhgl_ssjh_gs_library()
    : shared_dialog(QStringLiteral("f_zhgl_ssjh_gs_library"), QStringLiteral("计划公式收集库")) {
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("计划项目"), this));
    combo_jhmm = new QComboBox(this);
    combo_jhmm->setObjectName(QStringLiteral("combo_jhmm"));
    combo_jhmm->setMinimumWidth(160);
    top->addWidget(combo_jhmm);
    top->addStretch();
    v->addLayout(top);
    sg_library = new QTableWidget(this);
    sg_library->setObjectName(QStringLiteral("sg_library"));
    sg_library->horizontalHeader()->hide();
    sg_library->verticalHeader()->hide();
    sg_library->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both header views are hidden and row 0 of the table carries the captions, so the delegate is
    // told to paint that row as a header.
    sg_library->setItemDelegate(new plan_grid_delegate(sg_library, true));
    sg_library->setMinimumSize(720, 260);
    v->addWidget(sg_library);
    auto* gs_row = new QHBoxLayout;
    gs_row->addWidget(new QLabel(QStringLiteral("公式"), this));
    e_gs = new QLineEdit(this);
    e_gs->setObjectName(QStringLiteral("e_gs"));
    gs_row->addWidget(e_gs);
    v->addLayout(gs_row);
    v->addWidget(new QLabel(QStringLiteral("历史统计信息："), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(70);
    v->addWidget(Memo1);
    v->addWidget(new QLabel(QStringLiteral("注：载入公式时不会将号码个数、计划周期等参数载入。"), this));
    auto* buttons = new QHBoxLayout;
    Button1 = named_button(this, "Button1", QStringLiteral("载入公式"));
    Button2 = named_button(this, "Button2", QStringLiteral("退出"));
    Button3 = named_button(this, "Button3", QStringLiteral("清空当前类型所有公式"));
    Button4 = named_button(this, "Button4", QStringLiteral("删除选中公式"));
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        buttons->addWidget(b);
    v->addLayout(buttons);
    // Loading only closes the dialog as accepted; the formula itself stays in e_gs for the opener
    // to read.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(combo_jhmm, &QComboBox::activated, this, [this] { combo_jhmmChange(); });
    connect(sg_library, &QTableWidget::cellClicked, this, [this] { sg_libraryClick(); });
}

// The grid is built before the base class handles the event, so each showing starts from the
// library's present content and the item now chosen in combo_jhmm.
void Tf_zhgl_ssjh_gs_library::showEvent(QShowEvent* event) {
    combo_jhmmChange();
    shared_dialog::showEvent(event);
}

void Tf_zhgl_ssjh_gs_library::combo_jhmmChange() {
    sg_library->clearContents();
    // These are indices into zhgl_gs_library, valid only until the library changes. They are used
    // up within this call and not kept, which is why the delete handlers work with the grid row
    // instead.
    const std::vector<size_t> rows = library_rows_of(zhgl_gs_library, ss(combo_jhmm->currentText()));
    sg_library->setColumnCount(9);
    // One row more than there are entries, for the captions: entry r sits in grid row r + 1 and
    // shows that number, so the first entry is row 1.
    sg_library->setRowCount(int(rows.size()) + 1);
    const QStringList header{QStringLiteral("序号"),     QStringLiteral("公式"),     QString(),
                             QStringLiteral("计划类型"), QStringLiteral("计划方式"), QStringLiteral("彩种"),
                             QStringLiteral("号码个数"), QStringLiteral("计划周期")};
    for (int c = 0; c < header.size(); ++c)
        sg_library->setItem(0, c, new QTableWidgetItem(header[c]));
    for (int r = 0; r < int(rows.size()); ++r) {
        const tzhgl_ssjh_gs_library& e = zhgl_gs_library[rows[size_t(r)]];
        const QStringList cells{QString::number(r + 1),
                                QString::fromStdString(e.formula),
                                QString(),
                                QString::fromStdString(e.plan_type),
                                QString::fromStdString(e.plan_style),
                                QString::fromStdString(e.cp_name),
                                QString::number(e.hm_count),
                                QString::number(e.plan_cycle),
                                QString::fromStdString(e.history_info)};
        for (int c = 0; c < cells.size(); ++c)
            sg_library->setItem(r + 1, c, new QTableWidgetItem(cells[c]));
    }
    // Column 8 has no caption and holds the history text of its row, from where sg_libraryClick
    // copies it to Memo1. It must stay in the table although it is never seen.
    sg_library->setColumnHidden(8, true);
    const QFontMetrics fm(sg_library->font());
    // Widths are measured from sample texts in the table's own font, so they follow the font size.
    // Column 2 is an empty strip of 2 pixels.
    sg_library->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("  期号  ")));
    sg_library->setColumnWidth(1, fm.horizontalAdvance(QString(60, QLatin1Char(' '))));
    sg_library->setColumnWidth(2, 2);
    sg_library->setColumnWidth(3, fm.horizontalAdvance(QStringLiteral("  不定位杀号   ")));
    sg_library->setColumnWidth(4, fm.horizontalAdvance(QStringLiteral("  定胆方式  ")));
    sg_library->setColumnWidth(5, fm.horizontalAdvance(QStringLiteral("  重庆时时彩  ")));
    // Makes the last entry current. With no entries the row is 1 - 1 = 0, the captions, which the
    // row checks in sg_libraryClick and Button4Click leave alone.
    sg_library->setCurrentCell(sg_library->rowCount() - 1, 1);
}

void Tf_zhgl_ssjh_gs_library::sg_libraryClick() {
    const int r = sg_library->currentRow();
    if (r < 1)
        return;
    const auto text = [&](int c) {
        // A cell without an item gives an empty text instead of a null access.
        return sg_library->item(r, c) ? sg_library->item(r, c)->text() : QString();
    };
    e_gs->setText(text(1));
    Memo1->setPlainText(text(8));
}

void Tf_zhgl_ssjh_gs_library::Button3Click() {
    if (!ask_yes_no(this, QStringLiteral("选择"), QStringLiteral("是否清空当前类型所有公式?"), false))
        return;
    clear_library_type(zhgl_gs_library, ss(combo_jhmm->currentText()));
    combo_jhmmChange();
}

void Tf_zhgl_ssjh_gs_library::Button4Click() {
    const int r = sg_library->currentRow();
    // The row passed on counts from 1, as the grid does. The same plan item text as in
    // combo_jhmmChange goes with it, so that the row refers to the same filtered list.
    if (r >= 1 && r < sg_library->rowCount())
        delete_library_row(zhgl_gs_library, ss(combo_jhmm->currentText()), r);
    combo_jhmmChange();
}
