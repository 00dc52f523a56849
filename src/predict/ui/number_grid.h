// The number grid of the data-transform and interval views: one row per working record (period,
// one column per number with the drawn ones as balls, the draw as text), then the selection row
// "选号区" where a left click toggles a number. The popup pm2 clears the selection, writes it as
// the prediction row or deletes the prediction row. Both views differ only in where the colour
// zones start.
#pragma once

#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "predict/data_transform.h"

class QMenu;
class number_grid_model;

class number_grid : public QTableView {
    Q_OBJECT
public:
    // zones_from_first: the zones cut main_min..main_max (the interval view); otherwise they cut
    // 1..main_max (the transform view).
    number_grid(const char* name, bool zones_from_first, QWidget* parent);

    // Refills from work_dm for the current kind; the current cell goes to the selection row. The
    // working table's cursor is left where it was.
    void fill();
    void set_zone_count(int zones);

    const selection_flags& flags() const { return selected; }
    void set_flags(const selection_flags& flags);
    void clear_selection_row();

    QMenu* pm2;

    // The row and column a user sees a cell at (row 0 the first record; the selection row last;
    // column 0 the period, then the numbers, then the draw text).
    int selection_row() const;
    int number_column(int32_t v) const;
    QString cell_text(int row, int col) const;

    // What a cell shows, for the painter.
    enum class cell_kind { period, number, drawn, selected, text };
    cell_kind kind_at(int row, int col) const;
    int zone_at(int col) const;

signals:
    // After the prediction row was written or deleted.
    void prediction_changed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void import_selection();
    void clear_prediction();
    void size_columns();
    int32_t value_of(int col) const;

    number_grid_model* model_;
    bool zones_from_first;
    int zone_count = 3;
    int32_t first = 1, last = 0;
    std::vector<number_grid_row> rows;
    selection_flags selected{};
};

// The export of both views: "导出到文本文件" for a .txt file, starting in the data folder, then
// lines() written there (GBK, CRLF); a message when it cannot be written. Nothing on cancel.
void export_text_lines(QWidget* parent, const std::function<std::vector<std::string>()>& lines);
