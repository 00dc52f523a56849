#include "formula/tree/walk_cache.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "core/draw_table.h"
#include "core/globals.h"
#include "formula/tree/tree.h"

thread_local int open_history_walks = 0;

namespace {

// The values of one computation by record number (0 .. records + 1, the cursor's whole range).
struct record_values {
    uint64_t id;
    std::vector<int32_t> value;
    std::vector<uint8_t> known;
};

// Computations kept at most per outermost walk: enough for any formula written by hand, and the
// search for one stays short.
constexpr size_t MAX_KEPT_COMPUTATIONS = 64;

struct walk_store {
    const t_s_dm* table = nullptr;
    int32_t records = 0;
    // Counted over the thread's life, so a computation sees whether it walked or read context.
    uint64_t walks_begun = 0;
    uint64_t context_reads = 0;
    int plain = 0; // plain_walks alive
    std::vector<record_values> kept;
    // Formula texts of the interpreter get an odd number each; nodes are told apart by address.
    std::unordered_map<std::string, uint64_t> text_ids;

    // The walks read the same computation many times in a row: the last one found is tried first.
    record_values* find(uint64_t id) {
        if (last < kept.size() && kept[last].id == id)
            return &kept[last];
        for (size_t i = 0; i < kept.size(); ++i)
            if (kept[i].id == id) {
                last = i;
                return &kept[i];
            }
        return nullptr;
    }
    size_t last = 0;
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

history_walk::history_walk(const t_s_dm& dm) {
    walk_store& s = thread_store();
    if (open_history_walks++ == 0) {
        s.table = &dm;
        s.records = dm.record_count();
    }
    ++s.walks_begun;
}

history_walk::~history_walk() {
    if (--open_history_walks > 0)
        return;
    walk_store& s = thread_store();
    s.table = nullptr;
    s.kept.clear();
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
    if (s.plain > 0 || s.table != dm || dm->record_count() != s.records)
        return;
    rec = dm->rec_no();
    if (rec < 0 || rec > s.records + 1)
        return;
    active = true;
    id = key_id;
    if (const record_values* r = s.find(id); r && r->known[rec])
        value = r->value[rec];
    walks_before = s.walks_begun;
    reads_before = s.context_reads;
}

int32_t walk_store_probe::keep(int32_t v) {
    walk_store& s = thread_store();
    if (!active || s.walks_begun == walks_before || s.context_reads != reads_before)
        return v;
    record_values* r = s.find(id);
    if (!r) {
        if (s.kept.size() == MAX_KEPT_COMPUTATIONS)
            return v;
        const size_t slots = size_t(s.records) + 2;
        r = &s.kept.emplace_back(record_values{id, std::vector<int32_t>(slots), std::vector<uint8_t>(slots)});
    }
    r->value[rec] = v;
    r->known[rec] = 1;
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
