// Small inputs that once crashed, corrupted, hung or exhausted memory (tests/data/fuzz, described
// in its README): one table of the file, the loader it reaches and what a user now gets, refused
// with its message, loaded with a clamp or saved back as it was read. The sanitizer build
// (RUDE8ZOZU_SANITIZE) runs the same table.

#include <functional>

#include "combination/result_ops.h"
#include "core/shell/alarm_files.h"
#include "core/shell/config_archive.h"
#include "core/text/unreadable_file.h"
#include "core/zb_collect.h"
#include "formula/compile/compiler.h"
#include "formula/globals.h"
#include "formula/interpreter/interpreter.h"
#include "module_files_support.h"
#include "predict/predict_schemes.h"
#include "trend/chart_system.h"
#include "trend/hns_matrix.h"

namespace {

// The fixture's bytes put where its loader looks; returns that path.
std::string install(const std::string& fixture, const std::string& target) {
    install_fixture("fuzz/" + fixture, target);
    return target;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: an empty one matches at any position
// and the loop would not end.
std::string replaced(std::string text, const std::string& what, const std::string& by) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
    return text;
}

// The last message shown, with the file's path written as <file>.
std::string last_message(const message_log& log, const std::string& path) {
    return log.texts.empty() ? "(no message)" : replaced(log.texts.back(), path, "<file>");
}

// Builds the expected text with unreadable_message itself, so a table row pins down the reason and
// not the wording around it.
std::string refused(const std::string& reason) {
    return unreadable_message("<file>", reason);
}

// A formula at the last keno record: its value, or that it gives no tree.
std::string formula_outcome(const std::string& fixture) {
    fill_work_dm_from_csv("kl8/kuaile8.csv");
    create_formula_engine();
    const std::string text = read_file_bytes(test_data_path("fuzz/" + fixture));
    tbtree_handle tree = gs_compiler->parse(text);
    if (!tree)
        return "no tree";
    // The record is chosen after parsing and before evaluate(), so the value belongs to the last
    // draw and not to wherever the table stood.
    work_dm->last();
    return "value " + std::to_string(tree->evaluate());
}

// One row of the table. The outcome is told as a plain string, so a value, a message and a byte
// comparison can all be checked by the same line of the test.
struct fuzz_case {
    const char* fixture;
    // Only shown in the trace of a failing row; nothing is selected by it.
    const char* loader;
    // Runs the loader (and a save and a reload where the file survives one) and tells what the
    // user gets.
    std::function<std::string(const message_log&)> run;
    std::string expected;
};

const std::vector<fuzz_case>& cases() {
    // The rows run in one test and share its data folder and the global lists, so a row has to set
    // up what it reads. modfiles-2 and modfiles-3, for example, both install over
    // predict_xml_path().
    static const std::vector<fuzz_case> table = {
        {"results-1.txt", "滤除组号 removal list",
         [](const message_log&) {
             std::string out;
             for (const std::string& line : read_removal_list(test_data_path("fuzz/results-1.txt")))
                 out += line + "|";
             return out;
         },
         "01 02 03 04 05|02 03 04 05 06|03 04 05 06 07|04 05 06 07 08|05 06 07 08 09|06 07 08 09 10|"},
        {"jz-1.jz", "matrix file, 65536 x 65536",
         [](const message_log&) {
             // The error comes back in the result, not through the message log. 65536 x 65536 is
             // 2^32, which is 0 in 32 bits; both the true product and the wrapped one lie outside
             // 1 to 100.
             const std::string path = test_data_path("fuzz/jz-1.jz");
             return replaced(read_jz_file(path).error, path, "<file>");
         },
         "矩阵文件<file>的列数或行数不对（行乘列须在1到100之间），未载入。"},
        {"jz-2.bin", "matrix file, sizes whose product wraps",
         [](const message_log&) {
             // A wrapped product could land inside 1 to 100 and pass, so the limit has to hold for
             // the true product of the two sizes.
             const std::string path = test_data_path("fuzz/jz-2.bin");
             return replaced(read_jz_file(path).error, path, "<file>");
         },
         "矩阵文件<file>的列数或行数不对（行乘列须在1到100之间），未载入。"},
        {"modfiles-1.zbc", "indicator catalogue, a four-byte GB18030 name",
         [](const message_log& log) {
             const std::string path = install("modfiles-1.zbc", self_zb_collect_path());
             // Load and save without a change between them: a name that lost a character in either
             // direction would show up as a byte difference.
             load_self_zb_collect();
             save_self_zb_collect();
             return read_file_bytes(path) == read_file_bytes(test_data_path("fuzz/modfiles-1.zbc"))
                        ? "saved back byte-identical"
                        : last_message(log, path);
         },
         "saved back byte-identical"},
        {"modfiles-2.xml", "magic schemes, a name outside GBK",
         [](const message_log& log) {
             const std::string path = install("modfiles-2.xml", predict_xml_path());
             load_predict_xml(path);
             // The changed name has to be encoded anew. Clearing the list after the save makes the
             // reported name come from the file, and at(0) throws if nothing was read.
             mlszh_fa_list.at(0).str_fa_name += "改";
             save_predict_xml(path);
             mlszh_fa_list.clear();
             load_predict_xml(path);
             return log.texts.empty() ? "saved and read back: " + mlszh_fa_list.at(0).str_fa_name
                                      : last_message(log, path);
         },
         "saved and read back: \xF0\x9F\x98\x80改"},
        {"modfiles-3.xml", "magic schemes at start, 20000 elements under one kind",
         [](const message_log& log) {
             const std::string path = install("modfiles-3.xml", predict_xml_path());
             // The scheme in memory must outlive the refused load; a list that was cleared or
             // partly filled would be reported as "memory changed".
             mlszh_fa_list = {tmlszh_fa{{}, "内存中的方案"}};
             load_predict_xml(path);
             return mlszh_fa_list.size() == 1 ? last_message(log, path) : "memory changed";
         },
         refused("方案超过 1000 个")},
        {"modfiles-4.ini", "alarm set at start, i_count=10000000",
         [](const message_log& log) {
             const std::string path = install("modfiles-4.ini", default_alarm_set_path());
             // The count is refused by its own value, 10000000 against a limit of 10000, and the
             // one alarm already in memory stays.
             alarm_infos = {{"a", "1", "", false}};
             load_alarm_set("");
             return alarm_infos.size() == 1 ? last_message(log, path) : "memory changed";
         },
         refused("i_count 的值 10000000 不在 0 到 10000 之间")},
        {"chart-1.vg", "chart system, a 空列 2147483647 pixels wide",
         [](const message_log& log) {
             const std::string path = install("chart-1.vg", vergrid_path());
             load_vergrid();
             save_vergrid();
             // The empty grid makes the second load the only source of the width. 2147483647 is
             // the largest int32_t, so it must come through load, save and load unaltered, without
             // a message.
             grid_admin = {};
             load_vergrid();
             if (!log.texts.empty())
                 return last_message(log, path);
             return "width kept in the file: " +
                    std::to_string(grid_admin.charts.at(0).columns.at(0).i_qz_to);
         },
         "width kept in the file: 2147483647"},
        {"formula-1.txt", "four history functions around an fbd_ function",
         [](const message_log&) { return formula_outcome("formula-1.txt"); }, "value 1704"},
        {"formula-1b.txt", "three history functions around an fbd_ function",
         [](const message_log&) { return formula_outcome("formula-1b.txt"); }, "value 1704"},
        {"formula-2.txt", "a history function nested 70 deep",
         [](const message_log&) { return formula_outcome("formula-2.txt"); }, "value 1704"},
        {"interp-1.txt", "getylz nested deep, in the interpreter",
         [](const message_log&) {
             fill_work_dm_from_csv("kl8/kuaile8.csv");
             create_formula_engine();
             work_dm->last();
             tgs interp;
             int32_t value = 0;
             // The interpreter takes the text directly, with no parse step before. The value
             // counts only when evaluate returns true, so the 0 set above is never reported as a
             // result.
             const bool ok = interp.evaluate(read_file_bytes(test_data_path("fuzz/interp-1.txt")), value);
             return ok ? "value " + std::to_string(value) : std::string("no value");
         },
         "value 1704"},
    };
    return table;
}

} // namespace

