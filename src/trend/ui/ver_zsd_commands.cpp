// The picture commands of the page 纵向走势: the popup, the clicks and hover help on the picture,
// zoom, 更新, the prediction row and the hand-over panel of the selection row.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/draw/prediction_row.h"
#include "core/draw/working_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "trend/analysis_frame.h"
#include "trend/chart_model.h"
#include "trend/ui/chart_tree_panel.h"
#include "trend/ui/ver_zsd_page.h"
#include "trend/ui/xhq_dialogs.h"
#include "trend/ver_zsd_picks.h"
#include "widgets/change_messages.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"
#include "widgets/questions.h"
#include "widgets/sheet_export.h"
#include "widgets/text_dialogs.h"

void ver_zsd_page::make_picture_commands() {
    services = [] { return &::services(); };
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, p_ver_zsd_control);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    b_ver_zsd_larger = button("b_ver_zsd_larger", QStringLiteral("放大"));
    b_ver_zsd_smaller = button("b_ver_zsd_smaller", QStringLiteral("缩小"));
    b_tv_grid_gx = button("b_tv_grid_gx", QStringLiteral("更新"));
    m_ver_zsd_help = new QPlainTextEdit(p_ver_zsd_control);
    m_ver_zsd_help->setObjectName(QStringLiteral("m_ver_zsd_help"));
    m_ver_zsd_help->setReadOnly(true);
    m_ver_zsd_help->setFixedHeight(90);
    if (auto* control = qobject_cast<QVBoxLayout*>(p_ver_zsd_control->layout())) {
        auto* row = new QHBoxLayout();
        row->addWidget(b_ver_zsd_larger);
        row->addWidget(b_ver_zsd_smaller);
        row->addWidget(b_tv_grid_gx);
        control->addLayout(row);
        control->addWidget(m_ver_zsd_help);
    }

    // The picture's items come before the auto-scroll items of the same popup.
    QAction* before = mi_ver_zsd_start;
    auto item = [this, before](const char* name, const QString& caption) {
        auto* a = new QAction(caption, pm_ver_zsd);
        a->setObjectName(QString::fromLatin1(name));
        pm_ver_zsd->insertAction(before, a);
        return a;
    };
    auto check = [&item](const char* name, const QString& caption, bool checked) {
        QAction* a = item(name, caption);
        a->setCheckable(true);
        a->setChecked(checked);
        return a;
    };
    mi_ver_zsd_zbpx = item("mi_ver_zsd_zbpx", QStringLiteral("指标剖析"));
    excel1 = item("excel1", QStringLiteral("导出数据至excel"));
    pm_ver_zsd->insertSeparator(before);
    N15 = item("N15", QStringLiteral("放大"));
    N16 = item("N16", QStringLiteral("缩小"));
    pm_ver_zsd->insertSeparator(before);
    n_ver_zsd_addpredict = item("n_ver_zsd_addpredict", QStringLiteral("添加预测区"));
    n_ver_zsd_clearpredict = item("n_ver_zsd_clearpredict", QStringLiteral("清除预测区"));
    pm_ver_zsd->insertSeparator(before);
    n_verzsd_zbcode = item("n_verzsd_zbcode", QStringLiteral("查看指标代码"));
    n_verzsd_hint = item("n_verzsd_hint", QStringLiteral("查看提示"));
    pm_ver_zsd->insertSeparator(before);
    n_ver_zsd_ylz = check("n_ver_zsd_ylz", QStringLiteral("显示遗漏值"), true);
    n_ver_zsd_zx = check("n_ver_zsd_zx", QStringLiteral("显示折线"), true);
    n_ver_zsd_cyli = check("n_ver_zsd_cyli", QStringLiteral("显示遗漏柱形条"), false);
    pm_ver_zsd->insertSeparator(before);
    n_xhq_gl_hint = check("n_xhq_gl_hint", QStringLiteral("选号区过滤提示"), true);
    pm_ver_zsd->insertSeparator(before);

    f_xhq_to_gl = new Tf_xhq_to_gl(this);
    f_xhq_to_gl->services = [this] { return services ? services() : nullptr; };

    connect(i_ver_zsd, &ver_zsd_image::released, this,
            [this](QPoint at, Qt::MouseButton b) { picture_released(at, b); });
    connect(i_ver_zsd, &ver_zsd_image::hovered, this, [this](QPoint at) { picture_hovered(at); });
    connect(b_ver_zsd_larger, &QPushButton::clicked, this, [this] { zoom(true); });
    connect(b_ver_zsd_smaller, &QPushButton::clicked, this, [this] { zoom(false); });
    connect(N15, &QAction::triggered, b_ver_zsd_larger, &QPushButton::click);
    connect(N16, &QAction::triggered, b_ver_zsd_smaller, &QPushButton::click);
    connect(b_tv_grid_gx, &QPushButton::clicked, this, [this] { b_tv_grid_gxClick(); });
    connect(mi_ver_zsd_zbpx, &QAction::triggered, this, [this] { mi_ver_zsd_zbpxClick(); });
    connect(excel1, &QAction::triggered, this, [this] { excel1Click(); });
    connect(n_ver_zsd_addpredict, &QAction::triggered, this, [this] { n_ver_zsd_addpredictClick(); });
    connect(n_ver_zsd_clearpredict, &QAction::triggered, this, [this] { n_ver_zsd_clearpredictClick(); });
    connect(n_verzsd_zbcode, &QAction::triggered, this, [this] { n_verzsd_zbcodeClick(); });
    connect(n_verzsd_hint, &QAction::triggered, this, [this] { n_verzsd_hintClick(); });
    connect(n_ver_zsd_ylz, &QAction::triggered, this,
            [this] { toggle_flag(&titem_data_info::bln_showylz, n_ver_zsd_ylz); });
    connect(n_ver_zsd_zx, &QAction::triggered, this,
            [this] { toggle_flag(&titem_data_info::bln_drawlinkline, n_ver_zsd_zx); });
    connect(n_ver_zsd_cyli, &QAction::triggered, this,
            [this] { toggle_flag(&titem_data_info::bln_showcyli, n_ver_zsd_cyli); });
    connect(n_xhq_gl_hint, &QAction::triggered, this, [this] { n_xhq_gl_hintClick(); });
}

