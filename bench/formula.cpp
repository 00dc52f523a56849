// Cost of evaluating compiled formulas over the real keno history, each next to the same
// computation written as a plain C++ loop over the table (the floor).
//
// Usage: formula [path of kuaile8.csv]; without an argument it reads the copy under tests/data.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/compile/float_engine.h"
#include "formula/globals.h"
#include "formula/interpreter/interpreter.h"
#include "keno_history.h"

namespace {

using clock_type = std::chrono::steady_clock;

// Runs pass (one sweep over the table, returning a checksum) until about 0.3 s have gone by;
// nanoseconds per record and the checksum of one sweep.
template <class Pass> std::pair<double, int64_t> time_sweeps(int32_t records, Pass pass) {
    // This pass runs before the clock starts and gives the reference checksum; a later pass that
    // returns another value aborts the benchmark, so pass must give the same result on every call.
    const int64_t checksum = pass();
    int64_t sweeps = 0;
    const auto start = clock_type::now();
    auto now = start;
    do {
        // Eight sweeps go between two clock readings, which keeps the cost of the readings small
        // for short passes. A slow pass therefore still runs at least eight times, even if that
        // takes far longer than 0.3 s.
        for (int i = 0; i < 8; ++i)
            if (pass() != checksum)
                std::abort();
        sweeps += 8;
        now = clock_type::now();
    } while (now - start < std::chrono::milliseconds(300));
    const double ns = std::chrono::duration<double, std::nano>(now - start).count();
    // For example 16 sweeps over 2000 records in 320 ms give 320,000,000 / 32,000 = 10,000 ns a
    // record. The table must hold at least one record, or the divisor is zero.
    return {ns / double(sweeps * records), checksum};
}

// The drawn numbers are read from field 1 upwards, so i matches the digit in z_num1, z_num2 and so
// on; field 0 is not one of them.
int32_t f(const tdm_rec& r, int i) {
    return r.fields[i];
}

// The floor's counterpart of z_hz. The fixed 20 has to agree with the main_count that main sets.
int32_t hz(const tdm_rec& r) {
    int32_t s = 0;
    for (int i = 1; i <= 20; ++i)
        s += r.fields[i];
    return s;
}

// Time of one evaluation at every record in turn: value() is called with the cursor on the record.
template <class Value> std::pair<double, int64_t> time_records(t_s_dm& dm, int32_t n, Value value) {
    // The formula takes no record argument: it reads the table at the cursor, so the cursor must
    // move before each value(). That move is part of the measured time, while the floors in
    // run_case take the record number directly. The 64-bit sum becomes the checksum of the sweep.
    return time_sweeps(n, [&] {
        int64_t s = 0;
        for (int32_t r = 1; r <= n; ++r) {
            dm.set_rec_no(r);
            s += value();
        }
        return s;
    });
}

// One row: the compiled formula evaluated at every record, and floor(table, rec), the same value
// computed straight from the table, inlined into its loop.
template <class Floor> void run_case(t_s_dm& dm, int32_t n, const char* formula, Floor floor) {
    // Parsing happens once, outside the timing, so the row shows evaluation alone. A text that
    // gives no tree gets its own row and returns before the handle is used.
    tbtree_handle tree = gs_compiler->parse(formula);
    if (!tree) {
        std::printf("%-92s no tree\n", formula);
        return;
    }
    const auto [tree_ns, tree_sum] = time_records(dm, n, [&] { return tree->evaluate(); });
    // The floor sums over the same records in the same way as time_records, so the two checksums
    // can be compared directly.
    const auto [floor_ns, floor_sum] = time_sweeps(n, [&] {
        int64_t s = 0;
        for (int32_t r = 1; r <= n; ++r)
            s += floor(dm, r);
        return s;
    });
    // A floor the optimiser folded away has no meaningful ratio.
    char ratio[16] = "-";
    // A floor such as the constant 9 of (1+2)*3 can shrink to a single multiplication, and
    // dividing by nearly zero would print a huge, empty ratio; the "-" stays instead.
    if (floor_ns >= 0.05)
        std::snprintf(ratio, sizeof ratio, "%.1f", tree_ns / floor_ns);
    // The rate is derived from the time: 250 ns per evaluation prints as 4,000,000 a second. A
    // mismatch is only marked on the row, and the remaining cases still run; what is compared is
    // the sum over the table, not record by record.
    std::printf("%-92s %10.1f %14.0f %10.1f %7s%s\n", formula, tree_ns, 1e9 / tree_ns, floor_ns, ratio,
                tree_sum == floor_sum ? "" : "  (values differ!)");
}

// Microseconds per call of compile(text), repeated for about 0.2 s.
template <class Compile> double compile_us(const std::string& text, Compile compile) {
    int64_t calls = 0;
    const auto start = clock_type::now();
    auto now = start;
    do {
        // A text the compiler refuses by throwing still counts as a call, so the figure then
        // covers the work up to the throw. The compiled result is discarded inside the loop, which
        // puts its release into the time as well.
        try {
            compile(text);
        } catch (const std::exception&) {
        }
        ++calls;
        now = clock_type::now();
    } while (now - start < std::chrono::milliseconds(200));
    return std::chrono::duration<double, std::micro>(now - start).count() / double(calls);
}

// Milliseconds of one call of value() with the cursor on the last record, the best of five.
template <class Value> std::pair<double, int32_t> last_record_ms(t_s_dm& dm, Value value) {
    // The start value is larger than any real time, so the first run replaces it. Taking the
    // smallest of five leaves out runs slowed by something else on the machine.
    double best = 1e300;
    int32_t v = 0;
    for (int i = 0; i < 5; ++i) {
        // The cursor is set again before every run and outside the clock, so each run starts from
        // the same record even if the one before moved it.
        dm.last();
        const auto start = clock_type::now();
        v = value();
        best = std::min(best, std::chrono::duration<double, std::milli>(clock_type::now() - start).count());
    }
    // The time is that of the fastest run but the value is that of the fifth; callers pass
    // computations that give the same value every time.
    return {best, v};
}

// A file that cannot be opened gives an empty string, not an error, and run_hard_texts uses that
// to label a row as missing. Binary mode keeps the bytes as stored, which matters for deliberately
// damaged texts.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Texts that once took seconds: the damaged ones of the test data (each gives no tree), a long
// valid formula, and history functions nested in each other, evaluated on the last record.
void run_hard_texts(t_s_dm& dm, int32_t n) {
    std::printf("\n%-40s %14s %14s\n", "compile", "us (integer)", "us (float)");
    // Both compilers get the same text with the cursor on the last record, so the two columns
    // differ only by the compiler.
    auto run_compile = [&](const std::string& label, const std::string& text) {
        dm.set_rec_no(n);
        const double int_us = compile_us(text, [](const std::string& t) { return gs_compiler->parse(t); });
        const double float_us = compile_us(text, [](const std::string& t) { return parse_float_formula(t); });
        std::printf("%-40s %14.1f %14.1f\n", label.c_str(), int_us, float_us);
    };
    for (const char* name : {"macro-14-bytes.txt", "nested-macros-192-bytes.txt", "calls-314-bytes.txt",
                             "float-775-bytes.txt", "nested-calls-169-bytes.txt"}) {
        const std::string text = read_file(std::string(RUDE8ZOZU_TEST_DATA_DIR) + "/slow-formulas/" + name);
        // An absent file does not stop the run: its row is marked and shows the cost of compiling
        // an empty text.
        run_compile(text.empty() ? std::string(name) + " (missing)" : name, text);
    }
    for (const char* name : {"formula-1.txt", "formula-2.txt"})
        run_compile(name, read_file(std::string(RUDE8ZOZU_TEST_DATA_DIR) + "/fuzz/" + name));
    // Each piece is 58 characters long, so the loop stops after 35 of them at 2030, and the
    // closing 0 gives the last plus sign its right operand: 2031 characters in all.
    std::string valid;
    while (valid.size() < 2000)
        valid += "if(z_num1>z_num2,abs(z_num3-z_num4),max(z_num5,z_num6%7))+";
    valid += "0";
    run_compile("valid formula of " + std::to_string(valid.size()) + " characters", valid);

    std::printf("\n%-40s %14s %14s\n", "evaluation on the last record", "ms", "value");
    for (const char* text : {"ylz(ylz(z_hz))", "ylz(ylz(ylz(z_hz)))", "ylz(ylz(ylz(ylz(z_hz))))",
                             "sum(ma(z_hz,5),10)", "zf(zf(zf(zf(zf(zf(zf(zf(z_hz))))))))"}) {
        // Compiled once and evaluated five times, so compile time is not in this column. The
        // handle is used without a test, so a text added to this list has to be one the compiler
        // accepts.
        tbtree_handle tree = gs_compiler->parse(text);
        const auto [ms, v] = last_record_ms(dm, [&] { return tree->evaluate(); });
        std::printf("%-40s %14.2f %14d\n", text, ms, v);
    }
    // Nested omissions compiled and evaluated once at the last record, beside the floor: the same
    // chain computed level by level over the whole table, each level one pass with its values'
    // latest records.
    std::printf("\n%-40s %14s %14s %10s %7s\n", "nested omissions, compiled and run once", "ms", "value",
                "floor ms", "ratio");
    // Computes depth nested omissions without recursion: level[r] holds the current level's value
    // at record r, beginning with the sum of the draw, and each round replaces it by the number of
    // records since that value last appeared. The cost grows with depth times records. Slot 0 is
    // unused, so that indices equal record numbers.
    auto chain_floor = [&](int depth) {
        return last_record_ms(dm, [&] {
            std::vector<int32_t> level(size_t(n) + 1);
            for (int32_t r = 1; r <= n; ++r)
                level[size_t(r)] = hz(dm.record(r));
            std::unordered_map<int32_t, int32_t> latest;
            for (int d = 0; d < depth; ++d) {
                // The keys are values of one level and mean nothing in the next, so the map is
                // emptied between rounds.
                latest.clear();
                for (int32_t r = 1; r <= n; ++r) {
                    const auto it = latest.find(level[size_t(r)]);
                    // A value not seen before counts all r - 1 earlier records. Values 7, 9, 7 at
                    // records 1 to 3 become 0, 1, 1: record 3 finds 7 at record 1, and 3 - 1 - 1 =
                    // 1.
                    const int32_t since = it == latest.end() ? r - 1 : r - 1 - it->second;
                    // The record is noted under the old value, so this has to come before level is
                    // overwritten on the next line, and after the lookup, since an insertion can
                    // invalidate the iterator.
                    latest[level[size_t(r)]] = r;
                    level[size_t(r)] = since;
                }
            }
            return level[size_t(n)];
        });
    };
    // Wraps z_hz in depth calls of name: "ylz" and 2 give ylz(ylz(z_hz)). The inner parentheses
    // matter, as they build a std::string first; name + "(" would try to add two pointers.
    auto nested = [](const char* name, int depth) {
        std::string text = "z_hz";
        for (int i = 0; i < depth; ++i)
            text = name + ("(" + text + ")");
        return text;
    };
    for (int depth : {5, 70, 101}) {
        const std::string text = nested("ylz", depth);
        // Parsing is inside the timed call here, unlike in the block above. A text without a tree
        // yields -1, which the chain's floor can never equal, so such a row ends up marked as
        // differing.
        const auto [ms, v] = last_record_ms(dm, [&] {
            tbtree_handle tree = gs_compiler->parse(text);
            return tree ? tree->evaluate() : -1;
        });
        const auto [floor_ms, floor_v] = chain_floor(depth);
        std::printf("ylz depth %-30d %14.2f %14d %10.2f %7.1f%s\n", depth, ms, v, floor_ms, ms / floor_ms,
                    v == floor_v ? "" : "  (values differ!)");
    }
    for (int depth : {5, 70, 101}) {
        const std::string text = nested("getylz", depth);
        // One interpreter serves all five runs and its construction is not timed; the text is read
        // anew in each run. The result comes back through the reference argument.
        tgs interp;
        const auto [ms, v] = last_record_ms(dm, [&] {
            int32_t value = 0;
            interp.evaluate(text, value);
            return value;
        });
        const auto [floor_ms, floor_v] = chain_floor(depth);
        std::printf("getylz depth %-27d %14.2f %14d %10.2f %7.1f%s\n", depth, ms, v, floor_ms, ms / floor_ms,
                    v == floor_v ? "" : "  (values differ!)");
    }
    // Deep nestings that once took seconds: compiled and evaluated once each, as a user's text
    // is; the goal is 100 ms for any text of 4 KB.
    std::printf("\n%-40s %14s %14s\n", "compile and evaluate once", "ms", "value");
    for (const char* name : {"formula-1.txt", "formula-1b.txt", "formula-2.txt"}) {
        const std::string text = read_file(std::string(RUDE8ZOZU_TEST_DATA_DIR) + "/fuzz/" + name);
        // Here -1 means that there is no tree, although a formula could also have that value; no
        // floor is computed for these texts, so nothing checks it.
        const auto [ms, v] = last_record_ms(dm, [&] {
            tbtree_handle tree = gs_compiler->parse(text);
            return tree ? tree->evaluate() : -1;
        });
        std::printf("%-40s %14.2f %14d\n", name, ms, v);
    }
    {
        const std::string text = read_file(std::string(RUDE8ZOZU_TEST_DATA_DIR) + "/fuzz/interp-1.txt");
        tgs interp;
        const auto [ms, v] = last_record_ms(dm, [&] {
            int32_t value = 0;
            interp.evaluate(text, value);
            return value;
        });
        std::printf("%-40s %14.2f %14d\n", "interp-1.txt", ms, v);
    }
    // The shapes of tests/data/history-nesting: history functions nested up to and past the cap,
    // side by side, around fbd_; each compiled (or read by the interpreter, "interp-") and
    // evaluated once at the last record, best of five. The goal is 100 ms; a text past the cap
    // gives no tree.
    std::printf("\n%-40s %14s %14s\n", "4 KB shapes, compile and evaluate once", "ms", "value");
    // The paths are collected and sorted first because a directory iterator gives no fixed order,
    // and the rows should come in the same order on each run.
    std::vector<std::filesystem::path> shapes;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(RUDE8ZOZU_TEST_DATA_DIR) + "/history-nesting"))
        if (e.path().extension() == ".txt")
            shapes.push_back(e.path());
    std::sort(shapes.begin(), shapes.end());
    for (const std::filesystem::path& path : shapes) {
        const std::string text = read_file(path.string());
        const std::string name = path.filename().string();
        // The file name alone selects the engine, so a new shape meant for the interpreter needs
        // the "interp-" prefix.
        const bool interpreted = name.starts_with("interp-");
        std::string outcome;
        // The result travels in outcome, because it may be a number, a note that there is none, or
        // an error message; the returned 0 only satisfies last_record_ms. The exception is caught
        // inside the timed call, so a refused text still gets its time and its row, and the files
        // after it still run.
        const auto [ms, v] = last_record_ms(dm, [&] {
            try {
                if (interpreted) {
                    tgs interp;
                    int32_t value = 0;
                    outcome = interp.evaluate(text, value) ? std::to_string(value) : "no value";
                } else {
                    tbtree_handle tree = gs_compiler->parse(text);
                    outcome = tree ? std::to_string(tree->evaluate()) : "no tree";
                }
            } catch (const std::exception& e) {
                outcome = e.what();
            }
            return 0;
        });
        std::printf("%-40s %14.2f %14s\n", name.c_str(), ms, outcome.c_str());
    }
    // Windows over the whole history nested in each other stay within the cap but cost the
    // records squared at every level below the first.
    for (const char* text : {"count(count(z_hz,0),0)", "count(count(count(z_hz,0),0),0)",
                             "e_zbcs(e_zbcs(e_zbcs(z_hz,2000),2000),2000)"}) {
        // Compiled outside the timed call, so the figure is the evaluation of the nested windows
        // alone.
        tbtree_handle tree = gs_compiler->parse(text);
        const auto [ms, v] = last_record_ms(dm, [&] { return tree->evaluate(); });
        std::printf("%-40s %14.2f %14d\n", text, ms, v);
    }
    for (const char* text : {"getylz(getylz(z_hz))", "getylz(getylz(getylz(z_hz)))"}) {
        tgs interp;
        const auto [ms, v] = last_record_ms(dm, [&] {
            int32_t value = 0;
            interp.evaluate(text, value);
            return value;
        });
        std::printf("%-40s %14.2f %14d\n", text, ms, v);
    }
}

} // namespace

