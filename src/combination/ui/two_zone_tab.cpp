/*
 * Runs the tab that joins main and second-area results into complete rows, by matching or at
 * random, and lets the user check, print, save, load and edit them. The rows live in a shared
 * table reached through the sq_ functions; the tab passes them typed text or a row number and
 * redraws when they report success. Each redraw shows the whole table as one page and then fits
 * the columns to it. Single rows are typed in the shared row editor, which a scope object sets up
 * and puts back.
 */
#include "combination/ui/two_zone_tab.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "combination/result_file.h"
#include "combination/result_table.h"
#include "combination/second_area_lists.h"
#include "combination/two_zone.h"
#include "combination/ui/form_support.h"
#include "combination/ui/result_dialogs.h"
#include "combination/ui/result_grid.h"
#include "core/draw/cp_styles.h"
#include "core/draw/draw_history_edit.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "widgets/bet_output_dialogs.h"
#include "widgets/change_messages.h"
#include "widgets/file_dialogs.h"
#include "widgets/module_services.h"
#include "widgets/row_edit_dialog.h"

// The two-zone rows through the result grid's model and colours.
class sq_row_model : public zh_result_model {
public:
    using zh_result_model::zh_result_model;

protected:
    // The base model gets its texts through these two functions, which ask the two-zone table each
    // time. The model keeps no copy of a row's text here, so a redraw shows the table as it is at
    // that moment.
    QString cell_text(int32_t row, int column) const override { return qs(sq_cell_text(row, column)); }
    QString header_text(int section) const override { return qs(sq_header_text(section)); }
};

namespace {

const QString row_list_filter = QStringLiteral("组号结果文件|*.txt");

// The row editor as this tab uses it: its caption, masks and lines are set here and put back as
// they were on every way out, since the dialog is shared with other callers.
class row_editor_scope {
public:
    // The parameter hides the member of the same name: the member saves the dialog's old title in
    // the initializer list, while the body sets the new one. The old masks are saved before the
    // body replaces them.
    row_editor_scope(const QString& caption, const std::string& main_text, const std::string& sub_text)
        : dialog(row_edit_dialog()), caption(dialog->windowTitle()), main_mask(dialog->e_zh->inputMask()),
          sub_mask(dialog->e_spec->inputMask()) {
        // Recorded before anything is shown or hidden. isHidden gives each widget's own setting,
        // whereas isVisible would be false for all of them while the dialog is closed.
        for (QWidget* w : lines())
            hidden.push_back(w->isHidden());
        dialog->setWindowTitle(caption);
        dialog->l_qs->hide();
        dialog->e_qs->hide();
        for (QWidget* w : {static_cast<QWidget*>(dialog->l_zh), static_cast<QWidget*>(dialog->e_zh),
                           static_cast<QWidget*>(dialog->l_spec), static_cast<QWidget*>(dialog->e_spec)})
            w->show();
        // Existing rows decide how many numbers a typed row has; only an empty table falls back to
        // the counts of the current kind. With rows of 6 and 1 numbers the masks are made for 6
        // and 1, whatever main_count and sub_count say.
        const sq_layout layout = sq_count > 0 ? sq_numbers : sq_layout{main_count, sub_count};
        // The masks go on before the texts, because a line edit fits new text into the mask it has
        // at that moment.
        set_edit_mask(dialog->e_zh, number_edit_mask(layout.main));
        set_edit_mask(dialog->e_spec, number_edit_mask(layout.sub));
        dialog->e_zh->setText(qs(main_text));
        dialog->e_spec->setText(qs(sub_text));
    }
    // Runs on acceptance, on cancel and when an exception leaves the caller. Here caption is the
    // member, so the title saved by the constructor returns.
    ~row_editor_scope() {
        for (QLineEdit* e : {dialog->e_qs, dialog->e_zh, dialog->e_spec})
            e->clear();
        dialog->setWindowTitle(caption);
        dialog->e_zh->setInputMask(main_mask);
        dialog->e_spec->setInputMask(sub_mask);
        // lines() gives the same order as when the states were recorded, so hidden[i] belongs to
        // all[i].
        const std::vector<QWidget*> all = lines();
        for (size_t i = 0; i < all.size(); ++i)
            all[i]->setHidden(hidden[i]);
    }
    // A copy would restore the shared dialog a second time, perhaps after someone else had set it
    // up.
    row_editor_scope(const row_editor_scope&) = delete;
    row_editor_scope& operator=(const row_editor_scope&) = delete;

