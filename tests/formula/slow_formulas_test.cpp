// Damaged formula texts that once took seconds and gigabytes to reject: each now gives no tree
// from both compilers, and the interpreter reads each to a value or a failure.
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "core/errors.h"
#include "core/globals.h"
#include "formula/compile/compiler.h"
#include "formula/compile/float_engine.h"
#include "formula/globals.h"
#include "formula/interpreter/interpreter.h"
#include "history_fixture.h"
#include "test_env.h"

namespace {

std::string read_fixture(const std::string& name) {
    std::ifstream in(test_data_path("slow-formulas/" + name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(slow_formulas, each_fixture_gives_no_tree_at_once) {
    use_layout(keno_layout);
    fill_work_dm_from_csv("kl8/kuaile8.csv");
    create_formula_engine();
    const auto start = std::chrono::steady_clock::now();
    for (const char* name : {"macro-14-bytes.txt", "nested-macros-192-bytes.txt", "calls-314-bytes.txt",
                             "float-775-bytes.txt", "nested-calls-169-bytes.txt"}) {
        SCOPED_TRACE(name);
        const std::string text = read_fixture(name);
        ASSERT_FALSE(text.empty());
        EXPECT_FALSE(gs_compiler->parse(text));
        EXPECT_FALSE(parse_float_formula(text));
        // The interpreter's language is its own: it may read a text the compilers reject.
        tgs interp;
        int32_t value = 0;
        try {
            interp.evaluate(text, value);
        } catch (const engine_error&) {
        }
    }
    // Together they once took more than a minute; now they take milliseconds (a sanitizer build
    // included), so seconds are a bound no healthy build comes near.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}
