// A table view whose first row and first column stay in place while the rest scrolls, as a
// string grid with one fixed row and one fixed column shows them: the model's row 0 holds the
// captions, its column 0 the row names. Three views over the same model and selection lie over
// the table's edges (the caption row, the name column and their corner) and follow its scrolling
// and its column widths and row heights.
#pragma once

#include <QTableView>

class frozen_table_view : public QTableView {
    Q_OBJECT
public:
    explicit frozen_table_view(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // Keeps the frozen views in step after the owner changed widths or the model's contents.
    void refreeze();

    QTableView* caption_row; // row 0
    QTableView* name_column; // column 0
    QTableView* corner;      // cell (0, 0)

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void place();
};
