#include "formula/tree/walk_cache.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "formula/tree/tree.h"

constinit thread_local int open_history_walks = 0;
constinit thread_local uint64_t history_walks_begun = 0;
constinit thread_local bool history_store_in_use = false;

namespace {

// A table from a key to a record number or a place, emptied at once by a new stamp. The walks look
// keys up at every record they read: std::unordered_map would allocate a node for every key of
// every walk and free them all when the walk ends.
template <class Key> class flat_index {
public:
    // The entry of key, or null.
    int32_t* find(Key key) {
        if (slots.empty())
            return nullptr;
        for (size_t i = home(key);; i = (i + 1) & mask()) {
            slot& e = slots[i];
            if (e.stamp != stamp)
                return nullptr;
            if (e.key == key)
                return &e.value;
        }
    }
    // The entry of key, made with the value `fresh` when it is missing.
    int32_t& get(Key key, int32_t fresh) {
        if (2 * (count + 1) > slots.size())
            grow();
        for (size_t i = home(key);; i = (i + 1) & mask()) {
            slot& e = slots[i];
            if (e.stamp != stamp) {
                e = {key, fresh, stamp};
                ++count;
                return e.value;
            }
            if (e.key == key)
                return e.value;
        }
    }
    void clear() {
        count = 0;
        if (++stamp == 0) {
            // After 2^32 clears the stamps start again: forget the old ones.
            for (slot& e : slots)
                e.stamp = 0;
            stamp = 1;
        }
    }

private:
    struct slot {
        Key key;
        int32_t value;
        uint32_t stamp;
    };
    size_t mask() const { return slots.size() - 1; }
    size_t home(Key key) const { return size_t((uint64_t(key) * 0x9E3779B97F4A7C15ull) >> 32) & mask(); }
    void grow() {
        std::vector<slot> old;
        old.swap(slots);
        slots.assign(std::max<size_t>(16, old.size() * 2), slot{Key{}, 0, 0});
        const uint32_t was = stamp;
        stamp = 1;
        count = 0;
        for (const slot& e : old)
            if (e.stamp == was)
                get(e.key, e.value);
    }

    std::vector<slot> slots; // a power of two, at most half full
    size_t count = 0;
    uint32_t stamp = 1;
};

// The records high, high - 1, .. low of one computation read in a row by its searches for an
// earlier value (records_before_value), with, for each, the next lower record read with the same
// value. A search that starts right below a record whose value it looks for ends in one step.
struct value_band {
    int32_t high = 0;
    int32_t low = 1;                // empty while low > high
    std::vector<int32_t> values;    // [high - rec]
    std::vector<int32_t> next_same; // [high - rec]: 0 while no lower record with the value was read
    // Value -> the lowest record read with it: by value for 0 .. high (omissions and counts, the
    // values nested searches mostly see), in a table for the others.
    std::vector<int32_t> lowest_by_value;
    flat_index<int32_t> lowest_of;