int main(int argc, char** argv) {
    // An empty path ends the run before the table is touched; otherwise dm refers to the global
    // work table, the same one whose cursor the timing helpers move.
    const std::string path = find_keno_history(argc, argv);
    if (path.empty()) {
        std::fprintf(stderr, "kuaile8.csv not found; pass its path as the first argument\n");
        return 1;
    }
    t_s_dm& dm = *work_dm;
    const int32_t n = load_keno_history(path, dm);
    // Set before the first formula is parsed. The floors below write 20 as a literal, so another
    // count here would make their values differ from the formulas'.
    main_count = 20;
    sub_count = 0;
    create_formula_engine();

    std::printf("%d draws of %s\n\n", n, path.c_str());
    std::printf("%-92s %10s %14s %10s %7s\n", "formula", "ns/eval", "evals/s", "floor ns", "ratio");
    run_case(dm, n, "(1+2)*3", [](const t_s_dm&, int32_t) { return 9; });
    run_case(dm, n, "z_num1", [](const t_s_dm& t, int32_t r) { return f(t.record(r), 1); });
    run_case(dm, n, "z_hz%10", [](const t_s_dm& t, int32_t r) { return hz(t.record(r)) % 10; });
    run_case(dm, n, "if(z_num1>z_num2,1,0)",
             [](const t_s_dm& t, int32_t r) { return f(t.record(r), 1) > f(t.record(r), 2) ? 1 : 0; });
    run_case(dm, n, "max(z_num1,z_num2,z_num3)", [](const t_s_dm& t, int32_t r) {
        const tdm_rec& x = t.record(r);
        return std::max({f(x, 1), f(x, 2), f(x, 3)});
    });
    // The braces give the sum a name that the second 'a' uses again. The floor multiplies before
    // taking the remainder: numbers 3 and 5 give 8 * 8 % 7 = 1.
    run_case(dm, n, "'a'{z_num1+z_num2}*'a'%7", [](const t_s_dm& t, int32_t r) {
        const tdm_rec& x = t.record(r);
        return (f(x, 1) + f(x, 2)) * (f(x, 1) + f(x, 2)) % 7;
    });
    run_case(dm, n,
             "if(max(z_num1,z_num2)>40,abs(z_num3-z_num4)+zh(z_num5)*2,min(z_num6,z_num7)%5)+z_hz/10*3-1",
             [](const t_s_dm& t, int32_t r) {
                 const tdm_rec& x = t.record(r);
                 // Counts 1 as prime, since the divisor loop never starts for it. zh(z_num5) is 1
                 // for a number that is not prime, hence the swapped 0 and 1 where this is used.
                 auto prime = [](int32_t v) {
                     if (v < 1)
                         return false;
                     for (int32_t d = 2; d * d <= v; ++d)
                         if (v % d == 0)
                             return false;
                     return true;
                 };
                 const int32_t a = std::max(f(x, 1), f(x, 2)) > 40
                                       ? std::abs(f(x, 3) - f(x, 4)) + (prime(f(x, 5)) ? 0 : 1) * 2
                                       : std::min(f(x, 6), f(x, 7)) % 5;
                 // Integer division comes first and drops the last digit: a sum of 815 gives 81 *
                 // 3 - 1 = 242, not 243.
                 return a + hz(x) / 10 * 3 - 1;
             });
    // The window ends at rec and is cut off at the first record: at record 4 a length of 10 adds
    // up just records 1 to 4.
    auto window_sum = [](const t_s_dm& t, int32_t rec, int32_t len) {
        int32_t s = 0;
        for (int32_t r = std::max(1, rec - len + 1); r <= rec; ++r)
            s += hz(t.record(r));
        return s;
    };
    run_case(dm, n, "sum(z_hz,10)", [&](const t_s_dm& t, int32_t r) { return window_sum(t, r, 10); });
    // The divisor stays 5 even where the window is shorter, and adding 0.5 rounds to the nearest
    // whole number. Sums of 800 and 810 at record 2 give 1610 / 5 = 322.
    run_case(dm, n, "ma(z_hz,5)",
             [&](const t_s_dm& t, int32_t r) { return int32_t(double(window_sum(t, r, 5)) / 5 + 0.5); });
    // A reference before the start of the table falls back to record 1, so the result at record 1
    // is 0.
    run_case(dm, n, "ref(z_hz,3)-z_hz",
             [](const t_s_dm& t, int32_t r) { return hz(t.record(std::max(1, r - 3))) - hz(t.record(r)); });
    // Counts the draws between this one and the latest earlier draw with the same first number: 4,
    // 9, 4 gives 1 at record 3, a repeat in the very next draw gives 0, and a first appearance
    // gives r - 1.
    run_case(dm, n, "ylz(z_num1)", [](const t_s_dm& t, int32_t r) {
        const int32_t v = f(t.record(r), 1);
        int32_t c = 0;
        for (int32_t p = r - 1; p >= 1 && f(t.record(p), 1) != v; --p)
            ++c;
        return c;
    });

    // Combination and pattern functions: several numbers of a draw, some followed back through the
    // earlier draws (one walk per evaluation).
    auto among = [](const tdm_rec& x, int k, int32_t v) {
        for (int i = 1; i <= k; ++i)
            if (x.fields[i] == v)
                return true;
        return false;
    };
    // How many of the five numbers were also among the first five of the previous draw. Record 1
    // is compared with itself and so gives 5.
    run_case(dm, n, "combine(z_num1,z_num2,z_num3,z_num4,z_num5,5)", [&](const t_s_dm& t, int32_t r) {
        const tdm_rec& x = t.record(r);
        int32_t c = 0;
        for (int i = 1; i <= 5; ++i)
            c += among(t.record(std::max(1, r - 1)), 5, x.fields[i]);
        return c;
    });
    // The walk starts at the draw itself, so the result is 0 when 7 is among its first ten
    // numbers, and r when no draw up to here has it there.
    run_case(dm, n,
             "combine_num_ylz(z_num1,z_num2,z_num3,z_num4,z_num5,z_num6,z_num7,z_num8,z_num9,z_num10,7)",
             [&](const t_s_dm& t, int32_t r) {
                 int32_t c = 0;
                 for (int32_t p = r; p >= 1 && !among(t.record(p), 10, 7); --p)
                     ++c;
                 return c;
             });
    // For each number, the length of its unbroken run of earlier draws, added up. The walk for a
    // number ends at its first miss, so older appearances do not count.
    run_case(dm, n, "combine_ycz_hz(z_num1,z_num2,z_num3,z_num4,z_num5)", [&](const t_s_dm& t, int32_t r) {
        int32_t s = 0;
        for (int i = 1; i <= 5; ++i)
            for (int32_t p = r - 1; p >= 1 && among(t.record(p), 5, t.record(r).fields[i]); --p)
                ++s;
        return s;
    });
    // The ten-draw window includes the current draw, so each number starts with one appearance;
    // those reaching two or three in all are counted.
    run_case(dm, n, "combine_cs(z_num1,z_num2,z_num3,z_num4,z_num5,10,2,3,0)",
             [&](const t_s_dm& t, int32_t r) {
                 int32_t s = 0;
                 for (int i = 1; i <= 5; ++i) {
                     int32_t c = 0;
                     for (int32_t p = r; p >= std::max(1, r - 9); --p)
                         c += among(t.record(p), 5, t.record(r).fields[i]);
                     s += c >= 2 && c <= 3;
                 }
                 return s;
             });
    // For each of the ten pairs, the share of draws the two numbers have in common, as a rounded
    // percentage over the 30 draws before this one. With 8 and 4 appearances and 3 of them
    // together, 200 * 3 / 12 = 50. A pair with no appearance adds 0, which also avoids dividing by
    // zero.
    run_case(dm, n, "combine_relation_hz(z_num1,z_num2,z_num3,z_num4,z_num5,30,0)",
             [&](const t_s_dm& t, int32_t r) {
                 const tdm_rec& x = t.record(r);
                 int32_t s = 0;
                 for (int i = 1; i <= 5; ++i)
                     for (int j = i + 1; j <= 5; ++j) {
                         int32_t ci = 0, cj = 0, both = 0;
                         for (int32_t p = r - 1; p >= std::max(1, r - 30); --p) {
                             const bool a = among(t.record(p), 5, x.fields[i]),
                                        b = among(t.record(p), 5, x.fields[j]);
                             ci += a;
                             cj += b;
                             both += a && b;
                         }
                         s += ci + cj == 0 ? 0 : int32_t(200.0 * both / (ci + cj) + 0.5);
                     }
                 return s;
             });
    // Each number becomes a base-3 digit: 0 if it was in the previous draw, 1 if only in the one
    // before that, 2 if in neither. The first number is the highest digit, so 0, 2, 1 gives 0 * 9
    // + 2 * 3 + 1 = 7.
    run_case(dm, n, "e_3zbxt(z_num1,z_num2,z_num3,10)", [&](const t_s_dm& t, int32_t r) {
        const tdm_rec &x = t.record(r), &p1 = t.record(std::max(1, r - 1)),
                      &p2 = t.record(std::max(1, r - 2));
        int32_t code = 0;
        for (int i = 1; i <= 3; ++i)
            code = code * 3 + (among(p1, 3, x.fields[i]) ? 0 : among(p2, 3, x.fields[i]) ? 1 : 2);
        return code;
    });
    // Counts last digits over the first three numbers of the 20 draws before this one, then grades
    // each current number by its own last digit: up to 2 gives 0, exactly 3 gives 1, 4 or more
    // gives 2. The three grades form a base-3 code.
    run_case(dm, n, "e_lwr(z_num1,z_num2,z_num3,0,0,1,20,2,4)", [&](const t_s_dm& t, int32_t r) {
        int32_t tails[10] = {};
        for (int32_t p = r - 1; p >= std::max(1, r - 20); --p)
            for (int i = 1; i <= 3; ++i)
                ++tails[t.record(p).fields[i] % 10];
        int32_t code = 0;
        for (int i = 1; i <= 3; ++i) {
            const int32_t c = tails[t.record(r).fields[i] % 10];
            code = code * 3 + (c <= 2 ? 0 : c < 4 ? 1 : 2);
        }
        return code;
    });

    // Partition, sum and omission functions and the number matrix: one per family. The omission
    // walks follow each number back only to its latest draw, all numbers in one walk.
    auto omission_from = [&](const t_s_dm& t, int32_t from, int32_t v) {
        int32_t c = 0;
        for (int32_t p = from; p >= 1 && !among(t.record(p), 20, v); --p)
            ++c;
        return c;
    };
    run_case(dm, n, "e_fq(0,4,2)", [](const t_s_dm& t, int32_t r) {
        int32_t c = 0;
        for (int i = 1; i <= 20; ++i)
            c += f(t.record(r), i) >= 21 && f(t.record(r), i) <= 40;
        return c;
    });
    run_case(dm, n, "e_hmzh(2,1,2,3,4,5,6,7,8,9,10)", [&](const t_s_dm& t, int32_t r) {
        int32_t s = 0;
        for (int32_t v = 1; v <= 10; ++v)
            s += omission_from(t, r, v);
        return s;
    });
    // Counts pairs, not runs: 5, 6, 7 adds 2.
    run_case(dm, n, "e_cz(1)", [](const t_s_dm& t, int32_t r) {
        const tdm_rec& x = t.record(r);
        int32_t c = 0;
        for (int i = 1; i <= 20; ++i)
            for (int j = i + 1; j <= 20; ++j)
                c += std::abs(x.fields[i] - x.fields[j]) == 1;
        return c;
    });
    // The || lets a number add at most 1, even when both of its neighbours were in the previous
    // draw.
    run_case(dm, n, "e_xw_cz(1)", [&](const t_s_dm& t, int32_t r) {
        const tdm_rec& x = t.record(r);
        int32_t c = 0;
        for (int i = 1; i <= 20; ++i)
            c += among(t.record(std::max(1, r - 1)), 20, x.fields[i] - 1) ||
                 among(t.record(std::max(1, r - 1)), 20, x.fields[i] + 1);
        return c;
    });
    // Starts at r - 1 because each number tested is in draw r, where the walk would stop at once
    // with 0.
    run_case(dm, n, "e_ylz(0,0,2)", [&](const t_s_dm& t, int32_t r) {
        int32_t c = 0;
        for (int i = 1; i <= 20; ++i)
            c += omission_from(t, r - 1, t.record(r).fields[i]) <= 2;
        return c;
    });
    run_case(dm, n, "e_cs(10,2,3)", [&](const t_s_dm& t, int32_t r) {
        int32_t s = 0;
        for (int i = 1; i <= 20; ++i) {
            int32_t c = 0;
            for (int32_t p = r; p >= std::max(1, r - 9); --p)
                c += among(t.record(p), 20, t.record(r).fields[i]);
            s += c >= 2 && c <= 3;
        }
        return s;
    });
    // The window includes the draw itself, so the result is at least 1.
    run_case(dm, n, "e_zbcs(z_hz%10,20)", [](const t_s_dm& t, int32_t r) {
        int32_t c = 0;
        for (int32_t p = r; p >= std::max(1, r - 19); --p)
            c += hz(t.record(p)) % 10 == hz(t.record(r)) % 10;
        return c;
    });
    // Places 1 to 80 on eight rows of ten, so 37 falls in row 3, column 6 counted from zero. The
    // result is the number of empty rows plus the number of empty columns.
    run_case(dm, n, "e_hns_khkn(2,10,8)", [](const t_s_dm& t, int32_t r) {
        bool row[8] = {}, col[10] = {};
        for (int i = 1; i <= 20; ++i) {
            row[(f(t.record(r), i) - 1) / 10] = true;
            col[(f(t.record(r), i) - 1) % 10] = true;
        }
        return int32_t(std::count(row, row + 8, false) + std::count(col, col + 10, false));
    });
    run_case(dm, n, "e_hns_zhxt_dynamic(0,10,8,0,0,0)", [&](const t_s_dm& t, int32_t r) {
        // Numbers by omission before the draw, never drawn (-1) first, ties in number order.
        std::vector<std::pair<int32_t, int32_t>> ranked;
        for (int32_t v = 1; v <= 80; ++v) {
            const int32_t o = omission_from(t, r - 1, v);
            // With from = r - 1, an omission of r - 1 occurs only when no earlier draw has the
            // number, since a find at record 1 gives r - 2. Turning it into -1 moves such numbers
            // to the front.
            ranked.push_back({o == r - 1 ? -1 : o, v});
        }
        // The comparison looks at the omission alone, and the stable sort keeps equal ones in the
        // number order in which they were added.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        int32_t bits = 0;
        // The ranking is cut into eight groups of ten, and a group's bit is set when the draw
        // holds one of its numbers: a hit at position 23 sets bit 2.
        for (int32_t k = 0; k < 80; ++k)
            if (among(t.record(r), 20, ranked[k].second))
                bits |= 1 << (k / 10);
        return bits;
    });

    // Stored "[q]" formulas go through the character-level interpreter, which rereads the text at
    // every record; each row is the interpreter next to the compiled tree of the same computation
    // (written for the compiler's precedence where the two differ).
    std::printf("\n%-60s %12s %12s %7s\n", "[q] formula (compiled form)", "interp ns", "tree ns", "ratio");
    // The interpreter is timed even when the compiled form gives no tree, so its figure is still
    // printed. Both sides go through time_records, so their sums are comparable and a wrongly
    // paired text shows up as differing.
    auto run_interp_case = [&](const char* interp_text, const char* tree_text) {
        tbtree_handle tree = gs_compiler->parse(tree_text);
        tgs interp;
        const auto [interp_ns, interp_sum] = time_records(dm, n, [&] {
            int32_t v = 0;
            interp.evaluate(interp_text, v);
            return v;
        });
        if (!tree) {
            std::printf("%-60s %12.1f %12s\n", interp_text, interp_ns, "no tree");
            return;
        }
        const auto [tree_ns, tree_sum] = time_records(dm, n, [&] { return tree->evaluate(); });
        const std::string label = std::string(interp_text) + " (" + tree_text + ")";
        std::printf("%-60s %12.1f %12.1f %7.1f%s\n", label.c_str(), interp_ns, tree_ns, interp_ns / tree_ns,
                    interp_sum == tree_sum ? "" : "  (values differ!)");
    };
    run_interp_case("(1+2)*3", "(1+2)*3");
    run_interp_case("z_num1", "z_num1");
    run_interp_case("z_hz%10", "z_hz%10");
    run_interp_case("z_num2*2+z_num1", "z_num1+z_num2*2");
    run_interp_case("if(z_num1>z_num2,1,0)", "if(z_num1>z_num2,1,0)");
    run_interp_case("max(z_num1,z_num2,z_num3)", "max(z_num1,z_num2,z_num3)");
    run_interp_case("abs(z_num3-z_num4)+z_hw", "abs(z_num3-z_num4)+z_hw");
    run_interp_case("ref(z_hz,3)-z_hz", "ref(z_hz,3)-z_hz");
    run_interp_case("[-1]z_hz", "ref(z_hz,1)");
    run_interp_case("c_cz_1", "e_cz(1)");
    run_interp_case("c_fq_0_4_1", "e_fq(0,4,1)");
    run_interp_case("getylz(z_num1)", "ylz(z_num1)");

    // The plans' float formulas: the same texts through the float engine next to the integer tree.
    std::printf("\n%-60s %12s %12s %7s\n", "formula", "int ns", "float ns", "ratio");
    auto run_float_case = [&](const char* text) {
        tbtree_handle tree = gs_compiler->parse(text);
        tbfloat_handle float_tree = parse_float_formula(text);
        if (!float_tree) {
            std::printf("%-60s no float tree\n", text);
            return;
        }
        // The double total is cut to a whole number because time_sweeps compares integer
        // checksums. It only guards the repeated sweeps; it is not compared with the integer
        // tree's sum, and the row shows times alone.
        const auto [float_ns, float_sum] = time_sweeps(n, [&] {
            double s = 0;
            for (int32_t r = 1; r <= n; ++r) {
                dm.set_rec_no(r);
                s += float_tree->evaluate();
            }
            return int64_t(s);
        });
        // A text can have a float tree without an integer one; the float time is then printed
        // without a ratio.
        if (!tree) {
            std::printf("%-60s %12s %12.1f\n", text, "no tree", float_ns);
            return;
        }
        const auto [tree_ns, tree_sum] = time_records(dm, n, [&] { return tree->evaluate(); });
        std::printf("%-60s %12.1f %12.1f %7.1f\n", text, tree_ns, float_ns, float_ns / tree_ns);
    };
    run_float_case("(1+2)*3");
    run_float_case("z_num1");
    run_float_case("z_hz%10");
    run_float_case("z_num1>z_num2");
    run_float_case("'a'{z_num1+z_num2}*'a'%7");
    run_float_case("abs(z_num3-z_num4)+z_hw");
    run_float_case("z_hz/10*3-1");
    run_float_case("ref(z_hz,3)-z_hz");
    run_float_case("roundto(z_hz/7,-2)");

    run_hard_texts(dm, n);
    return 0;
}
