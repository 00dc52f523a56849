/*
 * Turns the choices of digit conditions into rows, a readable text paired with the formula that
 * does the test, and reads those texts back into choices. The make_row overloads build both halves
 * from the same values, and the read functions parse only the text, so the text has to carry the
 * whole choice. composite_text and composite_formula join rows into one condition, and
 * read_composite takes them apart and pairs them again by position. The same rows go to and from a
 * GBK settings file, or are built one per bet from an imported bet list. The only shared state is
 * constant tables whose order gives the type and class numbers.
 */
#include "combination/digit_conditions.h"

#include <algorithm>

#include "core/text/gbk.h"
#include "core/text/number_text.h"
#include "core/text/text_list.h"

namespace {

std::string join(const std::vector<std::string>& items, const char* sep) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? sep : "") + items[i];
    return out;
}

std::string join_ints(const std::vector<int32_t>& values) {
    std::vector<std::string> items;
    for (int32_t v : values)
        items.push_back(std::to_string(v));
    return join(items, ",");
}

// Each value with a comma in front: the tail of an argument list.
std::string each_after_comma(const std::vector<int32_t>& values) {
    std::string out;
    for (int32_t v : values)
        out += "," + std::to_string(v);
    return out;
}

// "137" becomes ",1,3,7", so each digit is an argument of its own. Empty input adds nothing,
// leaving the call with only the arguments before it.
std::string each_digit_after_comma(std::string_view digits) {
    std::string out;
    for (char c : digits)
        out += std::string(",") + c;
    return out;
}

// Goes with keep_suffix: a removing row has "D-" in its text and "=0" after its formula, so it
// uses the keeping row's test and inverts the result. Both must get the same flag, or text and
// formula disagree.
std::string keep_prefix(bool remove) {
    return remove ? "D-" : "K-";
}
std::string keep_suffix(bool remove) {
    return remove ? "=0" : "";
}

// Gives at least one part, even for empty text, which is why callers may use parts[0] unchecked.
// Empty parts are kept: "12,,5" gives "12", "" and "5", so a blank place does not shift the places
// after it.
std::vector<std::string> split(std::string_view text, char at) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t p = text.find(at, start);
        parts.emplace_back(
            text.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos)
            return parts;
        start = p + 1;
    }
}

// The non-negative integer a trimmed text stands for, if it is one.
std::optional<int32_t> small_number(std::string_view text, int32_t max) {
    text = trim_text(text);
    // At most nine digits pass, so the largest value, 999999999, fits an int32_t and std::stoi
    // cannot overflow. The digit test also turns away signs and inner blanks.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int32_t v = std::stoi(std::string(text));
    if (v > max)
        return std::nullopt;
    return v;
}

// The counts of a row's count part: each number is the index of a count entry.
std::vector<int32_t> read_counts(std::string_view part) {
    std::vector<int32_t> counts;
    // Parts that are not a number from 0 to 3 are dropped silently, and the rest is sorted without
    // repeats: "2,0,2,7" gives 0 and 2.
    for (const std::string& c : split(part, ','))
        if (const auto v = small_number(c, 3))
            counts.push_back(*v);
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    return counts;
}

// The body of a row text: after the prefix of the given length, before the final ";".
std::string_view row_body(std::string_view text, size_t prefix) {
    // remove_prefix beyond the end is undefined, so a text no longer than its prefix gives an
    // empty body.
    if (text.size() <= prefix)
        return {};
    text.remove_prefix(prefix);
    if (!text.empty() && text.back() == ';')
        text.remove_suffix(1);
    return text;
}

// Adds up one test per position, each against that position's own digits; the row then compares
// the sum with the chosen counts. digits_in drops anything that is not a digit, along with
// repeats, so the free text of a place cannot break the argument list.
std::string dwpp_test(const dwpp_pick& p) {
    return "in(z_num1" + each_digit_after_comma(digits_in(p.bai)) + ")+in(z_num2" +
           each_digit_after_comma(digits_in(p.shi)) + ")+in(z_num3" +
           each_digit_after_comma(digits_in(p.ge)) + ")";
}

