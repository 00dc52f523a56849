// The engine against the back-test as written row by row: every formula compiled afresh on
// every row, one interpreter for all "[q]" texts, the grid written cell by cell as it goes.
#include <set>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/random_source.h"
#include "core/text/number_text.h"
#include "formula/compile/compiler.h"
#include "formula/interpreter/interpreter.h"
#include "formula/support/value_groups.h"
#include "killfix/backtest.h"
#include "killfix/formula_generators.h"
#include "killfix_support.h"

namespace {

// rows leaves out the header, so rows[q - 1] stands against grid row q.
struct reference_result {
    std::vector<std::vector<std::string>> rows; // period rows and the prediction row
    std::vector<std::string> accuracy;
    std::string failure;
};

// 不定位杀号 as the row-by-row algorithm writes it (list column, formulas and summaries); an
// evaluation that raises counts as a failure giving 1.
reference_result reference_hmsh(const std::vector<std::string>& texts, int32_t start_period,
                                int32_t list_mode) {
    const int32_t n = static_cast<int32_t>(texts.size());
    t_s_dm& dm = *work_dm;
    const int32_t saved = dm.rec_no();
    // A record with the marker period is appended so that the formulas can be evaluated one row
    // past the last draw. It must be removed again before returning, because work_dm is shared
    // with the engine run that follows.
    dm.append();
    dm.set_field(0, PREDICT_QH);
    // The result is dereferenced unchecked, so start_period must be a period that work_dm holds.
    const int32_t first = *record_of_period(dm, start_period);
    // The appended record is counted: starting 249 records before the last draw gives 251 rows,
    // 250 periods and the prediction.
    const int32_t rows = dm.record_count() - first + 1;
    tgs interp;
    std::vector<int32_t> right_count(static_cast<size_t>(n));
    int32_t last_failed = 0;
    std::string message;
    reference_result out;
    for (int32_t q = 1; q <= rows; ++q) {
        // Both evaluators read the current record, so the cursor has to be moved before any
        // formula of the row is evaluated.
        dm.set_rec_no(first + q - 1);
        const bool prediction = q == rows;
        std::vector<int32_t> values(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            const std::string& t = texts[static_cast<size_t>(i)];
            int32_t v = 1;
            try {
                if (t.starts_with("[q]")) {
                    if (!interp.evaluate(std::string_view(t).substr(3), v)) {
                        // The interpreter may have written to v before it gave up, so the failure
                        // value 1 is set again.
                        v = 1;
                        last_failed = i + 1;
                        message = interp.message;
                    }
                } else if (tbtree_handle root = compile_or_empty(t)) {
                    v = root->evaluate();
                } else {
                    // An empty or uncompilable text keeps v at 1 and changes the failure number
                    // but not the message, which only "[q]" texts set. The final text therefore
                    // joins the last failing number with the last "[q]" message.
                    last_failed = i + 1;
                }
            } catch (const std::exception& e) {
                v = 1;
                last_failed = i + 1;
                if (t.starts_with("[q]"))
                    message = e.what();
            }
            values[static_cast<size_t>(i)] = v;
        }
        // Each drawn number is written as two digits and a blank, for example "07 12 ". The blanks
        // keep a search from matching across two neighbours, and a three-digit value can never be
        // found.
        std::string d;
        for (int f = 1; f <= main_count; ++f)
            d += format_two_digits(dm.field(f)) + " ";
        std::vector<std::string> row;
        row.push_back(prediction ? "" : std::to_string(q));
        row.push_back(prediction ? "预测期" : std::to_string(dm.field(0)));
        row.push_back(prediction ? "" : d);
        int32_t right = 0;
        std::string wrong_formulas;
        std::set<int32_t> wrong_numbers;
        for (int32_t i = 0; i < n; ++i) {
            std::string cell = format_two_digits(values[static_cast<size_t>(i)]);
            if (!prediction) {
                if (d.find(cell) != std::string::npos) {
                    wrong_formulas += std::to_string(i + 1) + ",";
                    // A set, because two formulas that both give a drawn 07 are two wrong formulas
                    // but one wrong number.
                    wrong_numbers.insert(values[static_cast<size_t>(i)]);
                } else {
                    cell += RIGHT_MARK;
                    ++right_count[static_cast<size_t>(i)];
                    ++right;
                }
            }
            row.push_back(cell);
        }
        std::string list;
        if (list_mode == 0) {
            // The set gives mode 0 its form: each value once, ascending, with those outside
            // main_min..80 left out.
            std::set<int32_t> flagged;
            for (int32_t v : values)
                if (v >= main_min && v <= 80)
                    flagged.insert(v);
            for (int32_t v : flagged)
                list += " " + format_two_digits(v);
        } else {
            // Element 0 is a filler, as the values are counted from 1; this is why the count is
            // one less than the size.
            std::vector<int32_t> buffer{0};
            for (int32_t v : values)
                if (v >= 0 && v <= 999)
                    buffer.push_back(v);
            int32_t count = static_cast<int32_t>(buffer.size()) - 1;
            if (count > 0)
                sort_by_frequency(buffer, count, list_mode);
            for (int32_t k = 1; k <= count; ++k)
                list += format_two_digits(buffer[static_cast<size_t>(k)]) + " ";
        }
        row.push_back(list);
        if (prediction) {
            // The four summary cells are wrong formulas, their numbers, wrong values and their
            // list. They stay empty for the prediction, while a period without a miss shows 0 for
            // both counts.
            row.insert(row.end(), {"", "", "", ""});
        } else if (right == n) {
            row.insert(row.end(), {"0", "", "0", ""});
        } else {
            std::string numbers;
            for (int32_t v : wrong_numbers)
                if (v >= main_min && v <= 80)
                    numbers += format_two_digits(v) + ",";
            row.insert(row.end(), {std::to_string(n - right), wrong_formulas,
                                   std::to_string(wrong_numbers.size()), numbers});
        }
        out.rows.push_back(row);
    }
    for (int32_t i = 0; i < n; ++i)
        out.accuracy.push_back(accuracy_text(right_count[static_cast<size_t>(i)], rows - 1));
    if (last_failed > 0)
        out.failure = "第" + std::to_string(last_failed) + "条公式有误：" + message;
    // The appended record is the last one, so it is deleted from there, and only then is the
    // caller's cursor put back.
    dm.last();
    dm.delete_record(false);
    dm.set_rec_no(saved);
    return out;
}

class differential_test : public killfix_test {};

} // namespace

