#include "combination/result_sets.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <deque>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <sys/mman.h>
#include <type_traits>

#include "core/errors.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "core/text/gbk.h"
#include "core/text/text_list.h"
#include "formula/walks/worker_runner.h"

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

// ---- memory and threads --------------------------------------------------------------------------

// An array of plain values that is not cleared on creation unless asked. Large ones are mapped
// in 2 MiB pages where the system allows: a million-line file fills tens of megabytes, and
// faulting them in 4 KiB pages cost more than all the comparing.
template <class T> class big_array {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    big_array() = default;
    big_array(size_t count, bool zeroed) : count(count) {
        const size_t bytes = count * sizeof(T);
        if (bytes < huge_page) {
            data = zeroed ? new T[count]() : new T[count];
            return;
        }
        // Mapped memory reads as zero; one spare huge page to align the start.
        mapped = (bytes + 2 * huge_page - 1) / huge_page * huge_page;
        void* at = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (at == MAP_FAILED)
            throw std::bad_alloc();
        base = at;
        const uintptr_t aligned = (reinterpret_cast<uintptr_t>(at) + huge_page - 1) & ~(huge_page - 1);
        data = reinterpret_cast<T*>(aligned);
        ::madvise(data, mapped - (aligned - reinterpret_cast<uintptr_t>(at)), MADV_HUGEPAGE);
    }
    big_array(big_array&& other) noexcept { swap(other); }
    big_array& operator=(big_array&& other) noexcept {
        big_array gone(std::move(*this));
        swap(other);
        return *this;
    }
    ~big_array() {
        if (base)
            ::munmap(base, mapped);
        else
            delete[] data;
    }

    // Makes the array hold `bigger` values: the first ones kept, the new ones unset. A mapped
    // array grows in place or is moved by the system without copying.
    void grow(size_t bigger) {
        if (!base) {
            big_array grown(bigger, false);
            std::copy(data, data + count, grown.data);
            *this = std::move(grown);
            return;
        }
        const size_t offset = static_cast<size_t>(reinterpret_cast<char*>(data) - static_cast<char*>(base));
        const size_t size = (offset + bigger * sizeof(T) + huge_page - 1) / huge_page * huge_page;
        if (size > mapped) {
            void* at = ::mremap(base, mapped, size, MREMAP_MAYMOVE);
            if (at == MAP_FAILED)
                throw std::bad_alloc();
            base = at;
            mapped = size;
            data = reinterpret_cast<T*>(static_cast<char*>(at) + offset);
            ::madvise(data, mapped - offset, MADV_HUGEPAGE);
        }
        count = bigger;
    }

    T& operator[](size_t i) { return data[i]; }
    const T& operator[](size_t i) const { return data[i]; }
    T* begin() { return data; }
    const T* begin() const { return data; }
    size_t size() const { return count; }

private:
    static constexpr size_t huge_page = size_t{1} << 21;
    void swap(big_array& other) noexcept {
        std::swap(data, other.data);
        std::swap(count, other.count);
        std::swap(base, other.base);
        std::swap(mapped, other.mapped);
    }
    T* data = nullptr;
    size_t count = 0;
    void* base = nullptr; // the mapping, when mapped
    size_t mapped = 0;
};

// work(i) for i = 0..count-1 on the program's worker threads.
void run_parts(size_t count, const std::function<void(size_t)>& work) {
    run_plain_tasks(default_worker_threads(), static_cast<int32_t>(count),
                    [&work](int32_t i, int) { work(static_cast<size_t>(i)); });
}

// How many pieces of about `per_part` items cover `items` (at least one).
size_t parts_for(size_t items, size_t per_part) {
    return std::max<size_t>(1, (items + per_part - 1) / per_part);
}

// [begin, end) of part p of `parts` over `items`.
std::pair<size_t, size_t> part_range(size_t items, size_t parts, size_t p) {
    return {items * p / parts, items * (p + 1) / parts};
}

// Calls f(entry) for each entry of a text in order until f returns false; false then. Number
// games: the lines (cut at "\n", one "\r" before it dropped, no entry after a final line end);
// digit games: every run of exactly `digits` digits.
template <class F> bool for_each_entry(std::string_view text, bool lotto, int32_t digits, const F& f) {
    size_t pos = 0;
    if (lotto) {
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (!f(line))
                return false;
            pos = end + 1;
        }
        return true;
    }
    while (pos < text.size()) {
        while (pos < text.size() && !is_digit(text[pos]))
            ++pos;
        const size_t start = pos;
        while (pos < text.size() && is_digit(text[pos]))
            ++pos;
        if (pos > start && static_cast<int32_t>(pos - start) == digits && !f(text.substr(start, pos - start)))
            return false;
    }
    return true;
}

