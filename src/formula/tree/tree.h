// The expression tree of the formula language. A formula is compiled once into a tree of
// nodes; evaluate() gives the value at the current record of work_dm and leaves the cursor
// where it found it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "formula/tree/walk_cache.h"

// An indicator getter: computes one value from the current record of work_dm. The source byte
// is 0 on every call.
using zb_getter = int32_t (*)(uint8_t source);

// Most arguments a function call may have.
constexpr int MAX_FUNC_ARGS = 2005;

class tbtreenode {
public:
    virtual ~tbtreenode() = default;
    virtual int32_t evaluate() { return -1; }

    int32_t arg_count() const { return static_cast<int32_t>(args.size()); }
    // Value of argument i, 1-based as the functions count them.
    int32_t arg(int i) const { return walk_value(*args[i - 1]); }

    // Whether evaluating the node may walk over other records: only function nodes do, so in a
    // single walk a leaf or an operator over leaves is evaluated straight, without the store.
    bool may_walk() const {
        const int8_t w = walks.load(std::memory_order_relaxed);
        return w >= 0 ? w != 0 : find_may_walk();
    }

    std::unique_ptr<tbtreenode> left;              // operator nodes
    std::unique_ptr<tbtreenode> right;             // operator nodes
    std::vector<std::unique_ptr<tbtreenode>> args; // function nodes, in text order
    zb_getter getter = nullptr;                    // indicator leaves
    int32_t constant = 0;                          // constant leaves

private:
    bool find_may_walk() const {
        const bool w = !args.empty() || (left && left->may_walk()) || (right && right->may_walk());
        walks.store(w ? 1 : 0, std::memory_order_relaxed);
        return w;
    }

    // may_walk once known; atomic, as threads may share a tree and learn it at the same time.
    mutable std::atomic<int8_t> walks{-1};
};

using tbtree_handle = std::unique_ptr<tbtreenode>;

[[gnu::always_inline]] inline int32_t walk_value(tbtreenode& node) {
    if (open_history_walks == 0 && node.may_walk()) {
        // An argument that walks, read outside any walk: its walks and those nested in it share
        // one store, so a chain of nested history functions costs each level once and not once
        // for every level above it.
        history_walk whole;
        return node.evaluate();
    }
    if (open_history_walks == 0 || (open_history_walks == 1 && !node.may_walk()))
        return node.evaluate();
    return walk_value_in_walk(node);
}
