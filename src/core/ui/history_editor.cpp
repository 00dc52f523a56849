/*
 * Shows the draw history in a table and lets the user modify, delete, clear, type in, pick, import
 * and export draws. history_model makes its cells from raw_dm on demand but keeps its own layout
 * and row count, so code here that changes raw_dm calls fill_history_grid afterwards. Tf_gxsjq
 * holds the table, the entry fields and the update settings, which go straight into the current
 * entry of cp_datainfo; Tf_addsj is a board for picking the numbers of a new draw. The functions
 * that take typed, picked or modified draws answer with a message, and an empty one means success.
 */
#include "core/ui/history_editor.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/working_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/number_text.h"
#include "widgets/form_builder.h"
#include "widgets/questions.h"
#include "widgets/row_edit_dialog.h"
#include "widgets/shell_state.h"
#include "widgets/wait_box.h"

module_variable<Tf_gxsjq> f_gxsjq;
module_variable<Tf_addsj> f_addsj;

namespace {
std::string text_of(const QLineEdit* e) {
    return e->text().toStdString();
}

// The main-number mask of the current kind's editor fields.
std::string main_number_mask(const draw_layout& l) {
    return l.lotto ? number_edit_mask(l.main_count) : std::string(digit_edit_mask);
}

// Returns a reference into cp_datainfo, so an assignment through it changes the stored settings
// themselves. It depends on cur_cp_index at the moment of the call and should not be kept across a
// change of kind.
tcpdatainfotype& cur_play() {
    return cp_datainfo.cp[cur_cp_index];
}
} // namespace

history_model::history_model(QObject* parent) : QAbstractTableModel(parent) {}

// Layout, header and row count are renewed together between the begin and end of the reset, so the
// view never combines the columns of one kind with the rows of another. The reset also drops the
// view's current index, which is why fill_history_grid selects a row again.
void history_model::refill() {
    beginResetModel();
    layout = current_draw_layout();
    header.clear();
    for (const std::string& h : history_grid_header(layout))
        header.push_back(qs(h));
    rows = raw_dm->record_count();
    endResetModel();
}

// Gives the count taken by the last refill, not the live one: Qt requires row changes to be
// announced, so a draw added to raw_dm appears only after the next refill. A valid parent has no
// rows because the table is flat.
int history_model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows;
}

int history_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(header.size());
}

QVariant history_model::data(const QModelIndex& index, int role) const {
    // Checks against the live count, because raw_dm may have become shorter since the last refill
    // and the view can still ask for a row that is gone. Rows count from 0 and records from 1, so
    // row 0 shows record 1.
    if (!index.isValid() || index.row() >= raw_dm->record_count())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return qs(history_grid_cell(*raw_dm, index.row() + 1, index.column(), layout));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter | Qt::AlignTop);
    case Qt::BackgroundRole:
        return index.column() == 0 ? QColor(251, 232, 210) : QColor(206, 255, 255);
    case Qt::ForegroundRole:
        return index.column() == 0 ? QColor(Qt::blue) : QColor(Qt::black);
    default:
        return {};
    }
}