// Cuts text after line ends into about `parts` pieces; the positions where the pieces start, and
// the text's size last.
std::vector<size_t> line_cuts(std::string_view text, size_t parts) {
    std::vector<size_t> cuts{0};
    for (size_t c = 1; c < parts; ++c) {
        const size_t at = text.find('\n', std::max(cuts.back(), text.size() * c / parts));
        if (at == std::string_view::npos)
            break;
        cuts.push_back(at + 1);
    }
    cuts.push_back(text.size());
    return cuts;
}

// Writes n entries one a line (joined by "\n") into text on the threads: length(i) is entry i's
// size, put(i, to) writes it. With starts, also where each entry begins in text.
template <class Length, class Put>
void join_entries(size_t n, const Length& length, const Put& put, std::string& text,
                  std::vector<size_t>* starts = nullptr) {
    const size_t parts = parts_for(n, size_t{1} << 15);
    std::vector<size_t> at(parts + 1, 0);
    run_parts(parts, [&](size_t p) {
        const auto [begin, end] = part_range(n, parts, p);
        size_t size = 0;
        for (size_t i = begin; i < end; ++i)
            size += length(i) + 1;
        at[p + 1] = size;
    });
    for (size_t p = 0; p < parts; ++p)
        at[p + 1] += at[p];
    text.clear();
    text.resize(n > 0 ? at[parts] - 1 : 0);
    if (starts)
        starts->resize(n);
    run_parts(parts, [&](size_t p) {
        const auto [begin, end] = part_range(n, parts, p);
        char* to = text.data() + at[p];
        for (size_t i = begin; i < end; ++i) {
            if (starts)
                (*starts)[i] = static_cast<size_t>(to - text.data());
            to = put(i, to);
            if (i + 1 < n)
                *to++ = '\n';
        }
    });
}

// ---- entries as packed integers -----------------------------------------------------------------
//
// An entry of at most 31 characters drawn from digits, blank, comma, tab, '-' and '.' (every line
// a result file of numbers holds) is one 128-bit integer: a leading 1 bit, then four bits a
// character, each 1..15, the last character lowest. Two such entries are equal as texts exactly
// when their integers are; none holds a letter, so case does not matter, and the integer gives
// back the text.

using packed_key = unsigned __int128;
constexpr size_t packed_chars = 31;
constexpr std::array<char, 16> packed_alphabet{0,   '0', '1', '2', '3', '4',  '5', '6',
                                               '7', '8', '9', ' ', ',', '\t', '-', '.'};
// The character codes; line ends read as these two.
constexpr uint8_t code_lf = 16, code_cr = 17;
constexpr auto packed_codes = [] {
    std::array<uint8_t, 256> c{};
    for (uint8_t i = 1; i < packed_alphabet.size(); ++i)
        c[static_cast<uint8_t>(packed_alphabet[i])] = i;
    c['\n'] = code_lf;
    c['\r'] = code_cr;
    return c;
}();

bool packs_as_char(uint8_t code) {
    return static_cast<uint8_t>(code - 1) < 15;
}

std::optional<packed_key> pack_entry(std::string_view e) {
    if (e.size() > packed_chars)
        return std::nullopt;
    packed_key k = 1;
    for (char ch : e) {
        const uint8_t c = packed_codes[static_cast<uint8_t>(ch)];
        if (!packs_as_char(c))
            return std::nullopt;
        k = k << 4 | c;
    }
    return k;
}

// Packs the lines of a piece of a file (ending after a line end or at the file's end) into `to`,
// as text_lines cuts them; false when one does not pack.
bool pack_lines(std::string_view text, packed_key* to) {
    packed_key k = 1;
    size_t n = 0;
    bool cr = false; // a "\r" just read: it must end the line
    for (char ch : text) {
        const uint8_t c = packed_codes[static_cast<uint8_t>(ch)];
        if (packs_as_char(c) && !cr) {
            k = k << 4 | c;
            ++n;
        } else if (c == code_lf) {
            if (n > packed_chars)
                return false;
            *to++ = k;
            k = 1;
            n = 0;
            cr = false;
        } else if (c == code_cr && !cr) {
            cr = true;
        } else {
            return false;
        }
    }
    if (!text.empty() && text.back() != '\n') {
        if (n > packed_chars)
            return false;
        *to = k;
    }
    return true;
}

