/*
 * Shows the global result table one page at a time, with a line of text above, paging buttons
 * below and a menu of operations. The bets, zh_result_count and zh_view are shared globals; the
 * pane keeps no copy. Its model does not notice changes by itself, so a handler that alters the
 * table must then call results_changed or show_result_page. The latter turns page number and count
 * into a span of rows, gives it to the model and refits the columns. Loading bets also emits
 * results_loaded for the surroundings.
 */
#include "combination/ui/result_pane.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "combination/globals.h"
#include "combination/result_file.h"
#include "combination/result_table.h"
#include "combination/ui/form_support.h"
#include "combination/ui/result_grid.h"
#include "core/draw/cp_styles.h"
#include "core/draw/datainfo.h"
#include "core/draw/prediction_row.h"
#include "core/globals.h"
#include "core/messages.h"
#include "widgets/bet_output_dialogs.h"
#include "widgets/change_messages.h"
#include "widgets/file_dialogs.h"
#include "widgets/module_services.h"
#include "widgets/shell_open.h"
#include "widgets/sound.h"

namespace {

const QString result_file_filter = QStringLiteral("组号结果文件|*.txt");

bool lotto_game() {
    return cp_styles[cur_cp_index].lotto_type == 1;
}

int32_t count_per_row() {
    return cp_datainfo.i_zh_count_per_row;
}

} // namespace

// In the initialiser the inner run_record is the parameter, which is moved into the member of the
// same name.
zq_result_pane::zq_result_pane(std::function<int32_t()> run_record, QWidget* parent)
    : QWidget(parent), run_record(std::move(run_record)) {
    setObjectName(QStringLiteral("p_zqresult"));
    l_zhgl_tzresult = named<QLabel>("l_zhgl_tzresult");
    b_result = named<QPushButton>("b_result", QStringLiteral("结果处理"));
    auto* top = new QHBoxLayout;
    top->addWidget(l_zhgl_tzresult, 1);
    top->addWidget(b_result);

    sg_zqresult = named<QTableView>("sg_zqresult");
    // setModel and setItemDelegate do not take ownership; the view as parent is what deletes both
    // objects.
    result_model = new zh_result_model(sg_zqresult);
    sg_zqresult->setModel(result_model);
    sg_zqresult->setItemDelegate(new zh_plain_cell_delegate(sg_zqresult));
    sg_zqresult->verticalHeader()->hide();
    sg_zqresult->verticalHeader()->setDefaultSectionSize(24);
    sg_zqresult->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sg_zqresult->horizontalHeader()->setHighlightSections(false);
    sg_zqresult->setSelectionMode(QAbstractItemView::SingleSelection);
    sg_zqresult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_zqresult->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sits on the viewport because the columns are fitted to its width, which also
    // changes when a scroll bar comes or goes without the table itself being resized.
    sg_zqresult->viewport()->installEventFilter(this);
    // No rows yet, but the columns and headers for the current count of numbers are there.
    result_model->show_page(1, 0, zh_result_numbers, false);

    l_zh_pageinfo = named<QLabel>("l_zh_pageinfo", QStringLiteral("第0页/ 0页"));
    b_zh_firstpage = named<QPushButton>("b_zh_firstpage", QStringLiteral("首页"));
    b_zh_priorpage = named<QPushButton>("b_zh_priorpage", QStringLiteral("上页"));
    b_zh_nextpage = named<QPushButton>("b_zh_nextpage", QStringLiteral("下页"));
    b_zh_lastpage = named<QPushButton>("b_zh_lastpage", QStringLiteral("尾页"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(l_zh_pageinfo, 1);
    for (QPushButton* b : {b_zh_firstpage, b_zh_priorpage, b_zh_nextpage, b_zh_lastpage})
        bottom->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(sg_zqresult, 1);
    layout->addLayout(bottom);
    build_result_menu();

    connect(b_zh_firstpage, &QPushButton::clicked, this, &zq_result_pane::b_zh_firstpageClick);
    connect(b_zh_priorpage, &QPushButton::clicked, this, &zq_result_pane::b_zh_priorpageClick);
    connect(b_zh_nextpage, &QPushButton::clicked, this, &zq_result_pane::b_zh_nextpageClick);
    connect(b_zh_lastpage, &QPushButton::clicked, this, &zq_result_pane::b_zh_lastpageClick);
    // Connected to pressed, so the menu opens as the button goes down rather than on release.
    connect(b_result, &QPushButton::pressed, this, &zq_result_pane::b_resultMouseDown);
    // For a scroll area the position comes in viewport coordinates, so the viewport has to map it;
    // the table widget would be off by its headers.
    connect(sg_zqresult, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pm_result->popup(sg_zqresult->viewport()->mapToGlobal(pos)); });
}

// The event is passed on after the columns are fitted, so the viewport still handles its own
// resize.
bool zq_result_pane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sg_zqresult->viewport() && event->type() == QEvent::Resize)
        fit_result_columns();
    return QWidget::eventFilter(watched, event);
}