QVariant history_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(header.size()))
        return header[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Tf_gxsjq::Tf_gxsjq()
    : shared_dialog(QStringLiteral("f_gxsjq"),
                    QStringLiteral("更新数据库（本数据仅供参考，请以福彩、体彩官方网站的开奖数据为准）"),
                    true) {
    resize(980, 640);
    model = new history_model(this);
    sg_sjk = new QTableView(this);
    sg_sjk->setObjectName(QStringLiteral("sg_sjk"));
    sg_sjk->setModel(model);
    sg_sjk->verticalHeader()->hide();
    sg_sjk->verticalHeader()->setDefaultSectionSize(20);
    sg_sjk->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg_sjk->setSelectionMode(QAbstractItemView::SingleSelection);
    sg_sjk->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_sjk->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(255,203,179); color: black; "
                       "border: 1px solid #c0a090; padding: 2px; }"));

    b_modify = named<QPushButton>(this, "b_modify", QStringLiteral("修改"));
    b_delete = named<QPushButton>(this, "b_delete", QStringLiteral("删除"));
    Button4 = named<QPushButton>(this, "Button4", QStringLiteral("清空"));
    b_return = named<QPushButton>(this, "b_return", QStringLiteral("返回"));
    b_server1 = named<QPushButton>(this, "b_server1", QStringLiteral("在线更新"));
    b_adddr = named<QPushButton>(this, "b_adddr", QStringLiteral("追加导入"));
    b_overlapdr = named<QPushButton>(this, "b_overlapdr", QStringLiteral("覆盖导入"));
    b_dc = named<QPushButton>(this, "b_dc", QStringLiteral("导出"));
    // The timed online refresh is kept, hidden, beside its read time-out in seconds.
    Button1 = named<QPushButton>(this, "Button1", QStringLiteral("在线更新"));
    Button1->hide();
    e_timelimit = named<QLineEdit>(this, "e_timelimit");
    e_timelimit->setText(QStringLiteral("60"));
    e_timelimit->hide();

    GroupBox3 = new QGroupBox(QStringLiteral("更新设置"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    cb_gxsjq_limit = new QCheckBox(QStringLiteral("当超过"), GroupBox3);
    cb_gxsjq_limit->setObjectName(QStringLiteral("cb_gxsjq_limit"));
    // QSpinBox pulls a value outside 1..30000 to the nearer end, so a stored 0 would be shown as
    // 1.
    auto spin = [this](const char* name, int value) {
        auto* s = new QSpinBox(GroupBox3);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(1, 30000);
        s->setValue(value);
        return s;
    };
    e_over_qs = spin("e_over_qs", 5000);
    e_retain_qs = spin("e_retain_qs", 500);
    cb_gxsjq_overjq = new QCheckBox(QStringLiteral("与原有数据发生交集时，用下载数据进行覆盖"), GroupBox3);
    cb_gxsjq_overjq->setObjectName(QStringLiteral("cb_gxsjq_overjq"));
    auto* settings = new QGridLayout(GroupBox3);
    settings->addWidget(cb_gxsjq_limit, 0, 0);
    settings->addWidget(e_over_qs, 0, 1);
    settings->addWidget(new QLabel(QStringLiteral("期时，保留"), GroupBox3), 0, 2);
    settings->addWidget(e_retain_qs, 0, 3);
    settings->addWidget(new QLabel(QStringLiteral("期"), GroupBox3), 0, 4);
    settings->addWidget(cb_gxsjq_overjq, 1, 0, 1, 5);

    GroupBox2 = new QGroupBox(QStringLiteral("数据添加"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    // Lets eventFilter see double clicks on the group box, which bring up the hidden b_picadd
    // button.
    GroupBox2->installEventFilter(this);
    e_qs = named<QLineEdit>(GroupBox2, "e_qs");
    set_edit_mask(e_qs, period_edit_mask);
    l_zh = new QLabel(GroupBox2);
    l_zh->setObjectName(QStringLiteral("l_zh"));
    e_zh = named<QLineEdit>(GroupBox2, "e_zh");
    e_zh->setMinimumWidth(300);
    l_spec = new QLabel(GroupBox2);
    l_spec->setObjectName(QStringLiteral("l_spec"));
    e_spec = named<QLineEdit>(GroupBox2, "e_spec");
    dt_date = new QDateEdit(QDate::currentDate(), GroupBox2);
    dt_date->setObjectName(QStringLiteral("dt_date"));
    dt_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dt_time = new QTimeEdit(QTime::currentTime(), GroupBox2);
    dt_time->setObjectName(QStringLiteral("dt_time"));
    dt_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    Button2 = named<QPushButton>(GroupBox2, "Button2", QStringLiteral("添加"));
    b_picadd = named<QPushButton>(GroupBox2, "b_picadd", QStringLiteral("图形化添加"));
    b_picadd->hide();
    auto* add = new QGridLayout(GroupBox2);
    add->addWidget(new QLabel(QStringLiteral("期号"), GroupBox2), 0, 0);
    add->addWidget(e_qs, 0, 1);
    add->addWidget(l_zh, 0, 2);
    add->addWidget(e_zh, 0, 3);
    add->addWidget(l_spec, 0, 4);
    add->addWidget(e_spec, 0, 5);
    add->addWidget(dt_date, 1, 1);
    add->addWidget(dt_time, 1, 2);
    add->addWidget(Button2, 1, 3);
    add->addWidget(b_picadd, 1, 4);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {b_modify, b_delete, Button4, b_server1, b_adddr, b_overlapdr, b_dc})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_return);
    auto* lower = new QHBoxLayout;
    lower->addWidget(GroupBox2, 1);
    lower->addWidget(GroupBox3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sg_sjk, 1);
    layout->addLayout(lower);
    layout->addLayout(buttons);

    connect(b_modify, &QPushButton::clicked, this, &Tf_gxsjq::b_modifyClick);
    connect(b_delete, &QPushButton::clicked, this, &Tf_gxsjq::b_deleteClick);
    connect(Button4, &QPushButton::clicked, this, &Tf_gxsjq::Button4Click);
    // Leaves through accept and so through done, which prepares the working data again.
    connect(b_return, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_server1, &QPushButton::clicked, this, &Tf_gxsjq::fill_history_grid);
    connect(Button1, &QPushButton::clicked, this, &Tf_gxsjq::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tf_gxsjq::Button2Click);
    connect(b_picadd, &QPushButton::clicked, this, &Tf_gxsjq::b_picaddClick);
    connect(b_adddr, &QPushButton::clicked, this, [this] { b_adddrClick(false); });
    connect(b_overlapdr, &QPushButton::clicked, this, [this] { b_adddrClick(true); });
    connect(b_dc, &QPushButton::clicked, this, &Tf_gxsjq::b_dcClick);
    // clicked is sent for user clicks but not for setChecked, so loading the boxes in showEvent
    // does not run these handlers; showEvent calls cb_gxsjq_limitClick itself.
    connect(cb_gxsjq_limit, &QCheckBox::clicked, this, &Tf_gxsjq::cb_gxsjq_limitClick);
    connect(cb_gxsjq_overjq, &QCheckBox::clicked, this, &Tf_gxsjq::cb_gxsjq_overjqClick);
}

// Loads the settings and fits the entry fields to the current kind at each showing, since the kind
// may have changed while the dialog was closed. The grid is filled before the width is worked out,
// because the header length depends on the column widths set there.
void Tf_gxsjq::showEvent(QShowEvent* event) {
    const tcpdatainfotype& play = cur_play();
    if (play.gxsjq.b_gxsjq_limit == 1) {
        cb_gxsjq_limit->setChecked(true);
        e_over_qs->setValue(play.gxsjq.i_gxsjq_over_qs);
        e_retain_qs->setValue(play.gxsjq.i_gxsjq_retain_qs);
    } else {
        cb_gxsjq_limit->setChecked(false);
    }
    // Must follow the loading above: the handler enables the spin boxes but also writes their
    // values back to the settings, so calling it first would replace the stored numbers with
    // whatever the boxes held before.
    cb_gxsjq_limitClick();
    cb_gxsjq_overjq->setChecked(play.gxsjq.b_gxsjq_overjq == 1);
    const draw_layout l = current_draw_layout();
    set_edit_mask(e_zh, main_number_mask(l));
    set_edit_mask(e_spec, number_edit_mask(l.sub_count));
    l_zh->setText(qs(l.main_caption));
    l_spec->setText(qs(l.sub_caption));
    l_spec->setVisible(l.sub_count >= 1);
    e_spec->setVisible(l.sub_count >= 1);
    fill_history_grid();
    // Wide enough for every column where the screen allows it.
    const int needed = sg_sjk->horizontalHeader()->length() +
                       sg_sjk->verticalScrollBar()->sizeHint().width() + 2 * sg_sjk->frameWidth() +
                       layout()->contentsMargins().left() + layout()->contentsMargins().right();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        if (needed > width())
            resize(std::min(needed, screen->availableGeometry().width() - 20), height());
    // Centred once its size is known.
    shared_dialog::showEvent(event);
}

// QDialog brings both accept and reject here, so the working data is prepared again however the
// dialog is left, and whether or not a draw was changed. The base call comes first and ends the
// dialog.
void Tf_gxsjq::done(int result) {
    shared_dialog::done(result);
    prepare_working_data();
}

// A double click on the group box reveals the button for picking numbers; nothing here hides it
// again. The event is still handed to the base class, so its normal handling goes on.
bool Tf_gxsjq::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GroupBox2 && event->type() == QEvent::MouseButtonDblClick)
        b_picadd->show();
    return shared_dialog::eventFilter(watched, event);
}

