/*
 * Computes a list of single bets for the chosen scheme and forecast period, and lets the user
 * check, verify, optimise and save them. b_jsClick is the centre: period changes, scheme changes
 * and successful optimisation all lead there, and it replaces state.bets and the visible list
 * together. Checking and saving then work from state.bets, which must stay in the same order as
 * the list rows. Schemes are edited in place inside the shared zntj_state, so changes made through
 * this page are seen by whoever else holds that state.
 */
#include "predict/ui/dztj_page.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "combination/result_file.h"
#include "core/convert.h"
#include "core/messages.h"
#include "core/text/atomic_file.h"
#include "predict/ui/recommend_dialogs.h"
#include "widgets/bet_output_dialogs.h"
#include "widgets/combo_items.h"
#include "widgets/file_dialogs.h"
#include "widgets/form_builder.h"
#include "widgets/module_services.h"
#include "widgets/text_dialogs.h"
#include "widgets/up_down_edit.h"
#include "widgets/wait_box.h"

namespace {
// Limits both the up-down control and the typed text in e_tjzsChange.
constexpr int BETS_MAX = 1000;
const char* const UNDRAWN = "未开奖期";
const char* const COMPUTING = "正在计算中，请稍候...";
} // namespace

dztj_page::dztj_page(zntj_state& state, QWidget* parent)
    : module_page(QStringLiteral("ts_dztj"), QStringLiteral("单注推荐"), parent), state(state) {
    m_dztj = named<QListWidget>(this, "m_dztj");
    // A fixed-width font keeps the numbers of successive bet lines aligned in columns.
    m_dztj->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Every row has the same height, so the view need not measure up to a thousand items one by
    // one.
    m_dztj->setUniformItemSizes(true);
    m_dztj->setMinimumWidth(420);
    e_tjzs = new up_down_edit(this, "e_tjzs", "ud_zntj", 1, BETS_MAX, QStringLiteral("100"));
    cb_fa = named<QComboBox>(this, "cb_fa");
    for (int i = 1; i <= ZNTJ_SCHEME_COUNT; ++i)
        cb_fa->addItem(QStringLiteral("方案%1").arg(i));
    cb_fa->setCurrentIndex(0);
    cb_ycqh = named<QComboBox>(this, "cb_ycqh");
    b_js = named_button(this, "b_js", QStringLiteral("计算结果  "));
    b_reward = named_button(this, "b_reward", QStringLiteral("对奖"));
    b_history = named_button(this, "b_history", QStringLiteral("历史验证  "));
    b_yh = named_button(this, "b_yh", QStringLiteral("优化"));
    b_luckyparam = named_button(this, "b_luckyparam", QStringLiteral("幸运数字  "));
    b_qqq = named_button(this, "b_qqq", QStringLiteral("幸运敲敲敲  "));
    b_dzzh = named_button(this, "b_dzzh", QStringLiteral("导至超强组号  "));
    Button1 = named_button(this, "Button1", QStringLiteral("保存结果 "));
    b_cancel = named_button(this, "b_cancel", QStringLiteral("返回"));
    b_save = named_button(this, "b_save", QStringLiteral("保存方案   "));
    b_load = named_button(this, "b_load", QStringLiteral("载入方案 "));

    auto* settings = new QGridLayout;
    settings->addWidget(new QLabel(QStringLiteral("推荐注数"), this), 0, 0);
    settings->addWidget(e_tjzs, 0, 1);
    settings->addWidget(new QLabel(QStringLiteral("方案"), this), 1, 0);
    settings->addWidget(cb_fa, 1, 1);
    settings->addWidget(new QLabel(QStringLiteral("预测期"), this), 2, 0);
    settings->addWidget(cb_ycqh, 2, 1);
    auto* buttons = new QGridLayout;
    int at = 0;
    for (QPushButton* b :
         {b_js, b_reward, b_history, b_yh, b_luckyparam, b_qqq, b_save, b_load, Button1, b_dzzh, b_cancel}) {
        // Fills two columns row by row: the fourth button, at = 3, lands in row 1, column 1.
        buttons->addWidget(b, at / 2, at % 2);
        ++at;
    }
    auto* side = new QVBoxLayout;
    side->addLayout(settings);
    side->addSpacing(8);
    side->addLayout(buttons);
    side->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_dztj, 1);
    layout->addLayout(side);

    connect(b_js, &QPushButton::clicked, this, &dztj_page::b_jsClick);
    // activated reports only the user's own choices, so filling the boxes in code does not
    // recompute; data_changed calls b_jsClick itself.
    connect(cb_fa, &QComboBox::activated, this, &dztj_page::b_jsClick);
    connect(cb_ycqh, &QComboBox::activated, this, &dztj_page::b_jsClick);
    connect(b_reward, &QPushButton::clicked, this, &dztj_page::b_rewardClick);
    connect(b_history, &QPushButton::clicked, this, &dztj_page::b_historyClick);
    connect(b_yh, &QPushButton::clicked, this, &dztj_page::b_yhClick);
    // The scheme is passed as a getter because cb_fa can select another one after the buttons are
    // connected; a reference taken here would stay on the first.
    connect_scheme_buttons(
        this, {b_luckyparam, b_qqq, b_save, b_load}, false, state.single,
        [this]() -> tzntj_fa& { return scheme(); }, [this] { b_jsClick(); });
    connect(Button1, &QPushButton::clicked, this, &dztj_page::Button1Click);
    connect(b_dzzh, &QPushButton::clicked, this, [this] { emit close_asked(true); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { emit close_asked(false); });
    connect(e_tjzs->edit, &QLineEdit::textChanged, this, &dztj_page::e_tjzsChange);
}

