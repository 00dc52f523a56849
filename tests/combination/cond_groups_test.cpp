/*
 * Checks that a set of filter conditions can be packed into one custom entry, opened again,
 * charted, saved to a .fz file and run by the filter with the same outcome as its separate
 * members. The first tests compare strings and structures built on the spot. The kernel tests use
 * the global condition tables: they list the candidates, add members, count how many of them each
 * candidate fails, then run the packed entry alone and compare the surviving rows. Listing
 * candidates and running an entry both empty those tables, so members must be converted and
 * counted in between.
 */
#include <fstream>
#include <random>

#include "combination/cond_groups.h"
#include "combination/filter_kernel.h"
#include "combination/filter_run.h"
#include "combination/globals.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "test_env.h"
#include "workbench_fixture.h"

namespace {

cond_group_member member(const std::string& name, const std::string& formula, std::vector<int32_t> values) {
    return {name, formula, std::move(values)};
}

// Only name, formula and values are set; the fault flag and whatever else the entry has keep their
// defaults.
tselfzbnode entry_of(const std::string& name, const std::string& formula, std::vector<int32_t> values) {
    tselfzbnode n;
    n.name = name;
    n.formula = formula;
    n.values = std::move(values);
    return n;
}

// The sizes are asserted first because the loop indexes both lists. A failed ASSERT returns from
// this helper only, so the calling test carries on with its next statement.
void expect_same_members(const std::vector<cond_group_member>& got,
                         const std::vector<cond_group_member>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].formula, want[i].formula);
        EXPECT_EQ(got[i].values, want[i].values);
    }
}

// In the settings initializers below the order is caption, tolerant, retain, from, to. An empty
// name means the same as an empty formula: that text is not compared.
struct round_trip_case {
    const char* what;
    cond_group group;
    const char* formula; // "" where only the round trip is checked
    const char* name;
};

// Packing spreads a group over the entry: the formula holds members and range, the name holds
// range, K- or D-, caption and member names. Unpacking has to rebuild the group from those texts,
// so the cases put the separators themselves (commas, brackets, D-, K-) into captions and names.
TEST(cond_groups, pack_then_unpack_gives_the_group_back) {
    const std::vector<cond_group_member> two = {member("和值", "z_num1", {1, 2}),
                                                member("跨度", "z_num2", {5})};
    const round_trip_case cases[] = {
        {"the documented example",
         {{"大小", true, true, 0, 1}, two},
         "combine_cond(in(z_num1,1,2),in(z_num2,5),0,1)",
         "E|0-1,K-大小{[和值],[跨度]},容错"},
        {"滤除 without fault flag, range 1..3",
         {{"", false, false, 1, 3}, two},
         "combine_cond(in(z_num1,1,2),in(z_num2,5),1,3)",
         "E|1-3,D-{[和值],[跨度]}"},
        {"names with commas, brackets and angles",
         {{"组", false, true, 0, 0},
          {member("a,b", "z_num1", {1}), member("f(x)", "z_num2", {2}), member("<3>", "z_num3", {3})}},
         "",
         "E|0-0,K-组{[a,b],[f(x)],[<3>]}"},
        {"a caption holding D- stays 保留",
         {{"AD-B", false, true, 0, 0}, two},
         "",
         "E|0-0,K-AD-B{[和值],[跨度]}"},
        {"a member name holding D- and K-",
         {{"x", true, true, 0, 1}, {member("D-1", "z_num1", {1}), member("K-2", "z_num2", {2})}},
         "",
         "E|0-1,K-x{[D-1],[K-2]},容错"},
        {"a member without values",
         {{"g", false, false, 0, 1}, {member("无值", "z_num1", {}), two[1]}},
         "combine_cond(in(z_num1),in(z_num2,5),0,1)",
         ""},
        {"a member formula with its own arguments",
         {{"", false, true, 0, 2}, {member("号码组01,05的命中个数", "e_hmzh(0,1,5)", {0, 2})}},
         "combine_cond(in(e_hmzh(0,1,5),0,2),0,2)",
         ""},
    };
    for (const round_trip_case& c : cases) {
        SCOPED_TRACE(c.what);
        const tselfzbnode entry = pack_cond_group(c.group);
        // The empty string marks an expectation to skip; comparing it would demand an empty
        // formula.
        if (*c.formula) {
            EXPECT_EQ(entry.formula, c.formula);
        }
        if (*c.name) {
            EXPECT_EQ(entry.name, c.name);
        }
        // The entry's own value list carries the retain choice: {1} keeps the candidates whose
        // failure count lies in the range, {0} removes them. The members' values are found only
        // inside the in(...) terms of the formula.
        EXPECT_EQ(entry.values, std::vector<int32_t>{c.group.settings.retain ? 1 : 0});
        EXPECT_EQ(entry.fault_tolerant, c.group.settings.tolerant ? 1 : 0);
        const std::optional<cond_group> back = unpack_cond_group(entry);
        // Stops the test before an empty optional is dereferenced in the checks below.
        ASSERT_TRUE(back);
        EXPECT_EQ(back->settings.caption, c.group.settings.caption);
        EXPECT_EQ(back->settings.retain, c.group.settings.retain);
        EXPECT_EQ(back->settings.tolerant, c.group.settings.tolerant);
        EXPECT_EQ(back->settings.from, c.group.settings.from);
        EXPECT_EQ(back->settings.to, c.group.settings.to);
        expect_same_members(back->members, c.group.members);
    }
}

