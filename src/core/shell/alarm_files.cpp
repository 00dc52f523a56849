/*
 * Loads and saves the alarm list as an INI file and the alarm history as an XML file. Both loaders
 * build a local result, check it and move it into the global at the end, so a file that fails
 * halfway leaves alarm_infos or alarm_calc as it was. Both savers open the existing file first and
 * then write the globals into it.
 */
#include "core/shell/alarm_files.h"

#include "core/convert.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/text/atomic_file.h"
#include "core/text/ini_file.h"
#include "core/text/unreadable_file.h"
#include "core/text/xml_file.h"

std::vector<talarminfodata> alarm_infos;
talarm_calc alarm_calc;

namespace {

std::string set_path(const std::string& path) {
    return path.empty() ? default_alarm_set_path() : path;
}

void make_alarm_calc_skeleton(pugi::xml_document& doc) {
    pugi::xml_node root = xml_add(doc, "alarm_calc");
    xml_write_attr(root, "b_cur", 0);
    for (int k = 0; k < ALARM_HISTORY_SIZE; ++k)
        xml_add(root, xml_numbered("history", k));
}

} // namespace

std::string default_alarm_set_path() {
    // The two counts are joined without a separator: main_count 3 and sub_count 2 give
    // alarm_set_p32.ini.
    return data_path("save/alarm_set_p") + std::to_string(main_count) + std::to_string(sub_count) + ".ini";
}

std::string alarm_calc_xml_path() {
    return data_path("save/alarm_calc.xml");
}

void load_alarm_set(const std::string& given) {
    const std::string path = set_path(given);
    load_guarded(path, [&] {
        const ini_file ini(path);
        std::vector<talarminfodata> list;
        const int32_t count = ini.read_integer("basic", "i_count", 0);
        // Checked before the loop, so a damaged count can't make it build a huge list.
        if (count < 0 || count > ALARM_SET_CAPACITY)
            throw range_error("i_count 的值 " + std::to_string(count) + " 不在 0 到 " +
                              std::to_string(ALARM_SET_CAPACITY) + " 之间");
        for (int32_t i = 0; i < count; ++i) {
            const std::string s = "data" + std::to_string(i);
            // A missing key gives an empty text, and any bln_addition other than 1 reads as false,
            // so a short section still yields an entry.
            list.push_back({ini.read_string(s, "str_caption", ""), ini.read_string(s, "str_zb", ""),
                            ini.read_string(s, "str_param", ""),
                            ini.read_integer(s, "bln_addition", 0) == 1});
        }
        alarm_infos = std::move(list);
    });
}

void save_alarm_set(const std::string& given) {
    const std::string path = set_path(given);
    ini_file ini;
    ini.set_file_name(path);
    // The present contents are loaded so that keys this function does not write survive. A file
    // already marked unreadable is not tried again; one that fails now is marked, and writing
    // starts from an empty INI.
    if (!is_unreadable(path)) {
        try {
            ini.load();
        } catch (const engine_error&) {
            mark_unreadable(path);
            ini.clear();
        }
    }
    // Sections beyond the new count are not removed here. They do no harm to loading, which stops
    // at i_count.
    ini.write_integer("basic", "i_count", static_cast<int64_t>(alarm_infos.size()));
    for (size_t i = 0; i < alarm_infos.size(); ++i) {
        const std::string s = "data" + std::to_string(i);
        ini.write_string(s, "str_caption", alarm_infos[i].str_caption);
        ini.write_string(s, "str_zb", alarm_infos[i].str_zb);
        ini.write_string(s, "str_param", alarm_infos[i].str_param);
        ini.write_integer(s, "bln_addition", alarm_infos[i].bln_addition ? 1 : 0);
    }
    // Must precede save, which writes to the same path.
    keep_unreadable(path);
    ini.save();
}

void create_alarm_calc_xml() {
    xml_create_file(alarm_calc_xml_path(), make_alarm_calc_skeleton);
}

void load_alarm_calc_xml() {
    const std::string path = alarm_calc_xml_path();
    load_guarded(path, [&] {
        pugi::xml_document doc;
        xml_open_file(path, doc, make_alarm_calc_skeleton);
        const pugi::xml_node root = doc.document_element();
        const std::vector<pugi::xml_node> records = xml_elements(root);
        // A root without records, unlike one with a wrong number of them, is no error and leaves
        // alarm_calc unchanged.
        if (records.empty())
            return;
        if (records.size() != ALARM_HISTORY_SIZE)
            throw range_error("警报记录应为 10 条，文件中有 " + std::to_string(records.size()) + " 条");
        const int32_t cur = xml_read_attr(root, "b_cur", 0);
        // Tested as int32 before the cast to uint8_t, which would turn 256 into a valid-looking 0.
        if (cur < 0 || cur >= ALARM_HISTORY_SIZE)
            throw range_error("b_cur 的值 " + std::to_string(cur) + " 不在 0 到 9 之间");
        talarm_calc read;
        read.b_cur = static_cast<uint8_t>(cur);
        for (int k = 0; k < ALARM_HISTORY_SIZE; ++k) {
            read.str_qs[k] = xml_read_attr(records[k], "str_qs", "");
            for (pugi::xml_node e : xml_elements(records[k]))
                read.history[k].push_back({xml_read_attr(e, "str_caption", ""),
                                           xml_read_attr(e, "str_zb", ""), xml_read_attr(e, "str_param", ""),
                                           xml_read_attr(e, "bln_addition", false)});
        }
        alarm_calc = std::move(read);
    });
}

void save_alarm_calc_xml() {
    const std::string path = alarm_calc_xml_path();
    pugi::xml_document doc;
    xml_open_for_update(path, doc, make_alarm_calc_skeleton);
    pugi::xml_node root = doc.document_element();
    xml_write_attr(root, "b_cur", alarm_calc.b_cur);
    xml_clear(root);
    // Every slot is written, even an empty one, because loading accepts only exactly
    // ALARM_HISTORY_SIZE records and matches them to slots by position.
    for (int k = 0; k < ALARM_HISTORY_SIZE; ++k) {
        pugi::xml_node record = xml_add(root, xml_numbered("history", k));
        xml_write_attr(record, "str_qs", alarm_calc.str_qs[k]);
        for (size_t i = 0; i < alarm_calc.history[k].size(); ++i) {
            const talarminfodata& a = alarm_calc.history[k][i];
            pugi::xml_node e = xml_add(record, "data");
            // The index is written but not read back; the order of the elements restores the order
            // of the entries.
            xml_write_attr(e, "xmlns", int_to_str(static_cast<int64_t>(i)));
            xml_write_attr(e, "str_caption", a.str_caption);
            xml_write_attr(e, "str_zb", a.str_zb);
            xml_write_attr(e, "str_param", a.str_param);
            xml_write_attr(e, "bln_addition", a.bln_addition);
        }
    }
    xml_write_file(path, doc);
}