std::string zypp_test(int32_t mode, std::string_view digits) {
    return "e_whzh(0," + std::to_string(mode) + each_digit_after_comma(digits) + ")";
}

std::string zypp_digit_text(const std::vector<int32_t>& digits) {
    std::string out;
    for (int32_t d : digits)
        out += static_cast<char>('0' + d);
    return out;
}

// Types 0 to 2 build a two-digit number from two positions and look it up among the pairs: digits
// 3 and 7 give 3*10+7 = 37. The %10 keeps only the last digit of each position.
std::string mgl2_test(const mgl2_pick& p) {
    static const char* const places[] = {"z_num1%10*10+z_num2%10", "z_num2%10*10+z_num3%10",
                                         "z_num1%10*10+z_num3%10"};
    // Has to come before the lookup: type 3 has no entry in places, and the clamp would turn it
    // into type 2.
    if (p.type == 3)
        return "e_zx2m(" + join(p.pairs, ",") + ")";
    return "in(" + std::string(places[std::clamp(p.type, 0, 2)]) + "," + join(p.pairs, ",") + ")";
}

} // namespace

// The index in this list is the type number used in formulas and in form_class_names; row texts
// store the name itself, so a changed name is no longer recognised in saved rows.
const std::vector<std::string>& form_type_names() {
    static const std::vector<std::string> names = {"基本类型", "连号类型", "隔号类型", "升降组合",
                                                   "号码区段"};
    return names;
}

// Class numbers in picks and formulas are the index here plus 1, so reordering a list changes the
// meaning of stored formulas.
const std::vector<std::string>& form_class_names(int32_t type) {
    static const std::vector<std::vector<std::string>> classes = {
        {"ABB", "ABA", "BBA", "AAA", "ABC"},
        {"顺序三连", "乱序三连", "组三两连", "百十两连", "十个两连", "百个两连", "不连"},
        {"不隔", "两隔", "三隔"},
        {"升组合", "降组合", "凹组合", "凸组合", "平组合", "偏组合"},
        {"A区", "B区", "C区", "D区"},
    };
    return classes[static_cast<size_t>(std::clamp(type, 0, 4))];
}

const std::vector<std::string>& pair_type_names() {
    static const std::vector<std::string> names = {"百、十位二码", "十、个位二码", "百、个位二码",
                                                   "组选二码"};
    return names;
}

// For type 3 the second digit starts at the first, so a pair and its reverse appear once, as "13"
// and not "31": 55 pairs instead of 100. Pairs below 10 keep their leading zero.
std::vector<std::string> pair_texts(int32_t type) {
    std::vector<std::string> texts;
    for (int32_t x = 0; x <= 9; ++x)
        for (int32_t y = type == 3 ? x : 0; y <= 9; ++y)
            texts.push_back(format_two_digits(10 * x + y));
    return texts;
}

std::vector<std::string> pair_counts(int32_t type) {
    if (type == 3)
        return {"0", "1", "2", "3"};
    return {"0", "1"};
}

// Runs parallel to the table in tail_class_digits; an entry added or moved here needs the same
// change there.
const std::vector<std::string>& tail_class_names() {
    static const std::vector<std::string> names = {"选号", "奇数", "偶数", "质数", "合数",
                                                   "大数", "小数", "阴码", "阳码", "0路",
                                                   "1路",  "2路",  "大号", "中号", "小号"};
    return names;
}

// Index 0 has no digits of its own, and an index past the table gives the same empty list.
std::vector<int32_t> tail_class_digits(size_t index) {
    static const std::vector<std::vector<int32_t>> digits = {
        {},
        {1, 3, 5, 7, 9},
        {0, 2, 4, 6, 8},
        {1, 2, 3, 5, 7},
        {0, 4, 6, 8, 9},
        {5, 6, 7, 8, 9},
        {0, 1, 2, 3, 4},
        {0, 3, 4, 6, 7},
        {1, 2, 5, 8, 9},
        {0, 3, 6, 9},
        {1, 4, 7},
        {2, 5, 8},
        {6, 7, 8, 9},
        {3, 4, 5},
        {0, 1, 2},
    };
    return index < digits.size() ? digits[index] : std::vector<int32_t>{};
}