// Brings the table up to date after a change and moves to the last draw. The last column gets the
// width of a date and columns 2 to columns - 2 that of a number; with 10 columns these are column
// 9 and columns 2 to 8. Columns 0 and 1 keep their widths. An empty history selects nothing, so
// selected_record then gives 0.
void Tf_gxsjq::fill_history_grid() {
    model->refill();
    const QFontMetrics metrics = sg_sjk->fontMetrics();
    const int columns = model->columnCount();
    if (columns >= 3) {
        sg_sjk->setColumnWidth(columns - 1,
                               metrics.horizontalAdvance(QStringLiteral(" 2010年11月16日 14:10 ")));
        const int number_width = metrics.horizontalAdvance(QStringLiteral(" 红号一 "));
        for (int c = 2; c <= columns - 2; ++c)
            sg_sjk->setColumnWidth(c, number_width);
    }
    const int rows = model->rowCount();
    if (rows > 0) {
        sg_sjk->setCurrentIndex(model->index(rows - 1, 1));
        sg_sjk->scrollToBottom();
    }
}

// The record number for raw_dm, counted from 1, or 0 when no row is current. Callers must test for
// 0 before using it.
int Tf_gxsjq::selected_record() const {
    const QModelIndex current = sg_sjk->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

// Fills the shared row dialog from the selected record, then passes the three texts to
// modify_draw. In a record, field 0 is the period, followed by the main numbers and then the sub
// numbers: with 6 main and 1 sub, fields 1 to 6 are main and field 7 is sub.
void Tf_gxsjq::b_modifyClick() {
    const int r = selected_record();
    if (r < 1)
        return show_message("请先在上边的列表中选择一期需要修改的号码");
    const draw_layout l = current_draw_layout();
    const tdm_rec& rec = raw_dm->record(r);
    Tf_xgzh* dialog = row_edit_dialog();
    // The two-digit mask cannot show a stored value outside 0..99: such a draw opens as a plain
    // list, so what the user confirms is what was stored.
    bool fits_mask = true;
    // One value out of range switches the whole draw to the plain form, main and sub numbers
    // alike. Stored 3 and 120 are then shown as "3-120", without leading zeros. DM_FIELD_COUNT
    // keeps the test inside the record's array.
    for (int i = 1; i <= l.main_count + l.sub_count && i < DM_FIELD_COUNT; ++i)
        fits_mask = fits_mask && rec.fields[i] >= 0 && rec.fields[i] <= 99;
    auto number_text = [fits_mask](int32_t v) {
        return fits_mask ? qs(format_two_digits(v)) : QString::number(v);
    };
    // The masks are set before the texts, so that the texts meet the mask chosen for this draw and
    // not one left in the dialog by an earlier use.
    set_edit_mask(dialog->e_zh, fits_mask ? number_edit_mask(l.main_count) : std::string());
    set_edit_mask(dialog->e_spec, fits_mask ? number_edit_mask(l.sub_count) : std::string());
    QStringList main_numbers, sub_numbers;
    for (int i = 1; i <= l.main_count; ++i)
        main_numbers << number_text(rec.fields[i]);
    for (int i = 1; i <= l.sub_count; ++i)
        sub_numbers << number_text(rec.fields[l.main_count + i]);
    dialog->e_qs->setText(QString::number(rec.fields[0]));
    dialog->e_zh->setText(main_numbers.join(QLatin1Char('-')));
    dialog->e_spec->setText(sub_numbers.join(QLatin1Char('-')));
    dialog->setWindowTitle(QStringLiteral("修改开奖号"));
    for (QWidget* w : {static_cast<QWidget*>(dialog->l_qs), static_cast<QWidget*>(dialog->e_qs),
                       static_cast<QWidget*>(dialog->l_zh), static_cast<QWidget*>(dialog->e_zh)})
        w->setVisible(true);
    dialog->l_spec->setVisible(l.sub_count > 0);
    dialog->e_spec->setVisible(l.sub_count > 0);
    if (dialog->exec() != QDialog::Accepted)
        return;
    const std::string message =
        modify_draw(*raw_dm, r, {text_of(dialog->e_qs), text_of(dialog->e_zh), text_of(dialog->e_spec)}, l);
    // A refused change ends here, before the hook and the refill, as there is nothing new to show.
    if (!message.empty())
        return show_message(message);
    after_data_edit_hook();
    dialog->e_qs->clear();
    dialog->e_zh->clear();
    dialog->e_spec->clear();
    fill_history_grid();
}

void Tf_gxsjq::b_deleteClick() {
    const int r = selected_record();
    if (r < 1)
        return show_message("请先在上边的列表中选择一期需要删除的号码");
    if (!ask_yes_no(this, QStringLiteral("删除"), QStringLiteral("是否删除当前记录？"), true))
        return;
    // delete_record is given no record number, so the table has to be placed on the chosen record
    // first; without this step another record could be removed.
    raw_dm->set_rec_no(r);
    raw_dm->delete_record(false);
    fill_history_grid();
}

// Runs the online fetch with the time-out from e_timelimit, turned into milliseconds: "45" gives
// 45000. Text that is not a number, or a value of 0 or less, counts as 60 seconds.
void Tf_gxsjq::Button1Click() {
    bool ok = false;
    int seconds = e_timelimit->text().trimmed().toInt(&ok);
    if (!ok || seconds <= 0)
        seconds = 60;
    show_wait_box(QStringLiteral("在线更新中，请稍候..."));
    try {
        // The hook may be unset, in which case just the grid is refilled.
        if (fetch_online_notice_now)
            fetch_online_notice_now(seconds * 1000);
    } catch (...) {
        // The wait box is given its empty text on this path too, before the exception goes on,
        // since the call after the try block is then skipped.
        show_wait_box(QString());
        throw;
    }
    show_wait_box(QString());
    fill_history_grid();
}

void Tf_gxsjq::Button4Click() {
    // No is the default: a slip of the Enter key must not empty the history.
    if (!ask_yes_no(this, QStringLiteral("确认"),
                    QStringLiteral("清空数据库后，数据库里的数据都将被删除，是否继续?"), false))
        return;
    raw_dm->clear(false);
    raw_dm->keep_backup_on_next_save();
    fill_history_grid();
}

// Adds the draw typed into the group box, with its date and time put together from the two
// pickers. The texts are cleared only after success, so a refused entry stays for correction; the
// pickers keep their values for the next draw.
void Tf_gxsjq::Button2Click() {
    const QDate d = dt_date->date();
    const QTime t = dt_time->time();
    const std::string date = draw_date_text(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
    const std::string message =
        add_typed_draw(*raw_dm, {text_of(e_qs), text_of(e_zh), text_of(e_spec)}, date, current_draw_layout());
    if (!message.empty())
        return show_message(message);
    after_data_edit_hook();
    e_qs->clear();
    e_zh->clear();
    e_spec->clear();
    fill_history_grid();
}

// The board dialog is created at the first use and kept, so the period from the last time has to
// be cleared here; the picked numbers are reset by its showEvent. The grid is refilled after a
// cancel as well, which does no harm.
void Tf_gxsjq::b_picaddClick() {
    if (!f_addsj)
        f_addsj = new Tf_addsj;
    f_addsj->e_qs->clear();
    f_addsj->setWindowTitle(QStringLiteral("添加开奖数据"));
    f_addsj->exec();
    fill_history_grid();
}

void Tf_gxsjq::b_adddrClick(bool overwrite) {
    const QString path = QFileDialog::getOpenFileName(
        this, overwrite ? QStringLiteral(" 覆盖方式导入文件") : QStringLiteral(" 追加方式导入文件"),
        QDir::currentPath(), QStringLiteral(" 所要导入的文件(*.txt)"));
    // An empty path means that the file dialog was cancelled.
    if (!path.isEmpty())
        import_file(path, overwrite);
}

// Reads, parses and merges in that order, and a failure in either of the first two returns with a
// message and raw_dm untouched. The grid is refilled before the summary appears, so the merged
// draws already show behind it.
void Tf_gxsjq::import_file(const QString& path, bool overwrite) {
    std::string bytes;
    try {
        bytes = read_file_bytes(path.toStdString());
    } catch (const std::exception& e) {
        return show_message(e.what());
    }
    // The whole file is read and checked before the history changes.
    const import_result read = parse_import_text(import_file_text(std::move(bytes)), current_draw_layout());
    if (!read.error.empty())
        return show_message(read.error);
    const int32_t written = merge_imported_draws(*raw_dm, read.draws, overwrite);
    fill_history_grid();
    show_message(import_summary(read, written));
}

void Tf_gxsjq::b_dcClick() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出到文本文件"),
                                                      QDir::currentPath(), QStringLiteral("文本文件(*.txt)"));
    if (!path.isEmpty())
        export_file(path);
}