TEST_F(module_files_test, each_fuzz_fixture_gives_its_result_or_its_message) {
    for (const fuzz_case& c : cases()) {
        SCOPED_TRACE(std::string(c.fixture) + ": " + c.loader);
        // A fresh log for each row, so that "no message" and "last message" speak of this row
        // alone. EXPECT_EQ lets the remaining rows run after a mismatch.
        message_log messages;
        EXPECT_EQ(c.run(messages), c.expected);
    }
}

TEST_F(module_files_test, a_refused_start_file_is_kept_as_bad_before_the_next_save) {
    const std::string path = install("modfiles-3.xml", predict_xml_path());
    mlszh_fa_list = {tmlszh_fa{{}, "内存中的方案"}};
    load_predict_xml(path);
    // The save follows a refused load: it keeps the refused bytes as .bad and only then writes the
    // list in memory. Without that copy the user's file would be lost, as the path now holds the
    // single scheme read back below.
    save_predict_xml(path);
    EXPECT_EQ(read_file_bytes(path + ".bad"), read_file_bytes(test_data_path("fuzz/modfiles-3.xml")));
    mlszh_fa_list.clear();
    load_predict_xml(path);
    EXPECT_EQ(mlszh_fa_list, (std::vector<tmlszh_fa>{tmlszh_fa{{}, "内存中的方案"}}));
}

// The 64 MB archive of sst-1-make.py: its index is nothing but line ends. The refusal comes from
// the entry cap while the index is read, not after every line end became a line.
TEST_F(module_files_test, an_archive_index_of_millions_of_line_ends_is_refused_at_the_entry_cap) {
    const int32_t n = 64 << 20;
    // The length 5 is given because it leaves out the literal's closing NUL. The loop then adds n
    // with the lowest byte first: 64 << 20 is 0x04000000, written as 00 00 00 04.
    std::string bytes("\3zsf\1", 5);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((uint32_t(n) >> (8 * i)) & 0xff));
    // The index really has the announced length, so the refusal cannot come from a truncated file.
    bytes.append(size_t(n), '\n');
    const std::string sst = folder.file("sst-1.sst");
    write_file_atomic(sst, bytes);
    bytes.clear();
    std::string reason;
    EXPECT_EQ(unpack_archive_to_folder(folder.file("save"), sst, &reason), SST_REFUSED);
    EXPECT_EQ(reason, "文件个数过多");
}