// Unpacking is strict, so that a combine_cond typed by hand stays an ordinary condition. Formula
// and name must both have the exact packed shape and must agree on the range.
TEST(cond_groups, only_what_packing_writes_opens_as_a_group) {
    struct not_group {
        const char* what;
        const char* formula;
        const char* name;
    };
    // Most rows differ from a valid entry in a single respect. In the last one formula and name
    // agree on 0-2001, so only the upper bound on the range can refuse it.
    const not_group cases[] = {
        {"a typed combine_cond", "combine_cond(z_num1,z_num2,0,1)", "E|0-1,K-{[a],[b]}"},
        {"a name without {", "combine_cond(in(z_num1,1),0,1)", "E|0-1,K-a"},
        {"a range that differs from the name's", "combine_cond(in(z_num1,1),0,1)", "E|0-2,K-{[a]}"},
        {"no mark after the range", "combine_cond(in(z_num1,1),0,1)", "E|0-1,X-{[a]}"},
        {"blanks in the formula", "combine_cond(in(z_num1, 1),0,1)", "E|0-1,K-{[a]}"},
        {"a hexadecimal value", "combine_cond(in(z_num1,$1),0,1)", "E|0-1,K-{[a]}"},
        {"text after the range", "combine_cond(in(z_num1,1),0,1)+1", "E|0-1,K-{[a]}"},
        {"no member", "combine_cond(0,1)", "E|0-1,K-{}"},
        {"a range beyond the boxes", "combine_cond(in(z_num1,1),0,2001)", "E|0-2001,K-{[a]}"},
    };
    for (const not_group& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(unpack_cond_group(entry_of(c.name, c.formula, {1})));
    }
}

// A name list that cannot be matched one to one with the formula's members does not make unpacking
// fail. The formula decides which members exist, and each takes its own formula as its name, while
// the caption is still read from the text before the brace.
TEST(cond_groups, names_that_do_not_pair_with_the_members_become_formulas) {
    // Two members meet one name, three names, an unclosed bracket and names without brackets.
    for (const char* name :
         {"E|0-1,K-g{[a]}", "E|0-1,K-g{[a],[b],[c]}", "E|0-1,K-g{[a],[b}", "E|0-1,K-g{a,b}"}) {
        SCOPED_TRACE(name);
        const std::optional<cond_group> g =
            unpack_cond_group(entry_of(name, "combine_cond(in(z_num1,1),in(z_num2,2),0,1)", {1}));
        ASSERT_TRUE(g);
        EXPECT_EQ(g->settings.caption, "g");
        expect_same_members(g->members, {member("z_num1", "z_num1", {1}), member("z_num2", "z_num2", {2})});
    }
}

