// The result grid of the prediction collection's back-tests: row 0 the headers, then one row per
// period, the prediction row and three statistics rows. Cells carry their texts, backgrounds and
// text colours in the model; a group cell may carry its numbers with the drawn ones marked, which
// the delegate paints one by one.
#pragma once

#include <QProgressBar>
#include <QTableWidget>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "predict/magic.h"

// What the pages of the prediction collection share: the progress bar under the pages and the
// cell under the mouse at the last right press on any result grid.
struct predict_frame {
    QProgressBar* pb_predict = nullptr;
    int popup_col = -1;
    int popup_row = -1;
    bool running = false; // a back-test waits for its workers; no other one starts meanwhile
};

// Item data role of a group cell's numbers: a QStringList of two-digit texts; and of the texts of
// those drawn (painted red).
constexpr int magic_numbers_role = Qt::UserRole + 1;
constexpr int magic_drawn_role = Qt::UserRole + 2;

class magic_grid : public QTableWidget {
    Q_OBJECT
public:
    magic_grid(const char* name, predict_frame& frame, QWidget* parent);

    // Clears the grid and lays out the frame of a run: headers (columns 0..2 and the given scheme
    // columns), draw and period cells, the prediction row and the statistics rows.
    void lay_out(const magic_run& run, const QStringList& scheme_headers,
                 const std::vector<QString>& draw_texts);
    // A cell's text (empty when unset).
    QString text(int row, int col) const;
    void set_cell(int row, int col, const QString& text, const QColor& background = Qt::white,
                  const QColor& colour = Qt::black);
    // The statistics of each scheme into its column.
    void put_statistics(const magic_run& run, const std::vector<int>& columns);
    int period_rows() const { return rowCount() - 5; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    predict_frame& frame;
};

// pb_predict as the progress of a back-test on the window thread.
magic_progress frame_progress(predict_frame& frame);
// The work of a back-test on the worker runner: it stops through control, waits with wait and
// counts its steps in done.
using frame_work =
    std::function<void(walk_control& control, const walk_wait_hook& wait, std::atomic<int32_t>& done)>;
// Runs work with pb_predict as its progress over total steps. A long one waits while the window
// keeps painting, with the wait box's "取消" (or Escape) to stop it; a short one blocks. False,
// with nothing run, when another run is waiting.
bool run_on_frame_workers(predict_frame& frame, int64_t total, const frame_work& work);
// Runs a back-test of the schemes over period_rows rows with pb_predict as its progress. A long one
// runs on workers while the window keeps painting, with the wait box's "取消" (or Escape) to stop
// it; a stopped run keeps the rows every scheme reached. Nothing when another run is waiting.
std::optional<magic_run> run_with_progress(predict_frame& frame, const std::vector<int32_t>& schemes,
                                           int32_t period_rows, const magic_scheme_run& run);

// The history view of a run's per-period values in the standalone viewer, on a table of its own:
// the working table, its cursor and spare_dm stay as they are.
void show_magic_history(const magic_run& run, const std::vector<int32_t>& values, const QString& caption);

// What 形成条件组 of both pages says once the group was added.
extern const std::string condition_group_message;

// 形成单条件 of both pages: where the single condition is made.
void show_single_condition_hint();
