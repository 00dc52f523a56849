// A step that waits for a feature not built yet is marked LATER(<feature>) where it belongs; the
// mark goes when that feature lands.

#include "combination/ui/combination_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <array>
#include <atomic>
#include <optional>
#include <vector>

#include "combination/cond_file.h"
#include "combination/custom_conditions.h"
#include "combination/filter_run.h"
#include "combination/globals.h"
#include "combination/result_ops.h"
#include "combination/result_table.h"
#include "combination/second_area_state.h"
#include "combination/ui/advanced_panel.h"
#include "combination/ui/blue_tab.h"
#include "combination/ui/common_indicator_grid.h"
#include "combination/ui/condition_tab_support.h"
#include "combination/ui/form_support.h"
#include "combination/ui/group_conditions_tab.h"
#include "combination/ui/result_pane.h"
#include "combination/ui/second_zone_tab.h"
#include "combination/ui/two_zone_tab.h"
#include "combination/ui/value_selection_dialog.h"
#include "combination/workbench_state.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/text/number_text.h"
#include "widgets/change_messages.h"
#include "widgets/module_pages.h"
#include "widgets/module_services.h"
#include "widgets/sound.h"
#include "widgets/wait_box.h"

module_variable<Tf_zh> f_zh;

namespace {

// Entry 0 is empty so that a caption's index equals that of its button in rb_rx and the bet size
// it stands for.
const char* const rx_captions[] = {"",       "任选一", "任选二", "任选三", "任选四",
                                   "任选五", "任选六", "任选七", "任选八"};

} // namespace

// Builds the pages and their controls first, then sets the shared state to its start values. The
// order matters because the resets at the end write into controls of several tabs.
Tf_zh::Tf_zh(QWidget* parent) : module_form(QStringLiteral("f_zh"), QStringLiteral("超强组号"), parent) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED, WM_SYSZB_CHANGED});

    PageControl1 = new page_host(QStringLiteral("PageControl1"), this);
    ts_zqgl = new module_page(QStringLiteral("ts_zqgl"), QStringLiteral("投注过滤"));
    ts_lhgl = new lhgl_tab;
    ts_fqgl = new fqgl_tab;
    ts_sqzh = new sqzh_tab;
    for (module_page* page : std::initializer_list<module_page*>{ts_zqgl, ts_lhgl, ts_fqgl, ts_sqzh})
        PageControl1->add_page(page);
    build_zqgl_tab();
    connect(ts_fqgl, &fqgl_tab::title_requested, this, &Tf_zh::setWindowTitle);
    build_condition_menu();
    build_custom_conditions();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);

    // Creation, in its fixed order.
    ts_advance->build_adv_panel();
    // Both combos get the entries 0 to 100, and the limit starts as 0 to 3. They are editable, so
    // their text need not be one of these entries.
    for (QComboBox* combo : {combo_rcnum_from, combo_rcnum_to}) {
        combo->clear();
        for (int i = 0; i <= 100; ++i)
            combo->addItem(QString::number(i));
    }
    combo_rcnum_from->setCurrentText(QStringLiteral("0"));
    combo_rcnum_to->setCurrentText(QStringLiteral("3"));
    zh_cond_ring.create();
    // These are globals that outlive the form, so a new form empties the pools and counts rather
    // than showing what an earlier one left.
    zh_pool_list.clear();
    zh_fq_pool_list.clear();
    zh_result_count = 0;
    zh_result_numbers = main_count;
    zh_fq_result_count = 0;
    // Needs ts_fqgl, ts_advance and ts_loadzb to exist, since it redraws the marks and the
    // condition rows through them.
    reset_zq_conds();
    ts_lhgl->reset_blue_conds();
    ts_fqgl->reset_fq_conds();
    gb_rx->setVisible(zh_is_rx_play());
}