int ver_zsd_page::column_at(QPoint at, grid_cell_pos* cell) const {
    grid_cell_pos pos;
    if (view.has_grid())
        pos = view.grid().cell_at_point({at.x(), at.y()});
    if (cell)
        *cell = pos;
    return ver_zsd_data_column(view.columns(), pos);
}

titem_data_info* ver_zsd_page::chart_column(int column) {
    const int chart = valid_chart_index(grid_admin, cur_chart_index);
    if (chart < 0 || column < 0)
        return nullptr;
    std::vector<titem_data_info>& columns = grid_admin.charts[size_t(chart)].columns;
    return size_t(column) < columns.size() ? &columns[size_t(column)] : nullptr;
}

std::string ver_zsd_page::caption_prefix() const {
    const QTreeWidgetItem* node = tree_panel->tv_grid->currentItem();
    const int chart = valid_chart_index(grid_admin, cur_chart_index);
    if (!node || !node->parent() || chart < 0)
        return {};
    return grid_admin.charts[size_t(chart)].str_grid_mm + "之";
}

void ver_zsd_page::picture_released(QPoint at, Qt::MouseButton button) {
    grid_cell_pos cell;
    const int column = column_at(at, &cell);
    if (button == Qt::RightButton) {
        last_right_click = at;
        if (const titem_data_info* c = cell.col >= 0 && cell.row >= 0 ? chart_column(column) : nullptr) {
            n_ver_zsd_ylz->setChecked(c->bln_showylz);
            n_ver_zsd_zx->setChecked(c->bln_drawlinkline);
            n_ver_zsd_cyli->setChecked(c->bln_showcyli);
        }
        pm_ver_zsd->popup(i_ver_zsd->mapToGlobal(at));
        return;
    }
    if (cell.col < 0 || cell.row < 0)
        return;
    t_s_grid& g = view.grid();
    if (g.get_text(0, cell.row).find("选号区") == std::string::npos) {
        g.highlight_row = cell.row - g.fixed_rows + view.first_shown();
        build_ver_zsd();
    } else if (button == Qt::LeftButton) {
        selection_row_click(at, cell);
    }
}

