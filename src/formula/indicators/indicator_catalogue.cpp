/*
 * Maps an indicator code to a caption and a value range. The table is built once, on first use, by
 * build_rows and then indexed by code; neither changes afterwards, so the pointers and views the
 * index holds stay valid. A range bound is stored as a rule rather than a number, and resolve
 * turns it into one at lookup time from main_max, main_count and sub_max, so one table serves
 * whichever kind is current. lookup_indicator_info writes its answer into the shared zb_info,
 * which the next lookup overwrites; indicator_catalogue_caption returns the stored caption and
 * leaves zb_info alone.
 */
#include "formula/indicators/indicator_catalogue.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/draw/cp_styles.h"
#include "core/globals.h"

tsetaccostr zb_info;

namespace {

// A range bound: a constant, or computed from the current kind when looked up.
enum class bound {
    fixed,
    main_max,
    main_max_minus_3,
    main_max_minus_1,
    main_count,
    main_count_minus_1,
    sub_max,
    main_max_times_count
};

// With the fixed kind the bound is value itself; for the other kinds value is ignored and kept at
// 0.
struct limit {
    bound kind = bound::fixed;
    int32_t value = 0;
};

limit fixed(int32_t v) {
    return {bound::fixed, v};
}
const limit MAIN_MAX{bound::main_max, 0};
const limit MAIN_COUNT{bound::main_count, 0};
const limit MAIN_COUNT_1{bound::main_count_minus_1, 0};
const limit SUB_MAX{bound::sub_max, 0};

// Caption of f_num1: "副号一" when the current kind calls its second area "副号", else that name.
std::string first_sub_caption() {
    // cur_cp_index indexes cp_styles directly, so a value outside the table yields an empty
    // caption instead of a read past its ends.
    if (cur_cp_index < 0 || cur_cp_index >= CP_KIND_COUNT)
        return {};
    std::string name = cp_styles[cur_cp_index].sub_caption;
    return name == "副号" ? "副号一" : name;
}

// Reads the globals at the moment of the call, so the answer follows a change of kind without
// rebuilding the table. With main_max 33 and main_count 6, main_max_minus_3 gives 30,
// main_count_minus_1 gives 5 and main_max_times_count gives 198.
int32_t resolve(const limit& l) {
    switch (l.kind) {
    case bound::main_max:
        return main_max;
    case bound::main_max_minus_3:
        return main_max - 3;
    case bound::main_max_minus_1:
        return main_max - 1;
    case bound::main_count:
        return main_count;
    case bound::main_count_minus_1:
        return main_count - 1;
    case bound::sub_max:
        return sub_max;
    case bound::main_max_times_count:
        return main_max * main_count;
    default:
        return l.value;
    }
}

struct row {
    std::string code;
    std::string caption; // empty for f_num1, whose caption follows the kind's second-area name
    limit min, max;
};

const char* const numerals[] = {"一", "二", "三", "四", "五", "六", "七"};

std::vector<row> build_rows() {
    std::vector<row> rows;
    auto add = [&](std::string code, std::string caption, limit lo, limit hi) {
        rows.push_back({std::move(code), std::move(caption), lo, hi});
    };
    // Line sums and differences of position pairs. The seventh position's pairs report the
    // same ranges as their siblings.
    for (int i = 2; i <= 7; ++i)
        for (int j = 1; j < i; ++j) {
            // The larger position comes first in both parts: i = 6 and j = 1 give the code xh61
            // and the caption 线和6_1.
            std::string ij = std::to_string(i) + std::to_string(j);
            std::string cap = std::to_string(i) + "_" + std::to_string(j);
            add("xh" + ij, "线和" + cap, fixed(3), fixed(65));
            add("xc" + ij, "线差" + cap, fixed(1), fixed(32));
            // The zf rows stop at the sixth position, so xh71 has a row but xh71zf has none.
            if (i <= 6) {
                bool extreme = i == 6 && j == 1;
                add("xh" + ij + "zf", "线和" + cap + (extreme ? "(极和)" : "") + "振幅", fixed(0), fixed(65));
                add("xc" + ij + "zf", "线差" + cap + (extreme ? "(极差)" : "") + "振幅", fixed(0), fixed(32));
            }
        }
    for (int k = 1; k <= 7; ++k) {
        std::string code = "z_num" + std::to_string(k);
        std::string cap = std::string("红号") + numerals[k - 1];
        add(code, cap, fixed(1), MAIN_MAX);
        add(code + "_w", cap + "尾数", fixed(0), fixed(9));
        add(code + "zf", cap + "振幅", fixed(0), MAIN_MAX);
        add(code + "yl", cap + "遗漏", fixed(0), fixed(150));
        add(code + "yl_toall", cap + "全局遗漏", fixed(0), fixed(150));
        // This row exists for the first five positions only; z_num6ylzf finds no row.
        if (k <= 5)
            add(code + "ylzf", cap + "遗漏振幅", fixed(0), fixed(150));
    }
    for (int m = 3; m <= 5; ++m)
        for (int r = 0; r < m; ++r)
            add("z_c" + std::to_string(m) + "y" + std::to_string(r),
                "除" + std::to_string(m) + "余" + std::to_string(r) + "个数", fixed(0), MAIN_COUNT);

    const limit MM_COUNT{bound::main_max_times_count, 0};
    struct base {
        const char* code;
        const char* caption;
        limit min, max;
    };
    // An empty caption is a signal, used by f_num1: lookup_indicator_info then asks
    // first_sub_caption. Any other row left empty here would get the second area's name too.
    const base bases[] = {
        {"f_hz", "副区和值", fixed(3), fixed(23)},
        {"f_cz", "副区差值", fixed(1), fixed(11)},
        {"z_hz", "主区和值", fixed(30), fixed(180)},
        {"z_hw", "主区和尾", fixed(0), fixed(9)},
        {"z_wh", "主区尾和", fixed(5), fixed(60)},
        {"z_jshe", "主区奇数和", fixed(0), fixed(150)},
        {"z_oshe", "主区偶数和", fixed(0), fixed(140)},
        {"z_zshe", "主区质数和", fixed(0), fixed(150)},
        {"z_hshe", "主区合数和", fixed(0), fixed(160)},
        {"z_dxqdshe", "主区大小区大数和", fixed(0), fixed(150)},
        {"z_dxqxshe", "主区大小区小数和", fixed(0), fixed(80)},
        {"z_dzxqdshe", "主区大中小区大数和", fixed(0), fixed(150)},
        {"z_dzxqzshe", "主区大中小区中数和", fixed(0), fixed(120)},
        {"z_dzxqxshe", "主区大中小区小数和", fixed(0), fixed(80)},
        {"z_c3yshe", "主区除三余数和", fixed(0), fixed(14)},
        {"z_c4yshe", "主区除四余数和", fixed(0), fixed(21)},
        {"z_c5yshe", "主区除五余数和", fixed(0), fixed(28)},
        {"z_0lhe", "主区0路和", fixed(0), fixed(160)},
        {"z_1lhe", "主区1路和", fixed(0), fixed(160)},
        {"z_2lhe", "主区2路和", fixed(0), fixed(160)},
        {"z_gwhe", "高尾和", fixed(0), fixed(50)},
        {"z_xjhe", "小奇数和值", fixed(0), MM_COUNT},
        {"z_djhe", "大奇数和值", fixed(0), MM_COUNT},
        {"z_xohe", "小偶数和值", fixed(0), MM_COUNT},
        {"z_dohe", "大偶数和值", fixed(0), MM_COUNT},
        {"z_xzhe", "小质数和值", fixed(0), MM_COUNT},
        {"z_dzhe", "大质数和值", fixed(0), MM_COUNT},
        {"z_xhhe", "小合数和值", fixed(0), MM_COUNT},
        {"z_dhhe", "大合数和值", fixed(0), MM_COUNT},
        {"f_num1", "", fixed(1), SUB_MAX},
        {"f_num2", "副号二", fixed(2), fixed(12)},
        {"z_pd", "主区偏度", fixed(0), fixed(24)},
        {"z_sd", "主区散度", fixed(0), fixed(25)},
        {"z_aver", "主区平均值", fixed(3), {bound::main_max_minus_3, 0}},
        {"z_dsgs", "主区大数个数", fixed(0), MAIN_COUNT},
        {"z_jsgs", "主区奇数个数", fixed(0), MAIN_COUNT},
        {"z_zsgs", "主区质数个数", fixed(0), MAIN_COUNT},
        {"z_cmgs", "主区重码个数", fixed(0), MAIN_COUNT},
        {"z_wzgs", "主区尾组个数", fixed(2), MAIN_COUNT},
        {"z_lmzs", "主区连码组数", fixed(0), MAIN_COUNT_1},
        {"z_nmzs", "主区邻码组数", fixed(0), MAIN_COUNT},
        {"z_ac", "主区AC值", fixed(0), fixed(14)},
        {"z_zdjj", "主区最大邻位间距", fixed(1), {bound::main_max_minus_1, 0}},
        {"z_zxjj", "主区最小邻位间距", fixed(1), fixed(5)},
        {"z_jjgs", "主区邻位间距个数", fixed(1), MAIN_COUNT_1},
        {"z_gwgs", "高尾个数", fixed(0), MAIN_COUNT},
        {"z_jhlx", "奇号连续", fixed(0), MAIN_COUNT_1},
        {"z_ohlx", "偶号连续", fixed(0), MAIN_COUNT_1},
        {"z_zhlx", "质号连续", fixed(0), MAIN_COUNT_1},
        {"z_hhlx", "合号连续", fixed(0), MAIN_COUNT_1},
        {"z_maxlh", "最大升序连号", fixed(1), MAIN_COUNT},
        {"z_3fq_1qgs", "三分区的一区个数", fixed(0), MAIN_COUNT},
        {"z_3fq_2qgs", "三分区的二区个数", fixed(0), MAIN_COUNT},
        {"z_3fq_3qgs", "三分区的三区个数", fixed(0), MAIN_COUNT},
        {"z_lwr_lmgs", "冷码个数", fixed(0), MAIN_COUNT},
        {"z_lwr_wmgs", "温码个数", fixed(0), MAIN_COUNT},
        {"z_lwr_rmgs", "热码个数", fixed(0), MAIN_COUNT},
        {"f_aver", "副区平均值", fixed(1), fixed(12)},
        {"f_pd", "副区偏度", fixed(0), fixed(15)},
        {"f_sd", "副区散度", fixed(0), fixed(16)},
        {"z_ylhz", "主区遗漏和值", fixed(0), fixed(100)},
    };
    for (const base& b : bases)
        add(b.code, b.caption, b.min, b.max);

    // A linear search is enough for a table built once. The reference points into bases, a local
    // array, so it must not outlive build_rows; add copies the texts.
    auto find_base = [&](std::string_view code) -> const base& {
        for (const base& b : bases)
            if (code == b.code)
                return b;
        return bases[0]; // never reached: every name below is in the table
    };
    // The upper limit is the base row's maximum itself, not its maximum minus its minimum: f_hz
    // runs 3 to 23 and f_hzzf 0 to 23. A limit that depends on the kind is copied as a rule, so
    // z_dsgszf still follows main_count.
    for (const char* code :
         {"f_hz",     "f_cz",     "z_hz",      "z_hw",      "z_wh",       "z_jshe",     "z_oshe",
          "z_zshe",   "z_hshe",   "z_dxqdshe", "z_dxqxshe", "z_dzxqdshe", "z_dzxqzshe", "z_dzxqxshe",
          "z_c3yshe", "z_c4yshe", "z_c5yshe",  "z_0lhe",    "z_1lhe",     "z_2lhe",     "f_num2",
          "z_pd",     "z_sd",     "z_dsgs",    "z_jsgs",    "z_zsgs",     "z_cmgs",     "z_wzgs",
          "z_lmzs",   "z_nmzs",   "f_aver",    "f_pd",      "f_sd"}) {
        const base& b = find_base(code);
        add(std::string(code) + "zf", std::string(b.caption) + "振幅", fixed(0), b.max);
    }
    // These four are written out because their captions or limits do not follow from the base row;
    // f_num1, for one, has no caption to build on.
    add("z_gwgszf", "主区高尾个数振幅", fixed(0), fixed(6));
    add("z_averzf", "主区平均值振幅", fixed(0), fixed(33));
    add("z_aczf", "主区AC值振幅", fixed(0), fixed(6));
    add("f_num1zf", "蓝号振幅", fixed(0), SUB_MAX);

    for (const char* code : {"z_pd", "z_sd", "z_hz", "z_wh", "z_hw", "f_num2"}) {
        const base& b = find_base(code);
        std::string_view c(code);
        // z_hz gets 500, z_hw 50 and the other four 150; the same ceiling serves the yl row and
        // the ylzf row.
        int32_t hi = c == "z_hz" ? 500 : c == "z_hw" ? 50 : 150;
        add(std::string(code) + "yl", std::string(b.caption) + "遗漏", fixed(0), fixed(hi));
        add(std::string(code) + "ylzf", std::string(b.caption) + "遗漏振幅", fixed(0), fixed(hi));
    }
    add("z_averyl", "主区均值遗漏", fixed(0), fixed(150));
    add("z_averylzf", "主区均值遗漏振幅", fixed(0), fixed(150));
    add("f_num1yl", "蓝号遗漏", fixed(0), fixed(150));
    add("f_num1ylzf", "蓝号遗漏振幅", fixed(0), fixed(150));
    add("z_ylhzzf", "遗漏和值振幅", fixed(0), fixed(100));
    return rows;
}

// The function-local static is built on the first call; if threads race for it, one builds it
// while the others wait. The vector is not changed afterwards.
const std::vector<row>& rows() {
    static const std::vector<row> table = build_rows();
    return table;
}

// The keys are views of the code strings inside the rows, so the index copies no text and depends
// on the table staying in place. emplace keeps the first row if a code occurs twice.
const row* find_row(const std::string& code) {
    static const std::unordered_map<std::string_view, const row*> index = [] {
        std::unordered_map<std::string_view, const row*> m;
        for (const row& r : rows())
            m.emplace(r.code, &r);
        return m;
    }();
    auto it = index.find(code);
    return it == index.end() ? nullptr : it->second;
}

} // namespace

int indicator_catalogue_size() {
    return static_cast<int>(rows().size());
}

void lookup_indicator_info(const std::string& code) {
    // Stored before the search, so zb_info.code names the requested code even after a miss, while
    // caption and range still describe the last code found.
    zb_info.code = code;
    const row* r = find_row(code);
    if (!r)
        return;
    zb_info.caption = r->caption.empty() ? first_sub_caption() : r->caption;
    zb_info.min = resolve(r->min);
    zb_info.max = resolve(r->max);
}

std::string indicator_catalogue_caption(const std::string& code) {
    const row* r = find_row(code);
    return r ? r->caption : std::string();
}
