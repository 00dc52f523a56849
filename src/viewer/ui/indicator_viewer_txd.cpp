// The characteristic grid tab (特性图表) of the indicator viewer.
#include <QComboBox>
#include <QMenu>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "viewer/ui/txd_grid_model.h"
#include "viewer/ui/ylfbd_grid_model.h"

// Fills the characteristic grid from the history records between two chosen periods and handles
// clicks on it. The fill returns before touching the grid when either period can't be resolved, so
// the former contents stay. Left clicks in the pick row toggle flags in txd_selected, while a
// right click in any other row opens the menu pm1.
void Tf_zbpxz::fill_txd() {
    const viewer_history h = read_viewer_history(*work_dm, value_column);
    const std::optional<size_t> first = period_record(cb_txd_startfrom, h);
    const std::optional<size_t> last = first ? period_record(cb_txd_to, h) : std::nullopt;
    if (!last)
        return;
    // Spans are held by the view, not the model, so merges from the previous grid are removed
    // before new ones are set.
    sg_txd->clearSpans();
    txd_model->set_grid(build_txd_grid(h.periods, h.values, *first, *last, value_min, value_max));
    for (const auto& [column, width] : txd_model->header_spans())
        if (width > 1)
            sg_txd->setSpan(0, column, 1, width);
    const int cell = cb_txd_cell_width->currentText().toInt();
    for (int c = 2; c < txd_model->columnCount(); ++c)
        sg_txd->setColumnWidth(c, cell);
    sg_txd->setCurrentIndex(txd_model->index(txd_model->rowCount() - 1, 3));
    sg_txd->scrollToBottom();
}

void Tf_zbpxz::sg_txdMouseDown(int row, int column, Qt::MouseButton button, QPoint global) {
    if (row != txd_model->pick_row()) {
        if (button == Qt::RightButton)
            pm1->popup(global + QPoint(5, 0));
        return;
    }
    if (column < 2)
        return;
    // Column 2 maps to entry 0; the size check keeps later columns from indexing past the end.
    if (button == Qt::LeftButton && column - 2 < int(txd_selected.size()))
        txd_selected[size_t(column - 2)] = !txd_selected[size_t(column - 2)];
    else if (button == Qt::RightButton)
        txd_selected.fill(false);
    txd_model->repaint_pick_row();
}
