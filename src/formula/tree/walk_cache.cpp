#include "formula/tree/walk_cache.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/draw_table.h"
#include "core/globals.h"
#include "formula/globals.h"
#include "formula/tree/tree.h"

constinit thread_local int open_history_walks = 0;
constinit thread_local uint64_t history_walks_begun = 0;
constinit thread_local bool history_store_in_use = false;

namespace {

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

// The records low .. high of one computation read in a row, downward, and the records of each
// value among them, highest first.
struct value_band {
    int32_t low = 0;
    int32_t high = -1;
    std::unordered_map<int32_t, std::vector<int32_t>> records_of;

    bool empty() const { return high < low; }
    // The highest record at or below `below` in the band with value v, or 0.
    int32_t highest_with(int32_t v, int32_t below) const {
        const auto it = records_of.find(v);
        if (it == records_of.end())
            return 0;
        const std::vector<int32_t>& recs = it->second;
        const auto at = std::lower_bound(recs.begin(), recs.end(), below, std::greater<>());
        return at == recs.end() ? 0 : *at;
    }
    void add_below(int32_t rec, int32_t v) {
        low = rec;
        records_of[v].push_back(rec);
    }
};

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
    size_t last = 0;
    std::unordered_map<uint64_t, size_t> place_of; // of the open walk's computations
    // Formula texts of the interpreter get an odd number each; nodes are told apart by address.
    std::unordered_map<std::string, uint64_t> text_ids;
    // Of the open walk's searches for a value (records_before_value), by computation.
    std::unordered_map<uint64_t, value_band> bands;

    // The walks read the same computation many times in a row: the last one found is tried first.
    record_values* find(uint64_t id) {
        if (last < used && kept[last].id == id)
            return &kept[last];
        const auto it = place_of.find(id);
        if (it == place_of.end())
            return nullptr;
        last = it->second;
        return &kept[last];
    }

    record_values* add(uint64_t id) {
        if (used == kept.size())
            kept.emplace_back();
        place_of.emplace(id, used);
        record_values& r = kept[used++];
        r.id = id;
        const size_t slots = size_t(records) + 2;
        if (r.slots.size() < slots)
            r.slots.resize(slots, stamped_value{0, 0});
        return &r;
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
    s.bands.clear();
    if (s.kept.size() > KEPT_BETWEEN_WALKS)
        s.kept.resize(KEPT_BETWEEN_WALKS);
    if (!s.text_ids.empty())
        std::unordered_map<std::string, uint64_t>().swap(s.text_ids);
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
    const auto [it, added] = s.text_ids.try_emplace(std::string(formula_text), 2 * s.text_ids.size() + 1);
    return it->second;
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
    if (const record_values* r = s.find(id); r && r->slots[rec].stamp == s.generation)
        value = r->slots[rec].value;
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
    record_values* r = s.find(id);
    if (!r)
        r = s.add(id);
    r->slots[rec] = {v, s.generation};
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
    // Reads q and tells whether the search ends there.
    auto read = [&](int32_t q, int32_t& count, value_band* band) {
        const walk_step step = value_at(q);
        if (band && !step.last)
            band->add_below(q, step.value);
        if (step.value == v)
            return true;
        ++count;
        return step.last;
    };
    int32_t count = 0;
    walk_store* s = open_history_walks > 1 ? usable_store() : nullptr;
    if (!s) {
        for (int32_t q = from; q >= low; --q)
            if (read(q, count, nullptr))
                break;
        return count;
    }
    value_band& band = s->bands[id];
    if (band.empty()) {
        band.low = from + 1;
        band.high = from;
    }
    int32_t q = from;
    // Above the band: read as a plain walk does (kept in the store, not in the band).
    for (; q > band.high && q >= low; --q)
        if (read(q, count, nullptr))
            return count;
    if (q < low)
        return count;
    // In the band: its index tells where the value is, every record above it being another.
    if (q >= band.low) {
        const int32_t p = band.highest_with(v, q);
        if (p >= low && p != 0)
            return count + (q - p);
        count += q - std::max(band.low, low) + 1;
        q = band.low - 1;
    }
    // Below the band: read on downward, growing the band while it stays one run of records.
    value_band* grown = q == band.low - 1 ? &band : nullptr;
    for (; q >= low; --q)
        if (read(q, count, grown))
            break;
    return count;
}