// Walks the digits rather than the text, so the result is ascending and without repeats: "3a13"
// gives "13".
std::string digits_in(std::string_view text) {
    std::string out;
    for (char d = '0'; d <= '9'; ++d)
        if (text.find(d) != std::string_view::npos)
            out += d;
    return out;
}

std::string other_digits(std::string_view text) {
    std::string out;
    for (char d = '0'; d <= '9'; ++d)
        if (text.find(d) == std::string_view::npos)
            out += d;
    return out;
}

// The type must be 0 to 4 and each class must lie between 1 and the length of that type's list,
// since both index without a check. Removing classes 1 and 4 of type 0 gives the text
// "D-基本类型:ABB,AAA;" and the formula "in(e_3zbtz(z_num1,z_num2,z_num3,0),1,4)=0".
digit_row make_row(const datastyle_pick& p) {
    std::vector<std::string> names;
    const auto& all = form_class_names(p.type);
    for (int32_t c : p.classes)
        names.push_back(all[static_cast<size_t>(c - 1)]);
    return {keep_prefix(p.remove) + form_type_names()[static_cast<size_t>(p.type)] + ":" + join(names, ",") +
                ";",
            "in(e_3zbtz(z_num1,z_num2,z_num3," + std::to_string(p.type) + ")," + join_ints(p.classes) + ")" +
                keep_suffix(p.remove)};
}

// The text holds the places as given, while the formula holds only their digits. Places "12", "3"
// and "" with counts 2 and 3 give "K-12,3,:2,3;" and
// "in(in(z_num1,1,2)+in(z_num2,3)+in(z_num3),2,3)".
digit_row make_row(const dwpp_pick& p) {
    return {keep_prefix(p.remove) + p.bai + "," + p.shi + "," + p.ge + ":" + join_ints(p.counts) + ";",
            "in(" + dwpp_test(p) + each_after_comma(p.counts) + ")" + keep_suffix(p.remove)};
}

// Takes the digits as text so that an imported bet keeps its order and repeats: keeping "335" in
// mode 1 with count 2 gives "K-1|335:2;" and "in(e_whzh(0,1,3,3,5),2)".
digit_row zypp_row(bool remove, int32_t mode, std::string_view digits, const std::vector<int32_t>& counts) {
    return {keep_prefix(remove) + std::to_string(mode) + "|" + std::string(digits) + ":" + join_ints(counts) +
                ";",
            "in(" + zypp_test(mode, digits) + each_after_comma(counts) + ")" + keep_suffix(remove)};
}

digit_row make_row(const zypp_pick& p) {
    return zypp_row(p.remove, p.mode, zypp_digit_text(p.digits), p.counts);
}

// These rows have no keep or remove form: the text starts with the type, as in "0|07,12:1;", and
// the formula never ends in "=0".
digit_row make_row(const mgl2_pick& p) {
    return {std::to_string(p.type) + "|" + join(p.pairs, ",") + ":" + join_ints(p.counts) + ";",
            "in(" + mgl2_test(p) + each_after_comma(p.counts) + ")"};
}

datastyle_pick read_datastyle_row(std::string_view text) {
    datastyle_pick p;
    p.remove = !text.empty() && text[0] == 'D';
    // Stays -1 when the type name is not recognised, which callers must check before using the
    // type as an index.
    p.type = -1;
    const std::string_view body = text.size() > 2 ? text.substr(2) : std::string_view{};
    const size_t colon = body.find(':');
    const std::string_view name = body.substr(0, colon);
    const auto& types = form_type_names();
    const auto it = std::find(types.begin(), types.end(), name);
    if (it == types.end())
        return p;
    p.type = static_cast<int32_t>(it - types.begin());
    const std::string_view values =
        colon == std::string_view::npos ? std::string_view{} : body.substr(colon + 1);
    const auto& classes = form_class_names(p.type);
    // A substring search is enough because no class name of a type is contained in another.
    // Classes come back in table order, whatever their order in the text, and unknown names are
    // ignored.
    for (size_t i = 0; i < classes.size(); ++i)
        if (values.find(classes[i]) != std::string_view::npos)
            p.classes.push_back(static_cast<int32_t>(i + 1));
    return p;
}

