#include "combination/result_sets.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <thread>

#include "core/errors.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"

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

// ---- entries as packed integers -----------------------------------------------------------------
//
// An entry of at most 31 characters drawn from digits, blank, comma, tab, '-' and '.' (every line
// a result file of numbers holds) is one 128-bit integer: four bits a character, 1..15, then a
// zero nibble where the text ends and a top nibble that is never zero. Two such entries are equal
// as texts exactly when their integers are; none holds a letter, so case does not matter.

using packed_key = unsigned __int128;
constexpr size_t packed_chars = 31;

std::optional<packed_key> pack_entry(std::string_view e) {
    static constexpr auto codes = [] {
        std::array<uint8_t, 256> c{};
        for (int d = 0; d < 10; ++d)
            c['0' + d] = static_cast<uint8_t>(1 + d);
        c[' '] = 11;
        c[','] = 12;
        c['\t'] = 13;
        c['-'] = 14;
        c['.'] = 15;
        return c;
    }();
    if (e.size() > packed_chars)
        return std::nullopt;
    packed_key k = packed_key(1) << 124;
    for (size_t i = 0; i < e.size(); ++i) {
        const uint8_t c = codes[static_cast<uint8_t>(e[i])];
        if (c == 0)
            return std::nullopt;
        k |= packed_key(c) << (4 * i);
    }
    return k;
}

uint64_t hash_of(packed_key k) {
    uint64_t h = static_cast<uint64_t>(k) * 0x9E3779B97F4A7C15ull ^
                 static_cast<uint64_t>(k >> 64) * 0xC2B2AE3D27D4EB4Full;
    return h ^ h >> 29;
}

int worker_count() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
}

// Runs work(i) for i = 0..count-1 over the worker threads.
void parallel_for(size_t count, const std::function<void(size_t)>& work) {
    const size_t threads = std::min<size_t>(static_cast<size_t>(worker_count()), count);
    if (threads <= 1) {
        for (size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<size_t> next{0};
    const auto run = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;)
            work(i);
    };
    std::vector<std::jthread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
}

// A file's entries, with their keys while every entry packs.
struct entry_list {
    std::vector<std::string_view> entries;
    std::vector<packed_key> keys;
    bool packed = false;

    // Packs every entry; false when one does not pack.
    bool pack() {
        if (packed)
            return true;
        keys.resize(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::optional<packed_key> k = pack_entry(entries[i]);
            if (!k) {
                keys.clear();
                return false;
            }
            keys[i] = *k;
        }
        packed = true;
        return true;
    }
};

// Keys split by their hash into partitions, each an open-addressing table of its own, so that
// the partitions are built and searched on several threads; a key's partition holds every key
// equal to it.
class packed_set {
public:
    static constexpr int partition_bits = 6;
    static constexpr size_t partitions = size_t{1} << partition_bits;

    static size_t partition_of(uint64_t h) { return h >> (64 - partition_bits); }

    // The positions of keys by partition, each partition's in order.
    static std::vector<std::vector<uint32_t>> by_partition(const std::vector<packed_key>& keys,
                                                           std::vector<uint64_t>& hashes) {
        hashes.resize(keys.size());
        constexpr size_t chunk = 1 << 16;
        parallel_for((keys.size() + chunk - 1) / chunk, [&](size_t c) {
            const size_t end = std::min(keys.size(), (c + 1) * chunk);
            for (size_t i = c * chunk; i < end; ++i)
                hashes[i] = hash_of(keys[i]);
        });
        std::vector<size_t> counts(partitions, 0);
        for (uint64_t h : hashes)
            ++counts[partition_of(h)];
        std::vector<std::vector<uint32_t>> parts(partitions);
        for (size_t p = 0; p < partitions; ++p)
            parts[p].reserve(counts[p]);
        for (size_t i = 0; i < keys.size(); ++i)
            parts[partition_of(hashes[i])].push_back(static_cast<uint32_t>(i));
        return parts;
    }