void ver_zsd_page::picture_hovered(QPoint at) {
    const int column = column_at(at);
    if (column < 0)
        return;
    const std::string& note = view.columns()[size_t(column)].info.str_note;
    m_ver_zsd_help->setPlainText(
        note.empty() ? QStringLiteral("在走势图上点击鼠标右健可进行各种设置和操作，每个子图表可转至过滤。")
                     : qs(note));
    m_ver_zsd_help->moveCursor(QTextCursor::Start);
}

void ver_zsd_page::selection_row_click(QPoint at, grid_cell_pos cell) {
    const ver_zsd_pick pick = ver_zsd_select(view.grid(), view.columns(), cell.row, cell.col,
                                             caption_prefix(), f_xhq_to_gl->sel_formula, view.to_record());
    if (!pick.error.empty()) {
        show_message(pick.error);
        return;
    }
    const bool hint = n_xhq_gl_hint->isChecked();
    if (pick.cleared && hint)
        f_xhq_to_gl->hide();
    if (pick.picked) {
        if (pick.new_formula)
            f_xhq_to_gl->e_qz->clear();
        f_xhq_to_gl->sel_formula = pick.sel_formula;
        f_xhq_to_gl->sel_caption = pick.sel_caption;
        f_xhq_to_gl->sel_value = pick.sel_value;
    }
    build_ver_zsd();
    if (pick.picked && hint) {
        f_xhq_to_gl->e_zb->setText(qs(pick.sel_caption + "  " + pick.sel_formula));
        f_xhq_to_gl->e_zb->setCursorPosition(0);
        f_xhq_to_gl->show_beside(i_ver_zsd->mapTo(this, at));
    }
}

void ver_zsd_page::toggle_flag(bool titem_data_info::*flag, QAction* item) {
    grid_cell_pos cell;
    const int column = column_at(last_right_click, &cell);
    if (cell.col < 0 || cell.row < 0) {
        // Qt checked the item already; without a cell nothing changes.
        item->setChecked(!item->isChecked());
        return;
    }
    if (titem_data_info* c = chart_column(column))
        c->*flag = !(c->*flag);
    b_ver_zsd_refreshClick();
}

int ver_zsd_page::indicator_column() {
    const int column = column_at(last_right_click);
    if (column < 0)
        return -1;
    if (!ver_zsd_is_indicator(view.columns()[size_t(column)])) {
        show_message(ver_zsd_not_indicator_message);
        return -1;
    }
    return column;
}

void ver_zsd_page::mi_ver_zsd_zbpxClick() {
    grid_cell_pos cell;
    column_at(last_right_click, &cell);
    const int column = indicator_column();
    module_services* s = services ? services() : nullptr;
    if (column < 0 || !s)
        return;
    const ver_zsd_column& c = view.columns()[size_t(column)];
    const ver_zsd_column_formula f = ver_zsd_formula_of(c, cell.col);
    s->analyse_in_indicator_management(f.formula, qs(caption_prefix() + c.info.str_caption + f.suffix));
}

