// Cost of the fix/kill back-tests on the shipped keno history (1,705 draws): each number tab's
// default scheme at R = 50 and over every draw, and 1,000 random formulas (half of them the
// interpreter's "[q]") evaluated over every period on one thread and on every core, beside the
// same formulas compiled afresh on every row (measured on a slice and scaled). The floor is one
// compiled "ref(z_hw,1)" evaluated as often (1,000 x 1,705 times) on one thread: what reading the
// history through the formula engine costs at the least. Scheme files go into a temporary data
// folder that is removed at the end. Then the 常用指标荐杀 tab with 100 random formulas over every
// keno draw, 大底推荐 单选 with 1,000 random formulas over the 2,000 three-digit draws of the tests'
// history, each tab's two formula sorts with their back-test, and what leaves the widest grid: its
// spreadsheet and text exports, a row statistic, the 统计 window over every row and the
// conversions, and the whole-scheme dialogs: 方案组合, the multi-scheme statistics and the random
// deduction, each on one thread and on every core. Prints milliseconds.
//
// The form case (offscreen): the 不定位杀号 page with those 80 formulas over every draw, its grid
// painted one viewport at a time while scrolling, beside a plain table view painting the same
// cells as its floor; and 确认修改 (the atomic rewrite of hmsh0.txt and the rerun), beside the
// rerun alone and the rewrite alone.

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "core/draw/digit_codes.h"
#include "core/draw/zone_tables.h"
#include "core/globals.h"
#include "core/random_source.h"
#include "core/text/xlsx_table.h"
#include "formula/compile/compiler.h"
#include "formula/interpreter/interpreter.h"
#include "formula/walks/formula_columns.h"
#include "formula/walks/worker_runner.h"
#include "keno_history.h"
#include "killfix/backtest.h"
#include "killfix/code_backtests.h"
#include "killfix/formula_generators.h"
#include "killfix/formula_order.h"
#include "killfix/formula_sets.h"
#include "killfix/multi_scheme_stats.h"
#include "killfix/prediction_conditions.h"
#include "killfix/random_deduction.h"
#include "killfix/row_statistics.h"
#include "killfix/scheme_compare.h"
#include "killfix/scheme_files.h"
#include "killfix/ui/hmsh_page.h"
#include "killfix/ui/tdsh_grid_view.h"
#include "timing.h"

namespace {

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point start) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

// The row-by-row way: every formula compiled (or interpreted) afresh on each row.
double compile_per_row_ms(const std::vector<std::string>& texts, int32_t first, int32_t rows) {
    tgs interp;
    int64_t sum = 0;
    const auto start = clock_type::now();
    for (int32_t r = 0; r < rows; ++r) {
        work_dm->set_rec_no(first + r);
        for (const std::string& t : texts) {
            int32_t v = 1;
            if (t.starts_with("[q]"))
                interp.evaluate(std::string_view(t).substr(3), v);
            else if (tbtree_handle root = compile_or_empty(t))
                v = root->evaluate();
            sum += v;
        }
    }
    const double ms = ms_since(start);
    if (sum == 42)
        std::printf(" ");
    return ms;
}

// Paints the view's viewport into frame after each scroll by one page, down and back up.
double scrolled_viewport_ms(QAbstractItemView* view, QImage& frame) {
    QScrollBar* bar = view->verticalScrollBar();
    int value = 0, step = 1;
    return ms_per_call([&] {
        if (value + step * bar->pageStep() > bar->maximum() || value + step * bar->pageStep() < 0)
            step = -step;
        value += step * bar->pageStep();
        bar->setValue(value);
        view->viewport()->render(&frame);
    });
}