    // Room for the given number of keys in each partition; a partition's table is made by the
    // thread that first fills it (make_room), so the tables are cleared on several threads.
    explicit packed_set(std::vector<size_t> expected) : expected(std::move(expected)), tables(partitions) {}
    void make_room(size_t p) {
        size_t size = 16;
        while (size * 2 < expected[p] * 3)
            size *= 2;
        tables[p].assign(size, 0);
    }
    packed_set(const packed_set&) = delete;

    // Adds the key; false when it was there. Callers touch one partition from one thread.
    bool insert(packed_key k, uint64_t h) {
        std::vector<packed_key>& t = tables[partition_of(h)];
        packed_key& s = t[slot(t, k, h)];
        if (s == k)
            return false;
        s = k;
        return true;
    }
    bool contains(packed_key k, uint64_t h) const {
        const std::vector<packed_key>& t = tables[partition_of(h)];
        return t[slot(t, k, h)] == k;
    }

private:
    // The slot holding the key, or the empty slot where it would go (no key is 0).
    static size_t slot(const std::vector<packed_key>& t, packed_key k, uint64_t h) {
        const size_t mask = t.size() - 1;
        for (size_t s = h & mask;; s = (s + 1) & mask)
            if (t[s] == 0 || t[s] == k)
                return s;
    }
    std::vector<size_t> expected;
    std::vector<std::vector<packed_key>> tables;
};

// Fills the set with the keys, partition by partition on the threads.
void fill_set(packed_set& set, const std::vector<packed_key>& keys, const std::vector<uint64_t>& hashes,
              const std::vector<std::vector<uint32_t>>& parts) {
    parallel_for(packed_set::partitions, [&](size_t p) {
        set.make_room(p);
        for (uint32_t i : parts[p])
            set.insert(keys[i], hashes[i]);
    });
}

// Keeps the entries of a (with their keys) whose flag is set, in order.
void keep_flagged(entry_list& a, const std::vector<uint8_t>& keep) {
    size_t w = 0;
    for (size_t i = 0; i < a.entries.size(); ++i)
        if (keep[i]) {
            a.entries[w] = a.entries[i];
            a.keys[w++] = a.keys[i];
        }
    a.entries.resize(w);
    a.keys.resize(w);
}

void combine_packed(entry_list& a, const entry_list& b, zh_set_op op) {
    if (op == zh_set_op::add) {
        a.entries.insert(a.entries.end(), b.entries.begin(), b.entries.end());
        a.keys.insert(a.keys.end(), b.keys.begin(), b.keys.end());
        return;
    }
    if (op == zh_set_op::intersect || op == zh_set_op::subtract) {
        std::vector<uint64_t> b_hashes;
        const auto parts = packed_set::by_partition(b.keys, b_hashes);
        std::vector<size_t> room;
        for (const auto& part : parts)
            room.push_back(part.size());
        packed_set set(std::move(room));
        fill_set(set, b.keys, b_hashes, parts);
        const bool held = op == zh_set_op::intersect;
        std::vector<uint8_t> keep(a.entries.size());
        constexpr size_t chunk = 1 << 15;
        parallel_for((keep.size() + chunk - 1) / chunk, [&](size_t c) {
            const size_t end = std::min(keep.size(), (c + 1) * chunk);
            for (size_t i = c * chunk; i < end; ++i)
                keep[i] = set.contains(a.keys[i], hash_of(a.keys[i])) == held;
        });
        keep_flagged(a, keep);
        return;
    }
    // Union: each entry of b in order that neither a nor an earlier entry of b holds; equal keys
    // share a partition, whose entries of b are taken in b's order.
    std::vector<uint64_t> a_hashes, b_hashes;
    const auto a_parts = packed_set::by_partition(a.keys, a_hashes);
    const auto b_parts = packed_set::by_partition(b.keys, b_hashes);
    std::vector<size_t> room;
    for (size_t p = 0; p < packed_set::partitions; ++p)
        room.push_back(a_parts[p].size() + b_parts[p].size());
    packed_set set(std::move(room));
    std::vector<uint8_t> fresh(b.entries.size(), 0);
    parallel_for(packed_set::partitions, [&](size_t p) {
        set.make_room(p);
        for (uint32_t i : a_parts[p])
            set.insert(a.keys[i], a_hashes[i]);
        for (uint32_t i : b_parts[p])
            fresh[i] = set.insert(b.keys[i], b_hashes[i]);
    });
    const size_t added = static_cast<size_t>(std::count(fresh.begin(), fresh.end(), 1));
    a.entries.reserve(a.entries.size() + added);
    a.keys.reserve(a.keys.size() + added);
    for (size_t i = 0; i < b.entries.size(); ++i)
        if (fresh[i]) {
            a.entries.push_back(b.entries[i]);
            a.keys.push_back(b.keys[i]);
        }
}

