/*
 * Edits indicator groups in memory and turns them into list, file and message texts and back. The
 * edits work on the group passed in, while a rename only yields a plan built from copies, which
 * the caller has to apply. Reading a list back and importing a file share one splitter and one
 * capacity cut, and both fill a separate vector first, so the group changes in a single move at
 * the end. The picker's groups are copies too, so filtering them leaves zb_collect as it was.
 */
#include "formula/indicators/zb_groups.h"

#include "core/errors.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "core/text/unreadable_file.h"

namespace {
// Only the first blank separates, and the rest is trimmed again because the list text has four of
// them: "abc    z_hz" leaves "   z_hz" after the cut, which becomes code "z_hz" with name "abc".
// The result is filled code first, then name.
tzbcollect_node_data_type split_at_blank(std::string_view text, bool name_without_blank) {
    text = trim_text(text);
    size_t blank = text.find(' ');
    if (blank == std::string_view::npos)
        return {std::string(text), name_without_blank ? std::string(text) : std::string()};
    return {std::string(trim_text(text.substr(blank + 1))), std::string(text.substr(0, blank))};
}

tzbcollect_node_data_type new_slot(const std::string& code, const std::string& name) {
    return {code, name.empty() ? code : name};
}

// Keeps the first ZB_GROUP_CAPACITY items and tells how many more there were.
int cap_group(std::vector<tzbcollect_node_data_type>& items) {
    if (items.size() <= static_cast<size_t>(ZB_GROUP_CAPACITY))
        return 0;
    // Must be taken before the resize, which drops the surplus from the end: 203 items at a
    // capacity of 200 give 3.
    int left_out = static_cast<int>(items.size()) - ZB_GROUP_CAPACITY;
    items.resize(ZB_GROUP_CAPACITY);
    show_message("一个分组最多保存" + std::to_string(ZB_GROUP_CAPACITY) + "个指标，其余" +
                 std::to_string(left_out) + "个指标未保存。");
    return left_out;
}
} // namespace

// The text reads back unchanged only if the name has no blank: name "a b" with code "z_hz" returns
// as name "a" and code "b    z_hz".
std::string zb_list_text(const tzbcollect_node_data_type& zb) {
    return zb.name + "    " + zb.code;
}

tzbcollect_node_data_type split_zb_list_text(std::string_view text) {
    return split_at_blank(text, true);
}

tzbcollect_node_data_type split_zb_import_line(std::string_view line) {
    return split_at_blank(line, false);
}

std::vector<std::string> zb_group_list_texts(const tzbcollect_node& group) {
    std::vector<std::string> texts;
    for (const tzbcollect_node_data_type& zb : group.items)
        texts.push_back(zb_list_text(zb));
    return texts;
}

bool refuse_full_group(const tzbcollect_node& group) {
    if (group.items.size() < static_cast<size_t>(ZB_GROUP_CAPACITY))
        return false;
    show_message("分组“" + group.caption + "”已有" + std::to_string(ZB_GROUP_CAPACITY) +
                 "个指标，不能再添加。");
    return true;
}

bool add_custom_zb(tzbcollect_node& group, const std::string& code, const std::string& name) {
    if (refuse_full_group(group))
        return false;
    group.items.push_back(new_slot(code, name));
    return true;
}

void modify_custom_zb(tzbcollect_node& group, int index, const std::string& code, const std::string& name) {
    // An index outside the group, negative ones included, makes at() throw std::out_of_range
    // before anything is changed.
    group.items.at(index) = new_slot(code, name);
}

// The index must name an existing slot.
int delete_custom_zb(tzbcollect_node& group, int index) {
    group.items.erase(group.items.begin() + index);
    return index - 1;
}

int simple_edit_group(tzbcollect_node& group, const std::vector<std::string>& lines) {
    std::vector<tzbcollect_node_data_type> items;
    for (const std::string& line : lines)
        if (!trim_text(line).empty())
            items.push_back(split_zb_list_text(line));
    int left_out = cap_group(items);
    // Replaces all slots but keeps the caption; if every line was blank, the group ends up empty.
    group.items = std::move(items);
    return left_out;
}

std::string zb_export_file_name(const std::string& chosen) {
    // The match is case-sensitive and not tied to the end: "a.txt.bak" stays as it is, "A.TXT"
    // becomes "A.TXT.txt".
    return chosen.find(".txt") != std::string::npos ? chosen : chosen + ".txt";
}

void export_custom_group(const tzbcollect_node& group, const std::string& path) {
    std::string text;
    for (const std::string& line : zb_group_list_texts(group))
        text += line + "\r\n";
    write_file_atomic(path, utf8_to_gbk(text));
}

