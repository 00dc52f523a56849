// The two kill recommendations of the data-transform view on the shipped 5 + 2 history (35
// numbers) with the default settings: the last five periods and the undrawn one, T = 5,
// parameters 1..20, the repeat pattern only. 变换荐杀, then 胆变荐杀 over 800 dan formulas of a
// randomised table, each on one thread and on eight; the reports must be equal. Also one
// transform change over the whole history, as the view makes it. The floor beside them: copying
// the searched draws and a mapping table once per (parameter, transform) pair.
// Usage: transform_kill [daletou.csv]
#include "predict/transform_kill.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "core/draw/working_table.h"
#include "core/globals.h"
#include "core/random_source.h"
#include "core/zb_collect.h"
#include "formula/globals.h"
#include "keno_history.h"

namespace {

double seconds_of(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Dan formulas whose values mostly fall within 1..35: numbers, positions, earlier draws.
std::vector<std::string> random_dan_formulas() {
    seed_random_source(2024);
    std::vector<std::string> texts;
    for (int i = 0; i < 10 * DAN_FORMULAS_PER_SCHEME; ++i) {
        const std::string pos = std::to_string(random_between(1, 5));
        switch (random_between(0, 3)) {
        case 0:
            texts.push_back(std::to_string(random_between(1, 35)));
            break;
        case 1:
            texts.push_back("z_num" + pos);
            break;
        case 2:
            texts.push_back("ref(z_num" + pos + "," + std::to_string(random_between(1, 3)) + ")");
            break;
        default:
            texts.push_back("abs(z_num" + pos + "-" + std::to_string(random_between(1, 9)) + ")+1");
            break;
        }
    }
    return texts;
}

} // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : RUDE8ZOZU_TEST_DATA_DIR "/dlt/daletou.csv";
    open_draw_tables();
    create_formula_engine();
    work_dm = &main_work_dm();
    load_csv_history(path, *work_dm, 7);
    const int32_t records = work_dm->record_count();
    if (records < 200) {
        std::fprintf(stderr, "no 5+2 history at %s\n", path.c_str());
        return 1;
    }
    main_count = 5;
    sub_count = 2;
    const transform_shape shape{5, 1, 35};
    transform_search_settings s;
    s.first_index = records - 5;
    s.last_index = records;
    const t_s_dm span = span_table(*work_dm, search_span(records, s.first_index), 7);
    // Parameters past the five numbers are the catalogue's indicators; with none loaded they are
    // the formula "1", compiled like any other.
    const parameter_source source = formula_parameter_source(zb_collect, shape.main_count);
    std::printf("history %d draws, span %d, %d periods to predict, parameters %d..%d\n", records,
                span.record_count(), s.last_index - s.first_index + 1, s.p_from, s.p_to);

    // One transform change as the view makes it (transform 3, parameter 1).
    {
        t_s_dm work = *work_dm;
        t_s_dm map;
        const double t =
            seconds_of([&] { apply_transform(work, map, shape, 3, constant_parameter(1), std::nullopt); });
        std::printf("one transform change over the whole history: %.4f s\n", t);
    }

    const int32_t pairs = (s.p_to - s.p_from + 1) * shape.main_max;
    const double floor = seconds_of([&] {
        t_s_dm map;
        build_change_table(span, shape, constant_parameter(1), map);
        for (int32_t i = 0; i < pairs; ++i) {
            t_s_dm draws = span;
            t_s_dm copy = map;
            if (draws.record_count() + copy.record_count() == 0)
                std::printf("empty\n");
        }
    });
    std::printf("floor (copy the span and a mapping table for %d pairs): %.4f s\n", pairs, floor);

    std::optional<std::vector<std::string>> one, eight;
    const double t1 =
        seconds_of([&] { one = transform_kill_report(span, records, shape, s, source, {}, 1); });
    const double t8 =
        seconds_of([&] { eight = transform_kill_report(span, records, shape, s, source, {}, 8); });
    std::printf("变换荐杀: 1 thread %.3f s (goal < 0.2 s: %s), 8 threads %.3f s, reports %s\n", t1,
                t1 < 0.2 ? "met" : "missed", t8, one && eight && *one == *eight ? "equal" : "DIFFER");

    const std::vector<std::string> formulas = random_dan_formulas();
    dan_kill_result d1, d8;
    const double u1 =
        seconds_of([&] { d1 = dan_kill_report(span, records, shape, s, source, formulas, {}, 1); });
    const double u8 =
        seconds_of([&] { d8 = dan_kill_report(span, records, shape, s, source, formulas, {}, 8); });
    std::printf("胆变荐杀 (%zu formulas): 1 thread %.3f s, 8 threads %.3f s (goal < 1 s: %s), reports %s%s\n",
                formulas.size(), u1, u8, u8 < 1.0 ? "met" : "missed",
                d1.lines && d8.lines && *d1.lines == *d8.lines ? "equal" : "DIFFER",
                d1.error.empty() ? "" : (" error: " + d1.error).c_str());
    return one && eight && *one == *eight && d1.lines && d8.lines && *d1.lines == *d8.lines ? 0 : 1;
}
