// Formulas that nest history functions: the values remembered by the enclosing walks are the
// values a plain evaluation computes, record by record, and the deep nestings finish on the whole
// keno history.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "core/errors.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "formula/globals.h"
#include "formula/interpreter/interpreter.h"
#include "formula/tree/walk_cache.h"
#include "formula_support.h"
#include "history_fixture.h"
#include "test_env.h"

namespace {

// The value of tree at record rec, or the name of the error it raised.
std::string outcome_at(tbtreenode& tree, int rec) {
    work_dm->set_rec_no(rec);
    try {
        const int32_t v = tree.evaluate();
        EXPECT_EQ(work_dm->rec_no(), rec);
        return std::to_string(v);
    } catch (const engine_error& e) {
        return typeid(e).name();
    }
}

std::string interpreted_at(const std::string& text, int rec) {
    work_dm->set_rec_no(rec);
    tgs interp;
    int32_t v = 0;
    try {
        const bool ok = interp.evaluate(text, v);
        return std::to_string(v) + (ok ? "" : " failed");
    } catch (const engine_error& e) {
        return typeid(e).name();
    }
}

class nested_history : public ::testing::Test {
protected:
    void SetUp() override {
        use_layout(keno_layout);
        create_formula_engine();
    }
};

} // namespace

TEST_F(nested_history, remembered_values_equal_plain_evaluation_on_the_first_60_keno_draws) {
    fill_work_dm_from_csv("kl8/kuaile8.csv", 60);
    fbd_cur_value = 7;
    const char* formulas[] = {
        "ylz(ylz(ylz(ylz(z_hz))))",
        "sum(ma(z_hz,5),10)",
        "count(ylz(z_num1)>3,20)",
        "ma(zf(ylz(z_hz)),4)",
        "ylz_limit(ylz(z_num2),30)",
        "fgz(ylz(z_num1))+spj(ylz(z_num3))*3",
        "sj(sum(z_hz,3))+lgc(ylz(z_num1))",
        "ref(ylz(z_hz),2)-zf(zf(zf(ylz(z_num5))))",
        "combine_num_ylz(ylz(z_num1),ylz(z_num2),3)",
        "combine_ycz(sum(z_num1,2),sum(z_num2,2),50)",
        "e_zbcs(ylz(z_hz)%10,20)",
        "e_lwr(ylz(z_num1),ylz(z_num2),ylz(z_num3),0,0,1,20,2,4)",
        // Reads the distribution chart's value as well as the record.
        "sum(fbd_dx(0)+ylz(z_num1),5)+fbd_lwr(ylz(z_num1),ylz(z_num2),z_num3,0,10,2,4)",
        // An fbd_ function deep inside: the walks still keep what they computed.
        "ylz(ylz(ylz(z_hz+fbd_dx(1))))",
        // Raises on the way (a negative tail).
        "ylz(lwr(ylz(z_num1)-3))",
        "ylz(ylz(lwr(ylz(z_num1)-3)))",
        // Searches with a bound, and searches that start above what was read before.
        "ylz_limit(ylz_limit(ylz(z_num2),7),3)+ylz(ylz_limit(ylz(z_hz),0))",
        "sum(ylz(ylz(z_num1)),30)+ref(ylz(ylz(z_num3)),-5)",
    };
    for (const char* text : formulas) {
        SCOPED_TRACE(text);
        tbtree_handle tree = compile_formula(text);
        ASSERT_TRUE(tree);
        for (int rec = 1; rec <= 60; ++rec) {
            const std::string remembered = outcome_at(*tree, rec);
            plain_walks plain;
            ASSERT_EQ(remembered, outcome_at(*tree, rec)) << "record " << rec;
        }
    }
    for (const char* text : {"getylz(getylz(getylz(z_hz)))", "getzfylz(getylz(z_num1))",
                             "getylzzf(getzf(z_hz))+getylz([-1]z_num2)", "getzf(getylz(getylz(z_num4)))",
                             "getylz(getylz(getylz(getylz(z_num1))))+getylz(getzf(getylz(z_hz)))"}) {
        SCOPED_TRACE(text);
        for (int rec = 1; rec <= 60; ++rec) {
            const std::string remembered = interpreted_at(text, rec);
            plain_walks plain;
            ASSERT_EQ(remembered, interpreted_at(text, rec)) << "record " << rec;
        }
    }
}

