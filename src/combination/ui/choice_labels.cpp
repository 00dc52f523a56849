/*
 * Applies a computed tile layout to a value-selection dialog, storing the range and reference
 * value before it moves the widgets.
 */
#include "combination/ui/choice_labels.h"

void layout_choice_labels(const choice_label_host& host, int32_t first, int32_t last, int32_t tag) {
    choice_layout layout =
        choice_labels_layout(first, last, host.GroupBox1->height(), host.gb_oper->height());
    *host.val_from = first;
    *host.val_to = last;
    *host.ref_value = tag;
    // Only tiles in the new layout are shown below, so tiles left from an earlier range must be
    // hidden first.
    for (QWidget* tile : host.tiles)
        tile->hide();
    for (const choice_tile_place& p : layout.tiles) {
        QWidget* tile = host.tiles[size_t(p.value)];
        tile->move(p.left, p.top);
        tile->show();
    }
    host.GroupBox1->show();
    host.GroupBox1->move(host.GroupBox1->x(), layout.group_top);
    host.gb_oper->move(host.gb_oper->x(), layout.oper_top);
    host.dialog->resize(host.dialog->width(), layout.client_height);
}
