/*
 * Loads and saves the two XML files of the prediction part, the magic schemes and the plans, and
 * checks the global lists they fill. A test puts a file into the temporary folder or leaves it
 * out, loads, and looks at the list; the plan tests with a save reset the list before reading
 * back. cur_cp_index picks the kind and main_count the position count whose part of a file is
 * read. set_zhgl_xml_path() has to run before zhgl_xml_path is used.
 */
#include <pugixml.hpp>

#include "core/text/xml_file.h"
#include "module_files_support.h"
#include "predict/plans.h"
#include "predict/predict_schemes.h"

namespace {

// A file with one scheme under cp0, the kind chosen by SetUp. The items go in unescaped and
// unconverted, so they must be well-formed XML in plain ASCII to agree with the declared encoding.
std::string scheme_file(const std::string& items) {
    return "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<predict><regular_set/><cpstyle><cp0><mls>"
           "<mlszh_fa0 str_fa_name=\"a\">" +
           items + "</mlszh_fa0></mls></cp0></cpstyle></predict>\r\n";
}

// An empty name makes a free slot, even though the first formula is still set.
tzhgl_ssjh_item_data plan_item(const std::string& name, const std::string& first_formula = "z_hz") {
    tzhgl_ssjh_item_data d;
    d.str_ssjh_mm = name;
    d.gs[0] = first_formula;
    return d;
}

// Counts matching elements at any depth, below other matches too; the start node itself is not
// counted.
int count_elements(pugi::xml_node node, std::string_view prefix) {
    int n = 0;
    for (pugi::xml_node child : node.children()) {
        if (std::string_view(child.name()).starts_with(prefix))
            ++n;
        n += count_elements(child, prefix);
    }
    return n;
}

} // namespace

TEST_F(module_files_test, a_short_number_list_reads_zero_for_the_missing_values) {
    // The list has four of nine values: category 1, method 0, from 5, to 9. The other five fields
    // read as 0 or false.
    write_file_atomic(predict_xml_path(),
                      scheme_file("<data0 str_zb=\"z_hz\" str_num_param=\"1\\0\\5\\9\"/>"));
    load_predict_xml(predict_xml_path());
    ASSERT_EQ(mlszh_fa_list.size(), 1u);
    ASSERT_EQ(mlszh_fa_list[0].items.size(), 1u);
    const tmlszh_fa_data& d = mlszh_fa_list[0].items[0];
    EXPECT_EQ(d.b_category, 1);
    EXPECT_EQ(d.b_method, 0);
    EXPECT_EQ(d.i_from, 5);
    EXPECT_EQ(d.i_to, 9);
    EXPECT_EQ(d.i_ms_index, 0);
    EXPECT_FALSE(d.bln_checked);
    EXPECT_FALSE(d.bln_show_ws);
    EXPECT_EQ(d.b_match_mode, 0);
    EXPECT_EQ(d.b_ws, 0);
}

TEST_F(module_files_test, a_missing_scheme_file_becomes_the_skeleton_and_reads_no_scheme) {
    // The old scheme must go: a missing file means no schemes, not unchanged ones.
    mlszh_fa_list = {{{}, "old"}};
    load_predict_xml(predict_xml_path());
    EXPECT_TRUE(mlszh_fa_list.empty());
    pugi::xml_document doc;
    xml_read_file(predict_xml_path(), doc);
    EXPECT_EQ(xml_elements(doc.child("predict").child("cpstyle")).size(), 21u);
    EXPECT_TRUE(doc.child("predict").child("cpstyle").child("cp20").child("mls"));
}

TEST_F(module_files_test, cloning_writes_the_kind_s_schemes_into_all_21_kinds) {
    install_fixture("module_files/predict_xml_file_200.xml", predict_xml_path());
    cur_cp_index = 0;
    load_predict_xml(predict_xml_path());
    ASSERT_EQ(mlszh_fa_list.size(), 2u);
    EXPECT_TRUE(mlszh_fa_list[1].items.empty());
    EXPECT_EQ(mlszh_fa_list[1].str_fa_name, "空方案");
    clone_predict_schemes(predict_xml_path());
    // Kind 0, the source of the clone, is checked too, so its own schemes must survive.
    for (int k = 0; k < 21; ++k)
        EXPECT_EQ(read_predict_schemes(predict_xml_path(), k), mlszh_fa_list) << k;
    pugi::xml_document doc;
    xml_read_file(predict_xml_path(), doc);
    // The clone writes the code first.
    EXPECT_STREQ(doc.select_node("/predict/cpstyle/cp7/mls/mlszh_fa0/data0").node().first_attribute().name(),
                 "str_zb");
}