TEST_F(nested_history, deep_nestings_finish_on_the_whole_keno_history) {
    const int n = fill_work_dm_from_csv("kl8/kuaile8.csv");
    ASSERT_GE(n, 1705);
    tbtree_handle ylz4 = compile_formula("ylz(ylz(ylz(ylz(z_hz))))");
    // No earlier record has the same omission of omissions, so every walk reaches record 1.
    EXPECT_EQ(outcome_at(*ylz4, n), std::to_string(n - 1));
    EXPECT_EQ(interpreted_at("getylz(getylz(getylz(z_hz)))", n), std::to_string(n - 1));
    tbtree_handle sums = compile_formula("sum(ma(z_hz,5),10)");
    for (int rec = 1; rec <= n; ++rec)
        ASSERT_GT(sums->evaluate(), 0);
}

namespace {

// The omission of the omission of ... of z_hz, depth levels deep, at record rec: one level at a
// time over the records, each record's value against the latest earlier record with the same.
int32_t omission_chain(int depth, int rec) {
    std::vector<int32_t> level(size_t(rec) + 1);
    for (int r = 1; r <= rec; ++r) {
        work_dm->set_rec_no(r);
        level[size_t(r)] = compile_formula("z_hz")->evaluate();
    }
    for (int d = 0; d < depth; ++d) {
        std::map<int32_t, int> latest;
        for (int r = 1; r <= rec; ++r) {
            const auto it = latest.find(level[size_t(r)]);
            const int32_t since = it == latest.end() ? r - 1 : r - 1 - it->second;
            latest[level[size_t(r)]] = r;
            level[size_t(r)] = since;
        }
    }
    return level[size_t(rec)];
}

std::string nested_text(const std::string& function, int depth) {
    std::string text = "z_hz";
    for (int i = 0; i < depth; ++i)
        text = function + "(" + text + ")";
    return text;
}

} // namespace

// Omissions nested as deep as the compilers allow (101 levels): every level's searches reuse what the level
// below read, in the tree as in the interpreter, and give the chain's values.
TEST_F(nested_history, omissions_nested_to_the_cap_give_the_values_of_the_chain) {
    const int n = fill_work_dm_from_csv("kl8/kuaile8.csv");
    for (const auto& [depth, rec] :
         std::vector<std::pair<int, int>>{{101, n}, {101, 900}, {101, 77}, {3, 40}}) {
        SCOPED_TRACE("depth " + std::to_string(depth) + " at record " + std::to_string(rec));
        tbtree_handle tree = compile_formula(nested_text("ylz", depth));
        ASSERT_TRUE(tree);
        EXPECT_EQ(outcome_at(*tree, rec), std::to_string(omission_chain(depth, rec)));
    }
    for (const auto& [depth, rec] : std::vector<std::pair<int, int>>{{101, n}, {70, 300}, {3, 40}}) {
        SCOPED_TRACE("getylz depth " + std::to_string(depth) + " at record " + std::to_string(rec));
        EXPECT_EQ(interpreted_at(nested_text("getylz", depth), rec),
                  std::to_string(omission_chain(depth, rec)));
    }
}

