#include "combination/result_sets.h"

#include <unordered_set>

#include "core/atomic_file.h"
#include "core/errors.h"
#include "core/gbk.h"
#include "core/messages.h"
#include "core/text_list.h"

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The keys of the entries: with no letter A..Z an entry is its own key, which spares a copy of
// every number line.
class entry_keys {
public:
    explicit entry_keys(size_t expected) { set.reserve(expected); }
    bool contains(const std::string& entry) const { return set.count(key(entry)) != 0; }
    bool insert(const std::string& entry) { return set.insert(key(entry)).second; }

private:
    static std::string key(const std::string& entry) {
        for (char c : entry)
            if (c >= 'A' && c <= 'Z')
                return lower_ascii(entry);
        return entry;
    }
    std::unordered_set<std::string> set;
};

void keep_if_held(std::vector<std::string>& a, const std::vector<std::string>& b, bool held) {
    entry_keys keys(b.size());
    for (const std::string& e : b)
        keys.insert(e);
    std::erase_if(a, [&keys, held](const std::string& e) { return keys.contains(e) != held; });
}

} // namespace

std::vector<std::string> result_file_entries(std::string_view text, bool lotto, int32_t digits) {
    std::vector<std::string> entries;
    for (std::string_view line : text_lines(text)) {
        if (lotto) {
            entries.emplace_back(line);
            continue;
        }
        size_t pos = 0;
        while (pos < line.size()) {
            while (pos < line.size() && !is_digit(line[pos]))
                ++pos;
            const size_t start = pos;
            while (pos < line.size() && is_digit(line[pos]))
                ++pos;
            if (pos > start && static_cast<int32_t>(pos - start) == digits)
                entries.emplace_back(line.substr(start, pos - start));
        }
    }
    return entries;
}

void combine_entries(std::vector<std::string>& a, const std::vector<std::string>& b, zh_set_op op) {
    switch (op) {
    case zh_set_op::intersect:
        keep_if_held(a, b, true);
        break;
    case zh_set_op::subtract:
        keep_if_held(a, b, false);
        break;
    case zh_set_op::unite: {
        entry_keys keys(a.size() + b.size());
        for (const std::string& e : a)
            keys.insert(e);
        for (const std::string& e : b)
            if (keys.insert(e))
                a.push_back(e);
        break;
    }
    case zh_set_op::add:
        a.insert(a.end(), b.begin(), b.end());
        break;
    }
}

bool run_set_operation(const std::vector<std::string>& files, zh_set_op op, bool lotto, int32_t digits,
                       std::vector<std::string>& result) {
    std::vector<std::string> a;
    bool first = true;
    for (const std::string& file : files) {
        if (!file_exists(file)) {
            show_message("文件" + file + "不存在！");
            return false;
        }
        try {
            std::vector<std::string> b =
                result_file_entries(gbk_to_utf8_lenient(read_file_bytes(file)), lotto, digits);
            if (first)
                a = std::move(b);
            else
                combine_entries(a, b, op);
            first = false;
        } catch (const engine_error&) {
            show_message("运算过程中出现错误！");
        } catch (const std::bad_alloc&) {
            show_message("运算过程中出现错误！");
        }
    }
    result = std::move(a);
    return true;
}