// Lays out the first tab with conditions on the left and the result pane on the right, then
// connects the buttons. The signals are connected last, when all the controls they use exist.
void Tf_zh::build_zqgl_tab() {
    auto* panes = new QHBoxLayout(ts_zqgl);
    auto* grid = new QGridLayout;
    panes->addLayout(grid, 3);
    // The pane's first: its controls come first in the tab's focus order.
    p_zqresult = new zq_result_pane(
        [this] { return zh_restore_record(cb_glqh->currentText().toStdString(), cb_glqh->currentIndex()); });
    panes->addWidget(p_zqresult, 2);

    b_zqkxhm = named<QPushButton>("b_zqkxhm", QStringLiteral("可选号码"));
    m_zqkxhm = named<QPlainTextEdit>("m_zqkxhm");
    b_zqdm = named<QPushButton>("b_zqdm", QStringLiteral("胆  码"));
    m_zqdm = named<QPlainTextEdit>("m_zqdm");
    grid->addWidget(b_zqkxhm, 0, 0);
    grid->addWidget(m_zqkxhm, 0, 1, 1, 3);
    grid->addWidget(b_zqdm, 1, 0);
    grid->addWidget(m_zqdm, 1, 1, 1, 3);
    // The memos only display the marks. A click lands on a text edit's viewport rather than on the
    // edit itself, so the event filter is installed there; eventFilter turns the click into
    // opening the picker.
    for (QPlainTextEdit* memo : {m_zqkxhm, m_zqdm}) {
        memo->setReadOnly(true);
        memo->setMaximumHeight(64);
        memo->viewport()->installEventFilter(this);
    }

    auto* options = new QGroupBox;
    auto* ol = new QGridLayout(options);
    // The result pane's callback above reads this combo, though the pane was created earlier, so
    // the callback must not run before this point.
    cb_glqh = named<QComboBox>("cb_glqh");
    cb_glqh->setEditable(false);
    cb_glqh->addItem(qs(ZH_NO_PERIOD));
    ol->addWidget(new QLabel(QStringLiteral("过滤期号")), 0, 0);
    ol->addWidget(cb_glqh, 0, 1);
    rb_cgzh = named<QRadioButton>("rb_cgzh", QStringLiteral("常规组号"));
    rb_cgzh->setChecked(true);
    rb_jxzh = named<QRadioButton>("rb_jxzh", QStringLiteral("机选组号"));
    me_jxzh = named<QLineEdit>("me_jxzh");
    // The mask takes up to four digits and requires none, so the field can be empty;
    // rb_zhstyleClick relies on that to fill in its default.
    me_jxzh->setInputMask(QStringLiteral("0000;_"));
    me_jxzh->setText(QString());
    me_jxzh->setMaximumWidth(60);
    ol->addWidget(rb_cgzh, 1, 0);
    ol->addWidget(rb_jxzh, 1, 1);
    ol->addWidget(me_jxzh, 1, 2);
    b_filter = named<QPushButton>("b_filter", QStringLiteral("常规过滤 "));
    b_xzsgl = named<QPushButton>("b_xzsgl", QStringLiteral("过滤后机选"));
    // Starts disabled to match rb_cgzh being checked; rb_zhstyleClick enables it for random
    // selection.
    b_xzsgl->setEnabled(false);
    b_contfilter = named<QPushButton>("b_contfilter", QStringLiteral("继续过滤"));
    b_contfilter->setEnabled(false);
    ol->addWidget(b_filter, 2, 0);
    ol->addWidget(b_xzsgl, 2, 1);
    ol->addWidget(b_contfilter, 2, 2);
    cb_nothistory = named<QCheckBox>("cb_nothistory", QStringLiteral("不允许所有主号与历史完全相同"));
    cb_notequaldist = named<QCheckBox>("cb_notequaldist", QStringLiteral("去除等间距组合"));
    cb_specnext = named<QCheckBox>("cb_specnext",
                                   QStringLiteral("有问题 去除特殊连号(两组三连号;三组二连号;四连号以上)"));
    cb_specnext->hide();
    ol->addWidget(cb_nothistory, 3, 0, 1, 3);
    ol->addWidget(cb_notequaldist, 4, 0, 1, 3);
    ol->addWidget(cb_specnext, 5, 0, 1, 3);
    cb_rcnumlimit = named<QCheckBox>("cb_rcnumlimit");
    combo_rcnum_from = named<QComboBox>("combo_rcnum_from");
    combo_rcnum_to = named<QComboBox>("combo_rcnum_to");
    // Disabled until cb_rcnumlimit is ticked; cb_rcnumlimitClick switches both together.
    for (QComboBox* combo : {combo_rcnum_from, combo_rcnum_to}) {
        combo->setEditable(true);
        combo->setEnabled(false);
        combo->setMaximumWidth(60);
    }
    auto* range = new QHBoxLayout;
    range->addWidget(cb_rcnumlimit);
    range->addWidget(combo_rcnum_from);
    range->addWidget(new QLabel(QStringLiteral("<= 总容错 <=")));
    range->addWidget(combo_rcnum_to);
    range->addStretch();
    ol->addLayout(range, 6, 0, 1, 3);
    grid->addWidget(options, 2, 0, 1, 2);

    gb_rx = named<QGroupBox>("gb_rx");
    auto* rl = new QGridLayout(gb_rx);
    // Slot 0 is unused so that the index is the bet size itself, and loops over the buttons start
    // at 1.
    rb_rx[0] = nullptr;
    for (int i = 1; i <= 8; ++i) {
        rb_rx[i] = new QRadioButton(QString::fromUtf8(rx_captions[i]));
        rb_rx[i]->setObjectName(QStringLiteral("rb_rx%1").arg(i));
        // Four buttons per row: button 5 gives row (5 - 1) / 4 = 1 and column (5 - 1) % 4 = 0, the
        // start of the second row.
        rl->addWidget(rb_rx[i], (i - 1) / 4, (i - 1) % 4);
    }
    rb_rx[5]->setChecked(true);
    grid->addWidget(gb_rx, 2, 2, 1, 2, Qt::AlignTop);

    PageControl2 = named<QTabWidget>("PageControl2");
    // Adds a tab holding one multi-selection list and returns the list, which Qt owns through the
    // tab. The object names are set by hand because the list is created directly rather than
    // through named.
    auto make_list_tab = [this](const char* tab_name, const QString& caption, const char* list_name) {
        auto* tab = new QWidget;
        tab->setObjectName(QString::fromLatin1(tab_name));
        auto* list = new QListWidget(tab);
        list->setObjectName(QString::fromLatin1(list_name));
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        auto* l = new QVBoxLayout(tab);
        l->addWidget(list);
        PageControl2->addTab(tab, caption);
        return list;
    };
    lb_selfcond = make_list_tab("ts_zh_selfcond", QStringLiteral("出号设置"), "lb_selfcond");
    lb_wsset = make_list_tab("ts_zh_selfcond_ws", QStringLiteral("尾号设置"), "lb_wsset");
    lb_selfzb = make_list_tab("ts_zh_selfzb", QStringLiteral("自定义指标"), "lb_selfzb");
    // Takes the two lists as arguments, so it must come after both have been created.
    group_tabs = new group_conditions_tabs(this, lb_selfcond, lb_wsset);
    ts_loadzb = new loadzb_tab;
    PageControl2->addTab(ts_loadzb, QStringLiteral("常用指标"));
    ts_advance = new adv_panel_tab;
    PageControl2->addTab(ts_advance, QStringLiteral("高级条件"));
    ts_extend = new adv_link_tab;
    PageControl2->addTab(ts_extend, QStringLiteral("扩展条件"));
    grid->addWidget(PageControl2, 3, 0, 1, 4);

    grid->setRowStretch(3, 1);
    grid->setColumnStretch(3, 1);

    connect(b_filter, &QPushButton::clicked, this, &Tf_zh::b_filterClick);
    connect(b_xzsgl, &QPushButton::clicked, this, &Tf_zh::b_xzsglClick);
    connect(b_contfilter, &QPushButton::clicked, this, &Tf_zh::b_contfilterClick);
    connect(b_zqkxhm, &QPushButton::clicked, this, &Tf_zh::b_zqkxhmClick);
    connect(b_zqdm, &QPushButton::clicked, this, &Tf_zh::b_zqdmClick);
    connect(cb_rcnumlimit, &QCheckBox::clicked, this, &Tf_zh::cb_rcnumlimitClick);
    connect(rb_cgzh, &QRadioButton::clicked, this, &Tf_zh::rb_zhstyleClick);
    connect(rb_jxzh, &QRadioButton::clicked, this, &Tf_zh::rb_zhstyleClick);
    // Loading results in the pane does not pass through run_finished, so the continue button is
    // brought in line with the state here.
    connect(p_zqresult, &zq_result_pane::results_loaded, this,
            [this] { b_contfilter->setEnabled(zh_zq.b_contfilter_enabled); });
}