// Takes the path by value because the ending may be added to it: "out" becomes "out.txt".
void Tf_gxsjq::export_file(QString path) {
    if (!path.contains(QStringLiteral(".txt")))
        path += QStringLiteral(".txt");
    const draw_layout l = current_draw_layout();
    // A kind without a second area has nothing to ask about.
    const bool with_sub =
        l.sub_count > 0 &&
        ask_yes_no(this, QStringLiteral("选择"),
                   QStringLiteral("是否有") + qs(l.sub_caption) + QStringLiteral("？"), true);
    // Conversion to GBK and writing share one try block, so a failure in either is shown as a
    // message and the summary is left out.
    try {
        write_file_atomic(path.toStdString(), utf8_to_gbk(export_history_text(*raw_dm, l, with_sub)));
    } catch (const std::exception& e) {
        return show_message(e.what());
    }
    show_message(export_summary(raw_dm->record_count(), path.toStdString()));
}

// Enables the two numbers with the check box and stores the state. Switching off leaves the stored
// numbers alone, so they are not lost while the limit is unused.
void Tf_gxsjq::cb_gxsjq_limitClick() {
    const bool on = cb_gxsjq_limit->isChecked();
    e_over_qs->setEnabled(on);
    e_retain_qs->setEnabled(on);
    auto& settings = cur_play().gxsjq;
    settings.b_gxsjq_limit = on ? 1 : 0;
    if (on) {
        settings.i_gxsjq_over_qs = e_over_qs->value();
        settings.i_gxsjq_retain_qs = e_retain_qs->value();
    }
}

