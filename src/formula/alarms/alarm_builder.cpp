/*
 * Turns the choices of the alarm builder into conditions and back. build_alarm_conditions gives
 * each condition a caption to read, a formula text and a parameter text, whose fields joined by
 * "@" begin with the kind. refill_alarm_choices reads that parameter text into the choices again,
 * so the order of fields must stay the same in both. Building also corrects the choices it is
 * given, so the caller sees the values really used. For storage, join_alarm_results packs
 * conditions into three "\"-separated texts, which split_alarm_results matches up by index.
 */
#include "formula/alarms/alarm_builder.h"

#include <array>

#include "core/convert.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"
#include "formula/interpreter/interpreter.h"

namespace {

// The two arrays run in parallel, and two neighbours share a term: index / 2 picks the pair and
// index % 2 the value in the formula. Index 2, "奇", is jo with 0 and index 3, "偶", is jo with 1.
// Reordering one array alone would pair captions with wrong formulas.
const std::array<const char*, 8> shape_texts = {"大", "小", "奇", "偶", "质", "合", "阴", "阳"};
const std::array<const char*, 8> shape_terms = {"dx", "dx", "jo", "jo", "zh", "zh", "yy", "yy"};

// Trims the caller's string in place and also returns it, so a caller can trim and test for empty
// in one expression.
std::string trimmed(std::string& text) {
    text = std::string(trim_text(text));
    return text;
}

// The periods text minus one, in decimal; a text that is not an integer raises convert_error.
std::string periods_minus_one(const std::string& qs) {
    // The formulas compare with ">", so "10 or more" is written as ">9". Widening to 64 bits keeps
    // the subtraction from overflowing at the smallest int32_t.
    return std::to_string(int64_t(str_to_int(qs)) - 1);
}

// Three positions give "z_num1,z_num2,z_num3,". The comma at the end is wanted, as the callers
// append the number directly.
std::string positions_text(int32_t positions) {
    std::string s;
    for (int32_t p = 1; p <= positions; ++p)
        s += "z_num" + std::to_string(p) + ",";
    return s;
}

bool valid_compare(const std::string& s) {
    return s == ">" || s == "<" || s == "=";
}

// Empty fields in the middle keep their place, which refill_alarm_choices needs as it reads by
// index. An empty first field would lose its separator; the callers start with the kind digit, so
// that does not arise.
std::string join_fields(std::initializer_list<std::string> fields) {
    std::string s;
    for (const std::string& f : fields) {
        if (!s.empty())
            s += "@";
        s += f;
    }
    return s;
}

// The false is the addition flag, which split_alarm_results sets from its argument.
talarminfodata condition(std::string caption, std::string zb, std::string param) {
    return {std::move(caption), std::move(zb), std::move(param), false};
}

// Kinds 1 and 2 share their formula and caption shapes over a hit formula.
talarminfodata group_condition(const char* kind_code, const char* title, const std::string& group,
                               const std::string& hit, const std::string& target, alarm_count_choice& c) {
    trimmed(c.qs);
    trimmed(c.cs);
    // The periods (and a compared count) go into the formula as they stand: a text that is no
    // number is refused here, as the other kinds refuse it, rather than stored as a broken alarm.
    str_to_int(c.qs);
    // The count enters the formula only in this style; in style 0 it is merely kept in the
    // parameter text and need not be a number.
    if (c.style != 0)
        str_to_int(c.cs);
    std::string zb;
    std::string caption = std::string(title) + group;
    if (c.style == 0) {
        // A gap is expressed as misses filling the whole span: with 10 periods the formula reads
        // "count(...=0,10)=10".
        zb = "count(" + hit + "=0," + c.qs + ")=" + c.qs;
        caption += "遗漏" + c.qs + "期以上";
    } else {
        // Here the hit formula must equal target, the size of the group, for a period to count as
        // an appearance.
        zb = "count(" + hit + "=" + target + "," + c.qs + ")" + c.compare + c.cs;
        caption += "在近" + c.qs + "期内出现次数" + c.compare + c.cs;
    }
    return condition(caption, zb,
                     join_fields({kind_code, group, std::to_string(c.style), c.qs, c.compare, c.cs}));
}

// index is the number's place in the list counted from 1, and is what the parameter text stores.
// any only shortens the caption of style 0.
talarminfodata single_number(const std::string& number, int index, bool any, alarm_count_choice& c,
                             bool onlyone, int32_t positions) {
    std::string zb, caption;
    if (c.style == 0) {
        // With three positions, number 05 and 10 periods:
        // "combine_num_ylz(z_num1,z_num2,z_num3,05)>9".
        zb = "combine_num_ylz(" + positions_text(positions) + number + ")>" + periods_minus_one(c.qs);
        caption = std::string(any ? "单码" : "单码报警：") + number + "遗漏" + c.qs + "期以上";
    } else {
        // The same number with onlyone and a count above 3:
        // "combine_num_cs(z_num1,z_num2,z_num3,05,10,1)>3".
        zb = "combine_num_cs(" + positions_text(positions) + number + "," + c.qs + "," +
             (onlyone ? "1)" : "0)") + c.compare + c.cs;
        caption = "单码报警：" + number + "在近" + c.qs + "期内出现次数" + c.compare + c.cs;
        if (onlyone)
            caption += "(重复不累加)";
    }
    return condition(caption, zb,
                     join_fields({"0", std::to_string(index), std::to_string(c.style), c.qs, c.compare, c.cs,
                                  onlyone ? "1" : "0"}));
}

// Puts unknown values back to style 0 and ">". The comparison is copied into the formula as it
// stands, so only the three valid signs may get past here.
void normalise(alarm_count_choice& c) {
    if (c.style != 0 && c.style != 1)
        c.style = 0;
    if (!valid_compare(c.compare))
        c.compare = ">";
}

alarm_build_result fail(const char* message) {
    return {{}, message};
}

} // namespace