    // Opens the dialog modally. The texts have to be fetched while the scope object is alive,
    // since its destructor clears the fields.
    bool accepted() { return dialog->exec() == QDialog::Accepted; }
    std::string main_text() const { return dialog->e_zh->text().toStdString(); }
    std::string sub_text() const { return dialog->e_spec->text().toStdString(); }

private:
    std::vector<QWidget*> lines() const {
        return {dialog->l_qs, dialog->e_qs, dialog->l_zh, dialog->e_zh, dialog->l_spec, dialog->e_spec};
    }

    // Declared first on purpose of order: members are initialized in declaration order, and the
    // next three read from the dialog.
    Tf_xgzh* dialog;
    QString caption;
    QString main_mask;
    QString sub_mask;
    std::vector<bool> hidden;
};

} // namespace

sqzh_tab::sqzh_tab(QWidget* parent)
    : module_page(QStringLiteral("ts_sqzh"), QStringLiteral("双区匹配"), parent) {
    l_sqzh_zs = named<QLabel>("l_sqzh_zs", QStringLiteral("投注结果："));
    cb_sqzh_style = named<QComboBox>("cb_sqzh_style");
    // The box accepts free text besides the listed styles, so sq_match may be handed something
    // that is not in the list.
    cb_sqzh_style->setEditable(true);
    for (const std::string* style : {&SQ_STYLE_SEQUENTIAL, &SQ_STYLE_RANDOM, &SQ_STYLE_FULL})
        cb_sqzh_style->addItem(qs(*style));
    cb_sqzh_style->setCurrentText(qs(SQ_STYLE_SEQUENTIAL));
    b_kszh = named<QPushButton>("b_kszh", QStringLiteral("开始匹配"));
    Button14 = named<QPushButton>("Button14", QStringLiteral("对奖"));
    b_zh_print = named<QPushButton>("b_zh_print", QStringLiteral("打印"));
    b_zh_jxhm = named<QPushButton>("b_zh_jxhm", QStringLiteral("机选组号"));
    me_zh_jxzh = named<QLineEdit>("me_zh_jxzh");
    set_edit_mask(me_zh_jxzh, "!9999;1;_");
    me_zh_jxzh->setText(QStringLiteral("10"));
    me_zh_jxzh->setMaximumWidth(60);
    b_sq_more = named<QPushButton>("b_sq_more", QStringLiteral(" 更多操作"));

    sg_sqzh = named<QTableView>("sg_sqzh");
    sg_sqzh->setToolTip(QStringLiteral("按右键弹出组号操作菜单"));
    // The model and the delegate have the view as parent and are deleted with it.
    model = new sq_row_model(sg_sqzh);
    sg_sqzh->setModel(model);
    sg_sqzh->setItemDelegate(new zh_plain_cell_delegate(sg_sqzh));
    sg_sqzh->verticalHeader()->hide();
    sg_sqzh->verticalHeader()->setDefaultSectionSize(24);
    sg_sqzh->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sg_sqzh->horizontalHeader()->setHighlightSections(false);
    sg_sqzh->setSelectionMode(QAbstractItemView::SingleSelection);
    sg_sqzh->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_sqzh->setContextMenuPolicy(Qt::CustomContextMenu);

    m_reward = named<QPlainTextEdit>("m_reward");
    m_reward->setReadOnly(true);
    m_reward->setMaximumHeight(56);

    auto* top = new QHBoxLayout;
    top->addWidget(l_sqzh_zs, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{cb_sqzh_style, b_kszh, Button14, b_zh_print, b_zh_jxhm,
                                                      me_zh_jxzh, b_sq_more})
        top->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sg_sqzh, 1);
    layout->addWidget(m_reward);
    build_menu();

    connect(b_kszh, &QPushButton::clicked, this, &sqzh_tab::b_kszhClick);
    connect(b_zh_jxhm, &QPushButton::clicked, this, &sqzh_tab::b_zh_jxhmClick);
    connect(Button14, &QPushButton::clicked, this, &sqzh_tab::Button14Click);
    connect(b_zh_print, &QPushButton::clicked, this, &sqzh_tab::b_zh_printClick);
    connect(b_sq_more, &QPushButton::clicked, this, &sqzh_tab::b_sq_moreClick);
    connect(sg_sqzh, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pm_sqgl->popup(sg_sqzh->viewport()->mapToGlobal(pos)); });
    // Starts from an empty table. show_sqzh_results writes a count line into the label, so the
    // bare caption is put back after it.
    clear_sq_rows();
    show_sqzh_results();
    l_sqzh_zs->setText(QStringLiteral("投注结果："));
}

