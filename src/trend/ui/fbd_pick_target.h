// The distribution map's side of the selection popups shared by 遗漏图表, 尾号遗漏图表 and 分布图.
// The omission tables own pm1, pm2 and the scroll timers; when 分布图 is the active page they act
// on the map through this (omission_views::fbd_target).
#pragma once

#include <vector>

class fbd_pick_target {
public:
    virtual ~fbd_pick_target() = default;
    // The numbers picked in the map's selection row, in column order (ascending).
    virtual std::vector<int> picked_numbers() const = 0;
    // Empties the selection row (mark byte 0, no text, no picture); the caller redraws.
    virtual void clear_picks() = 0;
    // "更新" of 分布图 (b_fbd_refresh).
    virtual void refresh() = 0;
    // One scroll step of sb_fbd_v, -1 up or +1 down; the map follows its scroll bar.
    virtual void scroll_step(int step) = 0;
    // "过滤条件": the picks become a workbench condition.
    virtual void add_filter_condition() = 0;
};