dwpp_pick read_dwpp_row(std::string_view text) {
    dwpp_pick p;
    p.remove = !text.empty() && text[0] == 'D';
    // The prefix of 2 is "K-" or "D-". A text with fewer than three places leaves the later ones
    // blank, and one without ":" leaves the counts empty.
    const std::vector<std::string> parts = split(row_body(text, 2), ':');
    const std::vector<std::string> places = split(parts[0], ',');
    p.bai = places[0];
    p.shi = places.size() > 1 ? places[1] : "";
    p.ge = places.size() > 2 ? places[2] : "";
    if (parts.size() > 1)
        p.counts = read_counts(parts[1]);
    return p;
}

zypp_pick read_zypp_row(std::string_view text) {
    zypp_pick p;
    p.remove = !text.empty() && text[0] == 'D';
    p.mode = text.size() > 2 && text[2] == '0' ? 0 : 1;
    // The prefix of 4 covers "K-1|", a one-character mode included. Reading goes through
    // digits_in, so "K-1|335:2;" comes back with digits 3 and 5 only.
    const std::vector<std::string> parts = split(row_body(text, 4), ':');
    for (char d : digits_in(parts[0]))
        p.digits.push_back(d - '0');
    if (parts.size() > 1)
        p.counts = read_counts(parts[1]);
    return p;
}

mgl2_pick read_mgl2_row(std::string_view text) {
    mgl2_pick p;
    p.type = !text.empty() && text[0] >= '0' && text[0] <= '3' ? text[0] - '0' : 0;
    const std::vector<std::string> parts = split(row_body(text, 2), ':');
    const std::vector<std::string> chosen = split(parts[0], ',');
    // Going through the pairs of the type, not the text, drops unknown and repeated pairs and
    // restores list order. For type 3 a reversed pair such as "31" finds no match.
    for (const std::string& pair : pair_texts(p.type))
        if (std::find(chosen.begin(), chosen.end(), pair) != chosen.end())
            p.pairs.push_back(pair);
    if (parts.size() > 1)
        p.counts = read_counts(parts[1]);
    return p;
}

// Rows need no separator because each text already ends in ";". A range from 1 to 2 puts "E|1-2,"
// in front, the mark read_composite looks for.
std::string composite_text(const std::vector<digit_row>& rows, const digit_range& range) {
    if (rows.empty())
        return {};
    std::string out;
    if (range.on)
        out = "E|" + std::to_string(range.from) + "-" + std::to_string(range.to) + ",";
    for (const digit_row& r : rows)
        out += r.text;
    return out;
}

// The last two arguments are always the range, written as 0,0 when it is off, so read_composite
// can strip two arguments without knowing which case it has.
std::string composite_formula(const std::vector<digit_row>& rows, const digit_range& range) {
    if (rows.empty())
        return {};
    std::string out = "combine_cond(";
    for (const digit_row& r : rows)
        out += r.formula + ",";
    if (range.on)
        out += std::to_string(range.from) + "," + std::to_string(range.to) + ")";
    else
        out += "0,0)";
    return out;
}