// One menu serves two openings: a right click in the grid and the button b_sq_more.
void sqzh_tab::build_menu() {
    pm_sqgl = new QMenu(this);
    pm_sqgl->setObjectName(QStringLiteral("pm_sqgl"));
    const menu_line<sqzh_tab> items[] = {
        {"MenuItem1", "加到预测区", &sqzh_tab::MenuItem1Click},
        {"MenuItem2", "清除预测区", &sqzh_tab::MenuItem2Click},
        {nullptr, nullptr, nullptr},
        {"MenuItem4", "保存组号", &sqzh_tab::MenuItem4Click},
        {"MenuItem5", "载入组号", &sqzh_tab::MenuItem5Click},
        {nullptr, nullptr, nullptr},
        {"MenuItem7", "添加组号", &sqzh_tab::MenuItem7Click},
        {"MenuItem8", "删除组号", &sqzh_tab::MenuItem8Click},
        {"MenuItem9", "修改组号", &sqzh_tab::MenuItem9Click},
    };
    add_menu_lines(pm_sqgl, this, items);
}

// Shows rows 1 to sq_count without paging. The number columns are what remains after the row label
// and, if shown, the prize column: 9 columns with prizes leave 9 - 1 - 1 = 7. Fitting comes last
// because it asks the model for its new column count.
void sqzh_tab::show_sqzh_results() {
    model->show_page(1, sq_count, sq_column_count() - 1 - (sq_show_prize ? 1 : 0), sq_show_prize);
    l_sqzh_zs->setText(qs(zh_count_line(sq_count)));
    fit_columns();
}

// Gives the number columns one common width, that of the widest header, so they line up evenly.
// With 9 columns including prizes, columns 1 to 7 hold numbers and column 8 the prize.
void sqzh_tab::fit_columns() {
    const QFontMetrics fm(sg_sqzh->font());
    // Sized for a five-digit row label, so the column does not change width as the table grows.
    sg_sqzh->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("第50000条")) + 12);
    const int columns = model->columnCount();
    const int numbers = columns - 1 - (sq_show_prize ? 1 : 0);
    int widest = 0;
    for (int c = 1; c <= numbers; ++c)
        widest = std::max(widest, fm.horizontalAdvance(qs(sq_header_text(c))));
    for (int c = 1; c <= numbers; ++c)
        sg_sqzh->setColumnWidth(c, widest + 12);
    // The prize column takes its header and its longest class text whole.
    if (sq_show_prize)
        sg_sqzh->setColumnWidth(columns - 1, fm.horizontalAdvance(QStringLiteral("中奖情况")) + 24);
}

// The layout is updated before the redraw, since column count and headers are taken from it.
void sqzh_tab::kind_changed() {
    sq_layout_changed();
    show_sqzh_results();
}

// The model translates the grid row into a table row. The answer 0 means no choice and is passed
// on as it is by the menu actions.
int32_t sqzh_tab::selected_row() const {
    const QModelIndex current = sg_sqzh->currentIndex();
    return current.isValid() ? model->table_row(current.row()) : 0;
}

// A false answer leaves the grid and its count line as they were.
void sqzh_tab::b_kszhClick() {
    if (sq_match(cb_sqzh_style->currentText().toStdString()))
        show_sqzh_results();
}

void sqzh_tab::b_zh_jxhmClick() {
    if (sq_random_bets(me_zh_jxzh->text().toStdString()))
        show_sqzh_results();
}