TEST_F(nested_history, an_edited_history_or_another_thread_sees_its_own_values) {
    fill_work_dm_from_csv("kl8/kuaile8.csv", 60);
    tbtree_handle tree = compile_formula("ylz(ylz(z_num1))");
    const std::string before = outcome_at(*tree, 60);
    // The draw before the last gets the last draw's first number: the omission now ends there.
    work_dm->set_rec_no(59);
    const int32_t old_first = work_dm->field(1);
    work_dm->set_rec_no(60);
    const int32_t last_first = work_dm->field(1);
    work_dm->set_rec_no(59);
    work_dm->set_field(1, last_first);
    const std::string after = outcome_at(*tree, 60);
    {
        plain_walks plain;
        EXPECT_EQ(after, outcome_at(*tree, 60));
    }
    work_dm->set_rec_no(59);
    work_dm->set_field(1, old_first);
    EXPECT_EQ(outcome_at(*tree, 60), before);

    // A worker thread with its own copy of the table, evaluating while this thread does.
    t_s_dm copy = *work_dm;
    std::vector<std::string> worker_values;
    std::thread worker([&] {
        work_dm = &copy;
        for (int rec = 1; rec <= 60; ++rec)
            worker_values.push_back(outcome_at(*compile_formula("ylz(ylz(z_hz))"), rec));
    });
    tbtree_handle same = compile_formula("ylz(ylz(z_hz))");
    std::vector<std::string> own_values;
    for (int rec = 1; rec <= 60; ++rec)
        own_values.push_back(outcome_at(*same, rec));
    worker.join();
    EXPECT_EQ(worker_values, own_values);
}

namespace {

// A text of tests/data/history-nesting at the last keno record: "value", "no tree" or the error
// raised, or, read by the interpreter, the reason it gave no value.
std::string shape_outcome(const std::string& name) {
    const std::string text = read_file_bytes(test_data_path("history-nesting/" + name));
    EXPECT_LE(text.size(), 4096u);
    work_dm->last();
    if (name.starts_with("interp-")) {
        tgs interp;
        int32_t v = 0;
        return interp.evaluate(text, v) ? "value" : interp.message;
    }
    tbtree_handle tree = compile_formula(text);
    if (!tree)
        return "no tree";
    try {
        tree->evaluate();
    } catch (const engine_error& e) {
        return typeid(e).name();
    }
    return "value";
}

} // namespace

// The worst shapes a text of 4 KB gives history functions (the nesting the text allows, ylz around
// an fbd_ function, chains side by side, many calls inside one, bounded and whole-history windows,
// the kin mixed, getylz, getzfylz and ref in the interpreter): past 100 history calls inside other
// history calls no tree (the interpreter no value, with the reason), up to them a value or the
// engine's raised error (bench/formula prints the times).
TEST_F(nested_history, texts_of_4_kb_nesting_history_functions_give_a_value_or_no_tree) {
    fill_work_dm_from_csv("kl8/kuaile8.csv");
    const std::string too_many = "历史函数（getylz、getzf、ref等）中嵌套的历史函数不能超过100个";
    const std::pair<const char*, std::string> cases[] = {
        {"ylz-800.txt", "no tree"},
        {"ylz-102.txt", "no tree"},
        {"ylz-101.txt", "value"},
        {"ylz-fbd-800.txt", "no tree"},
        {"ylz-fbd-101.txt", "value"},
        {"ylz-wide-8x100.txt", "no tree"},
        {"ylz-wide-3x35.txt", "no tree"},
        {"ylz-wide-2x51.txt", "value"},
        {"ylz-wide-220x2.txt", "no tree"},
        {"ylz-inside-101-wide.txt", "no tree"},
        {"ylz-inside-100-wide.txt", "value"},
        {"ylz-limit-101.txt", "value"},
        {"sum-whole-101.txt", typeid(int_overflow_error).name()},
        {"mixed-102.txt", "no tree"},
        {"mixed-101.txt", "value"},
        {"interp-getylz-500.txt", too_many},
        {"interp-getylz-102.txt", too_many},
        {"interp-getylz-101.txt", "value"},
        {"interp-getzfylz-400.txt", too_many},
        {"interp-getzfylz-50.txt", "value"},
        {"interp-getylz-wide-5x100.txt", too_many},
        {"interp-ref-getylz-101.txt", "value"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(shape_outcome(name), expected);
    }
}
