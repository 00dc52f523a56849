/*
 * Builds the workbench from one table of page factories and keeps it in step with the chosen kind
 * and the data. The constructor makes the menu, then the pages, then sets the choosers, and loads
 * the schemes after that because loading reads some of those choosers. Showing or redocking the
 * form, or a kind change while it is visible, decides which tabs appear and renews captions. A
 * tab's enum value, its place in the table and its index in the tab host must agree, as the code
 * converts between them.
 */
#include "killfix/ui/killfix_form.h"

#include <QComboBox>
#include <QMenu>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/draw/cp_styles.h"
#include "core/draw/digit_codes.h"
#include "core/globals.h"
#include "killfix/scheme_files.h"
#include "killfix/ui/ddtj_page.h"
#include "killfix/ui/fazh_dialogs.h"
#include "killfix/ui/formula_openers.h"
#include "killfix/ui/fqtd_page.h"
#include "killfix/ui/hmsh_page.h"
#include "killfix/ui/hmsw_page.h"
#include "killfix/ui/hmtd_page.h"
#include "killfix/ui/lmsh_page.h"
#include "killfix/ui/selfsh_page.h"
#include "killfix/ui/tdsh_results.h"
#include "killfix/ui/xtjs_page.h"
#include "widgets/combo_items.h"

module_variable<Tf_tdsh> f_tdsh;

namespace {

constexpr tdsh_tab number_tabs[] = {tdsh_tab::hmsh, tdsh_tab::lmsh, tdsh_tab::hmtd, tdsh_tab::fqtd,
                                    tdsh_tab::hmsw};

struct page_entry {
    tdsh_tab tab;
    tdsh_page* (*make)(QWidget* parent);
};

// The lambda captures nothing, so it converts to the plain function pointer of page_entry and the
// table can be constexpr. Result controls are connected after the page's constructor has returned,
// when the buttons it adds exist.
template <class P> constexpr page_entry entry() {
    return {P::tab, [](QWidget* parent) -> tdsh_page* {
                P* p = new P(parent);
                connect_result_controls(*p);
                return p;
            }};
}

// The pages in tab order, one class per tab.
constexpr std::array<page_entry, TDSH_TAB_COUNT> page_table = {
    entry<hmsh_page>(), entry<lmsh_page>(), entry<hmtd_page>(), entry<fqtd_page>(),
    entry<hmsw_page>(), entry<ddtj_page>(), entry<xtjs_page>(), entry<selfsh_page>(),
};

// Compares each entry's tab with its position, so swapping two entries fails to compile instead of
// opening the wrong page.
constexpr bool pages_in_order() {
    for (size_t i = 0; i < page_table.size(); ++i)
        if (static_cast<size_t>(page_table[i].tab) != i)
            return false;
    return true;
}
static_assert(pages_in_order(), "the page table must list every tab once, in tab order");

} // namespace

tdsh_page* make_tdsh_page(tdsh_tab tab, QWidget* parent) {
    return page_table[static_cast<size_t>(tab)].make(parent);
}