// FormShow runs on every show, which is how a form that was hidden during a kind change catches
// up. It settles the visible tabs before the current page is shown.
void Tf_zh::showEvent(QShowEvent* event) {
    module_form::showEvent(event);
    FormShow();
    PageControl1->show_current();
}

// Fits the tabs to the current kind: sub_count and the sub caption decide which second-area tabs
// appear, and the two filter tabs take their captions from the kind.
void Tf_zh::FormShow() {
    const tcpstyle& kind = cp_styles[cur_cp_index];
    const zq_second_zone_tabs tabs = second_zone_tabs(sub_count, kind.sub_caption);
    PageControl1->set_page_visible(ts_lhgl, tabs.lhgl);
    PageControl1->set_page_visible(ts_fqgl, tabs.fqgl);
    PageControl1->set_page_visible(ts_sqzh, tabs.sqzh);
    PageControl1->setTabText(PageControl1->indexOf(ts_lhgl), qs(kind.sub_caption + "过滤"));
    PageControl1->setTabText(PageControl1->indexOf(ts_zqgl), qs(kind.main_caption + "过滤"));
    // LATER(condition-editors): the hints of b_wsset_add, b_addanyzh and b_addselfzb.
    ts_lhgl->fill_spec_numbers();
}

// Resets the state first, then brings the controls into line with it. Only the conditions are
// touched; clearing results is left to the caller, as wm_kind_changed does.
void Tf_zh::reset_zq_conds() {
    ::reset_zq_conds(zh_zq);
    show_marks();
    // setChecked below does not emit clicked, so cb_rcnumlimitClick will not run and the combos
    // have to be disabled here.
    combo_rcnum_from->setEnabled(false);
    combo_rcnum_to->setEnabled(false);
    cb_rcnumlimit->setChecked(false);
    cb_nothistory->setChecked(false);
    lb_selfzb->clear();
    lb_selfcond->clear();
    lb_wsset->clear();
    ts_advance->show_rows();
    // The indicator grid is redrawn here only while its tab is the one in front.
    if (PageControl2->currentWidget() == ts_loadzb)
        ts_loadzb->draw_loadzb_grid();
}

