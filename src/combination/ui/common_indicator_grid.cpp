/*
 * Shows the indicator catalogue as a drawn grid in which the user ticks entries, chooses their
 * values and switches their tolerance. load_zbc_catalogue fills the shared tables and derives the
 * tabs and scroll ranges from them. Drawing goes through draw_loadzb_grid, which starts at
 * first_line. A click is turned from a grid row into a catalogue line and from there into an
 * entry, which is changed in place in zh_loadzbinfo and then redrawn. A series tab only moves the
 * vertical scroll bar, whose signal sets first_line.
 */
#include "combination/ui/common_indicator_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>

#include "combination/common_indicators.h"
#include "combination/filter_run.h"
#include "combination/ui/form_support.h"
#include "combination/ui/quick_values_dialogs.h"
#include "combination/ui/value_picker_dialog.h"
#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "formula/tree/cursor.h"
#include "widgets/grid_view.h"
#include "widgets/module_services.h"
#include "widgets/sound.h"
#include "widgets/text_dialogs.h"

namespace {

constexpr int ROW_HEIGHT = 20;
constexpr int MARGIN = 10;
const char* const COMPILE_FAILED = "无权限使用该指标，或指标有误";

void close_viewer() {
    services().close_standalone_viewer();
}

} // namespace

loadzb_tab::loadzb_tab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ts_loadzb"));
    tc_regular = named<QTabBar>("tc_regular");
    tc_regular->setExpanding(false);
    tc_regular->setUsesScrollButtons(true);
    i_loadzb = new grid_view(LOADZB_GRID_COLS, LOADZB_GRID_ROWS);
    i_loadzb->setObjectName(QStringLiteral("i_loadzb"));
    // Without tracking Qt reports moves only while a button is held, and the hints and the hand
    // cursor would not follow a plain hover.
    i_loadzb->setMouseTracking(true);
    i_loadzb->installEventFilter(this);
    sb_loadzb_v = named<QScrollBar>("sb_loadzb_v", Qt::Vertical);
    sb_loadzb_h = named<QScrollBar>("sb_loadzb_h", Qt::Horizontal);
    for (QScrollBar* bar : {sb_loadzb_v, sb_loadzb_h})
        bar->setRange(1, 1);

    // The grid stands on a white image with a margin on each side.
    auto* image = new QWidget;
    image->setAutoFillBackground(true);
    QPalette white = image->palette();
    white.setColor(QPalette::Window, Qt::white);
    image->setPalette(white);
    auto* il = new QVBoxLayout(image);
    il->setContentsMargins(MARGIN, MARGIN, MARGIN, MARGIN);
    il->addWidget(i_loadzb);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(image, 1);
    middle->addWidget(sb_loadzb_v);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tc_regular);
    layout->addLayout(middle, 1);
    layout->addWidget(sb_loadzb_h);

    set_column_widths();
    connect(i_loadzb, &grid_view::cell_pressed, this,
            [this](int col, int row) { i_loadzbMouseDown(col, row); });
    connect(sb_loadzb_v, &QScrollBar::valueChanged, this, [this](int position) {
        first_line = position - 1;
        draw_loadzb_grid();
    });
    connect(sb_loadzb_h, &QScrollBar::valueChanged, this, &loadzb_tab::sb_loadzb_hChange);
    // currentChanged scrolls to a series; tabBarClicked also fires for the tab that is already
    // current, so the summary can be opened again and again.
    connect(tc_regular, &QTabBar::currentChanged, this, &loadzb_tab::tc_regularChange);
    connect(tc_regular, &QTabBar::tabBarClicked, this, &loadzb_tab::tc_regularMouseDown);
}

void loadzb_tab::set_column_widths() {
    QFont font(QString::fromLatin1(grid_default_font_name), grid_default_font_size);
    const QFontMetrics m(font);
    widths[0] = m.horizontalAdvance(QStringLiteral(" 选择 "));
    widths[1] = m.horizontalAdvance(QStringLiteral("除3余0号码个数遗漏值     "));
    widths[2] = ROW_HEIGHT;
    widths[3] = m.horizontalAdvance(QStringLiteral(" 0 1 2 3 4 5 6 7 8 9              "));
    widths[4] = m.horizontalAdvance(QStringLiteral(" 容错 "));
}

