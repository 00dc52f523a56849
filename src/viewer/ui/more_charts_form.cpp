/*
 * Builds a three-tab window over the working table and recomputes a tab's grid when the tab is
 * shown, when one of its selectors changes, or when the data changes while the window is visible.
 * The fill and calc methods read the controls, derive a result and give a text_grid_model
 * callbacks that produce cells on demand. 关联分析 and 相生相克 keep their results in the members glfx and
 * pairs, which the callbacks read by reference; the detail view and the export reuse glfx.
 * Indicator conditions take part only after b_glfx_okClick has copied their check boxes into
 * glfx_zb_active.
 */
#include "viewer/ui/more_charts_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/number_text.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/interpreter/interpreter.h"
#include "formula/tree/cursor.h"
#include "viewer/pattern_grid.h"
#include "viewer/ui/association_dialog.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "viewer/ui/show_indicator.h"
#include "viewer/ui/text_grid_model.h"
#include "viewer/ui/window_controls.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"
#include "widgets/questions.h"
#include "widgets/shell_state.h"

module_variable<Tf_moredb> f_moredb;

namespace {

constexpr t_color header_color = rgb(255, 203, 179);
// Indexed from 0 while the captions count from one: k = 0 gives 指标一. calc_glfx uses the same
// table, so its error message names the check box the user sees.
const char* const condition_numbers[3] = {"一", "二", "三"};

// Reads the text and not the index, because these boxes accept typed numbers. Spaces around the
// number are dropped. A failed conversion is reported here, so a caller that gets nullopt can
// simply return.
std::optional<int32_t> number_in(const QComboBox* box) {
    std::optional<int32_t> v = try_str_to_int(box->currentText().trimmed().toStdString());
    if (!v)
        show_message(NOT_A_NUMBER_MESSAGE);
    return v;
}

// The range is half-open: from = 2 and to = 5 sets columns 2, 3 and 4. The width comes from the
// sample alone, so longer cell text does not widen a column.
void set_column_widths(QTableView* view, int from, int to, const QString& sample) {
    const int w = text_width_of(view, sample);
    for (int c = from; c < to; ++c)
        view->setColumnWidth(c, w);
}

} // namespace

Tf_moredb::Tf_moredb(QWidget* parent)
    : module_form(QStringLiteral("f_moredb"), QStringLiteral("更多图表"), parent) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED});
    pc_moredb = named<QTabWidget>(this, "pc_moredb");
    ts_zhxt = build_zhxt_page();
    ts_glfx = build_glfx_page();
    ts_xsxk = build_xsxk_page();
    // The tabs are added before currentChanged is connected, since the first addTab makes its page
    // current and would otherwise call page_shown in the middle of construction.
    pc_moredb->addTab(ts_zhxt, QStringLiteral("综合形态"));
    pc_moredb->addTab(ts_glfx, QStringLiteral("关联分析"));
    pc_moredb->addTab(ts_xsxk, QStringLiteral("相生相克"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pc_moredb);
    connect(pc_moredb, &QTabWidget::currentChanged, this, &Tf_moredb::page_shown);

    write_tyzsd_style_file();
    pc_moredb->setCurrentWidget(ts_zhxt);
    // No page scrolls by the wheel: every wheel event over the form only counts.
    installEventFilter(this);
    // findChildren is recursive but finds only the widgets that exist now, so this loop has to
    // stay after the three build calls. A widget created later needs its own installEventFilter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void Tf_moredb::write_tyzsd_style_file() {
    const std::string path = app_dir + "save/tyzsdstyle.txt";
    // An existing file is left untouched, so the style lines are written only when there is no
    // file yet.
    if (file_exists(path))
        return;
    std::string text;
    for (const std::string& line : tyzsd_style_lines())
        text += line + "\r\n";
    // The constructor calls this method, so an exception let through would stop the form from
    // being built. Here a failed conversion or write costs only a message.
    try {
        write_file_atomic(path, utf8_to_gbk(text));
    } catch (const std::exception&) {
        show_message("保存窗体参数时出现错误！");
    }
}