void Tf_gxsjq::cb_gxsjq_overjqClick() {
    cur_play().gxsjq.b_gxsjq_overjq = cb_gxsjq_overjq->isChecked() ? 1 : 0;
}

namespace {
// These colours are also the state of a pick label: eventFilter compares the label's palette with
// normal_colour and hover_colour to tell normal, hovered and chosen apart. The first three must
// therefore stay different from one another.
const QColor normal_colour(53, 191, 202);
const QColor chosen_colour(227, 28, 199);
const QColor hover_colour(2, 253, 108);
const QColor main_slot_colour(255, 219, 247);
const QColor sub_slot_colour(231, 239, 255);

QLabel* board_label(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFixedSize(30, 30);
    label->setAlignment(Qt::AlignCenter);
    // Without this a label would not paint the palette's Window colour, and the colours set by
    // colour would not be seen.
    label->setAutoFillBackground(true);
    return label;
}
} // namespace

Tf_addsj::Tf_addsj() : shared_dialog(QStringLiteral("f_addsj"), QStringLiteral("添加开奖数据"), true) {
    e_qs = named<QLineEdit>(this, "e_qs");
    set_edit_mask(e_qs, period_edit_mask);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    for (int i = 0; i < number_board::numbers; ++i) {
        pick_labels[i] =
            board_label(Panel1, QStringLiteral("pick%1").arg(i + 1), qs(format_two_digits(i + 1)));
        colour(pick_labels[i], normal_colour);
        pick_labels[i]->hide();
        // A plain QLabel has no click signal, so presses, entering and leaving are caught in
        // eventFilter.
        pick_labels[i]->installEventFilter(this);
        slot_labels[i] = board_label(Panel2, QStringLiteral("slot%1").arg(i + 1), QString());
    }
    b_add = named<QPushButton>(this, "b_add", QStringLiteral("添加"));
    b_cancel = make_cancel_button();
    b_reset = named<QPushButton>(this, "b_reset", QStringLiteral("重置"));
    connect(b_add, &QPushButton::clicked, this, &Tf_addsj::b_addClick);
    connect(b_reset, &QPushButton::clicked, this, &Tf_addsj::b_resetClick);

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("期号"), this));
    period->addWidget(e_qs);
    period->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {b_add, b_reset, b_cancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    layout->addLayout(buttons);
}