Tf_tdsh::Tf_tdsh(QWidget* parent)
    : module_form(QStringLiteral("f_tdsh"), QStringLiteral("提胆与杀号"), parent) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pc_tdsh = new page_host(QStringLiteral("pc_tdsh"), this);
    layout->addWidget(pc_tdsh);
    // The menu comes before the pages because the loop hands it to them. Its actions look up a
    // page when triggered, so the array may still be empty here.
    build_pm();
    for (const page_entry& e : page_table) {
        tdsh_page* p = e.make(pc_tdsh);
        pages[static_cast<size_t>(e.tab)] = p;
        // A page that made its own menu keeps it.
        if (!p->grid_menu)
            p->grid_menu = pm;
        pc_tdsh->add_page(p);
    }

    const auto at = [this](tdsh_tab tab) { return page(tab); };
    using t = tdsh_tab;
    cb_hmsh_fa = at(t::hmsh)->cb_fa, cb_hmtd_fa = at(t::hmtd)->cb_fa, cb_lmsh_fa = at(t::lmsh)->cb_fa;
    cb_fqtd_fa = at(t::fqtd)->cb_fa, cb_hmsw_fa = at(t::hmsw)->cb_fa, cb_xtjs_fa = at(t::xtjs)->cb_fa;
    cb_ddtj_fa = at(t::ddtj)->cb_fa, cb_selfsh_fa = at(t::selfsh)->cb_fa;
    cb_hmsh_gsgs = at(t::hmsh)->cb_gsgs, cb_hmtd_gsgs = at(t::hmtd)->cb_gsgs,
    cb_lmsh_gsgs = at(t::lmsh)->cb_gsgs;
    cb_fqtd_gsgs = at(t::fqtd)->cb_gsgs, cb_hmsw_gsgs = at(t::hmsw)->cb_gsgs,
    cb_xtjs_gsgs = at(t::xtjs)->cb_gsgs;
    cb_ddtj_gsgs = at(t::ddtj)->cb_gsgs, cb_selfsh_gsgs = at(t::selfsh)->cb_gsgs;
    cb_hmsh_lbxs = at(t::hmsh)->cb_lbxs, cb_hmtd_lbxs = at(t::hmtd)->cb_lbxs,
    cb_lmsh_lbxs = at(t::lmsh)->cb_lbxs;
    cb_fqtd_lbxs = at(t::fqtd)->cb_lbxs, cb_hmsw_lbxs = at(t::hmsw)->cb_lbxs,
    cb_xtjs_lbxs = at(t::xtjs)->cb_lbxs;
    cb_selfsh_lbxs = at(t::selfsh)->cb_lbxs;

    // Steps of creation: the indicator list, the code tables, list modes, counts, schemes, page 0.
    std::vector<std::string> zb = load_xtjs_zb_list();
    // With an empty list, index -1 leaves the chooser without a selection.
    fill_combo_quietly(page_of<xtjs_page>()->combo_xtjs_zb, zb, zb.empty() ? -1 : 0);
    build_digit_group_tables();
    for (tdsh_page* p : pages)
        if (p->cb_lbxs) {
            // Blocked so that setting the default does not run change handlers while the form is
            // half built.
            const QSignalBlocker quiet(p->cb_lbxs);
            p->cb_lbxs->setCurrentIndex(0);
        }
    for (tdsh_tab tab :
         {tdsh_tab::selfsh, tdsh_tab::hmsh, tdsh_tab::lmsh, tdsh_tab::hmtd, tdsh_tab::fqtd, tdsh_tab::hmsw}) {
        const tdsh_tab_info& info = tab_info(tab);
        page(tab)->fill_counts(info.capacity, info.default_count);
    }
    // The count follows the lines of style 0, the style selected just below.
    page_of<ddtj_page>()->fill_counts(ddtj_style(0).lines, tab_info(tdsh_tab::ddtj).default_count);
    page(tdsh_tab::xtjs)
        ->fill_counts(tab_info(tdsh_tab::xtjs).capacity, tab_info(tdsh_tab::xtjs).default_count);
    {
        const QSignalBlocker quiet(page_of<ddtj_page>()->cb_ddtj_style);
        page_of<ddtj_page>()->cb_ddtj_style->setCurrentIndex(0);
    }
    load_all_fa_files();
    pc_tdsh->setCurrentIndex(0);
    connect_result_menus(*this);
}

void Tf_tdsh::load_all_fa_files() {
    const xtjs_choice choice = page_of<xtjs_page>()->choice();
    // A chooser with no selection gives -1, which is taken as style 0.
    const int style = std::max(page_of<ddtj_page>()->cb_ddtj_style->currentIndex(), 0);
    ::load_all_fa_files(cur_cp_index, style, choice);
    for (tdsh_page* p : pages)
        if (p->info.tab != tdsh_tab::selfsh)
            p->show_first_formula();
}