bool Tf_moredb::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the event, so a combo box under the pointer keeps its value as well
    // and no recalculation starts from a stray wheel turn.
    if (event->type() == QEvent::Wheel) {
        wheel_notch_steps(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    // The label lies on one tab and the button on another, so the effect is seen only after
    // switching to 关联分析. Closing the form does not hide the button again.
    if (watched == Label26 && event->type() == QEvent::MouseButtonDblClick) {
        b_glfx_tj->setVisible(true);
        return true;
    }
    return module_form::eventFilter(watched, event);
}

void Tf_moredb::showEvent(QShowEvent* event) {
    module_form::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. The user then keeps the current tab and nothing is refilled.
    if (event->spontaneous())
        return;
    {
        // Without the blocker, switching back from another tab would fill the first page through
        // page_shown and the call below would fill it a second time. That direct call is still
        // needed, because no signal comes when the first tab is already current.
        const QSignalBlocker block(pc_moredb);
        pc_moredb->setCurrentWidget(ts_zhxt);
    }
    fill_zhxt();
}

void Tf_moredb::closeEvent(QCloseEvent* event) {
    // Going back to the first tab must not reach page_shown, which would fill a grid for a window
    // that is closing. The blocker stays in force through the base class handler.
    const QSignalBlocker block(pc_moredb);
    pc_moredb->setCurrentIndex(0);
    module_form::closeEvent(event);
}

void Tf_moredb::wm_data_changed() {
    // The period lists are refreshed even while the form is hidden, because showEvent does not do
    // it. The grids can wait: showEvent fills the first page and page_shown computes the others
    // when they are opened.
    fill_period_boxes(cb_xsxk_from, cb_xsxk_to);
    if (isVisible())
        page_shown(pc_moredb->currentIndex());
}

void Tf_moredb::wm_kind_changed() {}

void Tf_moredb::page_shown(int index) {
    // Pages are told apart by pointer, not by tab number. Qt passes -1 when no tab is left; widget
    // then returns null, which matches no branch.
    QWidget* page = pc_moredb->widget(index);
    if (page == ts_zhxt) {
        fill_zhxt();
    } else if (page == ts_glfx) {
        calc_glfx();
    } else if (page == ts_xsxk) {
        scroll_bar_follows(sb_xsxk, combo_xsxk_nearqs);
        calc_xsxk();
    }
}

// ---- 综合形态 ----

QWidget* Tf_moredb::build_zhxt_page() {
    auto* page = named<QWidget>(this, "ts_zhxt");
    zhxt_model = new text_grid_model(this);
    sg_zhxt = make_text_grid_view(page, "sg_zhxt", zhxt_model, false);
    gb_zhxt = named<QGroupBox>(page, "gb_zhxt");
    auto* radios = new QHBoxLayout(gb_zhxt);
    // The buttons share one parent, so Qt keeps them mutually exclusive. They are wired to
    // clicked, which setChecked does not emit, so checking the default below does not run
    // fill_zhxt on a half-built page.
    auto radio = [&](const char* name, const char* caption) {
        auto* r = named<QRadioButton>(gb_zhxt, name, QString::fromUtf8(caption));
        radios->addWidget(r);
        connect(r, &QRadioButton::clicked, this, &Tf_moredb::fill_zhxt);
        return r;
    };
    rb_zhxt_dx = radio("rb_zhxt_dx", "大小");
    rb_zhxt_dzx = radio("rb_zhxt_dzx", "大中小");
    rb_zhxt_jo = radio("rb_zhxt_jo", "奇偶");
    rb_zhxt_zh = radio("rb_zhxt_zh", "质合");
    rb_zhxt_c3ys = radio("rb_zhxt_c3ys", "除三余数");
    rb_zhxt_c4ys = radio("rb_zhxt_c4ys", "除四余数");
    rb_zhxt_c5ys = radio("rb_zhxt_c5ys", "除五余数");
    rb_zhxt_cnys = radio("rb_zhxt_cnys", "除");
    rb_zhxt_dx->setChecked(true);
    // Only divisors with a colour for every remainder, never 0.
    cb_zhxt_cnys = number_box(gb_zhxt, "cb_zhxt_cnys", ZHXT_DIVISOR_MIN, ZHXT_DIVISOR_MAX);
    radios->addWidget(cb_zhxt_cnys);
    radios->addWidget(new QLabel(QStringLiteral("余数"), gb_zhxt));
    // The divisor matters only to the last pattern, so under another radio button the grid stays
    // as it is. fill_zhxt reads the box anew when that button is clicked.
    connect(cb_zhxt_cnys, &QComboBox::currentIndexChanged, this, [this] {
        if (rb_zhxt_cnys->isChecked())
            fill_zhxt();
    });
    cb_zhxt_whfx = named<QCheckBox>(gb_zhxt, "cb_zhxt_whfx", QStringLiteral("尾号分析"));
    radios->addSpacing(12);
    radios->addWidget(cb_zhxt_whfx);
    radios->addStretch();
    connect(cb_zhxt_whfx, &QCheckBox::clicked, this, &Tf_moredb::fill_zhxt);
    Label14 = named<QLabel>(
        page, "Label14",
        QStringLiteral("形态对应数字：（大小形态：大=1，小=0）；（大中小形态：大=2，中=1，小=0）；"
                       "（奇偶形态：奇=0，偶=1）；（质合形态：质=0，合=1）"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(sg_zhxt, 1);
    layout->addWidget(gb_zhxt);
    layout->addWidget(Label14);
    return page;
}

// Resolves the chosen pattern, turns every record into a row of texts and moves the rows into the
// model's callback. The grid therefore shows a snapshot and does not read the working table while
// painting.
void Tf_moredb::fill_zhxt() {
    const std::pair<QRadioButton*, zhxt_pattern> patterns[] = {
        {rb_zhxt_dx, zhxt_pattern::dx},     {rb_zhxt_dzx, zhxt_pattern::dzx},
        {rb_zhxt_jo, zhxt_pattern::jo},     {rb_zhxt_zh, zhxt_pattern::zh},
        {rb_zhxt_c3ys, zhxt_pattern::c3ys}, {rb_zhxt_c4ys, zhxt_pattern::c4ys},
        {rb_zhxt_c5ys, zhxt_pattern::c5ys}, {rb_zhxt_cnys, zhxt_pattern::cnys},
    };
    zhxt_pattern pattern = zhxt_pattern::dx;
    for (const auto& [button, p] : patterns)
        if (button->isChecked())
            pattern = p;
    const bool tail = cb_zhxt_whfx->isChecked();
    const int32_t divisor = cb_zhxt_cnys->currentText().toInt();
    const tcpstyle& kind = cp_styles[cur_cp_index];
    QStringList headers;
    for (const std::string& h : zhxt_headers(tail, kind.main_caption, kind.sub_caption))
        headers << qs(h);
    std::vector<QStringList> rows;
    // Records are numbered from 1 and grid rows from 0, so record 1 becomes row 0.
    for (int32_t r = 1; r <= work_dm->record_count(); ++r) {
        QStringList row;
        for (const std::string& cell : zhxt_row(work_dm->record(r), pattern, tail, divisor))
            row << qs(cell);
        rows.push_back(row);
    }
    // Both counts are taken before the call, because the order in which arguments are evaluated is
    // not fixed: rows.size() written beside the move could already read an emptied vector.
    const int cols = int(headers.size());
    const int row_count = int(rows.size());
    zhxt_model->set_grid(
        row_count, cols, [headers](int c) { return headers.value(c); }, {},
        [rows = std::move(rows)](int r, int c) {
            text_grid_cell cell{rows[size_t(r)].value(c), color_white, color_black};
            if (c == 0) {
                cell.text_color = 0xFF0000;
            } else if (c >= 2) {
                // From column 2 on the background follows the digit: "3" takes pattern_colors[3].
                // The range test bounds the index, so a larger number stays white. toInt gives 0
                // for text that is not a number.
                const int digit = cell.text.toInt();
                cell.background = digit >= 0 && digit <= 9 ? pattern_colors[digit] : color_white;
            }
            return cell;
        });
    sg_zhxt->setColumnWidth(1, text_width_of(sg_zhxt, QStringLiteral(" 00 00 00 00 00 00 00 00 ")));
    set_column_widths(sg_zhxt, 2, cols, QStringLiteral(" 红号间1尾 "));
    // With no records there is no last row to select. Otherwise the view opens at the last record,
    // at the end of the table.
    if (zhxt_model->rowCount() > 0) {
        const QModelIndex last = zhxt_model->index(zhxt_model->rowCount() - 1, 1);
        sg_zhxt->setCurrentIndex(last);
        sg_zhxt->scrollTo(last);
    }
    sg_zhxt->setFocus();
}

// ---- 关联分析 ----

QWidget* Tf_moredb::build_glfx_page() {
    auto* page = named<QWidget>(this, "ts_glfx");
    glfx_model = new text_grid_model(this);
    sg_glfx = make_text_grid_view(page, "sg_glfx", glfx_model, false);
    connect(sg_glfx, &QTableView::doubleClicked, this, &Tf_moredb::sg_glfxDblClick);

    auto* conditions = new QGroupBox(QStringLiteral("本期系列的关联条件"), page);
    auto* grid = new QGridLayout(conditions);
    auto* numbers = new QHBoxLayout;
    // Item 0 is "all" and item n + 1 is the number n, from 00 to 80. calc_glfx and b_glfx_tjClick
    // undo this shift, so a change to the list has to be made in both of them too.
    QStringList items{QStringLiteral("all")};
    for (int n = 0; n <= 80; ++n)
        items << qs(format_two_digits(n));
    // Positions start at 1 and slot 0 of the array stays null. Each box is filled before its
    // signal is connected: the first item added changes the current index, and calc_glfx would
    // then read boxes that do not exist yet.
    for (int p = 1; p <= GLFX_POSITIONS; ++p) {
        const std::string name = "cb_glfx_" + std::to_string(p);
        cb_glfx[size_t(p)] = named<QComboBox>(conditions, name.c_str());
        cb_glfx[size_t(p)]->addItems(items);
        numbers->addWidget(cb_glfx[size_t(p)]);
        connect(cb_glfx[size_t(p)], &QComboBox::currentIndexChanged, this, &Tf_moredb::calc_glfx);
    }
    cb_glfx_bdw = named<QCheckBox>(conditions, "cb_glfx_bdw", QStringLiteral("主号不对位"));
    cb_glfx_bdw->setChecked(true);
    connect(cb_glfx_bdw, &QCheckBox::clicked, this, &Tf_moredb::calc_glfx);
    numbers->addWidget(cb_glfx_bdw);
    numbers->addWidget(new QLabel(QStringLiteral("期号尾"), conditions));
    cb_glfx_qhw = named<QComboBox>(conditions, "cb_glfx_qhw");
    cb_glfx_qhw->addItem(QStringLiteral("all"));
    for (int d = 0; d <= 9; ++d)
        cb_glfx_qhw->addItem(QString::number(d));
    connect(cb_glfx_qhw, &QComboBox::currentIndexChanged, this, &Tf_moredb::calc_glfx);
    numbers->addWidget(cb_glfx_qhw);
    b_glfx_tj = named<QPushButton>(conditions, "b_glfx_tj", QStringLiteral("关联统计"));
    // Shown by a double click on the label "期统计" of 相生相克.
    b_glfx_tj->setVisible(false);
    connect(b_glfx_tj, &QPushButton::clicked, this, &Tf_moredb::b_glfx_tjClick);
    numbers->addWidget(b_glfx_tj);
    numbers->addStretch();
    grid->addLayout(numbers, 0, 0, 1, 5);
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        cb_glfx_zb[size_t(k)] =
            named<QCheckBox>(conditions, ("cb_glfx_zb" + n).c_str(),
                             QStringLiteral("指标") + QString::fromUtf8(condition_numbers[k]));
        e_glfx_zb_choice[size_t(k)] = named<QLineEdit>(conditions, ("e_glfx_zb" + n + "_choice").c_str());
        b_glfx_zb_choice[size_t(k)] =
            named<QPushButton>(conditions, ("b_glfx_zb" + n + "_choice").c_str(), QStringLiteral("选择"));
        e_glfx_zb_qz[size_t(k)] = named<QLineEdit>(conditions, ("e_glfx_zb" + n + "_qz").c_str());
        e_glfx_zb_qz[size_t(k)]->setReadOnly(true);
        b_glfx_zb_qz[size_t(k)] =
            named<QPushButton>(conditions, ("b_glfx_zb" + n + "_qz").c_str(), QStringLiteral("取值"));
        grid->addWidget(cb_glfx_zb[size_t(k)], k + 1, 0);
        grid->addWidget(e_glfx_zb_choice[size_t(k)], k + 1, 1);
        grid->addWidget(b_glfx_zb_choice[size_t(k)], k + 1, 2);
        grid->addWidget(e_glfx_zb_qz[size_t(k)], k + 1, 3);
        grid->addWidget(b_glfx_zb_qz[size_t(k)], k + 1, 4);
        // Called once for the starting state and then after each click on the check box. It only
        // locks or unlocks the row's controls; no calculation starts from it.
        auto enable = [this, k] {
            const bool on = cb_glfx_zb[size_t(k)]->isChecked();
            e_glfx_zb_choice[size_t(k)]->setEnabled(on);
            b_glfx_zb_choice[size_t(k)]->setEnabled(on);
            b_glfx_zb_qz[size_t(k)]->setEnabled(on);
        };
        enable();
        connect(cb_glfx_zb[size_t(k)], &QCheckBox::clicked, this, enable);
        connect(b_glfx_zb_choice[size_t(k)], &QPushButton::clicked, this, [this, k] { choose_indicator(k); });
        connect(b_glfx_zb_qz[size_t(k)], &QPushButton::clicked, this, [this, k] { choose_values(k); });
    }
    grid->setColumnStretch(3, 1);
    b_glfx_ok = named<QPushButton>(conditions, "b_glfx_ok", QStringLiteral("确定"));
    connect(b_glfx_ok, &QPushButton::clicked, this, &Tf_moredb::b_glfx_okClick);
    grid->addWidget(b_glfx_ok, 4, 4);

    auto* next = new QGroupBox(QStringLiteral("下期系列的操作"), page);
    auto* next_layout = new QVBoxLayout(next);
    b_glfx_next_dc = named<QPushButton>(next, "b_glfx_next_dc", QStringLiteral("导出下期系列开奖数据"));
    connect(b_glfx_next_dc, &QPushButton::clicked, this, &Tf_moredb::b_glfx_next_dcClick);
    auto* hint = new QLabel(QStringLiteral("双击图表的某一列，进入详细分析"), next);
    hint->setStyleSheet(QStringLiteral("color: red;"));
    l_glfx = named<QLabel>(next, "l_glfx");
    l_glfx->setWordWrap(true);
    next_layout->addWidget(b_glfx_next_dc);
    next_layout->addWidget(hint);
    next_layout->addWidget(l_glfx);
    next_layout->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(conditions, 1);
    bottom->addWidget(next);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(sg_glfx, 1);
    layout->addLayout(bottom);
    return page;
}

void Tf_moredb::b_glfx_okClick() {
    // The flags are a snapshot. When another control runs calc_glfx, it goes on with the last
    // confirmed set, even if a box has been ticked or cleared since.
    for (size_t k = 0; k < 3; ++k)
        glfx_zb_active[k] = cb_glfx_zb[k]->isChecked() ? 1 : 0;
    calc_glfx();
}

// Works in three stages: compile the active conditions, translate the boxes into glfx_conditions,
// then compute and display. An error in the first stage returns before glfx is assigned, so the
// previous result and its grid stay in place.
void Tf_moredb::calc_glfx() {
    // Exactly the conditions that take part are compiled, from their edits as they read now.
    std::vector<tbtree_handle> trees;
    // The entries hold bare tree pointers, so the handles are kept in trees until ::calc_glfx has
    // returned. Letting a handle go at the end of its loop pass would leave a dangling pointer.
    std::vector<glfx_indicator> indicators;
    for (size_t k = 0; k < 3; ++k) {
        if (!glfx_zb_active[k])
            continue;
        tbtree_handle tree = compile_or_empty(e_glfx_zb_choice[k]->text().trimmed().toStdString());
        // The first condition that does not compile ends the run. Skipping it instead would list
        // draws under fewer conditions than the user confirmed.
        if (!tree) {
            show_message(std::string("指标") + condition_numbers[k] + "输入有误或为空");
            return;
        }
        indicators.push_back({tree.get(), glfx_values[k]});
        trees.push_back(std::move(tree));
    }
    glfx_conditions conditions;
    for (int p = 1; p <= GLFX_POSITIONS; ++p) {
        const int index = cb_glfx[size_t(p)]->currentIndex();
        // Index 0, which is "all", and -1, no selection, both become -1. Any other index is one
        // above its number: index 8 becomes 7. The period tail below is translated in the same
        // way.
        conditions.numbers[size_t(p)] = index <= 0 ? -1 : index - 1;
    }
    conditions.any_position = cb_glfx_bdw->isChecked();
    conditions.period_tail = cb_glfx_qhw->currentIndex() <= 0 ? -1 : cb_glfx_qhw->currentIndex() - 1;
    // The leading :: selects the free function. Without it the name would resolve to this member,
    // which takes no arguments.
    glfx = ::calc_glfx(conditions, indicators);

    const tcpstyle& kind = cp_styles[cur_cp_index];
    // The callbacks look into the member itself each time the view asks for a cell. Whoever
    // assigns glfx must therefore call set_grid afterwards, or the model keeps the old row and
    // column counts over new contents.
    const glfx_table& t = glfx;
    const std::string main_caption = kind.main_caption, sub_caption = kind.sub_caption;
    const int32_t d = t.next_block();
    glfx_model->set_grid(
        int(t.rows.size()), t.columns(),
        [&t, main_caption, sub_caption](int c) { return qs(t.header(c, main_caption, sub_caption)); }, {},
        [&t, d](int r, int c) {
            text_grid_cell cell{qs(t.cell(r + 1, c)), color_white, color_black};
            if (c == 0 || c == d) {
                cell.background = rgb(210, 250, 186);
                cell.text_color = rgb(255, 0, 0);
            } else {
                // The stripes restart in the second block, so matching columns of both halves
                // share a colour: with d = 9, column 12 gives k = 3, just like column 3. The first
                // column of each block has its own colours above.
                const int k = c < d ? c : c - d;
                cell.background = k % 2 != 0 ? rgb(138, 237, 156) : rgb(162, 222, 223);
            }
            return cell;
        });
    set_column_widths(sg_glfx, 0, t.columns(), QStringLiteral(" 红号一 "));
    // The two period columns are widened after the common width has been set; in the reverse order
    // it would overwrite them.
    sg_glfx->setColumnWidth(0, text_width_of(sg_glfx, QStringLiteral("  2008001  ")));
    sg_glfx->setColumnWidth(d, text_width_of(sg_glfx, QStringLiteral("  2008001  ")));
    l_glfx->setText(qs(glfx_status_text(t)));
    if (!t.rows.empty()) {
        const QModelIndex last = glfx_model->index(int(t.rows.size()) - 1, 1);
        sg_glfx->setCurrentIndex(last);
        sg_glfx->scrollTo(last);
        sg_glfx->setFocus();
    }
}

void Tf_moredb::choose_indicator(int k) {
    // Cancelling keeps the old text. A new code starts no calculation by itself; it is compiled
    // when calc_glfx next runs with this condition active.
    if (const std::optional<chosen_indicator> chosen = services().choose_indicator())
        e_glfx_zb_choice[size_t(k)]->setText(chosen->code);
}

void Tf_moredb::choose_values(int k) {
    const std::string t = strip_spaces(e_glfx_zb_choice[size_t(k)]->text().toStdString());
    if (t.empty()) {
        show_message("请先选择指标");
        return;
    }
    // last() moves the shared cursor of the working table. The guard puts it back on every way
    // out, including the early returns below.
    cursor_guard back;
    work_dm->last();
    formula_range range{};
    {
        // The inner block releases the tree once the range is known, before the picker opens. Only
        // the smallest and largest value are needed afterwards, as the bounds of the request.
        tbtree_handle tree = compile_or_empty(t);
        if (!tree) {
            show_message("公式有误");
            return;
        }
        range = formula_min_max(*tree, 1, work_dm->record_count());
    }
    services().close_standalone_viewer();
    value_pick_request request;
    request.formula = t;
    request.name = qs(t);
    request.title = qs(t + "(取值选择)");
    request.from = range.min;
    request.to = range.max;
    request.offer_fault_tolerance = false;
    if (const std::optional<picked_values> picked = services().pick_values(request)) {
        // calc_glfx reads glfx_values, while the edit only displays them: values 1 and 3 appear as
        // "1  3  ". Cancelling changes neither.
        glfx_values[size_t(k)] = picked->values;
        QString shown;
        for (int32_t v : glfx_values[size_t(k)])
            shown += QString::number(v) + QStringLiteral("  ");
        e_glfx_zb_qz[size_t(k)]->setText(shown);
    }
}

void Tf_moredb::sg_glfxDblClick() {
    // Without a current cell the column is -1. When glfx_detail_series returns nothing for a
    // column, or no viewer exists, the double click has no effect.
    const int c = sg_glfx->currentIndex().isValid() ? sg_glfx->currentIndex().column() : -1;
    const std::optional<glfx_detail> detail = glfx_detail_series(glfx, c);
    if (!detail || !f_zbpxz)
        return;
    Tf_zbpxz& viewer = *f_zbpxz;
    viewer.close();
    const tcpstyle& kind = cp_styles[cur_cp_index];
    const QString caption = qs(glfx.header(c, kind.main_caption, kind.sub_caption));
    // The viewer reads the series from the working table; the table comes back afterwards, also
    // with its prediction row and a data transform it held.
    with_working_table_replaced(detail->records, [&] {
        cur_zb_gs.clear();
        cur_zb_tgs_gs.clear();
        viewer.value_column = 23;
        show_indicator_viewer(viewer, detail->range, caption, std::nullopt);
    });
}

void Tf_moredb::b_glfx_next_dcClick() {
    const QString path =
        save_file_dialog(this, QStringLiteral("导出到文本文件"), QStringLiteral("文本文件(*.txt)|*.txt"));
    if (path.isEmpty())
        return;
    // The answer sets the count passed to glfx_export_lines, 7 with a blue number and 6 without.
    // The lines come from the stored glfx, so the export matches the table on screen and
    // recomputes nothing.
    const bool blue = ask_yes_no(this, QStringLiteral("提示"),
                                 QStringLiteral("是否有蓝号，如果有蓝号请选yes,如果没有请选no."), true);
    std::string text;
    for (const std::string& line : glfx_export_lines(glfx, blue ? 7 : 6))
        text += line + "\r\n";
    // Conversion and writing share the try, so a failure of either ends in a message with the path
    // and no exception leaves the slot.
    try {
        write_file_atomic(path.toStdString(), utf8_to_gbk(text));
    } catch (const std::exception&) {
        show_message("导出文件时出现错误：" + path.toStdString());
    }
}

void Tf_moredb::b_glfx_tjClick() {
    if (!f_gltj)
        return;
    // The dialog object is reused between calls, so old values are cleared first. This also covers
    // slot 0, which the loop from 1 does not touch.
    f_gltj->group_numbers.fill(-1);
    for (int p = 1; p <= GLFX_POSITIONS; ++p) {
        const int index = cb_glfx[size_t(p)]->currentIndex();
        f_gltj->group_numbers[size_t(p)] = index <= 0 ? -1 : index - 1;
    }
    // Numbers, position rule and period tail are passed in the encoding calc_glfx uses, with -1
    // for "all". The three indicator conditions are not passed on.
    f_gltj->any_position = cb_glfx_bdw->isChecked() ? 1 : 0;
    f_gltj->period_tail = cb_glfx_qhw->currentIndex() <= 0 ? -1 : cb_glfx_qhw->currentIndex() - 1;
    f_gltj->exec();
}

// ---- 相生相克 ----

QWidget* Tf_moredb::build_xsxk_page() {
    auto* page = named<QWidget>(this, "ts_xsxk");
    xsxk_model = new text_grid_model(this);
    sg_xsxk = make_text_grid_view(page, "sg_xsxk", xsxk_model, true);

    auto* conditions = new QGroupBox(QStringLiteral("生克条件"), page);
    auto* c = new QGridLayout(conditions);
    xsxk_range = make_period_range_controls(conditions,
                                            {"rb_xsxk_nearqs", "combo_xsxk_nearqs", "sb_xsxk", "rb_xsxk_self",
                                             "cb_xsxk_from", "cb_xsxk_to", "l_xsxk"},
                                            QStringLiteral("30"), [this] { calc_xsxk(); });
    // These members are copies of the pointers in xsxk_range, used for the layout and by other
    // methods. calc_xsxk passes the whole struct to chosen_window, so both must refer to the same
    // widgets.
    rb_xsxk_nearqs = xsxk_range.near;
    combo_xsxk_nearqs = xsxk_range.near_box;
    sb_xsxk = xsxk_range.bar;
    rb_xsxk_self = xsxk_range.custom;
    cb_xsxk_from = xsxk_range.from;
    cb_xsxk_to = xsxk_range.to;
    l_xsxk = xsxk_range.length;
    Label26 = named<QLabel>(conditions, "Label26", QStringLiteral("期统计"));
    QStringList thresholds;
    for (int i = 0; i <= 1000; ++i)
        thresholds << QString::number(i);
    cb_xsxk_xs = named<QComboBox>(conditions, "cb_xsxk_xs");
    cb_xsxk_xk = named<QComboBox>(conditions, "cb_xsxk_xk");
    for (QComboBox* box : {cb_xsxk_xs, cb_xsxk_xk}) {
        make_typed_box(box);
        box->addItems(thresholds);
    }
    // The lists start at 0, so index and value coincide: the starting thresholds are 4 and 1,
    // equal to the initial painted_x and painted_y.
    cb_xsxk_xs->setCurrentIndex(4);
    cb_xsxk_xk->setCurrentIndex(1);
    c->addWidget(rb_xsxk_nearqs, 0, 0);
    c->addWidget(combo_xsxk_nearqs, 0, 1);
    c->addWidget(Label26, 0, 2);
    c->addWidget(sb_xsxk, 1, 0, 1, 3);
    c->addWidget(rb_xsxk_self, 2, 0);
    c->addWidget(cb_xsxk_from, 2, 1);
    c->addWidget(new QLabel(QStringLiteral("<=统计区域<="), conditions), 2, 2);
    c->addWidget(cb_xsxk_to, 2, 3);
    c->addWidget(l_xsxk, 3, 1);
    c->addWidget(new QLabel(QStringLiteral("相生：次数大于"), conditions), 4, 0, 1, 2);
    c->addWidget(cb_xsxk_xs, 4, 2);
    c->addWidget(new QLabel(QStringLiteral("相克：次数小于"), conditions), 5, 0, 1, 2);
    c->addWidget(cb_xsxk_xk, 5, 2);
    c->setRowStretch(6, 1);

    auto* lists = new QGroupBox(QStringLiteral("生克列表"), page);
    auto* l = new QGridLayout(lists);
    auto square = [lists](const char* colour) {
        auto* s = new QLabel(lists);
        s->setFixedSize(12, 12);
        s->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(colour)));
        return s;
    };
    l_xsxk_xs = named<QLabel>(lists, "l_xsxk_xs", QStringLiteral("相生[0]"));
    l_xsxk_xk = named<QLabel>(lists, "l_xsxk_xk", QStringLiteral("相克[0]"));
    lb_xsxk_xs = named<QListWidget>(lists, "lb_xsxk_xs");
    lb_xsxk_xk = named<QListWidget>(lists, "lb_xsxk_xk");
    b_moredb_xsxk = named<QPushButton>(lists, "b_moredb_xsxk", QStringLiteral("过滤条件"));
    l->addWidget(square("red"), 0, 0);
    l->addWidget(l_xsxk_xs, 0, 1);
    l->addWidget(square("green"), 0, 2);
    l->addWidget(l_xsxk_xk, 0, 3);
    l->addWidget(lb_xsxk_xs, 1, 0, 1, 2);
    l->addWidget(lb_xsxk_xk, 1, 2, 1, 2);
    l->addWidget(b_moredb_xsxk, 2, 0, 1, 4);

    auto* side = new QWidget(page);
    side->setMaximumWidth(380);
    auto* side_layout = new QVBoxLayout(side);
    side_layout->setContentsMargins(0, 0, 0, 0);
    side_layout->addWidget(conditions);
    side_layout->addWidget(lists, 1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(sg_xsxk, 1);
    layout->addWidget(side);

    // Connected after the defaults are set and the result lists exist, since calc_xsxk writes to
    // those lists. Both signals are needed: a pick from the list changes the index, while a typed
    // number is reported when editing finishes.
    for (QComboBox* box : {cb_xsxk_xs, cb_xsxk_xk}) {
        connect(box, &QComboBox::currentIndexChanged, this, &Tf_moredb::calc_xsxk);
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, &Tf_moredb::calc_xsxk);
    }
    connect(b_moredb_xsxk, &QPushButton::clicked, this, &Tf_moredb::b_moredb_xsxkClick);
    return page;
}