    bool empty() const { return high < low; }
    void start(int32_t above) {
        high = above;
        low = above + 1;
        values.clear();
        next_same.clear();
        lowest_by_value.assign(size_t(std::max(above, 0)) + 1, 0);
        lowest_of.clear();
    }
    int32_t value_at(int32_t rec) const { return values[size_t(high - rec)]; }
    // The highest record at or below `below` in the band with value v, or 0.
    int32_t highest_with(int32_t v, int32_t below) const {
        if (below < high && value_at(below + 1) == v)
            return next_same[size_t(high - below - 1)];
        for (int32_t q = below; q >= low; --q)
            if (value_at(q) == v)
                return q;
        return 0;
    }
    void add_below(int32_t rec, int32_t v) {
        low = rec;
        values.push_back(v);
        next_same.push_back(0);
        int32_t& lowest =
            v >= 0 && size_t(v) < lowest_by_value.size() ? lowest_by_value[size_t(v)] : lowest_of.get(v, 0);
        if (lowest != 0)
            next_same[size_t(high - lowest)] = rec;
        lowest = rec;
    }
};

// The values of one computation by record number (0 .. records + 1, the cursor's whole range). A
// value counts only when its stamp is the current outermost walk's, so a new walk starts with
// nothing known without clearing anything.
struct stamped_value {
    int32_t value;
    uint32_t stamp;
};
struct record_values {
    uint64_t id = 0;
    std::vector<stamped_value> slots; // by record; value and stamp side by side, read together
    value_band band;                  // of the open walk's searches for an earlier value
};

// Places whose memory the store keeps between outermost walks; a deeper formula gets as many as
// it needs and gives the rest back when its walk ends.
constexpr size_t KEPT_BETWEEN_WALKS = 64;

// What the distribution functions (fbd_) read besides the record. The chart sets it before each
// evaluation and nothing changes it while one runs, so the values of one outermost walk belong
// to the context it began in; a walk that finds another context keeps nothing.
struct fbd_context {
    int32_t value = 0;
    int32_t lowest = 0;
    int32_t highest = 0;
    uint8_t active = 0;
    bool operator==(const fbd_context&) const = default;
};

fbd_context current_fbd_context() {
    return {fbd_cur_value, fbd_cur_index, fbd_range_max, fbd_active};
}

struct walk_store {
    const t_s_dm* table = nullptr;
    int32_t records = 0;
    uint32_t generation = 0; // of the outermost walk; never 0 while one is open
    fbd_context context;     // of the outermost walk
    int plain = 0;           // plain_walks alive
    // The first `used` entries belong to the open walk; the rest keep their memory for the next.
    // Every computation of the walk has a place, so the cost stays linear in the nesting however
    // deep it goes.
    std::vector<record_values> kept;
    size_t used = 0;
    flat_index<uint64_t> place_of; // of the open walk's computations
    // Formula texts of the interpreter get an odd number each; nodes are told apart by address.
    // Looked up by view, so a text already numbered is not copied.
    struct text_hash {
        using is_transparent = void;
        size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
    };
    std::unordered_map<std::string, uint64_t, text_hash, std::equal_to<>> text_ids;

    // The place of computation id in kept, or -1.
    int32_t place(uint64_t id) {
        const int32_t* p = place_of.find(id);
        return p ? *p : -1;
    }

    record_values& at_place(int32_t p) { return kept[size_t(p)]; }

    // The place of id, made when it has none.
    int32_t add(uint64_t id) {
        int32_t& p = place_of.get(id, -1);
        if (p >= 0)
            return p;
        if (used == kept.size())
            kept.emplace_back();
        p = int32_t(used++);
        record_values& r = kept[size_t(p)];
        r.id = id;
        r.band.start(0);
        const size_t slots = size_t(records) + 2;
        if (r.slots.size() < slots)
            r.slots.resize(slots, stamped_value{0, 0});
        return p;
    }
};

// The thread's store, made on its first walk; a plain pointer, so reaching it costs nothing.
thread_local walk_store* store_ptr = nullptr;

walk_store& thread_store() {
    if (!store_ptr) {
        static thread_local walk_store store;
        store_ptr = &store;
    }
    return *store_ptr;
}

} // namespace

void history_walk::close_store() {
    walk_store& s = thread_store();
    history_store_in_use = false;
    s.table = nullptr;
    s.used = 0;
    s.place_of.clear();
    if (s.kept.size() > KEPT_BETWEEN_WALKS)
        s.kept.resize(KEPT_BETWEEN_WALKS);
    if (!s.text_ids.empty())
        decltype(s.text_ids)().swap(s.text_ids);
}

plain_walks::plain_walks() {
    ++thread_store().plain;
}

plain_walks::~plain_walks() {
    --thread_store().plain;
}

walk_store_probe::walk_store_probe(const tbtreenode& node) {
    if (open_history_walks > 0)
        look_up(reinterpret_cast<uintptr_t>(&node));
}

uint64_t walk_text_id(std::string_view formula_text) {
    if (open_history_walks == 0)
        return 0;
    walk_store& s = thread_store();
    if (const auto it = s.text_ids.find(formula_text); it != s.text_ids.end())
        return it->second;
    const uint64_t id = 2 * s.text_ids.size() + 1;
    s.text_ids.emplace(std::string(formula_text), id);
    return id;
}

