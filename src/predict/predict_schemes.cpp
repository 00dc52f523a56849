/*
 * Keeps lists of prediction schemes, each a name with its items, in an XML file with one mls
 * element per lottery kind. The nine numeric settings of an item travel as a single text, packed
 * by num_param and unpacked by read_num_param. Load and save exchange the global mlszh_fa_list
 * with the element of cur_cp_index, while the clone writes that one list to every kind in the
 * file.
 */
#include "predict/predict_schemes.h"

#include <unordered_map>

#include "core/convert.h"
#include "core/draw/cp_styles.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/text_list.h"
#include "core/text/unreadable_file.h"
#include "core/text/xml_file.h"

std::vector<tmlszh_fa> mlszh_fa_list;

namespace {

// The most values a number list may hold; the items use the first nine.
constexpr size_t num_param_capacity = 51;

// Each mls starts empty, so a new file yields no schemes for any kind.
void make_skeleton(pugi::xml_document& doc) {
    pugi::xml_node root = xml_add(doc, "predict");
    xml_add(root, "regular_set");
    pugi::xml_node cpstyle = xml_add(root, "cpstyle");
    for (int k = 0; k < CP_KIND_COUNT; ++k)
        xml_add(xml_add(cpstyle, xml_numbered("cp", k)), "mls");
}

pugi::xml_node kind_mls(pugi::xml_document& doc, int kind) {
    return xml_child(xml_child(xml_child(doc.document_element(), "cpstyle"), xml_numbered("cp", kind)),
                     "mls");
}

// The positions must match the order in num_param. For example 1\2\1\100\0\1\0\0\3 gives category
// 1, method 2, from 1, to 100, index 0, checked true, show false, match mode 0 and b_ws 3. The
// nine indexed reads rely on read_number_list returning at least nine values, also for the empty
// text of an item without the attribute.
void read_num_param(const std::string& text, tmlszh_fa_data& d) {
    if (split_delimited(text, '\\').size() > num_param_capacity)
        throw range_error("str_num_param 的数值超过 " + std::to_string(num_param_capacity) + " 个");
    const std::vector<int32_t> v = read_number_list(text, '\\', 9);
    d.b_category = checked_byte(v[0]);
    d.b_method = checked_byte(v[1]);
    d.i_from = v[2];
    d.i_to = v[3];
    d.i_ms_index = v[4];
    d.bln_checked = v[5] != 0;
    d.bln_show_ws = v[6] != 0;
    d.b_match_mode = checked_byte(v[7]);
    d.b_ws = checked_byte(v[8]);
}

// Writes nine values, so further ones that the reader accepted in a longer list are gone after the
// next save.
std::string num_param(const tmlszh_fa_data& d) {
    return join_numbers({d.b_category, d.b_method, d.i_from, d.i_to, d.i_ms_index, d.bln_checked,
                         d.bln_show_ws, d.b_match_mode, d.b_ws},
                        '\\');
}

// The save writes the caption first, the clone the code first: both orders stay as they were.
void write_schemes(pugi::xml_node mls, const std::vector<tmlszh_fa>& schemes, bool code_first) {
    xml_clear(mls);
    for (size_t i = 0; i < schemes.size(); ++i) {
        // The number is the scheme's place in the list, and the reader looks schemes up by it, so
        // numbering has to run from 0 without gaps.
        pugi::xml_node fa = xml_add(mls, xml_numbered("mlszh_fa", static_cast<int>(i)));
        xml_write_attr(fa, "str_fa_name", schemes[i].str_fa_name);
        for (size_t j = 0; j < schemes[i].items.size(); ++j) {
            const tmlszh_fa_data& d = schemes[i].items[j];
            // Unlike the scheme numbers, this one is not consulted on reading; items come back in
            // element order.
            pugi::xml_node e = xml_add(fa, xml_numbered("data", static_cast<int>(j)));
            // Only the attribute order differs between the two callers; the reader fetches
            // attributes by name, so both forms load alike.
            if (code_first)
                xml_write_attr(e, "str_zb", d.str_zb);
            xml_write_attr(e, "str_caption", d.str_caption);
            xml_write_attr(e, "str_gs", d.str_gs);
            xml_write_attr(e, "str_gs_caption", d.str_gs_caption);
            if (!code_first)
                xml_write_attr(e, "str_zb", d.str_zb);
            xml_write_attr(e, "str_num_param", num_param(d));
        }
    }
}

} // namespace

