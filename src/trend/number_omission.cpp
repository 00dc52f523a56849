/*
 * Turns the draw table into a list of gaps between hits of one number. prepare_dgqzylzs makes the
 * only scan; the other functions work from its dgq_series or from plain values, so they stay valid
 * without the table.
 */
#include "trend/number_omission.h"

#include <cstdlib>

namespace {

bool draw_holds(const tdm_rec& r, int32_t number, int32_t numbers_per_draw) {
    for (int32_t p = 1; p <= numbers_per_draw && p < DM_FIELD_COUNT; ++p)
        if (r.fields[p] == number)
            return true;
    return false;
}

} // namespace

dgq_series prepare_dgqzylzs(const t_s_dm& dm, int32_t number, int32_t numbers_per_draw) {
    dgq_series s;
    const int32_t n = dm.record_count();
    int32_t last_hit = 0; // record of the previous hit, 0 before the first
    auto add = [&](int32_t period, int32_t omission) {
        s.entries.push_back({period, omission});
        if (omission > s.max_omission)
            s.max_omission = omission;
    };
    for (int32_t r = 1; r <= n; ++r) {
        const tdm_rec& rec = dm.record(r);
        if (!draw_holds(rec, number, numbers_per_draw))
            continue;
        // Hits at records 3 and 4 give omissions 2 (3 - 1 - 0) and 0 (4 - 1 - 3): back-to-back
        // hits still make an entry.
        add(rec.fields[0], r - 1 - last_hit);
        last_hit = r;
    }
    if (n > 0 && last_hit != n)
        add(dm.record(n).fields[0], n - last_hit);
    // With 40 entries first becomes 5, so entries 5..40 fill the 36 points.
    s.first = s.count() > DGQ_PAGE ? s.count() - DGQ_PAGE + 1 : 1;
    return s;
}

int32_t dgq_value_step(int32_t max_omission) {
    return dgq_y_step(max_omission);
}

// k is not checked: it must lie in 1..count(), or the index runs outside entries.
int32_t dgq_amplitude(const dgq_series& s, int32_t k) {
    const int32_t before = k >= 2 ? s.entries[size_t(k - 2)].omission : 0;
    return std::abs(s.entries[size_t(k - 1)].omission - before);
}

std::vector<tdm_rec> dgq_viewer_records(const dgq_series& s) {
    std::vector<tdm_rec> out;
    for (const dgq_entry& e : s.entries) {
        tdm_rec r{};
        r.fields[0] = e.period;
        r.fields[23] = e.omission;
        out.push_back(r);
    }
    if (out.empty())
        out.push_back(tdm_rec{});
    return out;
}

std::string dgq_viewer_name(const std::string& number_text) {
    return "数字" + number_text + "的遗漏";
}