void zq_result_pane::build_result_menu() {
    pm_result = new QMenu(this);
    pm_result->setObjectName(QStringLiteral("pm_result"));
    const menu_line<zq_result_pane> items[] = {
        {"n_dtoz", "直转组", &zq_result_pane::n_dtozClick},
        {"n_ztod", "组转直", &zq_result_pane::n_ztodClick},
        {"n_copyzh", "复制组号", &zq_result_pane::n_copyzhClick},
        {"n_savezh", "保存组号", &zq_result_pane::n_savezhClick},
        {"n_loadzh", "载入组号", &zq_result_pane::n_loadzhClick},
        {"n_printzh", "打印组号", &zq_result_pane::n_printzhClick},
        {nullptr, nullptr, nullptr},
        {"N5", "加到预测区", &zq_result_pane::N5Click},
        {"n_clearpredict", "清除预测区", &zq_result_pane::n_clearpredictClick},
        {nullptr, nullptr, nullptr},
        {"N6", "添加组号", &zq_result_pane::N6Click},
        {"N7", "删除组号", &zq_result_pane::N7Click},
        {"n_xgzh", "修改组号", &zq_result_pane::n_xgzhClick},
        {"n_zq_lczh", "滤除组号", &zq_result_pane::n_zq_lczhClick},
        {"n_zq_clearzh", "清空组号", &zq_result_pane::n_zq_clearzhClick},
        {nullptr, nullptr, nullptr},
        {"n_jqys", "交集运算", &zq_result_pane::n_jqysClick},
        {nullptr, nullptr, nullptr},
        {"n_returntoysjg", "恢复到原始投注结果", &zq_result_pane::n_returntoysjgClick},
        {"n_zqreward", "对奖", &zq_result_pane::n_zqrewardClick},
    };
    add_menu_lines(pm_result, this, items);
}

void zq_result_pane::fit_result_columns() {
    // Counts the number columns, without the row-number and prize columns. The lower bound of 1
    // keeps the division below from dividing by zero when the model has no columns.
    const int32_t n = std::max(result_model->columnCount() - 1 - (zh_view.show_prize ? 1 : 0), 1);
    const QFontMetrics fm(sg_zqresult->font());
    sg_zqresult->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("第1000000条")) + 12);
    // Shares what column 0 and a reserve of 20 pixels leave: 800 wide with a first column of 120
    // and six numbers gives (800 - 120 - 20) / 6 = 110, which the next line then caps. The minimum
    // is applied last, so it wins in a narrow pane and the grid scrolls instead.
    int w = (sg_zqresult->viewport()->width() - sg_zqresult->columnWidth(0) - 20) / n;
    w = std::min(w, fm.horizontalAdvance(QStringLiteral("  位一  ")));
    // Before the pane is laid out its width says nothing; never cut a header such as "号20".
    w = std::max(w, fm.horizontalAdvance(QStringLiteral(" 号20 ")));
    // Covers the number columns; a prize column after them keeps the width it has.
    for (int32_t c = 1; c <= n; ++c)
        sg_zqresult->setColumnWidth(c, w);
}

// The common redraw of the pane. It stores the page count that the next and last page buttons rely
// on, so that count is as fresh as the last redraw.
void zq_result_pane::show_result_page() {
    const zh_page_span span = zh_result_page_span(zh_view.result_page, zh_result_count);
    zh_view.result_pages = span.pages;
    l_zh_pageinfo->setText(qs(span.label));
    result_model->show_page(span.first, span.rows, zh_result_numbers, zh_view.show_prize == 1);
    // Must follow show_page, because it reads the column count from the model.
    fit_result_columns();
}

