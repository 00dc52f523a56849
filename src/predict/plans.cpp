#include "predict/plans.h"

#include "core/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text_list.h"
#include "core/unreadable_file.h"
#include "core/xml_file.h"

tzhgl_ssjh_item zhgl_ssjh;
std::string zhgl_xml_path;

namespace {

void make_skeleton(pugi::xml_document& doc) {
    pugi::xml_node root = xml_add(doc, "zhgl");
    xml_add(root, "regular_set");
    pugi::xml_node cpstyle = xml_add(root, "cpstyle");
    for (int k = 0; k < CP_KIND_COUNT; ++k) {
        pugi::xml_node ssjh = xml_add(xml_add(cpstyle, xml_numbered("cp", k)), "ssjh");
        for (int p = 1; p <= ZHGL_POSITION_COUNT; ++p) {
            pugi::xml_node pe = xml_add(ssjh, xml_numbered("p", p));
            for (int i = 0; i < ZHGL_ITEM_CAPACITY; ++i)
                xml_add(pe, xml_numbered("zhgl_ssjh_items", i));
        }
    }
}

pugi::xml_node plan_element(pugi::xml_document& doc, int kind, int positions) {
    return xml_child(
        xml_child(xml_child(xml_child(doc.document_element(), "cpstyle"), xml_numbered("cp", kind)), "ssjh"),
        xml_numbered("p", positions));
}

uint8_t read_byte(pugi::xml_node e, const char* name, int32_t def) {
    const int32_t v = xml_read_attr(e, name, def);
    if (v < 0 || v > 255)
        throw range_error(std::string(name) + " 的值 " + std::to_string(v) + " 超出 0 到 255 的范围");
    return static_cast<uint8_t>(v);
}

} // namespace

void set_zhgl_xml_path() {
    zhgl_xml_path = app_dir + "save/zhgl_xml_file.xml";
}

tzhgl_ssjh_item read_plans(const std::string& path, int kind, int positions, const tzhgl_ssjh_item& base) {
    pugi::xml_document doc;
    xml_open_file(path, doc, make_skeleton);
    tzhgl_ssjh_item plans = base;
    if (xml_elements(xml_child(doc.document_element(), "cpstyle")).empty())
        return plans;
    const pugi::xml_node pe = plan_element(doc, kind, positions);
    plans.bln_ssjh_sort = xml_read_attr(pe, "bln_ssjh_sort", true);
    plans.bln_ssjh_nolong = xml_read_attr(pe, "bln_ssjh_nolong", true);
    plans.bln_ssjh_getzh = xml_read_attr(pe, "bln_ssjh_getzh", true);
    const std::vector<pugi::xml_node> children = xml_elements(pe);
    if (children.size() > ZHGL_ITEM_CAPACITY)
        throw range_error("计划项目超过 " + std::to_string(ZHGL_ITEM_CAPACITY) + " 个");
    plans.items.clear();
    for (pugi::xml_node e : children) {
        tzhgl_ssjh_item_data& d = plans.items.emplace_back();
        d.str_ssjh_mm = xml_read_attr(e, "str_ssjh_mm", "");
        d.str_ssjh_item_type = xml_read_attr(e, "str_ssjh_item_type", "");
        d.b_ssjh_style = read_byte(e, "b_ssjh_style", 0);
        d.b_ssjh_fa = read_byte(e, "b_ssjh_fa", 0);
        d.i_ssjh_qs = xml_read_attr(e, "i_ssjh_qs", 20);
        d.b_ssjh_fix_qsq = read_byte(e, "b_ssjh_fix_qsq", 1);
        d.i_ssjh_fix_qsq = xml_read_attr(e, "i_ssjh_fix_qsq", 1);
        d.i_ssjh_hmgs = xml_read_attr(e, "i_ssjh_hmgs", 3);
        d.i_ssjh_zq = xml_read_attr(e, "i_ssjh_zq", 5);
        const std::vector<std::string> gs = split_delimited(xml_read_attr(e, "a_str_ssjh_gs", ""), '\\');
        if (gs.size() > ZHGL_FORMULA_COUNT)
            throw range_error("计划项目 " + d.str_ssjh_mm + " 的公式超过 " +
                              std::to_string(ZHGL_FORMULA_COUNT) + " 个");
        std::copy(gs.begin(), gs.end(), d.gs.begin());
    }
    return plans;
}

void write_plans(const std::string& path, int kind, int positions, const tzhgl_ssjh_item& plans) {
    pugi::xml_document doc;
    xml_open_for_update(path, doc, make_skeleton);
    pugi::xml_node pe = plan_element(doc, kind, positions);
    xml_clear(pe);
    xml_write_attr(pe, "bln_ssjh_sort", plans.bln_ssjh_sort);
    xml_write_attr(pe, "bln_ssjh_nolong", plans.bln_ssjh_nolong);
    xml_write_attr(pe, "bln_ssjh_getzh", plans.bln_ssjh_getzh);
    // Up to the last used slot: a free slot before it is written with its empty name, so the
    // items after it come back in their own slots.
    size_t used = std::min<size_t>(plans.items.size(), ZHGL_ITEM_CAPACITY);
    while (used > 0 && plans.items[used - 1].str_ssjh_mm.empty())
        --used;
    for (size_t i = 0; i < used; ++i) {
        const tzhgl_ssjh_item_data& d = plans.items[i];
        pugi::xml_node e = xml_add(pe, xml_numbered("zhgl_ssjh_items", static_cast<int>(i)));
        xml_write_attr(e, "str_ssjh_mm", d.str_ssjh_mm);
        xml_write_attr(e, "str_ssjh_item_type", d.str_ssjh_item_type);
        xml_write_attr(e, "b_ssjh_style", d.b_ssjh_style);
        xml_write_attr(e, "b_ssjh_fa", d.b_ssjh_fa);
        xml_write_attr(e, "i_ssjh_qs", d.i_ssjh_qs);
        xml_write_attr(e, "b_ssjh_fix_qsq", d.b_ssjh_fix_qsq);
        xml_write_attr(e, "i_ssjh_fix_qsq", d.i_ssjh_fix_qsq);
        xml_write_attr(e, "i_ssjh_hmgs", d.i_ssjh_hmgs);
        xml_write_attr(e, "i_ssjh_zq", d.i_ssjh_zq);
        std::vector<std::string> gs = d.gs;
        gs.resize(ZHGL_FORMULA_COUNT);
        xml_write_attr(e, "a_str_ssjh_gs", join_delimited(gs, '\\'));
    }
    xml_write_file(path, doc);
}

void create_zhgl_xml() {
    xml_create_file(zhgl_xml_path, make_skeleton);
}

void load_zhgl_xml() {
    load_guarded(zhgl_xml_path,
                 [] { zhgl_ssjh = read_plans(zhgl_xml_path, cur_cp_index, main_count, zhgl_ssjh); });
}

void save_zhgl_xml() {
    write_plans(zhgl_xml_path, cur_cp_index, main_count, zhgl_ssjh);
}