void dztj_page::data_changed() {
    std::vector<std::string> items = draw_periods(state);
    items.emplace_back(UNDRAWN);
    // The undrawn entry comes last: with 50 drawn periods there are 51 items and index 50 is
    // selected, one past the last drawn period.
    fill_combo_quietly(cb_ycqh, items, static_cast<int>(items.size()) - 1);
    b_jsClick();
}

// Returns a reference into state.single, so callers that change the scheme change the shared
// state. An index of -1 is first reset to 0, as the cast to size_t would turn it into a huge
// subscript.
tzntj_fa& dztj_page::scheme() {
    if (cb_fa->currentIndex() < 0)
        cb_fa->setCurrentIndex(0);
    return state.single[static_cast<size_t>(cb_fa->currentIndex())];
}

int32_t dztj_page::bets_per_issue() const {
    return str_to_int(ss(e_tjzs->text().trimmed()));
}

void dztj_page::e_tjzsChange() {
    const std::optional<int32_t> typed = try_str_to_int(ss(e_tjzs->text().trimmed()));
    // Only a number above the limit is corrected; empty or unreadable text is left alone so that
    // typing can go on. Should set_text signal another change, 1000 no longer exceeds the limit
    // and the recursion ends.
    if (typed && *typed > BETS_MAX) {
        show_message("推荐注数取值范围是1~1000注");
        e_tjzs->set_text(QString::number(BETS_MAX));
    }
}

void dztj_page::b_jsClick() {
    const tzntj_fa s = scheme();
    const int32_t count = bets_per_issue();
    // The position in cb_ycqh, not the period number, tells single_bets which issue to forecast,
    // so the list must keep the order of state.draws.
    state.bets = single_bets(state.layout, state.draws, cb_ycqh->currentIndex(), count, s);
    m_dztj->clear();
    const auto total = static_cast<int>(state.bets.size());
    for (int i = 0; i < total; ++i) {
        // Row i shows state.bets[i]; b_rewardClick relies on this pairing.
        auto* item = new QListWidgetItem(qs(bet_line(state.layout, state.bets[static_cast<size_t>(i)])));
        item->setToolTip(QStringLiteral("当前行:%1 总行数:%2").arg(i + 1).arg(total));
        m_dztj->addItem(item);
    }
}