void ver_zsd_page::n_verzsd_zbcodeClick() {
    grid_cell_pos cell;
    column_at(last_right_click, &cell);
    const int column = indicator_column();
    if (column < 0)
        return;
    if (!f_text)
        f_text = new Tf_text;
    const ver_zsd_column& c = view.columns()[size_t(column)];
    const ver_zsd_column_formula f = ver_zsd_formula_of(c, cell.col);
    f_text->setWindowTitle(QStringLiteral("指标代码显示"));
    f_text->b_ok->setText(QStringLiteral("复制代码"));
    f_text->l_text->setText(qs(c.info.str_caption + f.suffix + "的指标代码"));
    f_text->e_text->setText(qs(f.formula));
    if (f_text->exec() == QDialog::Accepted)
        QGuiApplication::clipboard()->setText(f_text->e_text->text().trimmed());
    f_text->b_ok->setText(QStringLiteral("确定"));
}

void ver_zsd_page::n_verzsd_hintClick() {
    const int column = column_at(last_right_click);
    if (column < 0)
        return;
    const titem_data_info& info = view.columns()[size_t(column)].info;
    // An empty note window would look like a fault; say plainly that there is none.
    if (QString::fromStdString(info.str_note).trimmed().isEmpty()) {
        show_message("“" + info.str_caption + "”没有提示");
        return;
    }
    if (!f_hint)
        f_hint = new Tf_hint;
    f_hint->m_hint->clear();
    f_hint->m_hint->appendPlainText(qs(info.str_note));
    f_hint->exec();
}

void ver_zsd_page::excel1Click() {
    const bool all = ask_yes_no(
        this, QStringLiteral("选择"),
        QStringLiteral("如果想导出当前图表中所有的子图数据，请选“是”;如果只导出当前子图，请选“否”？"), true);
    const int column = all ? -1 : column_at(last_right_click);
    if (!all && column < 0)
        return;
    const ver_zsd_export table = ver_zsd_export_table(view.columns(), column);
    if (!table.error.empty()) {
        show_message(table.error);
        return;
    }
    export_to_sheet(this, "指标数据", table.cells);
}

void ver_zsd_page::zoom(bool larger) {
    ver_zsd_cell_size = ver_zsd_zoom(ver_zsd_cell_size, larger);
    // The rows the new size holds are chosen again: the latest period with the statistics rows
    // below it stays in view.
    view.set_first_shown(0);
    build_ver_zsd();
}

void ver_zsd_page::fill_period_lists() {
    const std::vector<std::string> periods = period_items();
    const period_combo_window window = default_period_window(static_cast<int>(periods.size()));
    for (QComboBox* box : {cb_ver_zsd_from, cb_ver_zsd_to}) {
        const QSignalBlocker quiet(box);
        box->clear();
        for (const std::string& period : periods)
            box->addItem(qs(period));
        box->setCurrentIndex(box == cb_ver_zsd_from ? window.from : window.to);
    }
    reset_first_shown();
}

void ver_zsd_page::b_tv_grid_gxClick() {
    fill_period_lists();
    ts_ver_zsdShow();
}

void ver_zsd_page::n_ver_zsd_addpredictClick() {
    if (!f_addpredict)
        f_addpredict = new Tf_addpredict;
    f_addpredict->e_zh->clear();
    f_addpredict->e_zh->setInputMask(qs(predict_mask(main_count, sub_count)));
    if (f_addpredict->exec() == QDialog::Accepted) {
        // Both areas were typed: nothing past them is touched.
        put_prediction_row(*work_dm, f_addpredict->predict_numbers, 0);
        after_data_edit_hook();
        if (module_services* s = services ? services() : nullptr)
            s->broadcast_to_charts(WM_DATA_CHANGED);
    }
    b_tv_grid_gxClick();
}

void ver_zsd_page::n_ver_zsd_clearpredictClick() {
    if (!remove_prediction_row(*work_dm))
        return;
    if (module_services* s = services ? services() : nullptr)
        s->broadcast_to_charts(WM_DATA_CHANGED);
    b_tv_grid_gxClick();
}

void ver_zsd_page::n_xhq_gl_hintClick() {
    if (!n_xhq_gl_hint->isChecked())
        f_xhq_to_gl->hide();
}