// All inputs are checked before anything is replaced, so a bad threshold or period range leaves
// the previous counts, lists and colours together. The checks stop at the first failure, which
// avoids a second message for the other threshold.
void Tf_moredb::calc_xsxk() {
    const std::optional<int32_t> x = number_in(cb_xsxk_xs);
    if (!x)
        return;
    const std::optional<int32_t> y = number_in(cb_xsxk_xk);
    if (!y)
        return;
    const std::optional<draw_window> w = chosen_window(xsxk_range);
    if (!w)
        return;
    pairs = count_pairs(*work_dm, *w);
    painted_x = *x;
    painted_y = *y;
    const pair_lists lists = list_pairs(pairs, *x, *y);
    lb_xsxk_xs->clear();
    lb_xsxk_xk->clear();
    for (const std::string& item : lists.xs)
        lb_xsxk_xs->addItem(qs(item));
    for (const std::string& item : lists.xk)
        lb_xsxk_xk->addItem(qs(item));
    l_xsxk_xs->setText(QStringLiteral("相生[%1]").arg(lists.xs.size()));
    l_xsxk_xk->setText(QStringLiteral("相克[%1]").arg(lists.xk.size()));

    const pair_table& t = pairs;
    // Copied into the paint callback by value, so the colours keep to the thresholds that produced
    // the lists, whatever is typed into the boxes later.
    const int32_t px = painted_x, py = painted_y;
    auto header = [&t](int s) { return qs(pair_matrix_text(t, s + 1, 0)); };
    xsxk_model->set_grid(t.size(), t.size(), header, header, [&t, px, py](int r, int c) {
        // Text positions skip the heading line, while t.at takes numbers counted from t.lo. With
        // t.lo = 1, column 2 and row 4 read the text at (3, 5) and the count of the pair 3 and 5.
        const std::string text = pair_matrix_text(t, c + 1, r + 1);
        // A cell without text gets the plain colour and is not compared with the thresholds.
        if (text.empty())
            return text_grid_cell{QString(), PAIR_PLAIN_COLOR, color_black};
        return text_grid_cell{qs(text), pair_cell_color(t.at(t.lo + c, t.lo + r), px, py), color_black};
    });
    const int side = text_width_of(sg_xsxk, QStringLiteral(" 01 "));
    for (int i = 0; i < t.size(); ++i) {
        sg_xsxk->setColumnWidth(i, side);
        sg_xsxk->setRowHeight(i, side);
    }
    if (t.size() > 0)
        sg_xsxk->setCurrentIndex(xsxk_model->index(0, 0));
}

void Tf_moredb::b_moredb_xsxkClick() {
    services().addforselfcond();
}
