// The look of the plan grids (the formula library and the search results): a header row
// RGB(255, 203, 179) in black, column 0 RGB(251, 232, 210) in blue, the other columns
// RGB(206, 255, 255) in black, texts centred 4 pixels below the cell's top. A text wider than
// its column keeps the default drawing.
#pragma once

#include <QPainter>
#include <QStyledItemDelegate>

class plan_grid_delegate : public QStyledItemDelegate {
public:
    // header_row: the model's row 0 is the header (a grid without a header view).
    plan_grid_delegate(QObject* parent, bool header_row)
        : QStyledItemDelegate(parent), header_row(header_row) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data().toString();
        if (option.fontMetrics.horizontalAdvance(text) > option.rect.width()) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const bool header = header_row && index.row() == 0;
        p->save();
        p->fillRect(option.rect, header                ? QColor(255, 203, 179)
                                 : index.column() == 0 ? QColor(251, 232, 210)
                                                       : QColor(206, 255, 255));
        p->setPen(!header && index.column() == 0 ? QColor(Qt::blue) : QColor(Qt::black));
        p->drawText(option.rect.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text);
        p->restore();
    }

private:
    bool header_row;
};