void form_case(int32_t records) {
    hmsh_page page(nullptr);
    page.resize(1280, 900);
    page.fill_counts(80, 80);
    page.show_first_formula();
    page.cb_qsq->addItem(QString::number(work_dm->record(1).fields[0]));
    page.show();
    page.run_engine();
    const int32_t rows = page.sg->grid_model()->rowCount();
    QImage frame(page.sg->viewport()->size(), QImage::Format_RGB32);
    const double painted = scrolled_viewport_ms(page.sg, frame);

    QTableView plain;
    plain.setModel(page.sg->grid_model());
    plain.setFont(page.sg->font());
    plain.resize(page.sg->size());
    plain.show();
    const double floor = scrolled_viewport_ms(&plain, frame);
    std::printf("form: hmsh grid of %d rows x %d columns (R = %d), scrolled viewport painted: %.2f ms "
                "(floor, a plain table of the same cells: %.2f ms)\n",
                rows, page.sg->grid_model()->columnCount(), records, painted, floor);

    const double save = ms_per_call([&] { page.b_save->click(); });
    tdsh_run r;
    r.formula_count = 80;
    r.start_period = work_dm->record(1).fields[0];
    r.threads = default_worker_threads();
    const double rerun = ms_per_call([&] { analyse_tab(tdsh_tab::hmsh, r); });
    const std::string path = number_tab_path(tdsh_tab::hmsh, 0);
    const double write = ms_per_call([&] { write_scheme_file(path, hmsh_fa_texts, 80); });
    std::printf("form: 确认修改 on hmsh (N = 80, R = %d): %.1f ms (the rerun alone %.1f ms, the rewrite "
                "of hmsh0.txt alone %.2f ms)\n",
                records, save, rerun, write);
}

// The 2,000 three-digit draws of the tests' history as the working table, digits 0..9.
int use_fc3d_history() {
    main_count = cp_main_count = 3;
    main_min = 0;
    main_max = 9;
    sub_count = cp_sub_count = 0;
    cp_has_sub = false;
    build_zone_tables();
    return load_digit_history(RUDE8ZOZU_TEST_DATA_DIR "/fc3d/fc3d2000.txt", *work_dm);
}

