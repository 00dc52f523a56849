/*
 * Reads and writes number-chasing plan items in an XML file that keeps a separate element for each
 * lottery kind and position count. Reader and writer both find their element through plan_element
 * and pass every item through one shared field list, so the two sides cannot drift apart. The load
 * and save functions without arguments apply this to the global zhgl_ssjh, using cur_cp_index,
 * main_count and zhgl_xml_path as they stand at the call. The path therefore has to be set before
 * either runs.
 */
#include "predict/plans.h"

#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/text_list.h"
#include "core/text/unreadable_file.h"
#include "core/text/xml_file.h"

tzhgl_ssjh_item zhgl_ssjh;
std::string zhgl_xml_path;

namespace {

// The item elements are created without attributes, so a new file reads back as unnamed items,
// which count as free slots.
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

// Kinds count from 0 and positions from 1: kind 2 with 3 positions is cpstyle/cp2/ssjh/p3.
pugi::xml_node plan_element(pugi::xml_document& doc, int kind, int positions) {
    return xml_child(
        xml_child(xml_child(xml_child(doc.document_element(), "cpstyle"), xml_numbered("cp", kind)), "ssjh"),
        xml_numbered("p", positions));
}

// The item attributes in file order; one list serves the reader and the writer. A fresh item
// holds the reader's defaults.
template <typename Item, typename F> void visit_plan_item(Item& d, F&& f) {
    f("str_ssjh_mm", d.str_ssjh_mm);
    f("str_ssjh_item_type", d.str_ssjh_item_type);
    f("b_ssjh_style", d.b_ssjh_style);
    f("b_ssjh_fa", d.b_ssjh_fa);
    f("i_ssjh_qs", d.i_ssjh_qs);
    f("b_ssjh_fix_qsq", d.b_ssjh_fix_qsq);
    f("i_ssjh_fix_qsq", d.i_ssjh_fix_qsq);
    f("i_ssjh_hmgs", d.i_ssjh_hmgs);
    f("i_ssjh_zq", d.i_ssjh_zq);
}

// The field's present value is passed as the fallback, so an attribute absent from the file leaves
// the default of a fresh item.
struct attr_reader {
    pugi::xml_node e;
    void operator()(const char* name, std::string& field) const {
        field = xml_read_attr(e, name, field.c_str());
    }
    void operator()(const char* name, int32_t& field) const { field = xml_read_attr(e, name, field); }
    void operator()(const char* name, uint8_t& field) const {
        field = checked_byte(xml_read_attr(e, name, static_cast<int32_t>(field)));
    }
};

struct attr_writer {
    pugi::xml_node e;
    template <typename T> void operator()(const char* name, const T& field) const {
        xml_write_attr(e, name, field);
    }
};

} // namespace

void set_zhgl_xml_path() {
    zhgl_xml_path = data_path("save/zhgl_xml_file.xml");
}

// Works on a copy of base, so a raise halfway leaves the caller's plans whole.
tzhgl_ssjh_item read_plans(const std::string& path, int kind, int positions, const tzhgl_ssjh_item& base) {
    pugi::xml_document doc;
    xml_open_file(path, doc, make_skeleton);
    tzhgl_ssjh_item plans = base;
    // Without any kind elements the result is base unchanged, its items included.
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
    // Slots follow the order of the elements; the number in an element's name is not looked at.
    for (pugi::xml_node e : children) {
        tzhgl_ssjh_item_data& d = plans.items.emplace_back();
        visit_plan_item(d, attr_reader{e});
        // The size check must precede the copy, since d.gs has exactly 20 entries to copy into.
        // With fewer formulas the remaining entries stay empty.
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
    // With names A, empty, B, empty, empty, used drops from 5 to 3 and slots 0 to 2 are written.
    // If no item has a name, no item element is written.
    while (used > 0 && plans.items[used - 1].str_ssjh_mm.empty())
        --used;
    for (size_t i = 0; i < used; ++i) {
        const tzhgl_ssjh_item_data& d = plans.items[i];
        pugi::xml_node e = xml_add(pe, xml_numbered("zhgl_ssjh_items", static_cast<int>(i)));
        visit_plan_item(d, attr_writer{e});
        std::vector<std::string> gs = d.gs;
        // Brings the copy to exactly 20 entries, the most the reader accepts.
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

// The target is the element of the kind and position count current now, not those at load time, so
// save before switching either.
void save_zhgl_xml() {
    write_plans(zhgl_xml_path, cur_cp_index, main_count, zhgl_ssjh);
}