void dztj_page::b_rewardClick() {
    // The chooser offers the drawn periods only, the last one first.
    const std::optional<QString> chosen = services().choose_period();
    if (!chosen)
        return;
    const int32_t period = str_to_int(ss(chosen->trimmed()));
    const int32_t at = draw_index_of(state, period);
    // A negative index means that the period is not among the loaded draws; it must be stopped
    // before it becomes a subscript.
    if (at < 0) {
        show_message("第" + std::to_string(period) + "期不在开奖数据中，无法对奖。");
        return;
    }
    const recommend_draw& draw = state.draws[static_cast<size_t>(at)];
    for (int i = 0; i < m_dztj->count() && i < static_cast<int>(state.bets.size()); ++i) {
        QListWidgetItem* item = m_dztj->item(i);
        // The row's present text is passed in, so after an earlier check it is the already marked
        // line. b_jsClick rebuilds the plain lines.
        item->setText(
            qs(checked_line(state.layout, ss(item->text()), state.bets[static_cast<size_t>(i)], draw)));
    }
}

void dztj_page::b_historyClick() {
    if (!f_history_check_fw)
        f_history_check_fw = new Tf_history_check_fw;
    if (f_history_check_fw->exec() != QDialog::Accepted)
        return;
    const int32_t first_period = f_history_check_fw->from_period();
    const int32_t last_period = f_history_check_fw->to_period();
    const int32_t first = draw_index_of(state, first_period);
    const int32_t last = draw_index_of(state, last_period);
    const int32_t count = bets_per_issue();
    // Shared between the verification and the waiting callback: finished ends the wait, and cancel
    // asks the work to stop. It is declared outside the block because cancel is read after the
    // wait box has gone.
    walk_control control;
    outcome_counts counts{};
    {
        wait_box_scope wait(qs(COMPUTING));
        counts =
            verify_scheme(state.layout, state.draws, first, last, count, scheme(), default_worker_threads(),
                          &control, [](walk_control& c) {
                              // Waits inside an event loop, so the window keeps responding and the
                              // cancel action can be delivered while the counts are computed.
                              wait_in_event_loop([&c] { return c.finished.load(); },
                                                 [] { return qs(COMPUTING); }, [&c] { c.cancel = true; });
                          });
    }
    // A cancelled verification shows nothing: its counts would be partial.
    if (control.cancel.load())
        return;
    if (!f_hint)
        f_hint = new Tf_hint;
    f_hint->setWindowTitle(qs(verify_caption(first_period, last_period)));
    f_hint->m_hint->clear();
    QStringList lines;
    for (const std::string& line : verify_lines(state.layout, counts))
        lines << qs(line);
    f_hint->m_hint->setPlainText(lines.join(QLatin1Char('\n')));
    f_hint->exec();
}

void dztj_page::b_yhClick() {
    optimiser_request r;
    r.caption = QStringLiteral("单注推荐方案优化");
    r.info = QStringLiteral("每期") + e_tjzs->text() + QStringLiteral("注");
    // Mode 0 goes with the bets per issue; the compound page sends mode 1 with its number counts
    // instead.
    r.mode = 0;
    r.bets_per_issue = bets_per_issue();
    // scheme() is handed over by reference, so an accepted result is already in state.single when
    // the bets are recomputed.
    if (optimise_offset(r, scheme()))
        b_jsClick();
}

void dztj_page::Button1Click() {
    if (!f_printzh)
        f_printzh = new Tf_printzh;
    if (f_printzh->exec() != QDialog::Accepted)
        return;
    const std::string number_sep = output_separator(ss(f_printzh->cb_redandred->currentText()));
    const std::string area_sep = output_separator(ss(f_printzh->cb_redandblue->currentText()));
    const QString path =
        save_file_dialog(this, QStringLiteral("保存组号结果"), QStringLiteral("组号结果文件(*.txt)|*.txt"));
    if (path.isEmpty())
        return;
    std::string text;
    // Lines are made from state.bets rather than from the list rows, so marks added by
    // b_rewardClick do not reach the file. Each line ends with CRLF.
    for (const recommend_bet& bet : state.bets)
        text += saved_bet_line(state.layout, bet, number_sep, area_sep) + "\r\n";
    try {
        write_file_atomic(ss(path), text);
    } catch (const std::exception& e) {
        show_message(e.what());
    }
}