// Both ends are included, so 0 to 9 gives ten texts; a minimum above the maximum gives none.
std::vector<std::string> alarm_number_texts(int32_t main_min, int32_t main_max) {
    std::vector<std::string> texts;
    for (int32_t n = main_min; n <= main_max; ++n)
        texts.push_back(format_two_digits(n));
    return texts;
}

std::vector<std::string> big_base_tokens(const std::vector<std::string>& lines, int32_t positions) {
    std::string all;
    for (const std::string& line : lines)
        all += line;
    // A run of digits is stored when a character that is no digit follows; this blank closes a run
    // that ends the text.
    all += ' ';
    std::vector<std::string> bets;
    std::string run;
    for (char ch : all) {
        if (ch >= '0' && ch <= '9') {
            run += ch;
            continue;
        }
        if (!run.empty()) {
            // Short runs are filled with zeros on the left, "7" becoming "007" for three
            // positions. Longer runs stay as they are.
            if (int32_t(run.size()) < positions)
                run.insert(0, size_t(positions) - run.size(), '0');
            bets.push_back(run);
            run.clear();
        }
    }
    return bets;
}

alarm_build_result build_alarm_conditions(alarm_builder_choices& ch, int32_t positions, int32_t main_min,
                                          int32_t main_max) {
    alarm_build_result out;
    switch (ch.kind) {
    case ALARM_DM: {
        normalise(ch.dm);
        trimmed(ch.dm.qs);
        trimmed(ch.dm.cs);
        const std::vector<std::string> numbers = alarm_number_texts(main_min, main_max);
        // Index 0 means every number. An index past the present list, such as 15 with ten numbers,
        // also falls back to 0 and so builds a condition for each number.
        if (ch.dm_index < 0 || ch.dm_index > int(numbers.size()))
            ch.dm_index = 0;
        if (ch.dm_index > 0) {
            out.conditions.push_back(single_number(numbers[size_t(ch.dm_index - 1)], ch.dm_index, false,
                                                   ch.dm, ch.dm_onlyone, positions));
            break;
        }
        // Each condition stores its own index, so refilling from one of them selects that single
        // number.
        for (int i = 1; i <= int(numbers.size()); ++i)
            out.conditions.push_back(
                single_number(numbers[size_t(i - 1)], i, true, ch.dm, ch.dm_onlyone, positions));
        break;
    }
    case ALARM_FS: {
        normalise(ch.fs);
        ch.fs_hm = strip_spaces(trim_text(ch.fs_hm));
        if (ch.fs_hm.empty())
            return fail("号码组不能为空！");
        // The group appears in a period when all its numbers are drawn, as the tail group does.
        int32_t size = 0;
        // Counts the numbers that must all appear: "01,05" gives 2 and the test
        // "e_hmzh(0,01,05)=2".
        for (const std::string& n : split_delimited(ch.fs_hm, ','))
            size += n.empty() ? 0 : 1;
        out.conditions.push_back(group_condition("1", "号码组报警：号码组：", ch.fs_hm,
                                                 "e_hmzh(0," + ch.fs_hm + ")", std::to_string(size), ch.fs));
        break;
    }
    case ALARM_WHZ: {
        normalise(ch.whz);
        ch.whz_hm = strip_spaces(trim_text(ch.whz_hm));
        if (ch.whz_hm.empty())
            return fail("尾号组不能为空！");
        std::string hit = "e_whzh(0,1";
        // Every character is taken as one tail: "135" gives "e_whzh(0,1,1,3,5)", with 3 as the
        // value to reach.
        for (char c : ch.whz_hm)
            hit += std::string(",") + c;
        hit += ")";
        out.conditions.push_back(group_condition("2", "尾号组报警：尾号组：", ch.whz_hm, hit,
                                                 std::to_string(ch.whz_hm.size()), ch.whz));
        break;
    }
    case ALARM_XT: {
        if (ch.xt_w < 0 || ch.xt_w > 6)
            ch.xt_w = 0;
        if (ch.xt_xt < 0 || ch.xt_xt > 7)
            ch.xt_xt = 0;
        trimmed(ch.xt_qs);
        const std::string p = std::to_string(ch.xt_w + 1);
        // xt_w counts from 0 and the formula from 1. Position 0 with shape 3 gives
        // "jo(z_num1%10),1", and with 10 periods the condition
        // "combine_num_ylz(jo(z_num1%10),1)>9".
        const std::string term = std::string(shape_terms[size_t(ch.xt_xt)]) + "(z_num" + p + "%10)," +
                                 std::to_string(ch.xt_xt % 2);
        out.conditions.push_back(
            condition("尾形态报警：尾" + p + "的形态（" + shape_texts[size_t(ch.xt_xt)] + "）遗漏" +
                          ch.xt_qs + "期以上",
                      "combine_num_ylz(" + term + ")>" + periods_minus_one(ch.xt_qs),
                      join_fields({"3", std::to_string(ch.xt_w), std::to_string(ch.xt_xt), ch.xt_qs})));
        break;
    }
    case ALARM_ZB: {
        if (trimmed(ch.zb_sel).empty())
            return fail("请先选择指标。");
        auto [name, code] = split_zb_sel(ch.zb_sel);
        name = strip_spaces(name);
        code = strip_spaces(code);
        // The caption says ">=" and the formula ">" with one less: 5 periods become ">4".
        if (ch.zb_sub == 1) {
            trimmed(ch.zb_yc_qs);
            out.conditions.push_back(
                condition("指标遗传警报：" + name + "的当前遗传>=" + ch.zb_yc_qs + "期",
                          "combine_ycz(" + code + "," + code + ")>" + periods_minus_one(ch.zb_yc_qs),
                          join_fields({"4", name, code, "1", ch.zb_yc_qs})));
            break;
        }
        if (ch.zb_sub == 2) {
            ch.zb_cs_z = strip_spaces(ch.zb_cs_z);
            if (ch.zb_cs_z.empty())
                return fail("未选择指标值。");
            trimmed(ch.zb_cs_qs);
            trimmed(ch.zb_cs_cs);
            if (!valid_compare(ch.zb_cs_compare))
                ch.zb_cs_compare = ">";
            // Caption and formula share this text, so what the user reads cannot differ from what
            // is tested.
            const std::string tail = ch.zb_cs_compare + ch.zb_cs_cs;
            out.conditions.push_back(condition(
                "指标值出现次数报警：" + name + "的值（" + ch.zb_cs_z + "）在近" + ch.zb_cs_qs +
                    "期内出现次数" + tail,
                "count(in(" + code + "," + ch.zb_cs_z + ")," + ch.zb_cs_qs + ")" + tail,
                join_fields({"4", name, code, "2", ch.zb_cs_z, ch.zb_cs_qs, ch.zb_cs_compare, ch.zb_cs_cs})));
            break;
        }
        // Every other value of zb_sub is treated as the gap alarm, and is set to 0 so that the
        // choices agree with the condition built.
        ch.zb_sub = 0;
        ch.zb_yl_z = strip_spaces(ch.zb_yl_z);
        if (ch.zb_yl_z.empty())
            return fail("未选择指标值。");
        trimmed(ch.zb_yl_qs);
        // This gap asks for no occurrence in the span, "count(in(code,value),10)=0", where
        // group_condition counts the misses instead.
        out.conditions.push_back(
            condition("指标值遗漏报警：" + name + "的值（" + ch.zb_yl_z + "）遗漏" + ch.zb_yl_qs + "期以上",
                      "count(in(" + code + "," + ch.zb_yl_z + ")," + ch.zb_yl_qs + ")=0",
                      join_fields({"4", name, code, "0", ch.zb_yl_z, ch.zb_yl_qs})));
        break;
    }
    case ALARM_DD: {
        // The bets become one comma-separated text: a line "12 345" with three positions gives
        // "012,345". It serves the caption, the formula and the parameter text alike.
        std::string bets;
        for (const std::string& bet : big_base_tokens(ch.dd_lines, positions))
            bets += (bets.empty() ? "" : ",") + bet;
        if (bets.empty())
            return fail("大底中没有包含一注号码，请重新输入。");
        if (ch.dd_style != 0 && ch.dd_style != 1)
            ch.dd_style = 0;
        if (!valid_compare(ch.dd_compare))
            ch.dd_compare = ">";
        trimmed(ch.dd_qs);
        trimmed(ch.dd_cs);
        const std::string tail = ch.dd_compare + ch.dd_cs;
        out.conditions.push_back(condition(
            "大底警报：" + ch.dd_qs + "期内出现次数" + tail + "（" + (ch.dd_style == 1 ? "组选" : "单选") +
                "号码：" + bets + "）",
            "count(in(" + std::string(ch.dd_style == 1 ? "z_zxhm" : "z_dxhm") + "," + bets + ")," + ch.dd_qs +
                ")" + tail,
            join_fields({"5", std::to_string(ch.dd_style), bets, ch.dd_qs, ch.dd_compare, ch.dd_cs})));
        break;
    }
    default:
        // An unknown kind yields no conditions and an empty message.
        return fail("");
    }
    return out;
}

