/*
 * Checks how filter conditions are stored and used again: saving and loading .zh files, the ring
 * of earlier runs, the two text reports and batch filtering. Conditions are spread over zh_zq and
 * the global tables for common, custom, number group, tail group and advanced conditions, and a
 * load replaces them together or not at all. Most tests save or write a file, load it and look at
 * those globals. The batch tests run several files in turn, each narrowing the result of the one
 * before.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "combination/common_indicators.h"
#include "combination/cond_file.h"
#include "combination/custom_conditions.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "workbench_fixture.h"

namespace {

// Three numbers out of 1 to 10, with no second pool.
constexpr kind_layout small_layout{3, 0, 1, 10, 0, 0};

class cond_file_test : public workbench_test {
public:
    // The base fixture is set up first, then the kind. Loaded common conditions are matched
    // against the two catalogue formulas added here, and the advanced ones need their three rows
    // to exist.
    void SetUp() override {
        workbench_test::SetUp();
        use_kind(small_layout);
        add_catalogue_entry("和值", "HZ");
        add_catalogue_entry("奇数个数", "JS");
        zh_funcparts.resize(3);
    }
    std::string path(const std::string& name) const { return app_dir + name; }
    static std::string bytes(const std::string& p) { return read_file_bytes(p); }
};

TEST_F(cond_file_test, a_full_file_loads_and_saves_byte_for_byte) {
    const std::string golden = test_data_path("cond_small.zh");
    ASSERT_EQ(load_cond_file(golden, zh_zq), "");
    EXPECT_EQ(zh_zq.zq_selectable[3], 0);
    EXPECT_NE(zh_zq.zq_fixed[5], 0);
    EXPECT_TRUE(zh_zq.cb_specnext);
    EXPECT_EQ(zh_zq.combo_rcnum_to, "5");
    EXPECT_EQ(zh_common_zb.count, 2);
    // A condition without values is kept as a condition.
    EXPECT_EQ(zh_common_zb.node(2).count(), 0);
    EXPECT_EQ(zh_selfzb.node(2).formula, "KD + 1");
    EXPECT_EQ(zh_hmset.count, 2);
    EXPECT_EQ(zh_wsset.row(1).option, 1);
    // Run numbers count from 1, so 3 is the row at index 2 below.
    EXPECT_EQ(zh_funcpart_run, std::vector<int32_t>{3});
    EXPECT_EQ(zh_funcparts[2].cond_text, "连号");
    EXPECT_EQ(zh_funcparts[2].formula, "LH>0");
    EXPECT_EQ(zh_loadzbinfo.entries[0].values, (std::vector<int32_t>{10, 11, 12}));
    EXPECT_TRUE(zh_loadzbinfo.entries[1].checked);
    EXPECT_EQ(zq_hmset_lines(), (std::vector<std::string>{"号码组:01 02 03   命中个数0 1 ",
                                                          "号码组:04 05 06 07   命中个数2 容错"}));
    EXPECT_EQ(zq_wsset_lines(true), std::vector<std::string>{"尾号组0 1   命中个数1 2 (重复尾数不累加)"});
    EXPECT_EQ(selfzb_list_lines(zh_selfzb)[0], "大号个数 容错 取值: 1 2 ");

    // The name is given without an extension; saving adds .zh.
    save_cond_file(path("again"), zh_zq);
    // Comparing bytes also catches changes in order, quoting, encoding or line ends that a second
    // load would forgive.
    EXPECT_EQ(bytes(path("again.zh")), bytes(golden));
}

// A 任选 play appends its bet size to the parameter line; a file without it keeps the size chosen.
TEST_F(cond_file_test, a_rx_play_keeps_its_bet_size) {
    use_kind(small_layout, true, "任选玩法");
    zh_zq.rx_bet_size = 7;
    save_cond_file(path("rx"), zh_zq);
    EXPECT_NE(gbk_to_utf8(bytes(path("rx.zh"))).find("0,0,0,0,0,3,7\\\r\n"), std::string::npos);
    // Changed after saving, so that the 7 can come only from the file.
    zh_zq.rx_bet_size = 2;
    ASSERT_EQ(load_cond_file(path("rx.zh"), zh_zq), "");
    EXPECT_EQ(zh_zq.rx_bet_size, 7);

    use_kind(small_layout);
    save_cond_file(path("plain"), zh_zq);
    // An ordinary play ends its parameter line at the range, with no seventh field.
    EXPECT_NE(gbk_to_utf8(bytes(path("plain.zh"))).find("0,0,0,0,0,3\\\r\n"), std::string::npos);
    zh_zq.rx_bet_size = 4;
    ASSERT_EQ(load_cond_file(path("plain.zh"), zh_zq), "");
    EXPECT_EQ(zh_zq.rx_bet_size, 4);
}

TEST_F(cond_file_test, a_name_outside_gbk_loads_and_saves_back_as_it_was_read) {
    // A custom condition named with a four-byte GB18030 sequence.
    const std::string fixture = test_data_path("fuzz/zh-1.zh");
    const std::string outcome = load_cond_file(fixture, zh_zq);
    ASSERT_EQ(outcome, "");
    save_cond_file(path("again.zh"), zh_zq);
    ASSERT_EQ(load_cond_file(path("again.zh"), zh_zq), "");
    save_cond_file(path("twice.zh"), zh_zq);
    // Once loaded and saved, a further round must change nothing; the check below makes sure that
    // the four bytes themselves survived.
    EXPECT_EQ(bytes(path("twice.zh")), bytes(path("again.zh")));
    EXPECT_NE(bytes(path("again.zh")).find("\x81\x30\x81\x30"), std::string::npos);
}

TEST_F(cond_file_test, an_empty_save_holds_the_sections_and_the_parameter_line) {
    save_cond_file(path("empty.zh"), zh_zq);
    // The parameter line has three parts divided by backslashes: ten flags for selectable numbers,
    // all on, ten for fixed numbers, all off, and the options, whose last field is the upper end
    // of the error range.
    EXPECT_EQ(gbk_to_utf8(bytes(path("empty.zh"))), "{常规参数}\r\n1,1,1,1,1,1,1,1,1,1\\0,0,0,0,0,0,0,0,0,"
                                                    "0\\0,0,0,0,0,3\\\r\n{常用指标}\r\n{自定义指标}\r\n"
                                                    "{出号设置}\r\n{尾号设置}\r\n{高级条件}\r\n");
}

TEST_F(cond_file_test, names_and_formulas_are_written_so_they_read_back_whole) {
    zh_loadzbinfo.entries[0].checked = 1;
    add_custom("KD + 1", {3});
    zh_selfzb.node(1).name = "跨 度";
    save_cond_file(path("q.zh"), zh_zq);
    const std::string text = gbk_to_utf8(bytes(path("q.zh")));
    // An entry without values leaves its field empty, which shows as two backslashes in a row.
    EXPECT_NE(text.find("{常用指标}\r\n和值\\HZ\\\\0\r\n"), std::string::npos);
    // The blank inside the name is removed on saving, whereas a formula containing blanks is put
    // in quotes and keeps them.
    EXPECT_NE(text.find("跨度\\\"KD + 1\"\\3\\0\r\n"), std::string::npos);

    ASSERT_EQ(load_cond_file(path("q.zh"), zh_zq), "");
    EXPECT_EQ(zh_selfzb.node(1).name, "跨度");
    EXPECT_EQ(zh_selfzb.node(1).formula, "KD + 1");
    EXPECT_EQ(zh_common_zb.node(1).count(), 0);
}

TEST_F(cond_file_test, common_conditions_missing_from_the_catalogue_move_to_the_custom_ones) {
    add_custom("KD", {1});
    // 甲 finds JS and 丙 finds HZ by formula, although their names differ from the catalogue's. DX
    // is not in the catalogue, so it moves.
    write_file_atomic(path("moved.zh"),
                      utf8_to_gbk("{常用指标}\r\n甲\\JS\\1\\0\r\n乙\\DX\\2,3\\1\r\n丙\\HZ\\\\0\r\n"
                                  "{自定义指标}\r\nKD\\KD\\1\\0\r\n"));
    ASSERT_EQ(load_cond_file(path("moved.zh"), zh_zq), "");
    EXPECT_EQ(log.texts,
              std::vector<std::string>{"由于用户对组号面版中常用指标的删减，以下指标在常用指标列表中已"
                                       "无法找到：指标2:DX ,现已将这些指标保存内容转载到自定义指标过"
                                       "滤面版中，不影响过滤"});
    // The KD held in memory is replaced by the one in the file, and the moved DX comes after the
    // file's own conditions with its error flag and values intact.
    EXPECT_EQ(selfzb_list_lines(zh_selfzb), (std::vector<std::string>{"KD 取值: 1 ", "DX 容错 取值: 2 3 "}));
    EXPECT_TRUE(zh_loadzbinfo.entries[0].checked);
    EXPECT_EQ(zh_loadzbinfo.entries[1].values, std::vector<int32_t>{1});

    // A file whose moved conditions would overfill the custom table is refused whole.
    std::string text = "{常用指标}\r\nx\\DX\\1\\0\r\n{自定义指标}\r\n";
    // The custom section alone fits exactly; the moved DX makes it one too many.
    for (int i = 0; i < tselfzb::capacity; ++i)
        text += "k\\KD\\1\\0\r\n";
    write_file_atomic(path("full.zh"), utf8_to_gbk(text));
    const std::string msg = load_cond_file(path("full.zh"), zh_zq);
    EXPECT_NE(msg.find("超过2000条"), std::string::npos) << msg;
    // Still the two conditions of the previous load.
    EXPECT_EQ(zh_selfzb.count, 2);
}

TEST_F(cond_file_test, lf_lines_and_blank_lines_are_accepted) {
    // Empty lines before, after and between the sections' lines are skipped, and a bare LF ends a
    // line as CR LF does.
    write_file_atomic(path("lf.zh"), utf8_to_gbk("\n{出号设置}\n\n1,2\\1\\0\\0\n"));
    ASSERT_EQ(load_cond_file(path("lf.zh"), zh_zq), "");
    EXPECT_EQ(zh_hmset.count, 1);
}

TEST_F(cond_file_test, flags_of_a_larger_kind_reach_beyond_the_smaller_pool) {
    std::string pool;
    // Eighty flags, all on except those of 5 and 60, while the current kind has only ten numbers.
    for (int n = 1; n <= 80; ++n)
        pool += std::string(n > 1 ? "," : "") + (n == 5 || n == 60 ? "0" : "1");
    write_file_atomic(path("big.zh"),
                      "{\xb3\xa3\xb9\xe6\xb2\xce\xca\xfd}\r\n" + pool + "\\0\\0,0,0,0,0,3\\\r\n");
    ASSERT_EQ(load_cond_file(path("big.zh"), zh_zq), "");
    EXPECT_EQ(zh_zq.zq_selectable[5], 0);
    // An enabled number is stored as -1 and a disabled one as 0.
    EXPECT_EQ(zh_zq.zq_selectable[34], -1);
    EXPECT_EQ(zh_zq.zq_selectable[60], 0);
}

TEST_F(cond_file_test, a_section_met_again_starts_anew_and_flags_are_the_texts_1_and_0) {
    ASSERT_EQ(load_cond_file(test_data_path("cond_repeated_sections_and_text_flags.zh"), zh_zq), "");
    EXPECT_EQ(zh_zq.zq_selectable[1], -1);
    EXPECT_EQ(zh_zq.zq_selectable[2], 0); // "01" is not "1"
    EXPECT_EQ(zh_zq.zq_fixed[3], 0);
    EXPECT_NE(zh_zq.zq_fixed[5], 0);
    EXPECT_FALSE(zh_zq.cb_nothistory);
    EXPECT_TRUE(zh_zq.cb_specnext);
    EXPECT_FALSE(zh_zq.cb_rcnumlimit);
    // The range ends are kept as text, so their signs stay as written.
    EXPECT_EQ(zh_zq.combo_rcnum_from, "-1");
    EXPECT_EQ(zh_zq.combo_rcnum_to, "+2");
    // The later custom section replaced the earlier one and was not added to it.
    ASSERT_EQ(zh_selfzb.count, 1);
    EXPECT_EQ(zh_selfzb.node(1).name, "丙");
    ASSERT_EQ(zh_hmset.count, 2);
    EXPECT_EQ(zh_hmset.row(1).numbers[1], 3);
    EXPECT_EQ(zh_hmset.row(1).fault_tolerant, 0);
    EXPECT_EQ(zh_hmset.row(2).numbers[1], 5);
}

TEST_F(cond_file_test, range_texts_with_blanks_or_commas_read_back_whole) {
    // The options are divided by commas, so a text with a comma, a quote or a blank comes back
    // whole only if saving protects it.
    zh_zq.combo_rcnum_from = "1 2";
    zh_zq.combo_rcnum_to = "3,\"4\"";
    save_cond_file(path("range.zh"), zh_zq);
    reset_zq_conds(zh_zq);
    // Emptied as well as reset, so that both texts must come from the file.
    zh_zq.combo_rcnum_from = zh_zq.combo_rcnum_to = "";
    ASSERT_EQ(load_cond_file(path("range.zh"), zh_zq), "");
    EXPECT_EQ(zh_zq.combo_rcnum_from, "1 2");
    EXPECT_EQ(zh_zq.combo_rcnum_to, "3,\"4\"");
}

TEST_F(cond_file_test, a_malformed_file_names_its_line_and_changes_nothing) {
    const struct {
        const char* file;
        const char* line;
    } cases[] = {{"broken_three_fields.zh", "第5行"},        {"broken_letter_value.zh", "第4行"},
                 {"broken_custom_count.zh", "第2002行"},     {"broken_flag_count.zh", "第2行"},
                 {"broken_params_three_fields.zh", "第2行"}, {"broken_five_options.zh", "第4行"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each round starts from a known state: one number group, one custom condition and number
        // 4 disabled. The checks after the load look for exactly that state, so a partly applied
        // file would show.
        add_number_group({1, 2}, {1});
        add_custom("HZ", {6});
        zh_zq.zq_selectable[4] = 0;
        const std::string msg = load_cond_file(test_data_path(c.file), zh_zq);
        EXPECT_NE(msg.find(c.line), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.file), std::string::npos) << msg;
        EXPECT_EQ(zh_hmset.count, 1);
        EXPECT_EQ(zh_selfzb.count, 1);
        EXPECT_EQ(zh_selfzb.node(1).formula, "HZ");
        EXPECT_EQ(zh_zq.zq_selectable[4], 0);
        // Without this the next round would add to the conditions of this one, and the counts
        // would no longer be 1.
        reset_zq_conds(zh_zq);
    }
}

TEST_F(cond_file_test, the_ring_steps_back_through_the_last_four_earlier_runs) {
    // The ring has five slots. Runs 1 to 5 take slots 0 to 4, and run 6 overwrites slot 0, so
    // current is 0 again and run 1 is lost.
    for (int run = 1; run <= 6; ++run) {
        zh_zq.combo_rcnum_to = std::to_string(run);
        save_ring_step(zh_zq);
    }
    EXPECT_EQ(zh_cond_ring.current, 0);
    // The first step goes to run 5, since run 6 is the current one.
    for (int expected : {5, 4, 3, 2}) {
        EXPECT_EQ(restore_ring_step(zh_zq), "");
        EXPECT_EQ(zh_zq.combo_rcnum_to, std::to_string(expected));
    }
    EXPECT_EQ(restore_ring_step(zh_zq), "没有过滤条件可供恢复");

    zh_cond_ring.create();
    save_ring_step(zh_zq);
    save_ring_step(zh_zq);
    // The two saves went to slots 0 and 1, so a step back needs the file of slot 0.
    std::filesystem::remove(zh_ring_file(0));
    EXPECT_EQ(restore_ring_step(zh_zq), "恢复上一次过滤条件的相关文件不存在");
}

TEST_F(cond_file_test, a_run_saves_its_conditions_into_the_ring) {
    add_number_group({1, 2, 3}, {0});
    const zq_run_report report = run_zq_filter(zh_zq, false, {}, {0});
    ASSERT_TRUE(report.ran);
    // The filter saves its conditions itself; no save_ring_step call is made here.
    EXPECT_TRUE(file_exists(zh_ring_file(0)));
    EXPECT_NE(gbk_to_utf8(bytes(zh_ring_file(0))).find("1,2,3\\0\\0\\0"), std::string::npos);
}

TEST_F(cond_file_test, the_condition_report_lists_every_setting) {
    zh_zq.zq_selectable[2] = 0;
    zh_zq.zq_fixed[7] = 1;
    zh_zq.cb_notequaldist = true;
    zh_zq.cb_rcnumlimit = true;
    add_custom("HZ", {10, 11}, true);
    add_tail_group({0, 5}, {1}, 1);
    // Number 2 is missing from the first line because it was disabled above. Section headings
    // appear even when nothing is set below them, and the error range shows its defaults, 0 to 3.
    const std::vector<std::string> expected = {"可选号码：1，3，4，5，6，7，8，9，10，",
                                               "胆码：7，",
                                               "",
                                               "去除等间距组合",
                                               "已设定了容错个数",
                                               "0<=总容错<=3",
                                               "",
                                               "系统指标过滤设置：",
                                               "",
                                               "自定义指标过滤设置：",
                                               "<1>HZ：10,11,（容错）",
                                               "",
                                               "出号设置：",
                                               "",
                                               "尾号设置：",
                                               "<1>尾号组：0，5，命中个数：1，（重复号不累加）"};
    EXPECT_EQ(cond_report_lines(zh_zq), expected);
}

TEST_F(cond_file_test, the_right_wrong_report_judges_each_condition_against_a_draw) {
    t_s_dm& dm = *work_dm;
    dm.append();
    dm.set_field(0, 2024001);
    for (int i = 1; i <= 3; ++i)
        dm.set_field(i, std::vector<int>{0, 2, 5, 9}[static_cast<size_t>(i)]);
    zh_zq.zq_selectable[4] = 0;
    zh_zq.zq_fixed[5] = 1;
    zh_zq.cb_notequaldist = true;
    zh_zq.cb_nothistory = true;
    add_custom("z_num1", {2});
    add_custom("z_num1", {3});
    add_custom("((", {1});
    add_custom("z_num2", {});
    add_number_group({1, 2, 3}, {1});
    add_number_group({9}, {0});
    // Number 4 is barred but not drawn, 5 is fixed and drawn, and the gaps 3 and 4 differ, so
    // those lines are right. z_num1 is 2, which suits the first custom condition and not the
    // second. A formula that cannot be parsed is wrong, and a condition without values is right.
    // Group 1, 2, 3 has its one hit, while 9 is hit although 0 hits were asked for. The history
    // line gets no verdict.
    const std::vector<std::string> all = {"正确 可选号码：1，2，3，5，6，7，8，9，10，",
                                          "正确 胆码：5，",
                                          "",
                                          "不允许和历史数据相同",
                                          "正确 去除等间距组合",
                                          "",
                                          "系统指标过滤设置：",
                                          "",
                                          "自定义指标过滤设置：",
                                          "正确 <1>z_num1：2,",
                                          "错误 <2>z_num1：3,",
                                          "错误 <3>((：1,（公式有误）",
                                          "正确 <4>z_num2：",
                                          "",
                                          "出号设置：",
                                          "正确 <1>号码组：1，2，3，命中个数：1，",
                                          "错误 <2>号码组：9，命中个数：0，",
                                          "",
                                          "尾号设置："};
    EXPECT_EQ(cond_judge_lines(zh_zq, zq_judge_choice::all), all);
    for (const auto& [choice, dropped] :
         {std::pair{zq_judge_choice::right_only, "错误 "}, std::pair{zq_judge_choice::wrong_only, "正确 "}}) {
        std::vector<std::string> expected;
        for (const std::string& l : all)
            if (!l.starts_with(dropped))
                expected.push_back(l);
        EXPECT_EQ(cond_judge_lines(zh_zq, choice), expected);
    }
    // Judging must leave the table on the record it stood on.
    EXPECT_EQ(dm.rec_no(), dm.record_count());
}

class cond_batch_test : public cond_file_test {
public:
    // Three files narrowing step by step, and the rows of the three runs done by hand.
    std::vector<std::string> write_three_files() {
        std::vector<std::string> files;
        add_number_group({1, 2, 3}, {0, 1});
        files.push_back(path("a.zh"));
        save_cond_file(files.back(), zh_zq);
        // The reset keeps the conditions of one file out of the next.
        reset_zq_conds(zh_zq);
        add_number_group({4, 5}, {0});
        files.push_back(path("b.zh"));
        save_cond_file(files.back(), zh_zq);
        reset_zq_conds(zh_zq);
        add_tail_group({0, 9}, {1});
        files.push_back(path("c.zh"));
        save_cond_file(files.back(), zh_zq);
        reset_zq_conds(zh_zq);
        return files;
    }
    static zq_batch_steps steps() {
        // The two steps of a batch: load a file into the global conditions, then run. With cont
        // set, the run narrows the present result; otherwise it filters from scratch.
        return {[](const std::string& file) { return load_cond_file(file, zh_zq); },
                [](bool cont) {
                    return cont ? run_zq_contfilter(zh_zq, {}, {0}) : run_zq_filter(zh_zq, false, {}, {0});
                }};
    }
    std::vector<std::string> by_hand(const std::vector<std::string>& files) {
        bool first = true;
        for (const std::string& f : files) {
            // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns
            // a value.
            EXPECT_EQ(load_cond_file(f, zh_zq), "");
            EXPECT_TRUE(steps().run(!first).ran);
            first = false;
        }
        return result_rows(3);
    }
};

TEST_F(cond_batch_test, three_files_give_the_rows_of_three_runs_by_hand) {
    const std::vector<std::string> files = write_three_files();
    const std::vector<std::string> expected = by_hand(files);
    ASSERT_FALSE(expected.empty());
    // by_hand() filled both the result and the ring, so both are cleared; otherwise the batch
    // could pass on what was left over.
    zh_result_count = 0;
    zh_cond_ring.create();
    EXPECT_EQ(run_cond_batch(files, steps()), "批量过滤完毕");
    EXPECT_EQ(result_rows(3), expected);
    // Three runs fill slots 0 to 2. The count leaves out the current run, so two steps back
    // remain.
    EXPECT_EQ(zh_cond_ring.current, 2);
    EXPECT_EQ(zh_cond_ring.count, 2);
}

TEST_F(cond_batch_test, a_missing_first_file_lets_the_next_one_filter_from_scratch) {
    std::vector<std::string> files = write_three_files();
    // Running the second and third files alone is the measure: the second must filter from
    // scratch, as continuing from the emptied result would have nothing to narrow.
    const std::vector<std::string> expected = by_hand({files[1], files[2]});
    zh_result_count = 0;
    files[0] = path("missing.zh");
    const std::string msg = run_cond_batch(files, steps());
    // The skipped file is listed with its reason, and the batch still goes on to the end.
    EXPECT_EQ(msg, "批量过滤完毕\n以下条件文件未参与过滤：\n" + files[0] + "（文件不存在）");
    EXPECT_EQ(result_rows(3), expected);
}

TEST_F(cond_batch_test, an_empty_list_only_reports_the_end) {
    EXPECT_EQ(run_cond_batch({}, steps()), "批量过滤完毕");
    EXPECT_EQ(zh_result_count, 0);
    // With no file there is no run, so nothing is saved to the ring.
    EXPECT_TRUE(zh_cond_ring.is_empty());
}

} // namespace
