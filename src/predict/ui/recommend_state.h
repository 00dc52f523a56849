// What the two pages of 智能推荐 share: the play and its draws as the dialog was shown, both sets
// of schemes, and what the dialog hands to the combination workbench when it closes; with the
// scheme actions both pages offer (lucky number, knocking, the offset search, user scheme files).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "predict/recommend.h"

class QPushButton;
class QWidget;

struct zntj_state {
    recommend_layout layout;
    std::vector<recommend_draw> draws; // oldest first, without the prediction row
    zntj_scheme_set single{};
    zntj_scheme_set compound{};
    std::vector<recommend_bet> bets;   // the single bets last computed
    std::vector<int32_t> fstj_numbers; // the compound numbers handed over
    uint8_t export_flag = 0;
};

// The periods of the draws in order, as combo items.
std::vector<std::string> draw_periods(const zntj_state& state);
// The index of a drawn period, -1 when no draw has it.
int32_t draw_index_of(const zntj_state& state, int32_t period);

// 幸运数字: the entry starts at the scheme's lucky number; true when the user set a new one.
bool ask_lucky_number(tzntj_fa& scheme);
// 幸运敲敲敲: true when the knocks were accepted (the lucky number is then their value).
bool knock_lucky_number(tzntj_fa& scheme);

// What a page tells the offset search.
struct optimiser_request {
    QString caption;
    QString info; // l_info
    int32_t mode = 0;
    int32_t bets_per_issue = 100;
    int32_t fstj_count = 6;
    int32_t fstj_sub_count = 3;
};
// 优化: the search dialog for the scheme's lucky number; on OK the scheme takes the found offset.
bool optimise_offset(const optimiser_request& request, tzntj_fa& scheme);

// 保存方案 and 载入方案 of user scheme files (*.dz single, *.fs compound). A file under 160 bytes
// leaves the set as it was, with a message; load is true when the set was replaced.
void save_scheme_set_as(QWidget* parent, bool compound, const zntj_scheme_set& set);
bool load_scheme_set_from(QWidget* parent, bool compound, zntj_scheme_set& set);

// A page's 幸运数字, 幸运敲敲敲, 保存方案 and 载入方案, wired alike on both pages: a new lucky
// number of the selected scheme, or a loaded set, is recomputed at once.
struct scheme_buttons {
    QPushButton* lucky;
    QPushButton* knock;
    QPushButton* save;
    QPushButton* load;
};
void connect_scheme_buttons(QWidget* page, const scheme_buttons& buttons, bool compound, zntj_scheme_set& set,
                            const std::function<tzntj_fa&()>& selected,
                            const std::function<void()>& recompute);
