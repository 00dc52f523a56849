// Values that walks over earlier records have computed, kept while the outermost walk on this
// thread runs. Every value depends only on its record (the walks place the cursor by record
// number and ignore flags left by enclosing moves), so a walk nested in another walk's argument,
// ylz(ylz(z_hz)), takes the argument's value at a record from the store instead of walking again:
// the cost grows with the records times the nesting instead of the records to the power of it.
// The store is per thread and per working table and is emptied when the outermost walk ends, so
// a worker thread, another table or an edited history never sees a value from elsewhere.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

class t_s_dm;
class tbtreenode;

// Walks open on this thread (the outermost one owns the store), and walks begun over the thread's
// life (so a computation sees whether it walked). Constant-initialised, so every read is a plain
// thread-local access without an initialisation call.
extern constinit thread_local int open_history_walks;
extern constinit thread_local uint64_t history_walks_begun;
// Whether the open walks have put anything in the store (it is bound to a table on first use).
extern constinit thread_local bool history_store_in_use;

// One walk over other records; the end of the outermost one empties the store.
class history_walk {
public:
    history_walk() {
        ++open_history_walks;
        ++history_walks_begun;
    }
    ~history_walk() {
        if (--open_history_walks == 0 && history_store_in_use)
            close_store();
    }
    history_walk(const history_walk&) = delete;
    history_walk& operator=(const history_walk&) = delete;

private:
    static void close_store();
};

// Keeps the store closed on this thread while it lives: every walk then computes every value
// itself, as a plain evaluation does (to compare the two).
class plain_walks {
public:
    plain_walks();
    ~plain_walks();
    plain_walks(const plain_walks&) = delete;
    plain_walks& operator=(const plain_walks&) = delete;
};

// The stored value of one computation at the current record of work_dm, or, when there is none,
// a place to keep the value once it is computed. A value is kept when its computation walked
// itself or the walks are nested (a value that is cheap to compute once is still read over and
// over there). The distribution chart's fbd_ context is fixed while a walk runs, so it is bound
// to the store with the table.
class walk_store_probe {
public:
    explicit walk_store_probe(const tbtreenode& node);
    // A formula text of the interpreter, by its walk_text_id.
    explicit walk_store_probe(uint64_t text_id);

    const std::optional<int32_t>& stored() const { return value; }
    int32_t keep(int32_t v);

private:
    void look_up(uint64_t id);

    std::optional<int32_t> value;
    bool active = false;
    uint64_t id = 0;
    int32_t place = -1; // of id in the store, once known
    int32_t rec = 0;
    uint64_t walks_before = 0;
    bool nested = false;
};

// The number under which the values of a formula text of the interpreter are kept while the
// outermost walk runs; 0 when no walk is open.
uint64_t walk_text_id(std::string_view formula_text);

// Value of node at the current record of work_dm, from the store when an enclosing walk has
// computed it already (defined in tree.h).
inline int32_t walk_value(tbtreenode& node);
// walk_value while a walk is open.
int32_t walk_value_in_walk(tbtreenode& node);

// One record of a search down the history: the computation's value there, and whether the search
// must stop after it (a reading that failed; its value is not kept).
struct walk_step {
    int32_t value = 0;
    bool last = false;
};

// Records counted walking down from record `from` to record `low` before the computation `id`
// (a node address or a walk_text_id) shows the value v: from - p when record p has it, from -
// low + 1 when none does, from - q + 1 when the step at q is the last. value_at(q) places the
// cursor on q and gives the step. The records are read in the same order and the same ones as a
// plain walk would read them. Inside a nested walk, where the same computation is searched from
// record after record, the records it has read are indexed by value, so each record is read once
// however many searches pass over it.
int32_t records_before_value(uint64_t id, int32_t from, int32_t low, int32_t v,
                             const std::function<walk_step(int32_t rec)>& value_at);
