/*
 * Moves chart systems between XML files and memory, with grid_admin as the shared copy that
 * loading, saving, importing and exporting work on. Reading builds a separate tgrid_admin and
 * checks its capacities before anything is assigned, so a failure part way leaves grid_admin as it
 * was. A chart's class is stored only through its place under a class element, and class_index is
 * rebuilt from that element's position. Whole-system saves and single-class exports share one
 * writer, which differs only in the class indices it is given.
 */
#include "trend/chart_system.h"

#include "core/convert.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/text_list.h"
#include "core/text/unreadable_file.h"
#include "core/text/xml_file.h"

tgrid_admin grid_admin;

namespace {

void make_skeleton(pugi::xml_document& doc) {
    xml_add(doc, "ver_grid");
}

// The limits are inclusive: 51 classes pass and 52 raise. Columns are checked in read_chart, where
// the chart's name is at hand for the message.
void check_capacity(const tgrid_admin& a) {
    if (a.class_names.size() > GRID_CLASS_CAPACITY)
        throw range_error("图表分类超过 " + std::to_string(GRID_CLASS_CAPACITY) + " 个");
    if (a.charts.size() > GRID_CHART_CAPACITY)
        throw range_error("图表超过 " + std::to_string(GRID_CHART_CAPACITY) + " 个");
}

titem_data_info read_column(pugi::xml_node e) {
    titem_data_info c;
    c.str_caption = xml_read_attr(e, "str_caption", "");
    c.str_zb = xml_read_attr(e, "str_zb", "");
    c.str_note = xml_read_attr(e, "str_note", "");
    c.str_a = xml_read_attr(e, "str_a", "");
    c.str_b = xml_read_attr(e, "str_b", "");
    c.str_c = xml_read_attr(e, "str_c", "");
    // The nine positions must match the order num_param writes, or files already saved would load
    // into the wrong fields.
    const std::vector<int32_t> v = read_number_list(xml_read_attr(e, "str_num_param", ""), '\\', 9);
    c.bln_drawlinkline = v[0] != 0;
    c.bln_showylz = v[1] != 0;
    // The mask keeps the low byte, so a stored 257 reads as 1 without an error. What remains may
    // still be an unknown type or kind, which column_feature and column_kind settle later.
    c.tzstyle = static_cast<uint8_t>(v[2] & 0xFF);
    c.gridtype = static_cast<uint8_t>(v[3] & 0xFF);
    c.i_qz_from = v[4];
    c.i_qz_to = v[5];
    c.b_szws = checked_byte(v[6]);
    c.bln_showcyli = v[7] != 0;
    c.bln_vari_bgcolor = v[8] != 0;
    return c;
}

tgrid_item read_chart(pugi::xml_node e, int class_index) {
    tgrid_item chart;
    chart.class_index = class_index;
    chart.str_grid_mm = xml_read_attr(e, "str_grid_mm", "");
    chart.bln_tjq = xml_read_attr(e, "bln_tjq", true);
    const std::vector<pugi::xml_node> columns = xml_elements(e);
    if (columns.size() > GRID_COLUMN_CAPACITY)
        throw range_error("图表 " + chart.str_grid_mm + " 的列超过 " + std::to_string(GRID_COLUMN_CAPACITY) +
                          " 个");
    for (pugi::xml_node c : columns)
        chart.columns.push_back(read_column(c));
    return chart;
}

// Counterpart of the number list in read_column; a change of order or count has to be made in
// both.
std::string num_param(const titem_data_info& c) {
    return join_numbers({c.bln_drawlinkline, c.bln_showylz, c.tzstyle, c.gridtype, c.i_qz_from, c.i_qz_to,
                         c.b_szws, c.bln_showcyli, c.bln_vari_bgcolor},
                        '\\');
}

} // namespace

std::string vergrid_path() {
    return data_path("save/vergrid_p") + std::to_string(main_count) + std::to_string(sub_count) + ".vg";
}

void create_vergrid_xml(const std::string& path) {
    xml_create_file(path, make_skeleton);
}

tgrid_admin read_vergrid_file(const std::string& path) {
    pugi::xml_document doc;
    xml_open_file(path, doc, make_skeleton);
    tgrid_admin admin;
    const std::vector<pugi::xml_node> classes = xml_elements(doc.document_element());
    for (size_t i = 0; i < classes.size(); ++i) {
        admin.class_names.push_back(xml_read_attr(classes[i], "str_grid_class_mm", ""));
        for (pugi::xml_node chart : xml_elements(classes[i]))
            admin.charts.push_back(read_chart(chart, static_cast<int>(i)));
        // Checked after each class, so an oversized file is given up at the class that crosses a
        // limit, before the rest is read.
        check_capacity(admin);
    }
    return admin;
}