size_t packed_length(packed_key k) {
    const uint64_t high = static_cast<uint64_t>(k >> 64);
    const size_t width = high != 0 ? 128 - static_cast<size_t>(std::countl_zero(high))
                                   : 64 - static_cast<size_t>(std::countl_zero(static_cast<uint64_t>(k)));
    return (width - 1) / 4;
}

// Writes the entry's text; returns the end.
char* unpack_entry(packed_key k, char* to) {
    const size_t n = packed_length(k);
    for (size_t i = n; i-- > 0; k >>= 4)
        to[i] = packed_alphabet[static_cast<size_t>(k & 15)];
    return to + n;
}

uint64_t hash_of(packed_key k) {
    uint64_t h = static_cast<uint64_t>(k) * 0x9E3779B97F4A7C15ull ^
                 static_cast<uint64_t>(k >> 64) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ h >> 29;
}

using key_array = big_array<packed_key>;

// A file's entries: their keys while every entry packs, otherwise views into texts the caller
// keeps.
struct entry_list {
    bool packed = false;
    key_array keys;
    std::vector<std::string_view> entries;

    size_t size() const { return packed ? keys.size() : entries.size(); }
};

// The keys of a file's entries read straight from its bytes, on the threads; none when an entry
// does not pack (or, in digit games, a byte is not ASCII: such a file is decoded first).
std::optional<key_array> pack_file(std::string_view bytes, bool lotto, int32_t digits) {
    const std::vector<size_t> cuts = line_cuts(bytes, parts_for(bytes.size(), size_t{1} << 18));
    const size_t parts = cuts.size() - 1;
    const auto piece = [&](size_t p) { return bytes.substr(cuts[p], cuts[p + 1] - cuts[p]); };
    std::atomic<bool> packs{true};
    std::vector<size_t> at(parts + 1, 0);
    run_parts(parts, [&](size_t p) {
        const std::string_view text = piece(p);
        if (lotto) {
            at[p + 1] = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) +
                        (!text.empty() && text.back() != '\n');
            return;
        }
        unsigned char high = 0;
        for (char c : text)
            high |= static_cast<unsigned char>(c);
        if (high >= 0x80)
            packs = false;
        else
            for_each_entry(text, lotto, digits, [&](std::string_view) { return ++at[p + 1], true; });
    });
    if (!packs)
        return std::nullopt;
    for (size_t p = 0; p < parts; ++p)
        at[p + 1] += at[p];
    key_array keys(at[parts], false);
    run_parts(parts, [&](size_t p) {
        if (!packs.load(std::memory_order_relaxed))
            return;
        if (lotto) {
            if (!pack_lines(piece(p), keys.begin() + at[p]))
                packs = false;
            return;
        }
        size_t i = at[p];
        for_each_entry(piece(p), lotto, digits, [&](std::string_view e) {
            keys[i++] = *pack_entry(e); // digits only
            return true;
        });
    });
    if (!packs)
        return std::nullopt;
    return keys;
}

// The positions of keys in one open-addressing table that several threads fill at once. A slot
// holds the key's hash's upper half and its position + 1 (0 = unused); the key itself is read
// from its list. Slots are claimed by compare-and-swap and never freed, so equal keys always meet
// in one slot, and that slot keeps the lowest of their positions whatever the threads' order.
// Positions run over the first list, then the second.
class position_table {
public:
    position_table(const key_array& first, const key_array* second)
        : first(first), second(second), total(first.size() + (second ? second->size() : 0)) {
        if (total >= UINT32_MAX)
            throw std::bad_alloc();
        size_t size = 16;
        while (size < total * 2)
            size *= 2;
        slots = big_array<uint64_t>(size, true);
        mask = size - 1;
    }

    // Enters every key of both lists, on the threads; with fresh (one flag a key of the second
    // list), also marks the keys whose slot took them.
    void fill(uint8_t* fresh) {
        const size_t parts = parts_for(total, size_t{1} << 15);
        run_parts(parts, [&](size_t part) {
            const auto [begin, end] = part_range(total, parts, part);
            each_ahead(
                begin, end, [this](size_t p) { return key_at(p); },
                [&](size_t p, packed_key k, uint64_t h) {
                    const bool took = insert(static_cast<uint32_t>(p), k, h);
                    if (fresh && p >= first.size())
                        fresh[p - first.size()] = took;
                });
        });
    }