// The counts are part of the file name: 5 and 2 give predict_xml_file_52.xml. Callers have to ask
// again for the path after either count changes.
std::string predict_xml_path() {
    return data_path("save/predict_xml_file_") + std::to_string(main_count) + std::to_string(sub_count) +
           ".xml";
}

void create_predict_xml(const std::string& path) {
    xml_create_file(path, make_skeleton);
}

std::vector<tmlszh_fa> read_predict_schemes(const std::string& path, int kind) {
    pugi::xml_document doc;
    xml_open_file(path, doc, make_skeleton);
    std::vector<tmlszh_fa> schemes;
    if (xml_elements(xml_child(doc.document_element(), "cpstyle")).empty())
        return schemes;
    const pugi::xml_node mls = kind_mls(doc, kind);
    const std::vector<pugi::xml_node> elements = xml_elements(mls);
    // Counts every child element of mls, whatever its name.
    if (elements.size() > MLSZH_SCHEME_CAPACITY)
        throw range_error("方案超过 " + std::to_string(MLSZH_SCHEME_CAPACITY) + " 个");
    // Scheme i is the first element named "mlszh_fa" + i; one pass finds them all, so the load
    // grows with the file and not with its square.
    std::unordered_map<std::string_view, pugi::xml_node> by_name;
    // try_emplace keeps the first element of a repeated name. The keys are views, so the names
    // they point to must outlive the map.
    for (pugi::xml_node e : elements)
        by_name.try_emplace(xml_local_name(e), e);
    // A number that is not found leaves an empty node but still adds a scheme, so the schemes
    // after it keep their index.
    for (size_t i = 0; i < elements.size(); ++i) {
        const auto found = by_name.find(xml_numbered("mlszh_fa", static_cast<int>(i)));
        const pugi::xml_node fa = found == by_name.end() ? pugi::xml_node() : found->second;
        tmlszh_fa& scheme = schemes.emplace_back();
        // Read before the items are counted, so that the error below can name the scheme.
        scheme.str_fa_name = xml_read_attr(fa, "str_fa_name", "");
        const std::vector<pugi::xml_node> items = xml_elements(fa);
        if (items.size() > MLSZH_ITEM_CAPACITY)
            throw range_error("方案 " + scheme.str_fa_name + " 的项目超过 " +
                              std::to_string(MLSZH_ITEM_CAPACITY) + " 个");
        for (pugi::xml_node e : items) {
            tmlszh_fa_data& d = scheme.items.emplace_back();
            d.str_zb = xml_read_attr(e, "str_zb", "");
            d.str_caption = xml_read_attr(e, "str_caption", "");
            d.str_gs = xml_read_attr(e, "str_gs", "");
            d.str_gs_caption = xml_read_attr(e, "str_gs_caption", "");
            read_num_param(xml_read_attr(e, "str_num_param", ""), d);
        }
    }
    return schemes;
}

// The existing file is opened and just one mls is replaced, which keeps the schemes of the other
// kinds.
void write_predict_schemes(const std::string& path, int kind, const std::vector<tmlszh_fa>& schemes) {
    pugi::xml_document doc;
    xml_open_for_update(path, doc, make_skeleton);
    write_schemes(kind_mls(doc, kind), schemes, false);
    xml_write_file(path, doc);
}

void load_predict_xml(const std::string& path) {
    // The list is assigned after the whole read has succeeded, so a raise leaves the earlier
    // schemes in place.
    load_guarded(path, [&] { mlszh_fa_list = read_predict_schemes(path, cur_cp_index); });
}

void save_predict_xml(const std::string& path) {
    write_predict_schemes(path, cur_cp_index, mlszh_fa_list);
}

// Replaces the schemes of each kind with the list in memory. The number of kinds comes from the
// file rather than from CP_KIND_COUNT: 21 elements mean cp0 to cp20. The file is written once,
// after the last kind is done.
void clone_predict_schemes(const std::string& path) {
    pugi::xml_document doc;
    xml_open_for_update(path, doc, make_skeleton);
    const pugi::xml_node cpstyle = xml_child(doc.document_element(), "cpstyle");
    const int count = static_cast<int>(xml_elements(cpstyle).size());
    for (int k = 0; k < count; ++k)
        write_schemes(xml_child(xml_child(cpstyle, xml_numbered("cp", k)), "mls"), mlszh_fa_list, true);
    xml_write_file(path, doc);
}