bool import_custom_group(tzbcollect_node& group, const std::string& path) {
    std::string text;
    try {
        // Reading and decoding both finish before any slot is built. Only engine_error is turned
        // into a message; other exceptions reach the caller.
        text = gbk_to_utf8(read_file_bytes(path));
    } catch (const engine_error& e) {
        show_message(unreadable_message(path, e.what()));
        return false;
    }
    std::vector<tzbcollect_node_data_type> items;
    for (std::string_view line : text_lines(text))
        items.push_back(split_zb_import_line(line));
    // The count is not needed here, as cap_group has already told the user; a shortened import
    // still returns true.
    cap_group(items);
    group.items = std::move(items);
    return true;
}

// Works in two passes. With groups A, B, C and lines "B", "X", the first pass ties "B" to group B;
// the second gives "X" the first free group, A, whose indicators move under the new caption. The
// plan is then B, X, and C is dropped.
group_rename_plan plan_group_rename(const std::vector<tzbcollect_node>& groups,
                                    const std::vector<std::string>& lines) {
    std::vector<std::string> captions;
    for (const std::string& line : lines)
        if (std::string_view t = trim_text(line); !t.empty())
            captions.emplace_back(t);
    // First the lines that keep a group by its caption, so a later line cannot take it over.
    std::vector<int> owner(captions.size(), -1);
    // Marks groups already claimed, so each is used at most once. If a caption is entered twice
    // and one group has it, the second line goes on to the second pass like a new caption.
    std::vector<bool> taken(groups.size(), false);
    for (size_t l = 0; l < captions.size(); ++l)
        for (size_t g = 0; g < groups.size(); ++g)
            if (!taken[g] && groups[g].caption == captions[l]) {
                owner[l] = static_cast<int>(g);
                taken[g] = true;
                break;
            }
    group_rename_plan plan;
    // Never has to move back, because a claimed group is never released.
    size_t next = 0;
    for (size_t l = 0; l < captions.size(); ++l) {
        if (owner[l] < 0) {
            while (next < groups.size() && taken[next])
                ++next;
            if (next < groups.size()) {
                owner[l] = static_cast<int>(next);
                taken[next] = true;
            }
        }
        tzbcollect_node group = owner[l] >= 0 ? groups[owner[l]] : tzbcollect_node{};
        group.caption = captions[l];
        plan.groups.push_back(std::move(group));
    }
    for (size_t g = 0; g < groups.size(); ++g)
        if (!taken[g])
            plan.dropped.push_back(groups[g]);
    return plan;
}

std::string group_drop_question(const std::vector<tzbcollect_node>& dropped) {
    std::string text = "以下分组将被删除：";
    for (size_t i = 0; i < dropped.size(); ++i)
        text += (i ? "、" : "") + std::string("“") + dropped[i].caption + "”（" +
                std::to_string(dropped[i].items.size()) + "个指标）";
    return text + "。确定要删除吗？";
}

std::vector<std::string> zb_search_lines(bool by_code, std::string_view text) {
    std::string key(trim_text(text)), found, caption;
    bool ok = by_code ? find_zb_by_code(key, found, caption) : find_zb_by_name(key, found, caption);
    if (!ok)
        return {"未检索到相关指标信息！"};
    // The lookup fills in only the counterpart of the key, so which of the two is the name depends
    // on the search direction.
    const std::string& name = by_code ? found : key;
    const std::string& code = by_code ? key : found;
    return {"指标所在分组：" + caption, "指标名称：" + name, "指标代码：" + code};
}

std::vector<tzbcollect_node> zb_groups_for_choose_mode(int choose_mode) {
    std::vector<tzbcollect_node> groups;
    const auto& sys = zb_collect.sys_groups;
    for (size_t g = 0; g < sys.size(); ++g) {
        // Decided by position alone: with a single system group, that one counts as last and mode
        // 1 offers no system group.
        bool last = g + 1 == sys.size();
        if (choose_mode == 0 || (choose_mode == 1 && !last) || (choose_mode == 2 && last))
            groups.push_back(sys[g]);
    }
    for (const tzbcollect_node& self : zb_collect.self_groups) {
        tzbcollect_node group{{}, self.caption};
        for (const tzbcollect_node_data_type& zb : self.items) {
            bool second_area = zb.code.find("f_") != std::string::npos;
            // In modes 1 and 2 the two tests must agree: mode 2 keeps second-area codes, mode 1
            // the others. For "f_hz" in mode 1 this compares false with true, so it is left out.
            if ((choose_mode != 1 && choose_mode != 2) || (choose_mode == 2) == second_area)
                group.items.push_back(zb);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}
