#include "combination/result_sets.h"

#include <deque>
#include <functional>

#include "core/atomic_file.h"
#include "core/errors.h"
#include "core/gbk.h"
#include "core/messages.h"
#include "core/text_list.h"

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The entries' keys (A..Z as a..z) in a flat open-addressing table: a slot holds the key's number
// and 32 bits of its hash, so a probe rarely reads a key it does not match and a million lines
// cost no allocation each. Keys with capital letters are lowered into copies the set keeps.
class entry_keys {
public:
    explicit entry_keys(size_t expected) {
        size_t size = 16;
        while (size < expected * 2)
            size *= 2;
        slots.assign(size, slot{});
        mask = size - 1;
        keys.reserve(expected);
    }
    bool contains(std::string_view entry) const {
        const std::string_view k = key(entry);
        return slots[slot_of(k, std::hash<std::string_view>{}(k))].number != 0;
    }
    // Adds the entry's key; false when it was there.
    bool insert(std::string_view entry) {
        std::string_view k = key(entry);
        const size_t h = std::hash<std::string_view>{}(k);
        slot& s = slots[slot_of(k, h)];
        if (s.number != 0)
            return false;
        if (k.data() != entry.data())
            k = lowered.emplace_back(k);
        keys.push_back(k);
        s = {static_cast<uint32_t>(keys.size()), static_cast<uint32_t>(h >> 32)};
        return true;
    }

private:
    struct slot {
        uint32_t number = 0; // keys[number - 1]; 0 = unused
        uint32_t check = 0;  // the hash's upper half
    };
    std::string_view key(std::string_view entry) const {
        for (char c : entry)
            if (c >= 'A' && c <= 'Z') {
                scratch = lower_ascii(entry);
                return scratch;
            }
        return entry;
    }
    // The slot holding the key, or the unused slot where it would go.
    size_t slot_of(std::string_view k, size_t h) const {
        const uint32_t check = static_cast<uint32_t>(h >> 32);
        for (size_t s = h & mask;; s = (s + 1) & mask) {
            const slot& at = slots[s];
            if (at.number == 0 || (at.check == check && keys[at.number - 1] == k))
                return s;
        }
    }
    std::vector<slot> slots;
    std::vector<std::string_view> keys;
    size_t mask = 0;
    std::deque<std::string> lowered;
    mutable std::string scratch;
};

void keep_if_held(std::vector<std::string_view>& a, const std::vector<std::string_view>& b, bool held) {
    entry_keys keys(b.size());
    for (std::string_view e : b)
        keys.insert(e);
    std::erase_if(a, [&keys, held](std::string_view e) { return keys.contains(e) != held; });
}

} // namespace

std::vector<std::string_view> result_file_entries(std::string_view text, bool lotto, int32_t digits) {
    std::vector<std::string_view> lines = text_lines(text);
    if (lotto)
        return lines;
    std::vector<std::string_view> entries;
    for (std::string_view line : lines) {
        size_t pos = 0;
        while (pos < line.size()) {
            while (pos < line.size() && !is_digit(line[pos]))
                ++pos;
            const size_t start = pos;
            while (pos < line.size() && is_digit(line[pos]))
                ++pos;
            if (pos > start && static_cast<int32_t>(pos - start) == digits)
                entries.push_back(line.substr(start, pos - start));
        }
    }
    return entries;
}

void combine_entries(std::vector<std::string_view>& a, const std::vector<std::string_view>& b, zh_set_op op) {
    switch (op) {
    case zh_set_op::intersect:
        keep_if_held(a, b, true);
        break;
    case zh_set_op::subtract:
        keep_if_held(a, b, false);
        break;
    case zh_set_op::unite: {
        entry_keys keys(a.size() + b.size());
        for (std::string_view e : a)
            keys.insert(e);
        for (std::string_view e : b)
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
                       zh_set_result& result) {
    std::deque<std::string> texts; // the entries are views into these
    std::vector<std::string_view> a;
    bool first = true;
    for (const std::string& file : files) {
        if (!file_exists(file)) {
            show_message("文件" + file + "不存在！");
            return false;
        }
        try {
            const std::string& text = texts.emplace_back(take_gbk_lenient(read_file_bytes(file)));
            std::vector<std::string_view> b = result_file_entries(text, lotto, digits);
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
    size_t size = 0;
    for (std::string_view e : a)
        size += e.size() + 1;
    result.text.clear();
    result.text.reserve(size);
    for (size_t i = 0; i < a.size(); ++i) {
        if (i > 0)
            result.text += '\n';
        result.text += a[i];
    }
    result.count = static_cast<int32_t>(a.size());
    return true;
}
