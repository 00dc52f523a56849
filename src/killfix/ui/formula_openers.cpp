/*
 * Opens the two formula dialogs for a workbench tab and brings an accepted result back. For the
 * formula dialog the tab is first turned into a preset, which fills the dialog before it runs
 * modally; the search dialog is filled straight from the tab. Both dialogs are created on first
 * use and then reused, so what they hold carries over between openings. An accepted result goes
 * into the edit box or the current scheme, and a click on 确认修改 follows.
 */
#include "killfix/ui/formula_openers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "core/convert.h"
#include "core/globals.h"
#include "formula/walks/formula_columns.h"
#include "killfix/scheme_files.h"
#include "killfix/ui/ddtj_page.h"
#include "killfix/ui/scfa_dialog.h"
#include "killfix/ui/searchgs_dialog.h"
#include "killfix/ui/selfsh_page.h"
#include "killfix/ui/tdsh_grid_view.h"
#include "killfix/ui/tdsh_page.h"
#include "killfix/ui/xtjs_page.h"
#include "killfix/xtjs_target.h"

namespace {

// What a tab hands the formula dialog.
struct scfa_preset {
    ::tdsh_tab rule;
    const char* accuracy_from;
    std::string from, to;
    int32_t capacity;
    bool no_streak_limits_when_optimising;
    std::string self_gs;
};

// Chooses the values by tab. Each static_cast relies on info.tab telling the page's class, so a
// case must cast to its own tab's class. 不定位杀号 and 不定位定胆 reach the default, and without a preset
// open_scfa() returns before any dialog opens.
std::optional<scfa_preset> preset_of(tdsh_page* page) {
    const std::string sub_top = std::to_string(sub_max);
    switch (page->info.tab) {
    case tdsh_tab::lmsh:
        return scfa_preset{tdsh_tab::lmsh, "90", "1", sub_top, 60, false, ""};
    case tdsh_tab::fqtd:
        return scfa_preset{tdsh_tab::fqtd, "20", "1", sub_top, 10, true, ""};
    case tdsh_tab::hmsw:
        return scfa_preset{tdsh_tab::hmsw, "60", "0", "9", 30, true, ""};
    case tdsh_tab::selfsh: {
        const auto* custom = static_cast<const selfsh_page*>(page);
        return scfa_preset{tdsh_tab::selfsh,
                           "90",
                           std::to_string(custom->selfsh_qzfrom),
                           std::to_string(custom->selfsh_qzto),
                           100,
                           false,
                           custom->selfsh_zb};
    }
    case tdsh_tab::ddtj: {
        const int32_t style = static_cast<const ddtj_page*>(page)->style();
        const ddtj_style_info& d = ddtj_style(style);
        // Style 0 spans whole digit strings, so its bounds are built as text: with main_count 3
        // they are "000" and "999", where a number would lose its leading zeros. The other styles
        // use the numeric bounds of their table row.
        if (style == 0)
            return scfa_preset{tdsh_tab::ddtj,
                               "1",
                               std::string(size_t(main_count), '0'),
                               std::string(size_t(main_count), '9'),
                               d.lines,
                               false,
                               ""};
        return scfa_preset{tdsh_tab::ddtj, "1", std::to_string(d.from), std::to_string(d.to), d.lines,
                           false,          ""};
    }
    case tdsh_tab::xtjs: {
        // The tab's target is killed as on 自定义杀; 组选二码 has no expression and keeps the
        // tab's own two-digit rule.
        const std::optional<xtjs_target> t =
            get_xtjs_target(static_cast<const xtjs_page*>(page)->choice(), cur_cp_index);
        if (!t)
            return std::nullopt;
        return scfa_preset{t->expression.empty() ? tdsh_tab::xtjs : tdsh_tab::selfsh,
                           "95",
                           std::to_string(t->min),
                           std::to_string(t->max),
                           page->info.capacity,
                           false,
                           t->expression};
    }
    default:
        return std::nullopt;
    }
}

void open_scfa(tdsh_page* page, bool optimise) {
    const std::optional<scfa_preset> p = preset_of(page);
    if (!p)
        return;
    if (!f_scfa)
        f_scfa = new Tf_scfa;
    // The dialog may still hold the values of another tab's opening, so the rule, range and
    // expression are written anew each time.
    Tf_scfa* d = f_scfa;
    d->e_mbzqlfrom->setText(QString::fromUtf8(p->accuracy_from));
    d->e_qzfrom->setText(QString::fromStdString(p->from));
    d->e_qzto->setText(QString::fromStdString(p->to));
    d->yhfa_mode = optimise;
    d->tdsh_tab = p->rule;
    // The cast is valid on the ddtj tab alone; the others pass 0, which clears a style left by an
    // earlier opening.
    d->ddtj_style = page->info.tab == tdsh_tab::ddtj ? static_cast<const ddtj_page*>(page)->style() : 0;
    d->self_gs = p->self_gs;
    if (optimise) {
        d->gs_target = p->capacity;
        d->gs_default = str_to_int(page->cb_gsgs->currentText().toStdString());
        if (p->no_streak_limits_when_optimising) {
            d->cb_fa_contwrong->setChecked(false);
            d->cb_contwrong->setChecked(false);
            d->follow_checks();
        }
    }
    if (d->exec() != QDialog::Accepted)
        return;
    // Only what the last run produced comes back.
    const std::vector<std::string> texts = d->handed_over();
    if (texts.empty())
        return;
    if (optimise) {
        const int32_t s = page->cb_fa->currentIndex();
        // Cuts the result to the tab's capacity: 75 formulas on a tab of 60 fill slots 0 to 59 and
        // the rest are dropped. With fewer formulas, the slots after the last one are not written
        // here.
        const int32_t n = std::min<int32_t>(static_cast<int32_t>(texts.size()), page->info.capacity);
        for (int32_t i = 0; i < n; ++i)
            page->info.table->slot(s, i) = texts[size_t(i)];
        page->show_formula();
    } else {
        page->e_edit->setText(QString::fromStdString(texts.front()));
    }
    // Both branches finish through the button's own handler, as if the user had clicked; Qt
    // ignores click() while the button is disabled.
    page->b_save->click();
}

// Fills in the tab's value range first: the second-area tabs keep 1 to sub_max, the first-area
// tabs take main_min to main_max, and 自定义杀 gives its own bounds and indicator. Tabs without a
// search are stopped earlier, in open_formula_search().
void open_searchgs(tdsh_page* page) {
    if (!f_searchgs)
        f_searchgs = new Tf_searchgs;
    Tf_searchgs* d = f_searchgs;
    d->tdsh_tab = page->info.tab;
    int32_t from = 1, to = sub_max;
    switch (page->info.tab) {
    case tdsh_tab::hmsh:
    case tdsh_tab::hmtd:
        from = main_min, to = main_max;
        break;
    case tdsh_tab::selfsh: {
        const auto* custom = static_cast<const selfsh_page*>(page);
        from = custom->selfsh_qzfrom, to = custom->selfsh_qzto;
        d->target_gs = custom->selfsh_zb;
        break;
    }
    default:
        break;
    }
    d->e_qzfrom->setText(QString::number(from));
    d->e_qzto->setText(QString::number(to));
    // Accepting with no formula found counts as a cancel, so an empty text cannot overwrite the
    // edit box.
    if (d->exec() != QDialog::Accepted || d->e_ssgs->text().isEmpty())
        return;
    // The found text is the interpreter's: it is stored behind its marker, once.
    std::string text = d->e_ssgs->text().toStdString();
    if (!is_interpreted_text(text))
        text = INTERPRETED_MARK + text;
    page->e_edit->setText(QString::fromStdString(text));
    page->b_save->click();
}

} // namespace