void Tf_addsj::colour(QLabel* label, const QColor& c) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, c);
    label->setPalette(pal);
}

// Starts each showing with a fresh board, because the dialog object is reused and the counts and
// limits may belong to another kind by then.
void Tf_addsj::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    layout_pick_labels();
    b_resetClick();
}

void Tf_addsj::layout_pick_labels() {
    constexpr int rows = 4, columns = 10;
    for (int i = 0; i < number_board::numbers; ++i) {
        board_point p = board_position(i, columns);
        pick_labels[i]->move(p.left, p.top);
        pick_labels[i]->show();
    }
    // Cells are 35 pixels apart and the panel ends one pixel short of the last step: 10 columns
    // and 4 rows give 349 by 139.
    Panel1->setFixedSize(35 * columns - 1, 35 * rows - 1);
}

// Shows one slot for each number of a draw, in a single row with the main slots first. With 6 main
// and 1 sub, labels 0 to 5 get the main colour, label 6 the sub colour, and the panel is 35 * 7 -
// 1 = 244 wide. The remaining labels are hidden. A count of 0 is treated as one column, which
// keeps the panel width positive.
void Tf_addsj::layout_selected_labels() {
    const int n = cp_main_count + cp_sub_count;
    for (int i = 0; i < number_board::numbers; ++i) {
        board_point p = board_position(i, n > 0 ? n : 1);
        slot_labels[i]->move(p.left, p.top);
        slot_labels[i]->setVisible(i < n);
        colour(slot_labels[i], i < cp_main_count ? main_slot_colour : sub_slot_colour);
    }
    Panel2->setFixedSize(35 * (n > 0 ? n : 1) - 1, 35 - 1);
}

