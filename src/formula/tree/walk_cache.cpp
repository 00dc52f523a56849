#include "formula/tree/walk_cache.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "core/draw_table.h"
#include "core/globals.h"
#include "formula/tree/tree.h"

thread_local int open_history_walks = 0;
thread_local uint64_t history_walks_begun = 0;
thread_local bool history_store_in_use = false;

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

// Computations kept at most per outermost walk: enough for any formula written by hand, and the
// search for one stays short.
constexpr size_t MAX_KEPT_COMPUTATIONS = 64;

struct walk_store {
    const t_s_dm* table = nullptr;
    int32_t records = 0;
    uint32_t generation = 0; // of the outermost walk; never 0 while one is open
    // Counted over the thread's life, so a computation sees whether it read context.
    uint64_t context_reads = 0;
    int plain = 0; // plain_walks alive
    // The first `used` entries belong to the open walk; the rest keep their memory for the next.
    std::vector<record_values> kept;
    size_t used = 0;
    size_t last = 0;
    // Formula texts of the interpreter get an odd number each; nodes are told apart by address.
    std::unordered_map<std::string, uint64_t> text_ids;

    // The walks read the same computation many times in a row: the last one found is tried first.
    record_values* find(uint64_t id) {
        if (last < used && kept[last].id == id)
            return &kept[last];
        for (size_t i = 0; i < used; ++i)
            if (kept[i].id == id) {
                last = i;
                return &kept[i];
            }
        return nullptr;
    }

    record_values* add(uint64_t id) {
        if (used == MAX_KEPT_COMPUTATIONS)
            return nullptr;
        if (used == kept.size())
            kept.emplace_back();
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

walk_store_probe::walk_store_probe(std::string_view formula_text) {
    if (open_history_walks == 0)
        return;
    walk_store& s = thread_store();
    const auto [it, added] = s.text_ids.try_emplace(std::string(formula_text), 2 * s.text_ids.size() + 1);
    look_up(it->second);
}

void walk_store_probe::look_up(uint64_t key_id) {
    walk_store& s = thread_store();
    const t_s_dm* dm = work_dm;
    if (!history_store_in_use) {
        // The first use in the outermost walk binds the store to the table the walks read.
        history_store_in_use = true;
        s.table = dm;
        s.records = dm->record_count();
        if (++s.generation == 0) {
            // After 2^32 walks the stamps start again: forget the old ones.
            for (record_values& r : s.kept)
                for (stamped_value& v : r.slots)
                    v.stamp = 0;
            s.generation = 1;
        }
    }
    if (s.plain > 0 || s.table != dm || dm->record_count() != s.records)
        return;
    rec = dm->rec_no();
    if (rec < 0 || rec > s.records + 1)
        return;
    active = true;
    id = key_id;
    if (const record_values* r = s.find(id); r && r->slots[rec].stamp == s.generation)
        value = r->slots[rec].value;
    walks_before = history_walks_begun;
    reads_before = s.context_reads;
    // Inside a walk that is itself inside one, the same records are read over and over: even a
    // value that did not walk is worth keeping there.
    nested = open_history_walks > 1;
}

int32_t walk_store_probe::keep(int32_t v) {
    walk_store& s = thread_store();
    const bool walked = history_walks_begun != walks_before;
    if (!active || s.context_reads != reads_before || !(walked || nested))
        return v;
    record_values* r = s.find(id);
    // Values that walked come first: cheap ones take at most half of the places.
    if (!r && !(walked || s.used < MAX_KEPT_COMPUTATIONS / 2))
        return v;
    if (!r && !(r = s.add(id)))
        return v;
    r->slots[rec] = {v, s.generation};
    return v;
}

int32_t walk_value_in_walk(tbtreenode& node) {
    walk_store_probe probe(node);
    if (probe.stored())
        return *probe.stored();
    return probe.keep(node.evaluate());
}

void note_context_read() {
    ++thread_store().context_reads;
}