void Tf_zh::refill_selfzb_list() {
    lb_selfzb->clear();
    for (const std::string& line : selfzb_list_lines(zh_selfzb))
        lb_selfzb->addItem(qs(line));
}

// Writes the selectable and fixed numbers from zh_zq into the memos and has the ts_fqgl tab
// refresh its marks too. The pickers receive this as their callback, and reset_zq_conds calls it
// directly.
void Tf_zh::show_marks() {
    m_zqkxhm->setPlainText(qs(zq_numbers_text(zh_zq.zq_selectable)));
    m_zqdm->setPlainText(qs(zq_numbers_text(zh_zq.zq_fixed)));
    ts_fqgl->show_marks();
}

void Tf_zh::wm_data_changed() {
    cb_glqh->clear();
    for (const std::string& item : zq_period_items())
        cb_glqh->addItem(qs(item));
    // The list was rebuilt, so any earlier period choice is dropped and the "no period" entry
    // becomes current again.
    cb_glqh->setCurrentText(qs(ZH_NO_PERIOD));
}

// A hidden form skips FormShow here because showEvent will call it later. Conditions and results
// are cleared either way, since they belong to the previous kind, and the pages are told last
// through the host.
void Tf_zh::wm_kind_changed() {
    gb_rx->setVisible(zh_is_rx_play());
    if (isVisible())
        FormShow();
    reset_zq_conds();
    p_zqresult->clear_results();
    PageControl1->kind_changed();
}