walk_store_probe::walk_store_probe(uint64_t text_id) {
    if (open_history_walks > 0 && text_id != 0)
        look_up(text_id);
}

namespace {

// The thread's store for the open walk, bound to the table the walks read on its first use; null
// while it must not be used (plain walks, another table or context than it was bound to).
walk_store* usable_store() {
    walk_store& s = thread_store();
    const t_s_dm* dm = work_dm;
    if (!history_store_in_use) {
        // The first use in the outermost walk binds the store to the table the walks read.
        history_store_in_use = true;
        s.table = dm;
        s.records = dm->record_count();
        s.context = current_fbd_context();
        if (++s.generation == 0) {
            // After 2^32 walks the stamps start again: forget the old ones.
            for (record_values& r : s.kept)
                for (stamped_value& v : r.slots)
                    v.stamp = 0;
            s.generation = 1;
        }
    }
    if (s.plain > 0 || s.table != dm || dm->record_count() != s.records || s.context != current_fbd_context())
        return nullptr;
    return &s;
}

} // namespace

void walk_store_probe::look_up(uint64_t key_id) {
    walk_store* store = usable_store();
    if (!store)
        return;
    walk_store& s = *store;
    const t_s_dm* dm = work_dm;
    rec = dm->rec_no();
    if (rec < 0 || rec > s.records + 1)
        return;
    active = true;
    id = key_id;
    place = s.place(id);
    if (place >= 0) {
        const stamped_value& kept = s.at_place(place).slots[size_t(rec)];
        if (kept.stamp == s.generation)
            value = kept.value;
    }
    walks_before = history_walks_begun;
    // Inside a walk that is itself inside one, the same records are read over and over: even a
    // value that did not walk is worth keeping there.
    nested = open_history_walks > 1;
}

int32_t walk_store_probe::keep(int32_t v) {
    walk_store& s = thread_store();
    const bool walked = history_walks_begun != walks_before;
    if (!active || !(walked || nested))
        return v;
    // The computation may have made the place while it ran.
    if (place < 0)
        place = s.add(id);
    s.at_place(place).slots[size_t(rec)] = {v, s.generation};
    return v;
}

int32_t walk_value_in_walk(tbtreenode& node) {
    walk_store_probe probe(node);
    if (probe.stored())
        return *probe.stored();
    return probe.keep(node.evaluate());
}

int32_t records_before_value(uint64_t id, int32_t from, int32_t low, int32_t v,
                             const std::function<walk_step(int32_t rec)>& value_at) {
    int32_t count = 0;
    walk_store* s = open_history_walks > 1 ? usable_store() : nullptr;
    if (!s) {
        for (int32_t q = from; q >= low; --q) {
            const walk_step step = value_at(q);
            if (step.value == v)
                break;
            ++count;
            if (step.last)
                break;
        }
        return count;
    }
    // The band lives in the store, which the reads may grow: it is found by its place each time.
    const int32_t place = s->add(id);
    auto band = [&]() -> value_band& { return s->at_place(place).band; };
    if (band().empty())
        band().start(from);
    int32_t q = from;
    // Above the band: read as a plain walk does (kept in the store, not in the band).
    for (; q > band().high && q >= low; --q) {
        const walk_step step = value_at(q);
        if (step.value == v)
            return count;
        ++count;
        if (step.last)
            return count;
    }
    if (q < low)
        return count;
    // In the band: its links tell where the value is, every record above it being another.
    if (q >= band().low) {
        const int32_t p = band().highest_with(v, q);
        if (p >= low && p != 0)
            return count + (q - p);
        count += q - std::max(band().low, low) + 1;
        q = band().low - 1;
    }
    // Below the band: read on downward, growing the band while it stays one run of records.
    const bool grows = q == band().low - 1;
    for (; q >= low; --q) {
        const walk_step step = value_at(q);
        if (grows && !step.last)
            band().add_below(q, step.value);
        if (step.value == v)
            break;
        ++count;
        if (step.last)
            break;
    }
    return count;
}
