#include "killfix/ui/killfix_form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/cp_styles.h"
#include "core/digit_codes.h"
#include "core/globals.h"
#include "killfix/scheme_files.h"
#include "killfix/ui/fazh_dialogs.h"
#include "killfix/ui/tdsh_grid_view.h"
#include "killfix/ui/tdsh_page.h"
#include "widgets/combo_items.h"

QPointer<Tf_tdsh> f_tdsh;

namespace {

constexpr tdsh_tab number_tabs[] = {tdsh_tab::hmsh, tdsh_tab::lmsh, tdsh_tab::hmtd, tdsh_tab::fqtd,
                                    tdsh_tab::hmsw};

} // namespace

Tf_tdsh::Tf_tdsh(QWidget* parent)
    : module_form(QStringLiteral("f_tdsh"), QStringLiteral("提胆与杀号"), parent) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pc_tdsh = new QTabWidget(this);
    pc_tdsh->setObjectName(QStringLiteral("pc_tdsh"));
    layout->addWidget(pc_tdsh);
    for (const tdsh_tab_info& info : tdsh_tabs()) {
        auto* p = new tdsh_page(info, pc_tdsh);
        pages[static_cast<size_t>(info.tab)] = p;
        pc_tdsh->addTab(p, QString::fromUtf8(info.caption));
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
    tdsh_page* xtjs = page(tdsh_tab::xtjs);
    std::vector<std::string> zb = load_xtjs_zb_list();
    fill_combo_quietly(xtjs->combo_zb, zb, zb.empty() ? -1 : 0);
    build_digit_group_tables();
    for (tdsh_page* p : pages)
        if (p->cb_lbxs) {
            const QSignalBlocker quiet(p->cb_lbxs);
            p->cb_lbxs->setCurrentIndex(0);
        }
    for (tdsh_tab tab :
         {tdsh_tab::selfsh, tdsh_tab::hmsh, tdsh_tab::lmsh, tdsh_tab::hmtd, tdsh_tab::fqtd, tdsh_tab::hmsw}) {
        const tdsh_tab_info& info = tab_info(tab);
        page(tab)->fill_counts(info.capacity, info.default_count);
    }
    page(tdsh_tab::ddtj)->fill_counts(ddtj_style(0).lines, tab_info(tdsh_tab::ddtj).default_count);
    page(tdsh_tab::xtjs)
        ->fill_counts(tab_info(tdsh_tab::xtjs).capacity, tab_info(tdsh_tab::xtjs).default_count);
    {
        const QSignalBlocker quiet(page(tdsh_tab::ddtj)->cb_style);
        page(tdsh_tab::ddtj)->cb_style->setCurrentIndex(0);
    }
    load_all_fa_files();
    pm = new QMenu(this);
    pm->setObjectName(QStringLiteral("pm"));
    n_fazh = pm->addAction(QStringLiteral("方案综合"));
    n_fazh->setObjectName(QStringLiteral("n_fazh"));
    connect(n_fazh, &QAction::triggered, this, &Tf_tdsh::n_fazhClick);
    for (tdsh_page* p : pages)
        if (p->info.tab != tdsh_tab::xtjs) {
            p->sg->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(p->sg, &QWidget::customContextMenuRequested, this,
                    [this, p](const QPoint& at) { pm->popup(p->sg->viewport()->mapToGlobal(at)); });
        }
    pc_tdsh->setCurrentIndex(0);
    connect(pc_tdsh, &QTabWidget::currentChanged, this, &Tf_tdsh::page_shown);
}

void Tf_tdsh::load_all_fa_files() {
    xtjs_choice choice;
    if (QComboBox* zb = page(tdsh_tab::xtjs)->combo_zb)
        choice.item = zb->currentText().toStdString();
    const int style = std::max(page(tdsh_tab::ddtj)->cb_style->currentIndex(), 0);
    ::load_all_fa_files(cur_cp_index, style, choice);
    for (tdsh_tab tab : number_tabs) {
        tdsh_page* p = page(tab);
        {
            const QSignalBlocker quiet(p->cb_number);
            p->cb_number->setCurrentIndex(0);
            p->cb_number->setEditText(QStringLiteral("1"));
        }
        p->show_formula();
    }
}

void Tf_tdsh::FormShow() {
    const bool lotto = cp_styles[cur_cp_index].lotto_type == 1;
    auto visible = [this](tdsh_tab tab, bool on) { pc_tdsh->setTabVisible(static_cast<int>(tab), on); };
    // 红码杀尾 is a lotto tab and 自定义杀 suits every kind, so both are shown where they apply.
    visible(tdsh_tab::ddtj, !lotto);
    visible(tdsh_tab::hmsw, lotto);
    visible(tdsh_tab::selfsh, true);
    const bool second = sub_count >= 2;
    visible(tdsh_tab::lmsh, second);
    visible(tdsh_tab::fqtd, second);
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
    if (event->spontaneous())
        return;
    FormShow();
    page_shown(pc_tdsh->currentIndex());
}

void Tf_tdsh::redocked() {
    FormShow();
}

void Tf_tdsh::page_shown(int index) {
    if (index < 0 || !isVisible())
        return;
    tdsh_page* p = pages[static_cast<size_t>(index)];
    p->run_engine();
}

void Tf_tdsh::fill_start_periods() {
    const std::vector<std::string> periods = start_period_items(*work_dm);
    const int index = default_start_index(static_cast<int32_t>(periods.size()));
    for (tdsh_page* p : pages)
        fill_combo_quietly(p->cb_qsq, periods, index);
}

void Tf_tdsh::wm_data_changed() {
    fill_start_periods();
    if (!isVisible())
        return;
    page_shown(pc_tdsh->currentIndex());
}

void Tf_tdsh::wm_kind_changed() {
    if (isVisible())
        FormShow();
}

void Tf_tdsh::n_fazhClick() {
    show_fazh(this, QString::fromStdString(page(tdsh_tab::selfsh)->selfsh_zb));
}