// The entries of a file's bytes: the bytes are cut after line ends into chunks that are decoded
// and split on the threads (a line end is never part of a GBK character, so every chunk decodes
// as it would inside the whole text), each chunk's text kept in texts.
entry_list read_entries(std::string&& bytes, bool lotto, int32_t digits, std::deque<std::string>& texts) {
    constexpr size_t least_chunk = 1 << 16;
    const size_t chunks =
        std::clamp<size_t>(bytes.size() / least_chunk, 1, static_cast<size_t>(worker_count()));
    std::vector<size_t> cuts{0};
    for (size_t c = 1; c < chunks; ++c) {
        const size_t at = bytes.find('\n', std::max(cuts.back(), bytes.size() * c / chunks));
        if (at == std::string::npos)
            break;
        cuts.push_back(at + 1);
    }
    cuts.push_back(bytes.size());
    const size_t parts = cuts.size() - 1;
    std::vector<std::string*> part_texts;
    if (parts == 1) {
        part_texts.push_back(&texts.emplace_back(take_gbk_lenient(std::move(bytes))));
    } else {
        for (size_t c = 0; c < parts; ++c)
            part_texts.push_back(&texts.emplace_back());
    }
    std::vector<entry_list> part_lists(parts);
    std::vector<std::exception_ptr> errors(parts);
    parallel_for(parts, [&](size_t c) {
        try {
            if (parts > 1)
                *part_texts[c] =
                    gbk_to_utf8_lenient(std::string_view(bytes).substr(cuts[c], cuts[c + 1] - cuts[c]));
            part_lists[c].entries = result_file_entries(*part_texts[c], lotto, digits);
            part_lists[c].pack();
        } catch (...) {
            errors[c] = std::current_exception();
        }
    });
    for (const std::exception_ptr& e : errors)
        if (e)
            std::rethrow_exception(e);
    entry_list list;
    list.packed =
        std::all_of(part_lists.begin(), part_lists.end(), [](const entry_list& l) { return l.packed; });
    std::vector<size_t> offsets{0};
    for (const entry_list& l : part_lists)
        offsets.push_back(offsets.back() + l.entries.size());
    list.entries.resize(offsets.back());
    if (list.packed)
        list.keys.resize(offsets.back());
    parallel_for(parts, [&](size_t c) {
        std::copy(part_lists[c].entries.begin(), part_lists[c].entries.end(),
                  list.entries.begin() + offsets[c]);
        if (list.packed)
            std::copy(part_lists[c].keys.begin(), part_lists[c].keys.end(), list.keys.begin() + offsets[c]);
    });
    return list;
}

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
    entry_list a;
    bool first = true;
    for (const std::string& file : files) {
        if (!file_exists(file)) {
            show_message("文件" + file + "不存在！");
            return false;
        }
        try {
            entry_list b = read_entries(read_file_bytes(file), lotto, digits, texts);
            if (first) {
                a = std::move(b);
            } else if (a.pack() && b.pack()) {
                combine_packed(a, b, op);
            } else {
                combine_entries(a.entries, b.entries, op);
                a.packed = false;
                a.keys.clear();
            }
            first = false;
        } catch (const engine_error&) {
            show_message("运算过程中出现错误！");
        } catch (const std::bad_alloc&) {
            show_message("运算过程中出现错误！");
        }
    }
    size_t size = 0;
    for (std::string_view e : a.entries)
        size += e.size() + 1;
    result.text.clear();
    result.text.reserve(size);
    for (size_t i = 0; i < a.entries.size(); ++i) {
        if (i > 0)
            result.text += '\n';
        result.text += a.entries[i];
    }
    result.count = static_cast<int32_t>(a.entries.size());
    return true;
}