void write_vergrid_file(const std::string& path, const tgrid_admin& admin, const std::vector<int>& classes) {
    pugi::xml_document doc;
    xml_open_for_update(path, doc, make_skeleton);
    pugi::xml_node root = doc.document_element();
    // The old classes are dropped first; otherwise the new elements would be added after them.
    xml_clear(root);
    for (size_t n = 0; n < classes.size(); ++n) {
        const int cls = classes[n];
        pugi::xml_node ce = xml_add(root, xml_numbered("grid_class", static_cast<int>(n)));
        // at() raises for an index that names no class, and this happens before the file is
        // written below.
        xml_write_attr(ce, "str_grid_class_mm", admin.class_names.at(cls));
        int k = 0;
        for (const tgrid_item& chart : admin.charts) {
            // Charts are gathered class by class, so reading the file back can reorder the chart
            // table. Charts of classes 1, 0, 1 return as 0, 1, 1, and a chart index kept from
            // before may then name another chart.
            if (chart.class_index != cls)
                continue;
            pugi::xml_node ge = xml_add(ce, xml_numbered("grid", k++));
            xml_write_attr(ge, "str_grid_mm", chart.str_grid_mm);
            xml_write_attr(ge, "bln_tjq", chart.bln_tjq);
            for (size_t col = 0; col < chart.columns.size(); ++col) {
                const titem_data_info& c = chart.columns[col];
                pugi::xml_node ie = xml_add(ge, xml_numbered("grid_item", static_cast<int>(col)));
                xml_write_attr(ie, "str_caption", c.str_caption);
                xml_write_attr(ie, "str_zb", c.str_zb);
                xml_write_attr(ie, "str_note", c.str_note);
                xml_write_attr(ie, "str_a", c.str_a);
                xml_write_attr(ie, "str_b", c.str_b);
                xml_write_attr(ie, "str_c", c.str_c);
                xml_write_attr(ie, "str_num_param", num_param(c));
            }
        }
    }
    xml_write_file(path, doc);
}

tgrid_admin merge_vergrid(const tgrid_admin& admin, const tgrid_admin& other, std::string& last_class) {
    tgrid_admin merged = admin;
    // Maps each class index of other to its index in merged. With classes A, B here and B, C in
    // other, target becomes {1, 2}.
    std::vector<int> target(other.class_names.size());
    for (size_t i = 0; i < other.class_names.size(); ++i) {
        const std::string& name = other.class_names[i];
        auto it = std::find(merged.class_names.begin(), merged.class_names.end(), name);
        if (it == merged.class_names.end()) {
            merged.class_names.push_back(name);
            // push_back may reallocate and invalidate it, so the iterator is taken again before
            // the index is computed.
            it = merged.class_names.end() - 1;
        }
        target[i] = static_cast<int>(it - merged.class_names.begin());
        last_class = name;
    }
    for (const tgrid_item& chart : other.charts) {
        // Appending keeps the indices of the existing charts valid, so cur_chart_index needs no
        // correction after an import.
        merged.charts.push_back(chart);
        merged.charts.back().class_index = target.at(chart.class_index);
    }
    // The additions went into a copy, so raising here leaves admin unchanged.
    check_capacity(merged);
    return merged;
}

void load_vergrid_file(const std::string& path) {
    load_guarded(path, [&] { grid_admin = read_vergrid_file(path); });
}

void save_vergrid_file(const std::string& path) {
    std::vector<int> all(grid_admin.class_names.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
    write_vergrid_file(path, grid_admin, all);
}

void export_vergrid_class(const std::string& path, int class_index) {
    write_vergrid_file(path, grid_admin, {class_index});
}

void import_vergrid_class(const std::string& path) {
    std::string last_class;
    const bool done = load_guarded(path, [&] {
        // Tested first because read_vergrid_file would create a missing file as an empty skeleton,
        // and the import would then appear to succeed.
        if (!file_exists(path))
            throw file_error("文件不存在");
        grid_admin = merge_vergrid(grid_admin, read_vergrid_file(path), last_class);
    });
    if (done)
        show_message("已加载《" + last_class + "》分类图表到图表系统");
}

void load_vergrid() {
    load_vergrid_file(vergrid_path());
}

void save_vergrid() {
    save_vergrid_file(vergrid_path());
}
