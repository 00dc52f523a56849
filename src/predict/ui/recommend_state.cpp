/*
 * Supplies the scheme actions behind the pages' buttons and two lookups over the draws. Each
 * action opens a dialog and changes the scheme or set only after the user accepted and a usable
 * value came back, returning true so that the caller knows to recompute. The lucky number,
 * knocking and search dialogs are made at first use and reused, so their inputs are set again
 * before each showing where they depend on the scheme.
 */
#include "predict/ui/recommend_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/globals.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "predict/ui/recommend_dialogs.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"

std::vector<std::string> draw_periods(const zntj_state& state) {
    std::vector<std::string> periods;
    periods.reserve(state.draws.size());
    for (const recommend_draw& d : state.draws)
        periods.push_back(std::to_string(d.period));
    return periods;
}

// Scans from the front and returns a zero-based index into state.draws, so 0 is a valid hit and
// callers must test for a negative result.
int32_t draw_index_of(const zntj_state& state, int32_t period) {
    for (size_t i = 0; i < state.draws.size(); ++i)
        if (state.draws[i].period == period)
            return static_cast<int32_t>(i);
    return -1;
}

bool ask_lucky_number(tzntj_fa& scheme) {
    if (!f_luckyparam)
        f_luckyparam = new Tf_luckyparam;
    // Only the text shown is clamped: a stored 0 appears as 1 and a stored 250 as 100, while the
    // scheme keeps its own value if the user cancels.
    f_luckyparam->e_lucky->setText(QString::number(std::clamp(scheme.lucky, 1, 100)));
    if (f_luckyparam->exec() != QDialog::Accepted)
        return false;
    scheme.lucky = f_luckyparam->lucky();
    return true;
}

bool knock_lucky_number(tzntj_fa& scheme) {
    if (!f_qqq)
        f_qqq = new Tf_qqq;
    if (f_qqq->exec() != QDialog::Accepted)
        return false;
    scheme.lucky = f_qqq->lucky_value;
    return true;
}

bool optimise_offset(const optimiser_request& request, tzntj_fa& scheme) {
    if (!f_dztj_yh)
        f_dztj_yh = new Tf_dztj_yh;
    Tf_dztj_yh& d = *f_dztj_yh;
    d.setWindowTitle(request.caption);
    // The dialog outlives this call, so every input of the previous request has to be overwritten
    // before list_conditions() and exec().
    d.lucky = scheme.lucky;
    d.l_info->setText(request.info);
    d.mode = request.mode;
    d.bets_per_issue = request.bets_per_issue;
    d.fstj_count = request.fstj_count;
    d.fstj_sub_count = request.fstj_sub_count;
    d.list_conditions();
    // Accepting is not enough: an offset below 1, such as the initial -1, counts as no result and
    // leaves the scheme's offset alone.
    if (d.exec() != QDialog::Accepted || d.found_offset < 1)
        return false;
    scheme.offset = static_cast<int32_t>(d.found_offset);
    return true;
}

namespace {
QString scheme_filter(bool compound) {
    return compound ? QStringLiteral("复式推荐方案配置文件(*.fs)|*.fs")
                    : QStringLiteral("单注推荐方案配置文件(*.dz)|*.dz");
}
QString scheme_title(bool compound) {
    return compound ? QStringLiteral("保存复式推荐方案配置文件") : QStringLiteral("保存单注推荐方案配置文件");
}
QString save_folder() {
    return qs(app_dir + "save/");
}
} // namespace

void save_scheme_set_as(QWidget* parent, bool compound, const zntj_scheme_set& set) {
    const QString path =
        save_file_dialog(parent, scheme_title(compound), scheme_filter(compound), save_folder());
    if (path.isEmpty())
        return;
    try {
        write_file_atomic(ss(path), encode_schemes(set));
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}

bool load_scheme_set_from(QWidget* parent, bool compound, zntj_scheme_set& set) {
    // The load dialog carries the save dialog's title, as it always has.
    const QString path =
        open_file_dialog(parent, scheme_title(compound), scheme_filter(compound), save_folder());
    if (path.isEmpty())
        return false;
    try {
        // Twenty schemes in 160 bytes make 8 bytes a scheme. The content is decoded into a
        // separate value, so a short or unreadable file cannot leave the set half replaced.
        const std::optional<zntj_scheme_set> read = decode_schemes(read_file_bytes(ss(path)));
        if (!read) {
            show_message(ss(path) + "\n方案文件不足20个方案（160字节），方案未改变。");
            return false;
        }
        set = *read;
        return true;
    } catch (const std::exception& e) {
        show_message(e.what());
        return false;
    }
}

// The set is captured by reference and must outlive the page's connections; the two callbacks are
// copied. Using the page as context ends the connections with it. selected() runs at each click,
// so the buttons act on the scheme selected then, not on the one selected at wiring.
void connect_scheme_buttons(QWidget* page, const scheme_buttons& buttons, bool compound, zntj_scheme_set& set,
                            const std::function<tzntj_fa&()>& selected,
                            const std::function<void()>& recompute) {
    QObject::connect(buttons.lucky, &QPushButton::clicked, page, [selected, recompute] {
        if (ask_lucky_number(selected()))
            recompute();
    });
    QObject::connect(buttons.knock, &QPushButton::clicked, page, [selected, recompute] {
        if (knock_lucky_number(selected()))
            recompute();
    });
    QObject::connect(buttons.save, &QPushButton::clicked, page,
                     [page, compound, &set] { save_scheme_set_as(page, compound, set); });
    QObject::connect(buttons.load, &QPushButton::clicked, page, [page, compound, &set, recompute] {
        if (load_scheme_set_from(page, compound, set))
            recompute();
    });
}