// Asks for the drawn numbers, checks the rows against them and writes the summary line. The dialog
// is created on first use and then kept, so its masks and captions are set anew each time to suit
// the current rows and kind.
void sqzh_tab::Button14Click() {
    if (!f_checkreward)
        f_checkreward = new Tf_checkreward;
    Tf_checkreward& dialog = *f_checkreward;
    const sq_layout layout = sq_count > 0 ? sq_numbers : sq_layout{main_count, sub_count};
    set_edit_mask(dialog.e_zh, number_edit_mask(layout.main));
    set_edit_mask(dialog.e_spec, number_edit_mask(layout.sub));
    const tcpstyle& kind = cp_styles[cur_cp_index];
    dialog.l_zh->setText(qs(kind.main_caption));
    dialog.l_spec->setText(qs(kind.sub_caption));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const sq_draw draw =
        parse_sq_draw(dialog.e_zh->text().toStdString(), dialog.e_spec->text().toStdString());
    const std::array<int32_t, 7> counts = sq_prize_check(draw);
    // Redrawn after the check, so that the columns follow sq_show_prize as the check left it.
    show_sqzh_results();
    m_reward->setPlainText(qs(sq_reward_line(counts)));
}

// Writes the rows to a file with the two chosen separators and opens that file as a report.
// Cancelling writes nothing.
void sqzh_tab::b_zh_printClick() {
    if (!f_printzh)
        f_printzh = new Tf_printzh;
    if (f_printzh->exec() != QDialog::Accepted)
        return;
    const std::string path =
        write_sq_print_file(output_separator(f_printzh->cb_redandred->currentText().toStdString()),
                            output_separator(f_printzh->cb_redandblue->currentText().toStdString()));
    open_report(path);
}

void sqzh_tab::b_sq_moreClick() {
    // The point is the button's lower left corner, so the menu drops down beneath it.
    pm_sqgl->popup(b_sq_more->mapToGlobal(QPoint(0, b_sq_more->height())));
}

void sqzh_tab::MenuItem1Click() {
    // The standalone viewer is closed before the prediction row changes, and this happens even if
    // no row turns out to be chosen.
    services().close_standalone_viewer();
    if (sq_row_to_prediction_row(selected_row()))
        broadcast_to_charts(WM_DATA_CHANGED);
}

void sqzh_tab::MenuItem2Click() {
    // Dereferences work_dm, so it must point to loaded data by now. The charts are told only if a
    // row was really removed.
    if (remove_prediction_row(*work_dm))
        broadcast_to_charts(WM_DATA_CHANGED);
}

void sqzh_tab::MenuItem4Click() {
    const QString path = save_file_dialog(this, QStringLiteral("保存组号结果"), row_list_filter);
    if (!path.isEmpty())
        save_sq_row_list(path.toStdString(), sq_row_numbers());
}

void sqzh_tab::MenuItem5Click() {
    const QString path = open_file_dialog(this, QStringLiteral(" 打开组号结果存储文件"), row_list_filter);
    std::vector<std::vector<int32_t>> rows;
    // The file is read into a local list first and the table replaced only on success, so a
    // cancelled dialog or a failed load keeps the present rows. SQ_CAPACITY is passed as the
    // limit.
    if (path.isEmpty() || !load_sq_row_list(path.toStdString(), SQ_CAPACITY, rows))
        return;
    sq_replace_rows(rows);
    show_sqzh_results();
}

void sqzh_tab::MenuItem7Click() {
    // Asked before the editor opens, so that no row is typed for a table without room.
    if (!sq_room_for_row())
        return;
    row_editor_scope editor(QStringLiteral("添加组号"), {}, {});
    // The typed texts are read only after acceptance. The editor is put back when the function
    // ends, whichever way this goes.
    if (editor.accepted() && sq_add_typed_row(editor.main_text(), editor.sub_text()))
        show_sqzh_results();
}

void sqzh_tab::MenuItem8Click() {
    if (sq_delete_row(selected_row()))
        show_sqzh_results();
}

void sqzh_tab::MenuItem9Click() {
    const int32_t row = selected_row();
    // Must come before the editor is built, because its starting texts are taken from this row of
    // the table.
    if (!sq_row_chosen_for_edit(row))
        return;
    row_editor_scope editor(QStringLiteral("修改"), sq_main_edit_text(row), sq_sub_edit_text(row));
    if (editor.accepted() && sq_modify_typed_row(row, editor.main_text(), editor.sub_text()))
        show_sqzh_results();
}