void Tf_zh::wm_syszb_changed() {
    ts_loadzb->load_zbc_catalogue();
}

// Connected to clicked, so it runs for the user's clicks only; code that changes the box must set
// the combos itself.
void Tf_zh::cb_rcnumlimitClick() {
    combo_rcnum_from->setEnabled(cb_rcnumlimit->isChecked());
    combo_rcnum_to->setEnabled(cb_rcnumlimit->isChecked());
}

// Serves both radio buttons, so it reads rb_jxzh to learn the mode instead of relying on which one
// was clicked.
void Tf_zh::rb_zhstyleClick() {
    const bool random = rb_jxzh->isChecked();
    b_filter->setText(random ? QStringLiteral("机选组号") : QStringLiteral("常规过滤 "));
    b_xzsgl->setEnabled(random);
    // Suggests 10 only when the field is empty, so a count the user has typed survives switching
    // modes.
    if (random && me_jxzh->text().isEmpty())
        me_jxzh->setText(QStringLiteral("10"));
}

// This picker and the next differ only in the second flag passed to pick_marks: false for the
// selectable numbers, true for the fixed ones. Both hand over show_marks as the callback that
// refreshes the memos.
void Tf_zh::b_zqkxhmClick() {
    pick_marks(false, false, [this] { show_marks(); });
}

void Tf_zh::b_zqdmClick() {
    pick_marks(false, true, [this] { show_marks(); });
}

bool Tf_zh::eventFilter(QObject* watched, QEvent* event) {
    // A click into a number memo opens its picker.
    if (event->type() == QEvent::MouseButtonPress) {
        // Pairs each memo with its button's handler, so clicking the memo does the same as
        // pressing the button.
        const std::pair<QPlainTextEdit*, void (Tf_zh::*)()> memos[] = {{m_zqkxhm, &Tf_zh::b_zqkxhmClick},
                                                                       {m_zqdm, &Tf_zh::b_zqdmClick}};
        for (const auto& [memo, click] : memos)
            if (watched == memo->viewport()) {
                (this->*click)();
                // Returning true swallows the press, so the memo does not also begin a text
                // selection.
                return true;
            }
    }
    return module_form::eventFilter(watched, event);
}

// Copies the controls into zh_zq, because the run functions are given that state and not the
// widgets. Period, random count and limits go over as plain text, without any conversion here.
void Tf_zh::read_controls() {
    zq_state& st = zh_zq;
    st.cb_glqh = cb_glqh->currentText().toStdString();
    st.rb_jxzh = rb_jxzh->isChecked();
    st.me_jxzh = me_jxzh->text().toStdString();
    st.cb_nothistory = cb_nothistory->isChecked();
    st.cb_notequaldist = cb_notequaldist->isChecked();
    st.cb_specnext = cb_specnext->isChecked();
    st.cb_rcnumlimit = cb_rcnumlimit->isChecked();
    st.combo_rcnum_from = combo_rcnum_from->currentText().toStdString();
    st.combo_rcnum_to = combo_rcnum_to->currentText().toStdString();
    // Stays 0 if no button is checked. The buttons are read even while gb_rx is hidden, so a
    // nonzero size does not by itself mean an rx play; with the default button checked it is 5.
    st.rx_bet_size = 0;
    for (int i = 1; i <= 8; ++i)
        if (rb_rx[i]->isChecked()) {
            st.rx_bet_size = i;
            break;
        }
}

