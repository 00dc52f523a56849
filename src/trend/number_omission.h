// 号码遗漏走势: the omissions of one first-area number through the working table, the two charts'
// page and value axis, and the series lent to the indicator viewer by 指标剖析.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/draw/draw_table.h"
#include "viewer/dgq_chart.h"

// An entry (dgq_entry) is one omission: the period of the draw that ends it (the last record's
// period for the open one) and the number of draws in a row before it without the number.

// Points shown on a page of either chart.
inline constexpr int32_t DGQ_PAGE = 36;

struct dgq_series {
    std::vector<dgq_entry> entries; // entry k (1..n) is entries[k - 1]
    int32_t max_omission = 0;
    int32_t first = 1; // dgq_first: the entry shown at point 1
    int32_t count() const { return static_cast<int32_t>(entries.size()); }
};

// The omission series of number over the first-area fields 1..numbers_per_draw of dm, in one
// forward pass that leaves the cursor alone. Every hit ends an entry; when the last draw lacks the
// number, the open omission up to and including it ends the series. The first page shows the
// last DGQ_PAGE entries. An empty table gives no entries.
dgq_series prepare_dgqzylzs(const t_s_dm& dm, int32_t number, int32_t numbers_per_draw);

// The value step s of both charts: the axis runs 0..10 s, labelled s, 2 s, .., and the dashed
// line stands at 5 s.
int32_t dgq_value_step(int32_t max_omission);

// The value of entry k (1..n) in the lower chart: |omission(k) - omission(k - 1)|, omission(0) = 0.
int32_t dgq_amplitude(const dgq_series& s, int32_t k);

// The records 指标剖析 shows: column 0 the period, column 23 the omission; one zero record for an
// empty series.
std::vector<tdm_rec> dgq_viewer_records(const dgq_series& s);

// The viewer's name for the series of a number text: "数字" + text + "的遗漏".
std::string dgq_viewer_name(const std::string& number_text);