// Takes over the fields that are present and acceptable; the others keep their present value in
// ch. A short or partly damaged text therefore still fills what it can, and only an unusable kind
// gives false.
bool refill_alarm_choices(alarm_builder_choices& ch, const std::string& param) {
    const std::vector<std::string> f = split_delimited(param, '@');
    auto has = [&](size_t i) { return i < f.size(); };
    auto text = [&](size_t i, std::string& into) {
        if (has(i))
            into = f[i];
    };
    // Leaves the target alone when the field is missing, is no integer or lies outside low to
    // high.
    auto number = [&](size_t i, int& into, int low, int high) {
        if (!has(i))
            return;
        if (std::optional<int32_t> v = try_str_to_int(trim_text(f[i])); v && *v >= low && *v <= high)
            into = *v;
    };
    auto compare = [&](size_t i, std::string& into) {
        if (has(i) && valid_compare(f[i]))
            into = f[i];
    };
    // Kinds 0, 1 and 2 all store style, periods, comparison and count as fields 2 to 5, after the
    // kind and the index or group.
    auto counts = [&](alarm_count_choice& c) {
        number(2, c.style, 0, 1);
        text(3, c.qs);
        compare(4, c.compare);
        text(5, c.cs);
    };
    int kind = -1;
    number(0, kind, ALARM_DM, ALARM_DD);
    switch (kind) {
    case ALARM_DM:
        // The length of the number list is not known here, hence the wide limit;
        // build_alarm_conditions resets an index beyond its list to 0.
        number(1, ch.dm_index, 0, 10000);
        counts(ch.dm);
        if (has(6))
            ch.dm_onlyone = f[6] == "1";
        break;
    case ALARM_FS:
        text(1, ch.fs_hm);
        counts(ch.fs);
        break;
    case ALARM_WHZ:
        text(1, ch.whz_hm);
        counts(ch.whz);
        break;
    case ALARM_XT:
        number(1, ch.xt_w, 0, 6);
        number(2, ch.xt_xt, 0, 7);
        text(3, ch.xt_qs);
        break;
    case ALARM_ZB: {
        // Name and code are joined by the blank at which split_zb_sel parts them again, so both
        // fields must be present.
        if (has(2))
            ch.zb_sel = f[1] + " " + f[2];
        // Stays -1 when field 3 is missing or invalid; then no value is read from the later fields
        // and zb_sub keeps its setting.
        int sub = -1;
        number(3, sub, 0, 2);
        if (sub == 0) {
            text(4, ch.zb_yl_z);
            text(5, ch.zb_yl_qs);
        } else if (sub == 1) {
            text(4, ch.zb_yc_qs);
        } else if (sub == 2) {
            text(4, ch.zb_cs_z);
            text(5, ch.zb_cs_qs);
            compare(6, ch.zb_cs_compare);
            text(7, ch.zb_cs_cs);
        }
        if (sub >= 0)
            ch.zb_sub = sub;
        break;
    }
    case ALARM_DD:
        number(1, ch.dd_style, 0, 1);
        // The stored bets come back as a single line such as "012,345", which big_base_tokens
        // splits at the comma.
        if (has(2))
            ch.dd_lines = {f[2]};
        text(3, ch.dd_qs);
        compare(4, ch.dd_compare);
        text(5, ch.dd_cs);
        break;
    default:
        return false;
    }
    // Set only once the kind is known, so ch is unchanged when the result is false.
    ch.kind = kind;
    return true;
}