// Gives a run its ways into the interface, so the run code can show progress, wait, refresh charts
// and play a sound without knowing the form.
zq_run_hooks Tf_zh::run_hooks() {
    zq_run_hooks hooks;
    hooks.wait_text = [](const std::string& text) { show_wait_box(qs(text)); };
    // Waits in the event loop with three callbacks: whether the workers are finished, the progress
    // text, and what to do on cancel. The counters are read through load because the workers
    // change them meanwhile. With 1500 bets walked the text ends in "已检查1500注". The callbacks hold
    // control by reference, so it must outlive the wait.
    hooks.wait_for_workers = [](zq_walk_control& control) {
        wait_in_event_loop([&control] { return control.finished.load(); },
                           [&control] {
                               return qs(std::string(ZH_WAIT_TEXT) + " 已检查" +
                                         std::to_string(control.walked.load()) + "注");
                           },
                           [&control] { control.cancel = true; });
    };
    hooks.prediction_row_removed = [] { broadcast_to_charts(WM_DATA_CHANGED); };
    hooks.chime = [] { play_sound("sound/chimes.wav"); };
    return hooks;
}

// The common end of a run, whether it succeeded or threw. An empty line leaves the shown result
// line alone; the continue button, the custom indicator list and the result page are refreshed in
// both cases.
void Tf_zh::run_finished(const std::string& result_line) {
    if (!result_line.empty())
        p_zqresult->show_result_line(result_line);
    b_contfilter->setEnabled(zh_zq.b_contfilter_enabled);
    refill_selfzb_list();
    show_result_page();
}

// The common path of the three run buttons: controls into the state, the run with its hooks, then
// the refresh. The report goes back to the caller, though the button handlers do not use it.
zq_run_report Tf_zh::run_and_show(const std::function<zq_run_report(const zq_run_hooks&)>& run) {
    read_controls();
    zq_run_report report;
    try {
        // The bare throw in the handler below passes on the original exception, after run_finished
        // has brought the controls back in line with the state.
        report = run(run_hooks());
    } catch (...) {
        // The run has put everything back; the error itself is shown by the application.
        run_finished({});
        throw;
    }
    run_finished(report.result_line);
    return report;
}

// Passes false where b_xzsglClick passes true. Random selection through rb_jxzh is a separate
// matter: it reaches the run inside zh_zq, so this button serves both modes.
void Tf_zh::b_filterClick() {
    run_and_show([](const zq_run_hooks& hooks) { return run_zq_filter(zh_zq, false, hooks); });
}

void Tf_zh::b_xzsglClick() {
    run_and_show([](const zq_run_hooks& hooks) { return run_zq_filter(zh_zq, true, hooks); });
}

// Also goes through read_controls, so conditions changed since the last run apply to the continued
// one.
void Tf_zh::b_contfilterClick() {
    run_and_show([](const zq_run_hooks& hooks) { return run_zq_contfilter(zh_zq, hooks); });
}

void Tf_zh::show_result_page() {
    p_zqresult->show_result_page();
}

// Shows results that another module put in place. The state is updated first because both the
// continue button and the pane take what they show from it afterwards.
void Tf_zh::show_handed_over_results(int32_t numbers) {
    zh_results_handed_over(numbers);
    b_contfilter->setEnabled(zh_zq.b_contfilter_enabled);
    p_zqresult->results_changed(false);
}

void Tf_zh::close_standalone_viewer() {
    services().close_standalone_viewer();
}