std::optional<digit_condition> read_composite(std::string_view text, std::string_view formula) {
    digit_condition cond;
    const size_t mark = text.find("E|");
    // The range is read from the text alone. A mark without a dash, or with a bound that is not a
    // number from 0 to 2000, rejects the whole condition.
    if (mark != std::string_view::npos) {
        const size_t comma = text.find(',', mark);
        const std::string_view bounds = text.substr(
            mark + 2, comma == std::string_view::npos ? std::string_view::npos : comma - mark - 2);
        const size_t dash = bounds.find('-');
        if (dash == std::string_view::npos)
            return std::nullopt;
        const auto from = small_number(bounds.substr(0, dash), 2000);
        const auto to = small_number(bounds.substr(dash + 1), 2000);
        if (!from || !to)
            return std::nullopt;
        cond.range = digit_range{true, *from, *to};
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    std::vector<std::string> texts;
    // Splitting takes the ";" away and leaves an empty piece after the last row; the empty piece
    // is skipped and the ";" put back, so each text equals what make_row wrote.
    for (const std::string& piece : split(text, ';'))
        if (!piece.empty())
            texts.push_back(piece + ";");

    std::vector<std::string> formulas;
    constexpr std::string_view head = "combine_cond(";
    // An empty formula leaves the formula list empty, and the size comparison below then accepts
    // it only when there are no row texts either.
    if (!formula.empty()) {
        if (!formula.starts_with(head) || !formula.ends_with(")"))
            return std::nullopt;
        const std::string_view args = formula.substr(head.size(), formula.size() - head.size() - 1);
        int depth = 0;
        size_t start = 0;
        // Runs one step past the end and treats that step as a comma, so the last argument is
        // stored by the same branch as the others.
        for (size_t i = 0; i <= args.size(); ++i) {
            const char c = i < args.size() ? args[i] : ',';
            // Only commas outside brackets separate arguments. "in(a,1),in(b,2)=0,0,0" splits into
            // "in(a,1)", "in(b,2)=0", "0" and "0"; the two zeros are the range and are cut off
            // below.
            if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
            else if (c == ',' && depth == 0) {
                formulas.emplace_back(args.substr(start, i - start));
                start = i + 1;
            }
        }
        if (formulas.size() < 2)
            return std::nullopt;
        formulas.resize(formulas.size() - 2);
    }
    // Texts and formulas are paired purely by position, so unequal numbers leave no reliable
    // pairing and the condition is rejected.
    if (formulas.size() != texts.size())
        return std::nullopt;
    for (size_t i = 0; i < texts.size(); ++i)
        cond.rows.push_back({texts[i], formulas[i]});
    return cond;
}

// Writes the row count, two lines per row, then the range switch and its two bounds: 2n + 4 lines
// for n rows. The reader finds everything by line position, so each text and formula goes through
// single_line first.
std::string write_fsf(const std::vector<digit_row>& rows, const digit_range& range) {
    std::string out = std::to_string(rows.size()) + "\r\n";
    for (const digit_row& r : rows)
        out += single_line(r.text) + "\r\n" + single_line(r.formula) + "\r\n";
    out += std::string(range.on ? "1" : "0") + "\r\n" + std::to_string(range.from) + "\r\n" +
           std::to_string(range.to) + "\r\n";
    return utf8_to_gbk(out);
}

std::optional<fsf_contents> read_fsf(std::string_view bytes, std::string& error) {
    const std::string text = gbk_to_utf8_lenient(bytes);
    const std::vector<std::string_view> lines = text_lines(text);
    // Takes a line number counted from 1, while the indexes into lines count from 0; hence the
    // extra 1 in the calls below.
    auto fail = [&error](size_t line) {
        error = "过滤设置文件格式有误（第" + std::to_string(line) + "行），未调出。";
        return std::nullopt;
    };
    if (lines.empty())
        return fail(1);
    const auto count = small_number(lines[0], static_cast<int32_t>(MAX_DIGIT_ROWS));
    if (!count)
        return fail(1);
    const size_t n = static_cast<size_t>(*count);
    // With two rows, 1 + 4 + 3 = 8 lines are needed. A shorter file is reported at the first line
    // it lacks; lines after the needed ones are ignored.
    if (lines.size() < 1 + 2 * n + 3)
        return fail(lines.size() + 1);
    fsf_contents contents;
    for (size_t i = 0; i < n; ++i)
        contents.rows.push_back({std::string(lines[1 + 2 * i]), std::string(lines[2 + 2 * i])});
    const size_t tail = 1 + 2 * n;
    // Anything but "1" means off and is not an error, but both bounds must still be valid numbers
    // up to 2000.
    contents.range.on = trim_text(lines[tail]) == "1";
    const auto from = small_number(lines[tail + 1], 2000);
    if (!from)
        return fail(tail + 2);
    const auto to = small_number(lines[tail + 2], 2000);
    if (!to)
        return fail(tail + 3);
    contents.range.from = *from;
    contents.range.to = *to;
    return contents;
}

// All or nothing: the first bad bet sets the error with its line number and discards the bets read
// before it. Blank lines are skipped but still counted, and one line may hold several bets.
std::optional<std::vector<std::string>> read_bets(std::string_view bytes, size_t min_digits,
                                                  std::string& error) {
    std::vector<std::string> bets;
    const std::vector<std::string_view> lines = text_lines(bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        size_t p = 0;
        while (p < line.size()) {
            if (line[p] == ' ' || line[p] == '\t') {
                ++p;
                continue;
            }
            size_t end = p;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t')
                ++end;
            const std::string_view bet = line.substr(p, end - p);
            if (!std::all_of(bet.begin(), bet.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                error = "投注结果文件第" + std::to_string(i + 1) + "行含有数字以外的字符，未导入任何条件。";
                return std::nullopt;
            }
            // This minimum is what the import functions rely on; a longer bet is accepted whole.
            if (bet.size() < min_digits) {
                error = "投注结果文件第" + std::to_string(i + 1) + "行的投注不足" +
                        std::to_string(min_digits) + "位数字，未导入任何条件。";
                return std::nullopt;
            }
            bets.emplace_back(bet);
            p = end;
        }
    }
    return bets;
}

// Takes one digit for each of the three places, so bets must have at least three digits; read_bets
// can ensure that through min_digits. Digits after the third are not used: "4071" gives the places
// 4, 0 and 7.
std::vector<digit_row> dwpp_import_rows(const std::vector<std::string>& bets, bool remove,
                                        const std::vector<int32_t>& counts) {
    std::vector<digit_row> rows;
    for (const std::string& b : bets)
        rows.push_back(make_row(dwpp_pick{remove, b.substr(0, 1), b.substr(1, 1), b.substr(2, 1), counts}));
    return rows;
}

// Calls zypp_row directly instead of going through a zypp_pick, handing over the bet's digits
// exactly as read.
std::vector<digit_row> zypp_import_rows(const std::vector<std::string>& bets, bool remove, int32_t mode,
                                        const std::vector<int32_t>& counts) {
    std::vector<digit_row> rows;
    for (const std::string& b : bets)
        rows.push_back(zypp_row(remove, mode, b, counts));
    return rows;
}

// The formula is the bare value without the comparison with chosen classes, and the caption
// explains its numbers: type 2 gives "隔号类型(1:不隔;2:两隔;3:三隔;)". The type must be 0 to 4.
assistant_request datastyle_assistant(int32_t type) {
    std::string caption = form_type_names()[static_cast<size_t>(type)] + "(";
    const auto& classes = form_class_names(type);
    for (size_t i = 0; i < classes.size(); ++i)
        caption += std::to_string(i + 1) + ":" + classes[i] + ";";
    return {"e_3zbtz(z_num1,z_num2,z_num3," + std::to_string(type) + ")", caption + ")"};
}

// Passes on the sum itself, without the counts or the keep or remove choice, so p.counts and
// p.remove have no effect here.
assistant_request dwpp_assistant(const dwpp_pick& p) {
    return {dwpp_test(p), "定位匹配(" + p.bai + "," + p.shi + "," + p.ge + ")"};
}

assistant_request zypp_assistant(const zypp_pick& p) {
    const std::string digits = zypp_digit_text(p.digits);
    return {zypp_test(p.mode, digits), "自由匹配(" + std::to_string(p.mode) + "|" + digits + ")"};
}

assistant_request mgl2_assistant(const mgl2_pick& p) {
    return {mgl2_test(p), "二码过滤(" + std::to_string(p.type) + "|" + join(p.pairs, ",") + ")"};
}
