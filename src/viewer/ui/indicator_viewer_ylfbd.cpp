// The omission grid tab (遗漏分布图表) of the indicator viewer.
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>

#include "core/cp_styles.h"
#include "core/draw_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "viewer/ui/ylfbd_grid_model.h"
#include "widgets/shell_state.h"
#include "widgets/wait_box.h"

std::optional<size_t> Tf_zbpxz::period_record(QComboBox* box, const viewer_history& h) {
    const std::optional<int32_t> period = read_whole_number(box);
    if (!period)
        return std::nullopt;
    const std::optional<size_t> rec = h.record_of(*period);
    if (!rec)
        show_message("表中没有这一期：" + box->currentText().trimmed().toStdString());
    return rec;
}

bool Tf_zbpxz::prepare_ylfbd() {
    const viewer_history h = read_viewer_history(*work_dm, value_column);
    const std::optional<size_t> first = period_record(cb_ylfbd_startfrom, h);
    const std::optional<size_t> last = first ? period_record(cb_ylfbd_to, h) : std::nullopt;
    if (!last)
        return false;
    show_wait_box(QStringLiteral("正在统计中，请稍候..."));
    ylfbd_stats = calc_ylfbd_stats(h, *first, *last, value_min, value_max);
    show_wait_box(QString());
    return true;
}

void Tf_zbpxz::fill_ylfbd() {
    if (!ylfbd_fits(value_min, value_max)) {
        show_message(YLFBD_RANGE_TOO_WIDE);
        ylfbd_model->clear_grid();
        return;
    }
    const viewer_history h = read_viewer_history(*work_dm, value_column);
    const std::optional<size_t> first = period_record(cb_ylfbd_startfrom, h);
    const std::optional<size_t> last = first ? period_record(cb_ylfbd_to, h) : std::nullopt;
    if (!last)
        return;
    ylgrid_colors_ready = 1;
    // The grid keeps statistics of the range last prepared; a range changed since then is
    // prepared again first.
    if (ylfbd_stats.value_min != value_min || ylfbd_stats.value_max != value_max)
        ylfbd_stats = calc_ylfbd_stats(h, *first, *last, value_min, value_max);
    ylfbd_grid g = build_ylfbd_grid(h, *first, *last, ylfbd_stats, cb_sortaccofq->currentIndex(),
                                    cb_fq->currentText().toInt());
    std::vector<std::string> draws;
    const bool lotto = cp_styles[cur_cp_index].lotto_type == 1;
    for (size_t i = 0; i < g.rows.size(); ++i)
        draws.push_back(
            ylfbd_draw_text(work_dm->record(int32_t(*first + i) + 1), main_count, sub_count, lotto));
    ylfbd_model->set_grid(std::move(g), std::move(draws), cb_specshow->currentIndex());
    sg_ylfbd->show_line = cb_showzx->isChecked();

    const int width = cb_ylfbd_cell_width->currentText().toInt();
    const int values = ylfbd_model->value_columns();
    sg_ylfbd->setColumnWidth(
        1, sg_ylfbd->fontMetrics().horizontalAdvance(QStringLiteral("01 02 03 04 05 06 07 |08")));
    for (int c = 3; c < 3 + values; ++c)
        sg_ylfbd->setColumnWidth(c, width);
    sg_ylfbd->setColumnHidden(3 + values, true);
    sg_ylfbd->setColumnHidden(4 + values, true);
    sg_ylfbd->setCurrentIndex(ylfbd_model->index(ylfbd_model->rowCount() - 1, 3));
    sg_ylfbd->scrollToBottom();
    sg_ylfbd->viewport()->update();
}

void Tf_zbpxz::sg_ylfbdMouseDown(int row, int column, Qt::MouseButton button, QPoint) {
    if (row == ylfbd_model->pick_row() && column >= 3 && column < 3 + ylfbd_model->value_columns()) {
        const int32_t w = ylfbd_model->column_value(column);
        if (button == Qt::LeftButton) {
            if (!ylfbd_selected_value)
                ylfbd_selected_value = w;
            else if (*ylfbd_selected_value == w)
                ylfbd_selected_value.reset();
        } else if (button == Qt::RightButton) {
            ylfbd_selected_value.reset();
        }
        ylfbd_model->repaint_pick_row();
    }
    // LATER(viewer-tabs): the right button elsewhere opens the grid's popup menu.
}