TEST_F(differential_test, random_schemes_on_the_keno_history_give_the_row_by_row_grid) {
    use_layout(keno_layout);
    const int32_t count = fill_work_dm_from_csv("kl8/kuaile8.csv");
    // The four seeds give list modes 1, 2, 0 and 1, on 1, 4, 1 and 4 threads, so all three modes
    // and both ways of running are met.
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        seed_random_source(seed);
        std::vector<std::string> texts;
        for (int i = 0; i < 80; ++i) {
            // Random formulas of both languages, with failing and raising ones among them.
            switch (random_between(0, 9)) {
            case 0:
                texts.push_back("");
                break;
            case 1:
                // The bracket is never closed, so this text fails on every row.
                texts.push_back("[q](" + std::to_string(random_between(1, 9)));
                break;
            case 2:
                // This one fails on some rows only: with divisor 3 a first number of 6 leaves 0 to
                // divide by, while 7 gives 100.
                texts.push_back("100/(z_num1%" + std::to_string(random_between(2, 9)) + ")");
                break;
            case 3:
                texts.push_back("[q]100/(z_num2%" + std::to_string(random_between(2, 9)) + ")");
                break;
            case 4:
                // The value comes from the record before, so the first row of the run needs a draw
                // that lies ahead of start_period.
                texts.push_back("ref(z_num" + std::to_string(random_between(1, 20)) + ",1)");
                break;
            default:
                texts.push_back((random_between(0, 1) ? "[q]" : "") + make_random_gs(main_min, main_max));
                break;
            }
        }
        for (int32_t i = 0; i < 80; ++i)
            hmsh_fa_texts.slot(1, i) = texts[static_cast<size_t>(i)];
        // Seed 1 starts 249 records before the last and seed 4 399 before it, giving 250 to 400
        // periods, each with earlier history.
        const int32_t start = work_dm->record(count - 199 - static_cast<int32_t>(seed) * 50).fields[0];
        const int32_t list_mode = static_cast<int32_t>(seed % 3);
        const reference_result ref = reference_hmsh(texts, start, list_mode);
        // Taken after the reference has put its own record and cursor back, so a change can only
        // come from the engine.
        const cursor_state before = cursor_now();
        tdsh_run r;
        r.scheme = 1;
        r.start_period = start;
        r.formula_count = 80;
        r.list_mode = list_mode;
        r.threads = seed % 2 ? 1 : 4;
        const tdsh_grid g = analyse_tab(tdsh_tab::hmsh, r);
        EXPECT_EQ(cursor_now(), before);
        // The three further rows are the two header rows and the accuracies.
        ASSERT_EQ(g.rows, static_cast<int32_t>(ref.rows.size()) + 3);
        for (int32_t q = 1; q <= static_cast<int32_t>(ref.rows.size()); ++q)
            for (int32_t c = 0; c < g.cols; ++c)
                ASSERT_EQ(g.at(q, c), ref.rows[static_cast<size_t>(q - 1)][static_cast<size_t>(c)])
                    << "seed " << seed << " row " << q << " column " << c;
        for (int32_t i = 0; i < 80; ++i)
            EXPECT_EQ(g.at(g.rows - 1, 3 + i), ref.accuracy[static_cast<size_t>(i)]);
        EXPECT_EQ(g.failure, ref.failure) << "seed " << seed;
        // Without this check two empty texts would also agree, and the failure path would go
        // untested.
        EXPECT_FALSE(g.failure.empty());
    }
}