// Replaces the board rather than emptying it, so the current counts and limits take effect, and
// brings the labels back in step with it. pick ignores presses until this has run once.
void Tf_addsj::b_resetClick() {
    board = std::make_unique<number_board>(cp_main_count, cp_sub_count, main_max, sub_max);
    for (QLabel* label : pick_labels)
        colour(label, normal_colour);
    for (QLabel* label : slot_labels)
        label->clear();
    layout_selected_labels();
}

void Tf_addsj::pick(int v) {
    if (!board || v < 1 || v > number_board::numbers)
        return;
    // Once the slots are full a press changes nothing, even on a number already chosen, until the
    // board is reset. With 6 main and 1 sub this holds from next_slot 8 on.
    if (board->next_slot() > cp_main_count + cp_sub_count)
        return;
    QLabel* label = pick_labels[v - 1];
    if (!board->pick(v)) {
        colour(label, normal_colour);
        return;
    }
    colour(label, chosen_colour);
    const std::vector<std::string>& captions = board->slot_captions();
    // Bounded by both lengths, so neither the captions nor the label array is read past its end.
    for (size_t i = 0; i < captions.size() && i < std::size(slot_labels); ++i)
        slot_labels[i]->setText(qs(captions[i]));
}

// Adds the picked numbers under the typed period. A refused draw leaves the dialog open with its
// picks, so the user can correct them.
void Tf_addsj::b_addClick() {
    const std::string message =
        add_picked_draw(*raw_dm, text_of(e_qs), board ? board->slot_captions() : std::vector<std::string>{},
                        current_draw_layout());
    if (!message.empty())
        return show_message(message);
    try {
        raw_dm->save_to_file();
    } catch (const std::exception& e) {
        // A failed save is reported without returning: the draw is already in raw_dm, so the hook
        // still runs and the dialog closes.
        show_message(e.what());
    }
    after_data_edit_hook();
    accept();
}

// Turns mouse events on the pick labels into picks and hover colours. Entering colours a label
// only when it is normal, and leaving restores it only when it still has the hover colour, so a
// label chosen while under the pointer stays chosen when the pointer moves away. Label i stands
// for number i + 1.
bool Tf_addsj::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < number_board::numbers; ++i) {
        if (watched != pick_labels[i])
            continue;
        QLabel* label = pick_labels[i];
        const bool normal = label->palette().color(QPalette::Window) == normal_colour;
        if (event->type() == QEvent::MouseButtonPress)
            pick(i + 1);
        else if (event->type() == QEvent::Enter && normal)
            colour(label, hover_colour);
        else if (event->type() == QEvent::Leave && label->palette().color(QPalette::Window) == hover_colour)
            colour(label, normal_colour);
        break;
    }
    return shared_dialog::eventFilter(watched, event);
}