    // found(i, find(list[i])) for every key of a list, on the threads.
    template <class Found> void each_found(const key_array& list, const Found& found) const {
        const size_t parts = parts_for(list.size(), size_t{1} << 15);
        run_parts(parts, [&](size_t part) {
            const auto [begin, end] = part_range(list.size(), parts, part);
            each_ahead(
                begin, end, [&list](size_t i) { return list[i]; },
                [&](size_t i, packed_key k, uint64_t h) { found(i, find(k, h)); });
        });
    }

private:
    // Enters position p (key k, hash h); true when its slot now holds p, false when it holds
    // a lower position of the same key.
    bool insert(uint32_t p, packed_key k, uint64_t h) {
        const uint64_t mine = (h & ~uint64_t{UINT32_MAX}) | (p + 1);
        for (size_t s = h & mask;; s = (s + 1) & mask) {
            std::atomic_ref<uint64_t> slot(slots[s]);
            uint64_t v = slot.load(std::memory_order_relaxed);
            for (;;) {
                if (v == 0) {
                    if (slot.compare_exchange_weak(v, mine, std::memory_order_relaxed))
                        return true;
                    continue;
                }
                if (!holds(v, k, h))
                    break;
                if (static_cast<uint32_t>(v) <= p + 1)
                    return static_cast<uint32_t>(v) == p + 1;
                if (slot.compare_exchange_weak(v, mine, std::memory_order_relaxed))
                    return true;
            }
        }
    }

    // The lowest position of the key, or UINT32_MAX when it is not in the table.
    uint32_t find(packed_key k, uint64_t h) const {
        for (size_t s = h & mask;; s = (s + 1) & mask) {
            const uint64_t v = std::atomic_ref<const uint64_t>(slots[s]).load(std::memory_order_relaxed);
            if (v == 0)
                return UINT32_MAX;
            if (holds(v, k, h))
                return static_cast<uint32_t>(v) - 1;
        }
    }

    // body(i, key, hash) for i = begin..end-1, key = key_of(i), with the slots of the keys a few
    // places on already asked for: a table of millions of keys lives in memory, not in cache.
    template <class KeyOf, class Body>
    void each_ahead(size_t begin, size_t end, const KeyOf& key_of, const Body& body) const {
        constexpr size_t ahead = 16;
        std::array<uint64_t, ahead> hashes{};
        const auto ask = [&](size_t i) {
            hashes[i % ahead] = hash_of(key_of(i));
            __builtin_prefetch(&slots[hashes[i % ahead] & mask]);
        };
        for (size_t i = begin; i < std::min(end, begin + ahead); ++i)
            ask(i);
        for (size_t i = begin; i < end; ++i) {
            const uint64_t h = hashes[i % ahead];
            if (i + ahead < end)
                ask(i + ahead);
            body(i, key_of(i), h);
        }
    }

    packed_key key_at(size_t p) const { return p < first.size() ? first[p] : (*second)[p - first.size()]; }
    bool holds(uint64_t v, packed_key k, uint64_t h) const {
        return (v ^ h) >> 32 == 0 && key_at(static_cast<uint32_t>(v) - 1) == k;
    }

    const key_array& first;
    const key_array* second;
    size_t total;
    big_array<uint64_t> slots;
    size_t mask = 0;
};

// Appends to `to` the keys of list whose flag is set (all when keep is null), in order.
void append_keys(key_array& to, const key_array& list, const uint8_t* keep) {
    const size_t n = list.size();
    const size_t parts = parts_for(n, size_t{1} << 16);
    std::vector<size_t> at(parts + 1, 0);
    run_parts(parts, [&](size_t p) {
        const auto [begin, end] = part_range(n, parts, p);
        at[p + 1] = keep ? static_cast<size_t>(std::count(keep + begin, keep + end, 1)) : end - begin;
    });
    at[0] = to.size();
    for (size_t p = 0; p < parts; ++p)
        at[p + 1] += at[p];
    to.grow(at[parts]);
    run_parts(parts, [&](size_t p) {
        const auto [begin, end] = part_range(n, parts, p);
        packed_key* out = to.begin() + at[p];
        for (size_t i = begin; i < end; ++i)
            if (!keep || keep[i])
                *out++ = list[i];
    });
}