// Builds a row as the number and tail tables hold it: numbers start at index 1, so {1, 5, 12}
// fills slots 1 to 3 and n is 3. Empty hits stand for a row whose hit counts were never set. For
// tails, option 1 counts a repeated tail once.
tzh_group_cond group_row(const std::vector<int>& numbers, std::vector<int32_t> hits, uint8_t option = 0) {
    tzh_group_cond g;
    g.n = static_cast<uint8_t>(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i)
        g.numbers[i + 1] = static_cast<uint8_t>(numbers[i]);
    g.values = std::move(hits);
    g.option = option;
    return g;
}

// The flag of number_group_member pads numbers to two digits in the name only; the formula is the
// same either way. For tails the second formula argument is the option. With option 1 the repeat
// is dropped from the formula (0,5,5 becomes 0,5) but stays in the name.
TEST(cond_groups, members_from_number_and_tail_groups) {
    const struct {
        cond_group_member got;
        const char* name;
        const char* formula;
    } cases[] = {
        {number_group_member(group_row({1, 5, 12}, {0, 1}), true), "号码组01,05,12的命中个数",
         "e_hmzh(0,1,5,12)"},
        {number_group_member(group_row({1, 5, 12}, {0, 1}), false), "号码组1,5,12的命中个数",
         "e_hmzh(0,1,5,12)"},
        // Number groups count pairs in the kernel and in e_hmzh alike: a repeat stays.
        {number_group_member(group_row({3, 3}, {2}), true), "号码组03,03的命中个数", "e_hmzh(0,3,3)"},
        {tail_group_member(group_row({0, 5, 5}, {1})), "尾号组0,5,5的命中个数", "e_whzh(0,0,0,5,5)"},
        {tail_group_member(group_row({0, 5, 5}, {1}, 1)), "尾号组0,5,5的命中个数(重复号码不累加)",
         "e_whzh(0,1,0,5)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(c.got.name, c.name);
        EXPECT_EQ(c.got.formula, c.formula);
    }
    EXPECT_EQ(number_group_member(group_row({1}, {0, 1}), true).values, (std::vector<int32_t>{0, 1}));
    // The rows are reported by their list positions, joined with 、. With no such rows the message
    // is empty.
    EXPECT_EQ(unpackable_group_rows_message({2, 4}, group_kind::tail),
              "尾号设置条件第2、4行没有设置命中个数，不能打包到条件分组，仍保留在原列表中。");
    EXPECT_EQ(unpackable_group_rows_message({}, group_kind::number), "");
}

// The second entry is already a group by its formula, and groups are not nested: it lands in kept
// even when it is chosen. Its name has no brace, so the split does not depend on the name being
// one that unpack_cond_group accepts.
TEST(cond_groups, packing_custom_conditions_keeps_groups_and_the_rest_in_order) {
    tselfzb table;
    const char* formulas[] = {"z_num1", "combine_cond(in(z_num1,1),0,0)", "z_num2", "z_num3"};
    for (const char* f : formulas)
        table.node(++table.count) = entry_of(f, f, {1});
    // Row 2 is kept because it is a group, row 4 because it was not chosen. With the last argument
    // true the empty choice is ignored and every row is considered.
    const selfzb_pack_split chosen = split_selfzb_for_pack(table, {1, 2, 3}, false);
    EXPECT_EQ(chosen.taken, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(chosen.kept, (std::vector<int32_t>{2, 4}));
    const selfzb_pack_split all = split_selfzb_for_pack(table, {}, true);
    EXPECT_EQ(all.taken, (std::vector<int32_t>{1, 3, 4}));
    EXPECT_EQ(all.kept, (std::vector<int32_t>{2}));

    // Kept rows 2 and 4 move up to 1 and 2 in their old order, and the new group follows as row 3.
    ASSERT_TRUE(
        store_selfzb_pack(table, chosen.kept, entry_of("new", "combine_cond(in(z_num1,1),0,0)", {1})));
    ASSERT_EQ(table.count, 3);
    EXPECT_EQ(table.node(1).formula, formulas[1]);
    EXPECT_EQ(table.node(2).formula, "z_num3");
    EXPECT_EQ(table.node(3).name, "new");
    // Slot 4 lies past the new count; it must be emptied so that the old fourth entry does not
    // linger there.
    EXPECT_TRUE(table.node(4).formula.empty());
}

// Row 2 has no hit counts and cannot become a member, since there is nothing to put in its value
// list. Row 3 holds the count 0, which is a real value and must not be mistaken for an absent one.
TEST(cond_groups, packing_groups_leaves_the_rows_without_hit_counts) {
    tzh_group_table<10> table;
    for (const std::vector<int32_t>& hits : {std::vector<int32_t>{1}, std::vector<int32_t>{}, {0}})
        table.row(++table.count) = group_row({1, 2}, hits);
    const group_pack_split chosen = split_groups_for_pack(table, {2, 3}, false);
    EXPECT_EQ(chosen.taken, std::vector<int32_t>{3});
    EXPECT_EQ(chosen.skipped, std::vector<int32_t>{2});
    const group_pack_split all = split_groups_for_pack(table, {}, true);
    EXPECT_EQ(all.taken, (std::vector<int32_t>{1, 3}));
    // Rows 1 and 3 go, so the row without hit counts moves from 2 to 1.
    remove_group_rows(table, all.taken, group_kind::number);
    ASSERT_EQ(table.count, 1);
    EXPECT_TRUE(table.row(1).values.empty());
}

// The fault chart counts failed members through combine_count with a closing 0,0, while the
// history chart asks combine_cond whether that count lies in the given range. A member without
// values still appears, as in(z_num2). The assistant chart of one member plots its bare formula
// and leaves its values out.
TEST(cond_groups, chart_formulas_and_captions) {
    const std::vector<cond_group_member> two = {member("和值", "z_num1", {1, 2}),
                                                member("跨度", "z_num2", {})};
    const cond_group_chart faults = fault_count_chart(two);
    EXPECT_EQ(faults.formula, "combine_count(in(z_num1,1,2),in(z_num2),0,0)");
    EXPECT_EQ(faults.caption, "[和值],[跨度] 共2个条件的容错助手(即错误个数))");
    const cond_group_chart history = group_history_chart(two, 0, 1);
    EXPECT_EQ(history.formula, "combine_cond(in(z_num1,1,2),in(z_num2),0,1)");
    EXPECT_EQ(history.caption, "[和值],[跨度] 0<=组内容错<=1 历史对错(0代表错误,1代表正确)");
    EXPECT_EQ(member_assistant_chart(two[0]).caption, "和值(过滤助手)");
    EXPECT_EQ(member_assistant_chart(two[0]).formula, "z_num1");
}

// ---- the packed group against its members, through the kernel ---------------------------------

// The first draws of the real three-digit history: "period date d1 d2 d3" lines.
std::vector<std::vector<int>> real_digit_draws(size_t count) {
    // A file that cannot be opened yields no draws, which the count check below reports.
    std::ifstream in(test_data_path("fc3d/fc3d2000.txt"));
    std::vector<std::vector<int>> draws;
    std::string period, date;
    int a, b, c;
    // Period and date are read only to step over them. Reading ends at the wanted count or at the
    // first line that does not parse.
    while (draws.size() < count && in >> period >> date >> a >> b >> c)
        draws.push_back({a, b, c});
    EXPECT_EQ(draws.size(), count);
    return draws;
}

// Helpers that drive the filter through the global tables. all_candidates and run_with call
// clear_tables first, so conditions added earlier are gone afterwards; failure_counts reads the
// tables and leaves the entries in place.
class cond_group_kernel_test : public workbench_test {
public:
    // Every candidate of the current kind, in walk order.
    std::vector<std::string> all_candidates() {
        // Conditions left from an earlier round would otherwise thin out the candidate list.
        clear_tables();
        EXPECT_TRUE(run_zq_filter(zh_zq, false).ran);
        return result_rows(main_count);
    }

    // The entries are cleared before the count is set to 0, because the loop is bounded by that
    // count. Reset first, it would leave the old entries in their slots.
    static void clear_tables() {
        for (int32_t i = 1; i <= zh_selfzb.count; ++i)
            zh_selfzb.node(i).clear();
        zh_selfzb.count = 0;
        clear_zh_hmset();
        clear_zh_wsset();
    }

    // How many of the conditions in the tables each candidate fails, one condition at a time.
    std::vector<int32_t> failure_counts(const std::vector<std::string>& candidates) {
        const int32_t conditions = zh_selfzb.count + zh_hmset.count + zh_wsset.count;
        // The conditions are compiled before their trees are handed to the kernel, and freed only
        // after the last candidate has been tested.
        EXPECT_TRUE(compile_zq_conds());
        const zq_cond_trees trees = table_trees();
        const zq_kernel kernel(zh_zq, history, trees);
        std::vector<int32_t> out;
        for (const std::string& text : candidates) {
            // The bet is filled from index 1. Each number takes two characters plus one separator
            // in the row text, so the third number (p = 2) is read from characters 6 and 7 and
            // goes to bet[3].
            uint8_t bet[22]{};
            for (int32_t p = 0; p < main_count; ++p)
                bet[p + 1] = static_cast<uint8_t>(std::stoi(text.substr(static_cast<size_t>(p) * 3, 2)));
            int32_t failed = 0;
            for (int32_t c = 1; c <= conditions; ++c)
                failed += kernel.zq_passes_one_cond(c, bet) ? 0 : 1;
            out.push_back(failed);
        }
        free_zq_conds();
        return out;
    }

    // After the clearing, the given entry is the single condition in these tables, so the
    // surviving rows are the work of the packed group alone.
    std::vector<std::string> run_with(tselfzbnode entry) {
        clear_tables();
        zh_selfzb.node(++zh_selfzb.count) = std::move(entry);
        EXPECT_TRUE(run_zq_filter(zh_zq, false).ran);
        return result_rows(main_count);
    }
};

// Compares the filter run of the packed group with a prediction made from the failure counts. Both
// a sorted kind (5 of 1 to 12) and a digit kind (three digits 0 to 9) are covered, since numbers
// are ordered in one and may repeat in the other.
TEST_F(cond_group_kernel_test, a_packed_group_filters_exactly_as_its_members) {
    struct kind_case {
        kind_layout layout;
        bool sorted;
        int max_number;
        std::vector<std::string> formulas;
    };
    const kind_case kinds[] = {
        {{5, 0, 1, 12, 0, 0}, true, 12, {"z_num1", "z_num2+z_num5", "z_num5-z_num1", "z_num3"}},
        {{3, 0, 0, 9, 0, 0}, false, 9, {"z_num1", "z_num1+z_num2+z_num3", "z_num3", "z_num2-z_num1"}},
    };
    // The fixed seed makes a run repeatable with the same library. The standard leaves the
    // distribution's mapping to the library, so the expectations are computed from the members and
    // never written as constants.
    std::mt19937 random(30);
    auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (const kind_case& k : kinds) {
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(testing::Message() << "kind of " << k.layout.main_count << ", round " << round);
            use_kind(k.layout, k.sorted);
            // The digit kind runs over the real draw history.
            if (k.sorted)
                fill_seeded_history(30, k.layout.main_count, k.max_number, 7);
            else
                fill_work_dm(real_digit_draws(300));
            // Has to come before the members are added, because it empties the tables. An empty
            // list would let the comparisons below hold without testing anything.
            const std::vector<std::string> candidates = all_candidates();
            ASSERT_FALSE(candidates.empty());

            // Random members: custom formulas (the first without values), number groups with a
            // repeated number, tail groups counting pairs and counting each tail once.
            std::vector<cond_group_member> members;
            for (size_t f = 0; f < k.formulas.size(); ++f) {
                std::vector<int32_t> values;
                // The test f > 0 leaves the first formula without values. The others get each
                // number from -10 to 24 with a chance of two in three; negative ones matter
                // because a difference of two digits can reach -9.
                for (int v = -10; v <= 24 && f > 0; ++v)
                    if (pick(0, 2) != 0)
                        values.push_back(v);
                add_custom(k.formulas[f], values, pick(0, 1) == 1);
                // The member is read back from the entry just added, so it takes the same formula
                // and values that the table holds.
                members.push_back(member_of(zh_selfzb.node(zh_selfzb.count)));
            }
            // A number drawn twice checks that the packed e_hmzh formula counts repeats just as
            // the table row does.
            const int repeated = pick(k.layout.main_min, k.max_number);
            add_number_group({repeated, repeated, pick(k.layout.main_min, k.max_number)}, {0, 2});
            add_number_group({pick(k.layout.main_min, k.max_number), pick(k.layout.main_min, k.max_number)},
                             {1});
            add_tail_group({1, 1, 4}, {1, 2, 3}, 0);
            add_tail_group({2, 2, 7}, {1}, 1);
            for (int32_t i = 1; i <= zh_hmset.count; ++i)
                members.push_back(number_group_member(zh_hmset.row(i), k.sorted));
            for (int32_t i = 1; i <= zh_wsset.count; ++i)
                members.push_back(tail_group_member(zh_wsset.row(i)));
            // The members' own fault flags play no part in a group.
            const std::vector<int32_t> failed = failure_counts(candidates);

            // Four custom conditions, two number groups and two tail groups make n = 8, so from
            // lies in 0 to 4 and to is at most 8. The failure counts are complete by now; run_with
            // below empties the tables they came from.
            const int n = static_cast<int>(members.size());
            for (const bool retain : {true, false}) {
                cond_group g;
                g.members = members;
                g.settings.retain = retain;
                g.settings.from = pick(0, n / 2);
                g.settings.to = g.settings.from + pick(0, n / 2);
                std::vector<std::string> expected;
                // Being in the range must equal retain. With a range of 1 to 3, a candidate
                // failing 2 members survives 保留 and is dropped by 滤除, while one failing 4 fares
                // the other way round.
                for (size_t c = 0; c < candidates.size(); ++c)
                    if ((failed[c] >= g.settings.from && failed[c] <= g.settings.to) == retain)
                        expected.push_back(candidates[c]);
                // The lists are compared as vectors, so the packed run must also deliver its rows
                // in the candidates' order.
                EXPECT_EQ(run_with(pack_cond_group(g)), expected)
                    << (retain ? "保留 " : "滤除 ") << g.settings.from << ".." << g.settings.to;
            }
        }
    }
}

TEST_F(cond_group_kernel_test, retain_none_failing_equals_the_members_as_plain_conditions) {
    use_kind({5, 0, 1, 12, 0, 0});
    fill_seeded_history(30, 5, 12, 3);
    add_custom("z_num1", {1, 2, 3});
    add_custom("z_num2+z_num3", {7, 8, 9, 10, 11, 12});
    add_number_group({2, 2, 9}, {0, 1});
    add_tail_group({1, 1, 5}, {1}, 1);
    // The settings stay at their defaults, which have to mean keeping the candidates that fail no
    // member; the comparison with the plain run depends on it.
    cond_group g;
    for (int32_t i = 1; i <= zh_selfzb.count; ++i)
        g.members.push_back(member_of(zh_selfzb.node(i)));
    g.members.push_back(number_group_member(zh_hmset.row(1), true));
    g.members.push_back(tail_group_member(zh_wsset.row(1)));
    // The plain run comes first, while the four conditions are still in the tables; run_with then
    // replaces them by the group.
    ASSERT_TRUE(run_zq_filter(zh_zq, false).ran);
    const std::vector<std::string> plain = result_rows(5);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(run_with(pack_cond_group(g)), plain);

    // Tolerant, the group counts one fault instead of removing: under a total range of exactly
    // one fault only what the group rejects survives.
    const std::vector<std::string> all = all_candidates();
    // The full list was taken before the fault limit is switched on here, so the limit cannot
    // narrow it.
    g.settings.tolerant = true;
    zh_zq.cb_rcnumlimit = true;
    zh_zq.combo_rcnum_from = zh_zq.combo_rcnum_to = "1";
    const std::vector<std::string> rejected = run_with(pack_cond_group(g));
    // The sizes add up and the loop finds no shared row, so the two results split the full list
    // between them.
    EXPECT_EQ(rejected.size() + plain.size(), all.size());
    for (const std::string& row : rejected)
        EXPECT_EQ(std::count(plain.begin(), plain.end(), row), 0) << row;
}

// ---- .fz files ---------------------------------------------------------------------------------

cond_group_file sample_file() {
    cond_group_file f;
    // The order is caption, tolerant, retain, from, to: a tolerant 滤除 group for 1 to 2 failures.
    f.group.settings = {"大小", true, false, 1, 2};
    // The second name holds a backslash, which also separates name, formula and values in the
    // file, and a blank. That member has no values, and the third has a negative one.
    f.group.members = {member("和值", "z_num1", {1, 2}), member("a\\b c", "z_num2", {}),
                       member("跨度", "z_num3", {-1})};
    // A modified member's line keeps the name it was given in the picker.
    f.lines = {cond_group_member_line("和值", {1, 2}), cond_group_member_line("a\\b c", {}),
               cond_group_member_line("改名", {-1})};
    return f;
}

// The byte comparison pins the file format, encoding and line ends included, so a deliberate
// format change also needs a new group_sample.fz. Reading back then shows that the display lines
// survive apart from the member names.
TEST(cond_group_files, the_golden_file_is_written_and_read_back) {
    const temp_folder folder;
    const std::string path = folder.path() + "/g.fz";
    write_cond_group_file(path, sample_file());
    EXPECT_EQ(read_file_bytes(path), read_file_bytes(test_data_path("group_sample.fz")));
    const cond_group_file back = read_cond_group_file(path);
    const cond_group_file want = sample_file();
    EXPECT_EQ(back.group.settings.caption, "大小");
    EXPECT_TRUE(back.group.settings.tolerant);
    EXPECT_FALSE(back.group.settings.retain);
    EXPECT_EQ(back.group.settings.from, 1);
    EXPECT_EQ(back.group.settings.to, 2);
    EXPECT_EQ(back.lines, want.lines);
    expect_same_members(back.group.members, want.group.members);
}

TEST(cond_group_files, broken_files_name_their_line) {
    const std::vector<std::string> head = {"g", "0", "1", "0", "1"};
    auto with = [&head](std::vector<std::string> tail) {
        std::vector<std::string> lines = head;
        lines.insert(lines.end(), tail.begin(), tail.end());
        return lines;
    };
    // The loop runs once more than the capacity. With 2000 members the file fills 5 + 2 * 2000 =
    // 4005 lines, so the extra member is refused at its first line, 4006.
    std::vector<std::string> too_many = head;
    for (int i = 0; i <= cond_group_capacity; ++i) {
        too_many.push_back("a 取值: 1 ");
        too_many.push_back("a\\z_num1\\1");
    }
    const struct {
        std::vector<std::string> lines;
        const char* starts;
    } cases[] = {
        {{"g", "0", "1"}, "条件分组文件第4行有误"},
        {{"g", "0", "1", "x", "1"}, "条件分组文件第4行有误"},
        {{"g", "0", "1", "0", "1.5"}, "条件分组文件第5行有误"},
        {with({"a 取值: 1 "}), "条件分组文件第7行有误"},
        {with({"a 取值: 1 ", "a\\z_num1\\1,x"}), "条件分组文件第7行有误"},
        {with({"a 取值: 1 ", "a z_num1 1"}), "条件分组文件第7行有误"},
        {too_many, "条件分组文件第4006行有误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.starts);
        try {
            parse_cond_group_lines(c.lines);
            ADD_FAILURE() << "read without error";
        } catch (const file_error& e) {
            // rfind with position 0 finds the text only at the very start, so this is a prefix
            // check and the rest of the message is free to change.
            EXPECT_EQ(std::string(e.what()).rfind(c.starts, 0), 0u) << e.what();
        }
    }
    // Blank lines at the end are not a member.
    EXPECT_EQ(parse_cond_group_lines(with({"a 取值: 1 ", "a\\z_num1\\1", "", ""})).group.members.size(), 1u);
}

} // namespace