// The three texts are built in the same order; entry i of each belongs to condition i.
alarm_result_lists join_alarm_results(const std::vector<talarminfodata>& conditions) {
    std::vector<std::string> zb, caption, param;
    for (const talarminfodata& c : conditions) {
        zb.push_back(c.str_zb);
        caption.push_back(c.str_caption);
        param.push_back(c.str_param);
    }
    return {join_delimited(zb, '\\'), join_delimited(caption, '\\'), join_delimited(param, '\\')};
}

// The formula list decides how many conditions come out. With three formulas and two captions, the
// third condition gets an empty caption.
std::vector<talarminfodata> split_alarm_results(const alarm_result_lists& lists, bool addition) {
    const std::vector<std::string> zb = split_delimited(lists.str_zb_list, '\\');
    const std::vector<std::string> caption = split_delimited(lists.str_caption_list, '\\');
    const std::vector<std::string> param = split_delimited(lists.str_param_list, '\\');
    std::vector<talarminfodata> out;
    for (size_t i = 0; i < zb.size(); ++i)
        out.push_back({i < caption.size() ? caption[i] : std::string(), zb[i],
                       i < param.size() ? param[i] : std::string(), addition});
    return out;
}

// Only the first blank separates: "abc f(1, 2)" gives "abc" and "f(1, 2)". Without a blank the
// text serves as both name and code.
std::pair<std::string, std::string> split_zb_sel(const std::string& text) {
    const size_t blank = text.find(' ');
    if (blank == std::string::npos)
        return {text, text};
    return {std::string(trim_text(std::string_view(text).substr(0, blank))),
            std::string(trim_text(std::string_view(text).substr(blank + 1)))};
}