void loadzb_tab::load_zbc_catalogue() {
    // Held to the end of the method, so that neither the removal and adding of tabs nor
    // setCurrentIndex starts tc_regularChange on half-built tabs.
    const QSignalBlocker block(tc_regular);
    while (tc_regular->count() > 0)
        tc_regular->removeTab(0);
    const std::vector<std::string> messages = ::load_zbc_catalogue();
    // A negative entry marks a heading line, and each heading becomes a tab.
    for (const tloadallinfo_data& line : zh_loadallinfo.lines)
        if (line.entry < 0)
            tc_regular->addTab(qs(line.text));
    // It must stay the last tab, since tc_regularMouseDown knows it by its position.
    if (!zh_loadallinfo.lines.empty())
        tc_regular->addTab(QStringLiteral("取值汇总"));
    tc_regular->setCurrentIndex(0);
    mark_col = mark_line = -1;
    first_line = 0;
    {
        const QSignalBlocker vb(sb_loadzb_v);
        // One position per line, headings included: 40 lines give 1 to 40, an empty catalogue 1 to
        // 1. The bar's signal is blocked, hence first_line is set by hand above.
        sb_loadzb_v->setRange(1, std::max<int>(1, static_cast<int>(zh_loadallinfo.lines.size())));
        sb_loadzb_v->setValue(1);
        sb_loadzb_v->setPageStep(10);
    }
    int total = 0;
    for (int w : widths)
        total += w;
    // The part of the columns that does not fit, plus 30: columns 500 wide in a grid 400 wide give
    // positions 1 to 130, in a grid 600 wide just 1, which means no scrolling.
    const int spare = total - i_loadzb->width() + 30;
    {
        const QSignalBlocker hb(sb_loadzb_h);
        sb_loadzb_h->setRange(1, spare < 1 ? 1 : spare);
        sb_loadzb_h->setSingleStep(10);
        sb_loadzb_h->setPageStep(50);
        sb_loadzb_h->setValue(1);
        i_loadzb->set_h_scroll(0);
    }
    draw_loadzb_grid();
    for (const std::string& m : messages)
        show_message(m);
}

void loadzb_tab::draw_loadzb_grid() {
    t_s_grid& grid = i_loadzb->grid();
    grid.target_rect = {0, 0, i_loadzb->width(), i_loadzb->height()};
    fill_loadzb_grid(grid, zh_loadzbinfo, zh_loadallinfo, first_line, widths, ROW_HEIGHT);
    if (mark_line >= first_line)
        mark_loadzb_cell(grid, mark_col, mark_line - first_line + 1);
    i_loadzb->update();
}

void loadzb_tab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    draw_loadzb_grid();
}

int loadzb_tab::line_at_row(int row) const {
    return loadzb_line_at_row(zh_loadallinfo, first_line, row);
}

void loadzb_tab::sb_loadzb_hChange(int position) {
    i_loadzb->set_h_scroll(position - 1);
    draw_loadzb_grid();
}

void loadzb_tab::i_loadzbMouseDown(int col, int row) {
    const int line = line_at_row(row);
    if (line < 0 || col < 0 || col >= LOADZB_COLUMNS)
        return;
    const int entry = zh_loadallinfo.lines[static_cast<size_t>(line)].entry;
    if (entry < 0)
        return;
    play_sound("sound/start.wav");
    tloadzbinfo_data& e = zh_loadzbinfo.entries[static_cast<size_t>(entry)];
    switch (col) {
    case 0:
        e.checked = e.checked ? 0 : 1;
        draw_loadzb_grid();
        break;
    case 1:
        mark_col = col;
        mark_line = line;
        draw_loadzb_grid();
        services().analyse_in_indicator_management(e.formula, qs(e.name));
        break;
    case 2:
        // In an rx play this column opens no picker but falls through to the typed values of the
        // next one.
        if (!zh_is_rx_play()) {
            mark_col = col;
            mark_line = line;
            draw_loadzb_grid();
            pick_values(entry);
            break;
        }
        [[fallthrough]];
    case 3:
        quick_values(entry);
        break;
    case 4:
        e.fault_tolerant = e.fault_tolerant ? 0 : 1;
        draw_loadzb_grid();
        break;
    default:
        break;
    }
}