TEST_F(module_files_test, plans_of_five_and_twenty_positions_stay_apart) {
    set_zhgl_xml_path();
    install_fixture("module_files/zhgl_xml_file.xml", zhgl_xml_path);
    // The same file is read twice and only main_count differs, so the second load must replace the
    // one plan of five positions with the four of twenty.
    main_count = 5;
    load_zhgl_xml();
    ASSERT_EQ(zhgl_ssjh.items.size(), 1u);
    EXPECT_EQ(zhgl_ssjh.items[0].str_ssjh_mm, "五位计划");
    EXPECT_FALSE(zhgl_ssjh.bln_ssjh_nolong);
    main_count = 20;
    load_zhgl_xml();
    ASSERT_EQ(zhgl_ssjh.items.size(), 4u);
    EXPECT_EQ(zhgl_ssjh.items[0].str_ssjh_mm, "计划一");
    EXPECT_EQ(zhgl_ssjh.items[0].gs[1], "z_num1 + 1");
    EXPECT_EQ(zhgl_ssjh.items[0].gs[2], "a\"b");
    // 19 delimiters: 20 empty formulas.
    EXPECT_EQ(zhgl_ssjh.items[1].gs, std::vector<std::string>(20));
    EXPECT_FALSE(zhgl_ssjh.bln_ssjh_sort);
}

TEST_F(module_files_test, a_plan_after_a_free_slot_comes_back_in_its_slot) {
    set_zhgl_xml_path();
    // The unnamed third plan has to be written, or 四 would move up from index 3 to 2.
    zhgl_ssjh.items = {plan_item("一"), plan_item("二"), plan_item(""), plan_item("四", "z_num4")};
    save_zhgl_xml();
    zhgl_ssjh = {};
    load_zhgl_xml();
    ASSERT_EQ(zhgl_ssjh.items.size(), 4u);
    EXPECT_EQ(zhgl_ssjh.items[2].str_ssjh_mm, "");
    EXPECT_EQ(zhgl_ssjh.items[3].str_ssjh_mm, "四");
    EXPECT_EQ(zhgl_ssjh.items[3].gs[0], "z_num4");

    // Free slots at the end are not written.
    zhgl_ssjh.items = {plan_item("一"), plan_item("")};
    save_zhgl_xml();
    zhgl_ssjh = {};
    load_zhgl_xml();
    EXPECT_EQ(zhgl_ssjh.items.size(), 1u);
}

TEST_F(module_files_test, the_plan_skeleton_holds_an_item_slot_for_every_kind_and_position_count) {
    set_zhgl_xml_path();
    load_zhgl_xml();
    pugi::xml_document doc;
    xml_read_file(zhgl_xml_path, doc);
    // 21 kinds times 20 position counts times 150 slots is 63000 elements.
    EXPECT_EQ(count_elements(doc, "zhgl_ssjh_items"), 21 * 20 * 150);
    EXPECT_TRUE(zhgl_ssjh.items.size() == 150u);
    EXPECT_EQ(zhgl_ssjh.items[0], tzhgl_ssjh_item_data{});
}

TEST_F(module_files_test, a_byte_value_past_255_or_too_many_items_is_refused) {
    std::string many;
    // The loop includes the capacity itself, which makes one item too many. In the other text the
    // ninth value is 300, which a byte would store as 44. Both loads are refused with one message
    // and leave the list alone.
    for (int j = 0; j <= MLSZH_ITEM_CAPACITY; ++j)
        many += "<data" + std::to_string(j) + "/>";
    for (const std::string& items :
         {std::string("<data0 str_num_param=\"1\\0\\5\\9\\0\\0\\0\\0\\300\"/>"), many}) {
        write_file_atomic(predict_xml_path(), scheme_file(items));
        mlszh_fa_list = {{{}, "before"}};
        load_predict_xml(predict_xml_path());
        ASSERT_EQ(mlszh_fa_list.size(), 1u);
        EXPECT_EQ(mlszh_fa_list[0].str_fa_name, "before");
    }
    EXPECT_EQ(log.texts.size(), 2u);
}