// Combines b into a.
void combine_packed(key_array& a, const key_array& b, zh_set_op op) {
    if (op == zh_set_op::add) {
        append_keys(a, b, nullptr);
        return;
    }
    if (op == zh_set_op::intersect || op == zh_set_op::subtract) {
        big_array<uint8_t> keep(a.size(), false);
        {
            position_table in_b(b, nullptr);
            in_b.fill(nullptr);
            const bool held = op == zh_set_op::intersect;
            in_b.each_found(a, [&](size_t i, uint32_t at) { keep[i] = (at != UINT32_MAX) == held; });
        }
        key_array kept;
        append_keys(kept, a, keep.begin());
        a = std::move(kept);
        return;
    }
    // Union: an entry of b is added when its slot keeps its own position, the lowest of its key
    // over a and b.
    big_array<uint8_t> fresh(b.size(), false);
    {
        position_table seen(a, &b);
        seen.fill(fresh.begin());
        seen.each_found(b, [&](size_t i, uint32_t at) { fresh[i] = fresh[i] && at == a.size() + i; });
    }
    append_keys(a, b, fresh.begin());
}

// The entries as views: packed keys are written out into a text that texts keeps.
void unpack_list(entry_list& list, std::deque<std::string>& texts) {
    if (!list.packed)
        return;
    std::string& text = texts.emplace_back();
    std::vector<size_t> starts;
    const key_array& keys = list.keys;
    join_entries(
        keys.size(), [&keys](size_t i) { return packed_length(keys[i]); },
        [&keys](size_t i, char* to) { return unpack_entry(keys[i], to); }, text, &starts);
    list.entries.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        list.entries[i] = std::string_view(text).substr(starts[i], packed_length(keys[i]));
    list.keys = key_array();
    list.packed = false;
}

// The entries of a file's bytes. Most files pack straight from their bytes; the others are cut
// after line ends into pieces that are decoded and split on the threads (a line end is never
// part of a GBK character, so every piece decodes as it would inside the whole text), each
// piece's text kept in texts.
entry_list read_entries(std::string&& bytes, bool lotto, int32_t digits, std::deque<std::string>& texts) {
    entry_list list;
    if (std::optional<key_array> keys = pack_file(bytes, lotto, digits)) {
        list.packed = true;
        list.keys = std::move(*keys);
        return list;
    }
    const std::vector<size_t> cuts = line_cuts(bytes, std::clamp<size_t>(bytes.size() >> 16, 1, 64));
    const size_t parts = cuts.size() - 1;
    std::vector<std::string*> part_texts;
    if (parts == 1) {
        part_texts.push_back(&texts.emplace_back(take_gbk_lenient(std::move(bytes))));
    } else {
        for (size_t c = 0; c < parts; ++c)
            part_texts.push_back(&texts.emplace_back());
    }
    std::vector<std::vector<std::string_view>> part_entries(parts);
    run_parts(parts, [&](size_t c) {
        if (parts > 1)
            *part_texts[c] =
                gbk_to_utf8_lenient(std::string_view(bytes).substr(cuts[c], cuts[c + 1] - cuts[c]));
        part_entries[c] = result_file_entries(*part_texts[c], lotto, digits);
    });
    for (const std::vector<std::string_view>& part : part_entries)
        list.entries.insert(list.entries.end(), part.begin(), part.end());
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
    std::vector<std::string_view> entries;
    for_each_entry(text, lotto, digits, [&entries](std::string_view e) {
        entries.push_back(e);
        return true;
    });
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
    std::deque<std::string> texts; // the entries' views point into these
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
            } else if (a.packed && b.packed) {
                combine_packed(a.keys, b.keys, op);
            } else {
                unpack_list(a, texts);
                unpack_list(b, texts);
                combine_entries(a.entries, b.entries, op);
            }
            first = false;
        } catch (const engine_error&) {
            show_message("运算过程中出现错误！");
        } catch (const std::bad_alloc&) {
            show_message("运算过程中出现错误！");
        }
    }
    if (a.packed)
        join_entries(
            a.keys.size(), [&a](size_t i) { return packed_length(a.keys[i]); },
            [&a](size_t i, char* to) { return unpack_entry(a.keys[i], to); }, result.text);
    else
        join_entries(
            a.entries.size(), [&a](size_t i) { return a.entries[i].size(); },
            [&a](size_t i, char* to) { return std::copy(a.entries[i].begin(), a.entries[i].end(), to); },
            result.text);
    result.count = static_cast<int32_t>(a.size());
    return true;
}