// True until the formula dialog has been created; from then on its check box decides, even while
// the dialog is hidden.
bool quick_formulas() {
    return !f_scfa || f_scfa->cb_quick->isChecked();
}

// Meant for one call per page, once the base class has made the buttons; a second call would
// connect them twice. The page is the context object, so the connections end with it.
void connect_formula_buttons(tdsh_page* page) {
    // 自定义杀 enables them once an indicator is loaded.
    page->b_gsss->setEnabled(page->info.tab != tdsh_tab::selfsh);
    page->b_rebuildfa->setEnabled(page->info.tab != tdsh_tab::selfsh);
    QObject::connect(page->b_gsss, &QPushButton::clicked, page, [page] { open_scfa(page, false); });
    QObject::connect(page->b_rebuildfa, &QPushButton::clicked, page, [page] { open_scfa(page, true); });
}

void connect_formula_items(xtjs_page* page) {
    connect_menu_item(page->n_gsss, page, [page] { open_scfa(page, false); });
    connect_menu_item(page->n_yhfa, page, [page] { open_scfa(page, true); });
}

// On 自定义杀 the state of the save button stands for a loaded indicator, so whatever enables b_save
// also offers the search.
bool formula_search_offered(const tdsh_page* page) {
    switch (page->info.tab) {
    case tdsh_tab::hmsh:
    case tdsh_tab::lmsh:
    case tdsh_tab::hmtd:
    case tdsh_tab::fqtd:
        return true;
    case tdsh_tab::selfsh:
        // Only once an indicator is loaded, as its buttons.
        return page->b_save->isEnabled();
    default:
        return false;
    }
}

void open_formula_search(tdsh_page* page) {
    if (formula_search_offered(page))
        open_searchgs(page);
}