// Leaves a grid of headers without rows. With main_count 6 there are seven headers: the row number
// and the caption followed by 1 to 6. The count is set to 0 here, while the line above the grid is
// left as it is.
void zq_result_pane::init_result_grid() {
    zh_result_count = 0;
    l_zh_pageinfo->clear();
    const std::string& area = cp_styles[cur_cp_index].main_caption;
    QStringList headers{QStringLiteral("序号")};
    for (int32_t c = 1; c <= main_count; ++c)
        headers << qs(area + std::to_string(c));
    result_model->show_header(headers);
    // The widths are set after show_header because resizing a section that the header does not
    // have yet has no effect. They last until the next call of fit_result_columns, for instance on
    // a resize.
    const int w = QFontMetrics(sg_zqresult->font()).horizontalAdvance(qs(" " + area + "一 "));
    for (int32_t c = 1; c <= main_count; ++c)
        sg_zqresult->setColumnWidth(c, w);
}

// The text shares its label with the count line, so the next results_changed overwrites it.
void zq_result_pane::show_result_line(const std::string& line) {
    l_zhgl_tzresult->setText(qs(line));
}

// Expects zh_result_count to be up to date already. The page number is not reset here, and
// results_loaded is left to the handlers that load bets.
void zq_result_pane::results_changed(bool chime) {
    l_zhgl_tzresult->setText(qs(zh_count_line(zh_result_count)));
    show_result_page();
    if (chime)
        play_sound("sound/chimes.wav");
}

void zq_result_pane::b_zh_firstpageClick() {
    zh_view.result_page = 1;
    show_result_page();
}

void zq_result_pane::b_zh_priorpageClick() {
    // On the first page the number stays, but the page is still redrawn.
    if (zh_view.result_page > 1)
        --zh_view.result_page;
    show_result_page();
}

void zq_result_pane::b_zh_nextpageClick() {
    // result_pages stems from the last redraw; with 0 pages the test fails and the number is not
    // raised.
    if (zh_view.result_page < zh_view.result_pages)
        ++zh_view.result_page;
    show_result_page();
}

void zq_result_pane::b_zh_lastpageClick() {
    zh_view.result_page = zh_view.result_pages;
    show_result_page();
}

void zq_result_pane::b_resultMouseDown() {
    // Maps the button's lower left corner to the screen. popup returns at once, so the press
    // handler does not wait for a choice.
    pm_result->popup(b_result->mapToGlobal(QPoint(0, b_result->height())));
}

void zq_result_pane::n_copyzhClick() {
    QGuiApplication::clipboard()->setText(qs(zh_copy_text(lotto_game(), count_per_row())));
}

void zq_result_pane::n_savezhClick() {
    const QString path = save_file_dialog(this, QStringLiteral("保存组号结果"), result_file_filter);
    if (!path.isEmpty())
        save_zh_result(path.toStdString(), lotto_game(), count_per_row());
}

void zq_result_pane::n_loadzhClick() {
    const QString path = open_file_dialog(this, QStringLiteral(" 打开组号结果存储文件"), result_file_filter);
    // The path is tested first, so a cancelled dialog never reaches the loader. A failed load ends
    // here as well, without redraw, sound or signal.
    if (path.isEmpty() || !load_zh_result(path.toStdString(), lotto_game()))
        return;
    results_changed(true);
    emit results_loaded();
}

void zq_result_pane::n_printzhClick() {
    // Needed for both kinds of game, since the separator is read from this dialog's combo box even
    // when the dialog is not shown.
    if (!f_printzh)
        f_printzh = new Tf_printzh;
    const bool lotto = lotto_game();
    if (lotto) {
        if (f_printzh->exec() != QDialog::Accepted)
            return;
    } else {
        // Without a lotto game nobody is asked: the choice is set in code, and both branches then
        // read the separator from the same place.
        f_printzh->cb_redandred->setCurrentText(QStringLiteral("无"));
    }
    const std::string separator = output_separator(f_printzh->cb_redandred->currentText().toStdString());
    const std::string path = write_zh_print_file(lotto, count_per_row(), separator);
    open_report(path);
}

void zq_result_pane::N5Click() {
    // Comes first and happens whether or not a row can be taken over. With no row selected the
    // call below gets 0.
    services().close_standalone_viewer();
    if (zh_result_to_prediction_row(selected_result_row()))
        broadcast_to_charts(WM_DATA_CHANGED);
}

void zq_result_pane::n_clearpredictClick() {
    // The charts are told only when a prediction row was in fact removed.
    if (remove_prediction_row(*work_dm))
        broadcast_to_charts(WM_DATA_CHANGED);
}

void zq_result_pane::n_zq_clearzhClick() {
    clear_results();
}

// The table is emptied before the refresh, which then writes the count line and the page from the
// new state, without the sound.
void zq_result_pane::clear_results() {
    clear_zh_result();
    results_changed(false);
}