// A sort as the form runs it: the back-test, then the order from its grid.
template <class Run> void time_sorts(const char* what, tdsh_tab tab, int32_t n, Run run) {
    const double by_accuracy = ms_per_call([&] { accuracy_order(tab, run(), n, true); });
    const double by_frequency = ms_per_call([&] { frequency_order(tab, run(), 1, n, true); });
    std::printf("%-6s sorts at R = 50, N = %d: by accuracy %8.2f ms, by frequency %8.2f ms\n", what, n,
                by_accuracy, by_frequency);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = use_keno_history(argc, argv);
    if (records < 1)
        return 1;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rude8zozu_bench_killfix_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "save");
    app_dir = folder.string() + "/";
    seed_random_source(20260101);
    const int cores = default_worker_threads();
    std::printf("keno history: %d draws, %d cores\n", records, cores);

    // Floor: one compiled tree over as many cells as the 1,000-formula run.
    const int32_t first = 2, rows = records - 1;
    {
        const tbtree_handle root = compile_or_empty("ref(z_hw,1)");
        int64_t sum = 0;
        const auto start = clock_type::now();
        for (int f = 0; f < 1000; ++f)
            for (int32_t r = 0; r < rows; ++r) {
                work_dm->set_rec_no(first + r);
                sum += root->evaluate();
            }
        std::printf("floor: 1000 x %d evaluations of ref(z_hw,1), one thread: %.1f ms (%lld)\n", rows,
                    ms_since(start), static_cast<long long>(sum % 7));
    }

    // The number tabs' default schemes.
    for (tdsh_tab tab : {tdsh_tab::hmsh, tdsh_tab::lmsh, tdsh_tab::hmtd, tdsh_tab::fqtd, tdsh_tab::hmsw}) {
        load_number_tab_file(tab, 0);
        for (int32_t periods : {50, records}) {
            tdsh_run r;
            r.formula_count = tab_info(tab).default_count;
            r.start_period = work_dm->record(records - periods + 1).fields[0];
            r.threads = cores;
            const double ms = ms_per_call([&] { analyse_tab(tab, r); });
            std::printf("%-6s default scheme (N = %d), R = %4d: %8.2f ms\n", tab_info(tab).code,
                        r.formula_count, periods, ms);
        }
    }

    // 1,000 random formulas, half "[q]", over every period.
    std::vector<std::string> texts;
    for (int i = 0; i < 1000; ++i)
        texts.push_back((i % 2 ? "[q]" : "") + make_random_gs(1, 80));
    for (int threads : {1, cores}) {
        const auto start = clock_type::now();
        const std::vector<formula_column> columns = evaluate_formula_columns(texts, first, rows, threads);
        std::printf("1000 formulas x %d periods, %d thread(s): %8.1f ms\n", rows, threads, ms_since(start));
    }
    for (int half = 0; half < 2; ++half) {
        std::vector<std::string> part;
        for (size_t i = static_cast<size_t>(half); i < texts.size(); i += 2)
            part.push_back(texts[i]);
        for (int threads : {1, cores}) {
            const auto start = clock_type::now();
            evaluate_formula_columns(part, first, rows, threads);
            std::printf("  of which the 500 %s formulas, %d thread(s): %8.1f ms\n", half ? "\"[q]\"" : "tree",
                        threads, ms_since(start));
        }
    }
    {
        const int slice = 20;
        const std::vector<std::string> part(texts.begin(), texts.begin() + slice);
        const double ms = compile_per_row_ms(part, first, rows);
        std::printf("compiled on every row, one thread: %8.1f ms (from %d formulas, scaled to 1000)\n",
                    ms * 1000 / slice, slice);
    }
    // A whole grid with 80 of them on the 不定位杀号 tab over every draw.
    for (int32_t i = 0; i < 80; ++i)
        hmsh_fa_texts.slot(0, i) = texts[static_cast<size_t>(i)];
    tdsh_grid g;
    for (int threads : {1, cores}) {
        tdsh_run r;
        r.formula_count = 80;
        r.start_period = work_dm->record(1).fields[0];
        r.threads = threads;
        const auto start = clock_type::now();
        g = analyse_tab(tdsh_tab::hmsh, r);
        std::printf("hmsh grid, 80 random formulas, R = %d, %d thread(s): %8.1f ms\n", g.periods, threads,
                    ms_since(start));
    }
    // What leaves that grid (goals: an export under 1 s, a statistic or a conversion under 10 ms).
    std::printf("its %d cells onward:\n", g.rows * g.cols);
    const std::string book = (folder / "save" / "grid.xlsx").string();
    std::printf("  .xlsx export: %8.2f ms\n",
                ms_per_call([&] { write_xlsx_table(book, "Sheet1", grid_export_table(g)); }));
    const std::string text = (folder / "save" / "grid.txt").string();
    std::printf("  text export: %8.2f ms\n", ms_per_call([&] {
                    write_text_lines(text, text_export_lines(tdsh_tab::hmsh, g, g.periods, 80));
                }));
    const row_stat_scope scope = tdsh_row_stat_scope(tdsh_tab::hmsh, 0, 0, 0);
    std::printf("  row statistic of the prediction row: %8.3f ms\n",
                ms_per_call([&] { tdsh_row_statistic(tdsh_tab::hmsh, g, g.periods + 1, 80, scope); }));
    std::printf("  统计 over all %d rows: %8.3f ms\n", g.periods + 1,
                ms_per_call([&] { tdsh_tj_lines(g, g.periods, 80, g.periods + 1, 2, 100, false); }));
    std::printf("  kill conversion: %8.3f ms\n", ms_per_call([&] {
                    kill_number_group(prediction_values(tdsh_tab::hmsh, g, g.periods, 80, 1, 80), false,
                                      "杀号");
                }));
    std::printf("  dan conversion: %8.3f ms\n", ms_per_call([&] {
                    dan_number_group(prediction_values(tdsh_tab::hmsh, g, g.periods, 80, 1, 80), false,
                                     "定胆");
                }));
    std::printf("  indicator conversion: %8.3f ms\n", ms_per_call([&] {
                    kill_value_condition(prediction_values(tdsh_tab::hmsh, g, g.periods, 80, 0, 999), 0, 999,
                                         "z_hz", "", false, SELFSH_MESSAGE_TAIL);
                }));
    form_case(records);

    // 常用指标荐杀: 100 random formulas over the target's range, over every draw.
    xtjs_choice hundreds;
    hundreds.item = "百位    z_num1";
    const std::optional<xtjs_target> target = get_xtjs_target(hundreds, 0);
    for (int32_t i = 0; i < 100; ++i)
        xtjs_fa_texts.slot(0, i) = make_random_gs(target->min, target->max);
    {
        tdsh_run r;
        r.formula_count = 100;
        r.start_period = work_dm->record(1).fields[0];
        r.threads = cores;
        const double ms = ms_per_call([&] { analyse_xtjs(r, hundreds); });
        std::printf("xtjs   100 random formulas, R = %d: %8.2f ms (goal under 100 ms)\n", records, ms);
        r.start_period = work_dm->record(records - 49).fields[0];
        time_sorts("xtjs", tdsh_tab::xtjs, 100, [&] { return analyse_xtjs(r, hundreds); });
    }
    for (tdsh_tab tab : {tdsh_tab::hmsh, tdsh_tab::hmtd}) {
        tdsh_run r;
        r.formula_count = 80;
        r.start_period = work_dm->record(records - 49).fields[0];
        r.threads = cores;
        time_sorts(tab_info(tab).code, tab, 80, [&] { return analyse_tab(tab, r); });
    }

    // 大底推荐 单选: 1,000 random formulas over the three-digit history.
    const int digits = use_fc3d_history();
    build_digit_group_tables();
    for (int32_t i = 0; i < 1000; ++i)
        ddtj_fa_texts.slot(0, i) = make_random_gs(0, 999);
    {
        tdsh_run r;
        r.formula_count = 1000;
        r.start_period = work_dm->record(1).fields[0];
        r.threads = cores;
        std::vector<std::string> ddtj_texts;
        for (int32_t i = 0; i < 1000; ++i)
            ddtj_texts.push_back(ddtj_fa_texts.slot(0, i));
        // The best of three, as the machine may be busy.
        double floor_ms = 1e9, run_ms = 1e9;
        int32_t periods = 0;
        for (int k = 0; k < 3; ++k) {
            const auto floor_start = clock_type::now();
            evaluate_formula_columns(ddtj_texts, 1, digits + 1, cores);
            floor_ms = std::min(floor_ms, ms_since(floor_start));
            const auto start = clock_type::now();
            periods = analyse_ddtj(r, 0).periods;
            run_ms = std::min(run_ms, ms_since(start));
        }
        std::printf("ddtj   floor: the 1000 formulas evaluated alone: %8.1f ms\n", floor_ms);
        std::printf("ddtj   单选, 1000 random formulas, R = %d of %d draws: %8.1f ms (goal well under 1 s)\n",
                    periods, digits, run_ms);
        r.start_period = work_dm->record(digits - 49).fields[0];
        time_sorts("ddtj", tdsh_tab::ddtj, 1000, [&] { return analyse_ddtj(r, 0); });
    }

    // Whole schemes side by side: 方案组合 of ten random 不定位杀号 schemes of 80 formulas from the
    // first period; the multi-scheme statistics of ten 自定义杀 schemes of 100 formulas on z_hz;
    // the random deduction at its defaults and a large run.
    randomize_all_fa(tdsh_tab::hmsh, true);
    for (int threads : {1, cores}) {
        fazh_request q;
        q.schemes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        q.formula_count = 80;
        q.threads = threads;
        const auto start = clock_type::now();
        const fazh_grid g = fill_fazh_grid(q, work_dm->record(1).fields[0]);
        std::printf("方案组合, 10 x 80 formulas, %d rows, %d thread(s): %8.1f ms\n", g.rows - 1, threads,
                    ms_since(start));
    }
    randomize_all_fa(tdsh_tab::selfsh, true, 0, 210, 1410);
    for (int32_t t : {5, records})
        for (int threads : {1, cores}) {
            pltj_request q;
            q.formula_count = 100;
            q.periods = t;
            q.value_from = 210;
            q.value_to = 1410;
            q.indicator = "z_hz";
            q.threads = threads;
            const auto start = clock_type::now();
            const pltj_result r = gather_pltj(q);
            std::printf("多方案统计 on z_hz, 10 x 100 formulas, T = %d, %d thread(s): %8.1f ms\n", t, threads,
                        ms_since(start));
        }
    for (auto [schemes, runs, t] : {std::tuple{5, 5, 1}, std::tuple{10, 20, records}})
        for (int threads : {1, cores}) {
            dctj_request q;
            q.scheme_to = schemes;
            q.randomisations = runs;
            q.periods = t;
            q.tab_periods = t == 1 ? 50 : records;
            q.threads = threads;
            const auto start = clock_type::now();
            run_dctj(q);
            std::printf("随机统计演绎, %d schemes x %d, F = 80, T = %d, %d thread(s): %8.1f ms\n", schemes,
                        runs, t, threads, ms_since(start));
        }
    std::filesystem::remove_all(folder);
    return 0;
}