void loadzb_tab::pick_values(int entry) {
    tloadzbinfo_data& e = zh_loadzbinfo.entries[static_cast<size_t>(entry)];
    const cursor_guard keep(*work_dm, cursor_guard::walk_mark::unmarked);
    work_dm->last();
    if (!f_getchoiceextend_plus)
        f_getchoiceextend_plus = new Tf_getchoiceextend_plus;
    Tf_getchoiceextend_plus& picker = *f_getchoiceextend_plus;
    picker.formula = e.formula;
    picker.e_zbmm->setText(qs(e.name));
    picker.setWindowTitle(qs(e.name + "(取值选择)"));
    const std::optional<loadzb_range_of> range = loadzb_formula_range(e.formula);
    if (!range) {
        show_message(COMPILE_FAILED);
        return;
    }
    close_viewer();
    const loadzb_range r = loadzb_pick_range(range->min, range->max, e.values);
    // From here a failed load or a cancel leaves the entry's values alone; the ticks are set only
    // once the list is loaded.
    if (!picker.load_values(r.from, r.to))
        return;
    picker.check_values(e.values);
    // The picker is shared, so the box is hidden for this one use only and brought back after
    // exec, accepted or not.
    picker.cb_selfzbrc->hide();
    if (picker.exec() == QDialog::Accepted)
        e.values = picker.checked_values();
    picker.cb_selfzbrc->show();
    draw_loadzb_grid();
}

void loadzb_tab::quick_values(int entry) {
    tloadzbinfo_data& e = zh_loadzbinfo.entries[static_cast<size_t>(entry)];
    const std::optional<loadzb_range_of> range = loadzb_formula_range(e.formula);
    if (!range) {
        show_message(COMPILE_FAILED);
        return;
    }
    if (!f_quickqz)
        f_quickqz = new Tf_quickqz;
    Tf_quickqz& dialog = *f_quickqz;
    dialog.norm_from = range->min;
    dialog.norm_to = range->max;
    // The stored list presets the range by its ends: {2, 5, 7} shows 2 and 7, and an entry without
    // values shows the whole range of the formula.
    dialog.gb_from->setCurrentText(QString::number(e.values.empty() ? range->min : e.values.front()));
    dialog.gb_to->setCurrentText(QString::number(e.values.empty() ? range->max : e.values.back()));
    dialog.e_qz->setText(qs(loadzb_values_text(e.values)));
    dialog.setWindowTitle(qs(e.name));
    dialog.formula = e.formula;
    dialog.zb_name = e.name;
    close_viewer();
    if (dialog.exec() == QDialog::Accepted)
        e.values = dialog.values;
    draw_loadzb_grid();
}

void loadzb_tab::i_loadzbMouseMove(const QPoint& pos) {
    const grid_cell_pos cell = i_loadzb->grid().cell_at_point({pos.x(), pos.y()});
    const int line = line_at_row(cell.row);
    const int entry = line < 0 ? -1 : zh_loadallinfo.lines[static_cast<size_t>(line)].entry;
    // Whatever is not an entry resets both, or the hint and cursor of the last cell would linger.
    if (entry < 0 || cell.col < 0 || cell.col >= LOADZB_COLUMNS) {
        i_loadzb->setToolTip(QString());
        i_loadzb->setCursor(Qt::ArrowCursor);
        return;
    }
    i_loadzb->setToolTip(qs(loadzb_hint(cell.col, zh_loadzbinfo.entries[static_cast<size_t>(entry)].name)));
    i_loadzb->setCursor(cell.col == 1 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// The drawing area is taken from the grid's size, so a resize needs a redraw. The base filter does
// not consume the event, so the grid still handles it.
bool loadzb_tab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == i_loadzb) {
        if (event->type() == QEvent::MouseMove)
            i_loadzbMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Resize)
            draw_loadzb_grid();
    }
    return QWidget::eventFilter(watched, event);
}

// The tab finds its line by text, the first match counting: a heading at index 24 sets the bar to
// 25, and the bar's signal sets first_line to 24 and redraws. A caption without a heading scrolls
// nothing.
void loadzb_tab::tc_regularChange(int index) {
    const QString caption = tc_regular->tabText(index);
    const std::vector<tloadallinfo_data>& lines = zh_loadallinfo.lines;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].entry < 0 && qs(lines[i].text) == caption) {
            sb_loadzb_v->setValue(static_cast<int>(i) + 1);
            return;
        }
}

// Qt passes -1 for a click beside the tabs; the series tabs leave here because tc_regularChange
// serves them.
void loadzb_tab::tc_regularMouseDown(int index) {
    if (index < 0 || index != tc_regular->count() - 1)
        return;
    if (!f_hint)
        f_hint = new Tf_hint;
    f_hint->m_hint->clear();
    for (const std::string& line : loadzb_summary_lines(zh_loadzbinfo, zh_loadallinfo))
        f_hint->m_hint->appendPlainText(qs(line));
    f_hint->exec();
}
