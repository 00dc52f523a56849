// The tab "常用指标" of the workbench: the catalogue's series as tabs, the owner-drawn grid of
// entries (选, 指标名称, 取, 取值显示, 容错) and its two scroll bars.
#pragma once

#include <QWidget>

class QScrollBar;
class QTabBar;
class grid_view;

class loadzb_tab : public QWidget {
    Q_OBJECT
public:
    explicit loadzb_tab(QWidget* parent = nullptr);

    // Reads the catalogue of the current kind and play and rebuilds the tabs and scroll bars.
    void load_zbc_catalogue();
    // Redraws the grid from the entries.
    void draw_loadzb_grid();

    QTabBar* tc_regular;
    grid_view* i_loadzb;
    QScrollBar* sb_loadzb_v;
    QScrollBar* sb_loadzb_h;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void i_loadzbMouseDown(int col, int row);
    void i_loadzbMouseMove(const QPoint& pos);
    void tc_regularChange(int index);
    void tc_regularMouseDown(int index);
    void sb_loadzb_hChange(int position);
    // The catalogue line shown in a grid row, -1 for the header or below the last line.
    int line_at_row(int row) const;
    // The column widths of the grid's font.
    void set_column_widths();
    // "取": the value picker over the formula's range; "取值显示": typed values or a range.
    void pick_values(int entry);
    void quick_values(int entry);

    int first_line = 0;
    int widths[5] = {};
    int mark_col = -1;
    int mark_line = -1;
};