void Tf_tdsh::build_pm() {
    pm = new QMenu(this);
    pm->setObjectName(QStringLiteral("pm"));
    auto item = [this](const char* name, const char* caption) { return add_menu_item(pm, name, caption); };
    n_fazh = item("n_fazh", "方案综合");
    connect_menu_item(n_fazh, this,
                      [this] { show_fazh(this, QString::fromStdString(page_of<selfsh_page>()->selfsh_zb)); });
    pm->addSeparator();
    n_currow_pltj = item("n_currow_pltj", "当前行频率统计");
    pm->addSeparator();
    n_gszqlsort = item("n_gszqlsort", "公式按准确率排序");
    n_gsplsort = item("n_gsplsort", "公式按频率排序");
    // The sorts work on the tab showing; pm is every tab's menu but 常用指标荐杀's.
    const auto current = [this] { return pages[static_cast<size_t>(std::max(pc_tdsh->currentIndex(), 0))]; };
    connect_menu_item(n_gszqlsort, this, [current] { current()->sort_by_accuracy(); });
    connect_menu_item(n_gsplsort, this, [current] { current()->sort_by_frequency(); });
    pm->addSeparator();
    n_randfa = item("n_randfa", "随机所有方案");
    pm->addSeparator();
    // The formula search dialog works where the tab showing has a hit rule for it.
    n_searchgs = item("n_searchgs", "公式搜索");
    connect_menu_item(n_searchgs, this, [current] { open_formula_search(current()); });
    // Checked at each opening of the menu, since the tab showing or the loaded indicator may have
    // changed since the last one.
    connect(pm, &QMenu::aboutToShow, this,
            [this, current] { n_searchgs->setEnabled(formula_search_offered(current())); });
}

// Fits the tabs to the current kind. A lotto kind with sub_count 1, for example, shows 红码杀尾 and
// 自定义杀 but hides the ddtj, lmsh and fqtd tabs; the visibility of hmsh, hmtd and xtjs is not
// touched.
void Tf_tdsh::FormShow() {
    const bool lotto = cp_styles[cur_cp_index].lotto_type == 1;
    auto visible = [this](tdsh_tab tab, bool on) { pc_tdsh->set_page_visible(page(tab), on); };
    // 红码杀尾 is a lotto tab and 自定义杀 suits every kind, so both are shown where they apply.
    visible(tdsh_tab::ddtj, !lotto);
    visible(tdsh_tab::hmsw, lotto);
    visible(tdsh_tab::selfsh, true);
    const bool second = sub_count >= 2;
    visible(tdsh_tab::lmsh, second);
    visible(tdsh_tab::fqtd, second);
    // Captions are renewed for hidden tabs too, and the enum value serves directly as the tab
    // index.
    for (tdsh_tab tab : number_tabs) {
        const tdsh_tab_info& info = tab_info(tab);
        const tcpstyle& kind = cp_styles[cur_cp_index];
        const std::string caption =
            (info.second_area ? kind.sub_caption : kind.main_caption) + info.area_suffix;
        pc_tdsh->setTabText(static_cast<int>(tab), QString::fromStdString(caption));
    }
}

void Tf_tdsh::showEvent(QShowEvent* event) {
    module_form::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored, and
    // cause no refresh.
    if (event->spontaneous())
        return;
    // Tab visibility is settled first, so show_current() runs with the tabs of the current kind in
    // place.
    FormShow();
    pc_tdsh->show_current();
}

void Tf_tdsh::redocked() {
    FormShow();
}

// The host hears of new data even while the form is hidden; showing the current page is then left
// to showEvent().
void Tf_tdsh::wm_data_changed() {
    pc_tdsh->data_changed();
    if (isVisible())
        pc_tdsh->show_current();
}

// A hidden form can ignore the change, because showEvent() runs FormShow() when it is next shown.
void Tf_tdsh::wm_kind_changed() {
    if (isVisible())
        FormShow();
}
