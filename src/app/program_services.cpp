// The program's own services: the viewers, the workbench f_zh, the shared dialogs and the main
// window. Only this file reaches into other modules' forms on a caller's behalf.
#include "app/program_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "combination/condition_imports.h"
#include "combination/result_table.h"
#include "combination/second_area_state.h"
#include "combination/ui/blue_tab.h"
#include "combination/ui/combination_form.h"
#include "combination/ui/condition_dialogs.h"
#include "combination/ui/quick_values_dialogs.h"
#include "combination/ui/result_dialogs.h"
#include "combination/ui/second_zone_tab.h"
#include "combination/ui/value_picker_dialog.h"
#include "core/messages.h"
#include "core/text/text_list.h"
#include "core/ui/settings_form.h"
#include "formula/ui/indicator_management_form.h"
#include "viewer/ui/indicator_viewer_form.h"
#include "viewer/ui/show_indicator.h"
#include "widgets/change_messages.h"
#include "widgets/choice_dialogs.h"
#include "widgets/indicator_dialogs.h"
#include "widgets/sound.h"

namespace {
void add_line(QListWidget* list, const std::string& line) {
    list->addItem(QString::fromStdString(line));
}

// An empty message is how a caller asks for a silent hand-over: the work is done and no box
// appears.
void tell(const std::string& message) {
    if (!message.empty())
        show_message(message);
}

// The list line and the message of a group row once it was appended.
bool add_group(bool appended, QListWidget* Tf_zh::*list, const std::string& line,
               const std::string& message) {
    // A refused row leaves both the list and the user undisturbed, so the list does not show a
    // line for a row that was not stored.
    if (!appended)
        return false;
    // The member pointer picks the list box, which lets number groups and tail groups share this
    // function. Without a workbench the row is already stored, so the message is still shown and
    // the result is still true; only the visible line is left out.
    if (f_zh)
        add_line(f_zh->*list, line);
    tell(message);
    return true;
}

// Nearly every method tests the form variable it needs before using it, so a call made while that
// form does not exist does nothing or gives a neutral answer. Where a method changes stored data
// as well as the screen, the data comes first and does not depend on the workbench, except in
// add_condition_group, where f_zh does the adding itself.
class program_services_impl final : public module_services {
public:
    void show_docked_viewer(value_range range, const QString& caption, const QString& name) override {
        if (f_zbpxz_fxd)
            show_indicator_viewer(*f_zbpxz_fxd, range, caption, name);
    }

    void show_standalone_viewer(value_range range, const QString& caption,
                                const std::optional<QString>& name) override {
        if (f_zbpxz)
            show_indicator_viewer(*f_zbpxz, range, caption, name);
    }

    void hide_standalone_viewer() override {
        if (f_zbpxz)
            f_zbpxz->hide();
    }

    // Without a viewer the answer is 0, which a caller cannot tell from a viewer whose column is
    // 0.
    int standalone_viewer_column() override { return f_zbpxz ? f_zbpxz->value_column : 0; }

    void set_standalone_viewer_column(int column) override {
        if (f_zbpxz)
            f_zbpxz->value_column = column;
    }

    void close_standalone_viewer() override {
        // Qt sends a close event even to a hidden widget, so the visibility test keeps the
        // viewer's close handling from running when there is no window on screen.
        if (f_zbpxz && f_zbpxz->isVisible())
            f_zbpxz->close();
    }

    void analyse_in_indicator_management(const std::string& code, const QString& name) override {
        if (f_zbpx)
            f_zbpx->analyse_existing(QString::fromStdString(code), name);
    }

    void addforselfzb(const std::string& formula, const std::string& name) override {
        // A formula of nothing but blanks and a list without room both end the call silently. The
        // room is checked before the workbench is involved.
        if (trim_text(formula).empty() || !selfzb_has_room(selfzb_target::main))
            return;
        if (f_zh)
            f_zh->addforselfzb(formula, name);
    }

    void addforfqselfzb(const std::string& formula, const std::string& name) override {
        if (trim_text(formula).empty())
            return;
        // The second area has more than one list, so the target is settled first and the room is
        // then checked for that list, not for the main one.
        const selfzb_target target = second_area_target();
        if (target == selfzb_target::none || !selfzb_has_room(target))
            return;
        if (f_zh)
            f_zh->addforfqselfzb(formula, name);
    }

    bool add_selfzb_condition(tselfzbnode node, const std::string& line,
                              const std::string& message) override {
        // The target has to be read from the formula before the node is moved into append_selfzb,
        // because the moved-from node may no longer hold its text. Unlike the two calls above, the
        // list here follows from the formula and not from the method called.
        const selfzb_target target = selfzb_target_of(node.formula);
        // The test for none comes first, so a formula without a list is never passed to
        // append_selfzb. Either refusal returns false before any line or message is shown.
        if (target == selfzb_target::none || !append_selfzb(target, std::move(node)))
            return false;
        if (f_zh) {
            if (target == selfzb_target::main)
                add_line(f_zh->lb_selfzb, line);
            else if (target == selfzb_target::blue)
                f_zh->ts_lhgl->add_custom_line(line);
            else
                f_zh->ts_fqgl->add_custom_line(line);
            // A quiet hand-over (no message) leaves the workbench's page as it is.
            auto* page = f_zh->findChild<QWidget*>(QStringLiteral("ts_zh_selfzb"));
            // The page is looked up by object name and may be missing, in which case the current
            // page stays. Conditions for the second area do not switch pages either, since their
            // lines went to other tabs.
            if (page && target == selfzb_target::main && !message.empty())
                f_zh->PageControl2->setCurrentWidget(page);
        }
        tell(message);
        return true;
    }

    bool add_condition_group(const std::vector<cond_group_member>& members,
                             const std::string& message) override {
        // The group is stored by the workbench itself, so without f_zh the call fails, whereas
        // add_number_group and add_tail_group still succeed.
        if (!f_zh || !f_zh->add_tjfz_group(members))
            return false;
        tell(message);
        return true;
    }

    void addforselfcond() override {
        if (!hmset_has_room())
            return;
        if (f_zh)
            f_zh->addforselfcond();
    }

    void addforselfcond_ws() override {
        if (!wsset_has_room())
            return;
        if (f_zh)
            f_zh->addforselfcond_ws();
    }

    bool add_number_group(tzh_group_cond row, const std::string& line, const std::string& message) override {
        // append_hmset runs while the arguments are being evaluated, so the row has been stored or
        // refused before add_group starts; add_group receives just the outcome. add_tail_group
        // works the same way with its own store and list.
        return add_group(append_hmset(std::move(row)), &Tf_zh::lb_selfcond, line, message);
    }

    bool add_tail_group(tzh_group_cond row, const std::string& line, const std::string& message) override {
        return add_group(append_wsset(std::move(row)), &Tf_zh::lb_wsset, line, message);
    }

    void show_condition_list(condition_list list) override {
        if (!f_zh)
            return;
        // Any value other than indicators and number_groups falls through to the tail group page,
        // so a new kind of list needs its own branch here.
        const char* page = list == condition_list::indicators      ? "ts_zh_selfzb"
                           : list == condition_list::number_groups ? "ts_zh_selfcond"
                                                                   : "ts_zh_selfcond_ws";
        // The group pages need the outer tab ts_zqgl in front before the inner page is chosen. For
        // indicators the outer tab is left as it is.
        if (list != condition_list::indicators)
            f_zh->PageControl1->setCurrentWidget(f_zh->ts_zqgl);
        if (auto* w = f_zh->findChild<QWidget*>(QString::fromLatin1(page)))
            f_zh->PageControl2->setCurrentWidget(w);
    }

    // With a workbench the hand-over goes through it; without one the count is passed straight to
    // zh_results_handed_over, so the results are reported either way.
    void show_handed_over_bets(int32_t numbers) override {
        if (f_zh)
            f_zh->show_handed_over_results(numbers);
        else
            zh_results_handed_over(numbers);
    }

    // dan selects which of the two stored sets is replaced: fixed when true, selectable when
    // false. The whole array is overwritten, so flags from an earlier call do not survive. memo is
    // the text shown for the same set and is not checked against the flags.
    void set_second_area_numbers(bool dan, const std::array<int32_t, 81>& flags, const std::string& memo,
                                 const std::string& message) override {
        (dan ? zh_zq.fq_fixed : zh_zq.fq_selectable) = flags;
        if (f_zh) {
            f_zh->ts_fqgl->show_numbers_text(dan, QString::fromStdString(memo));
            f_zh->PageControl1->setCurrentWidget(f_zh->ts_fqgl);
        }
        tell(message);
    }

    void set_second_area_results(const std::vector<int32_t>& numbers, const std::string& message) override {
        // Clearing first makes this a replacement and not an addition; an empty vector therefore
        // leaves an empty result list.
        clear_fq_results();
        // Each number is narrowed to eight bits, so callers must pass values from 0 to 255; 256
        // would be stored as 0.
        for (int32_t n : numbers)
            add_fq_result(static_cast<uint8_t>(n), 0);
        if (f_zh) {
            f_zh->ts_lhgl->show_blue_results(true);
            f_zh->PageControl1->setCurrentWidget(f_zh->ts_lhgl);
        }
        tell(message);
    }

    std::optional<chosen_indicator> choose_indicator(const indicator_request& request) override {
        // The leading :: reaches the free function. Without it the name would find this method
        // again and the call would never end. The same holds for broadcast_to_charts and
        // play_sound below.
        return ::choose_indicator(request);
    }

    std::optional<picked_values> pick_values(const value_pick_request& r) override {
        // One picker serves all requests, so each call has to set it up afresh and undo what it
        // hid.
        if (!f_getchoiceextend_plus)
            f_getchoiceextend_plus = new Tf_getchoiceextend_plus;
        Tf_getchoiceextend_plus* picker = f_getchoiceextend_plus;
        picker->formula = r.formula;
        picker->e_zbmm->setText(r.name);
        picker->setWindowTitle(r.title);
        // Loading comes before anything is hidden, so this early return has no controls to
        // restore.
        if (!picker->load_values(r.from, r.to))
            return std::nullopt;
        // The box is cleared as well as hidden: a tick left from an earlier request would
        // otherwise be returned below, and the user would have no way to see or remove it.
        if (!r.offer_fault_tolerance) {
            picker->cb_selfzbrc->setChecked(false);
            picker->cb_selfzbrc->hide();
        }
        if (!r.offer_filter_assistant)
            picker->b_filterzs->hide();
        std::optional<picked_values> picked;
        if (picker->exec() == QDialog::Accepted)
            picked = picked_values{picker->e_zbmm->text(), picker->checked_values(),
                                   picker->cb_selfzbrc->isChecked()};
        // Both controls are shown again whether the user accepted or cancelled, so that the next
        // request starts with the full dialog and hides only what it does not offer.
        picker->cb_selfzbrc->show();
        picker->b_filterzs->show();
        return picked;
    }

    std::optional<picked_values> pick_listed_values(const std::string& formula,
                                                    const std::vector<std::string>& items,
                                                    const std::string& name) override {
        if (!f_xtqz)
            f_xtqz = new Tf_xtqz;
        Tf_xtqz& d = *f_xtqz;
        // An empty name falls back to the formula, so the dialog has a name to start from. The
        // name returned is read from the edit box and may differ from the one given.
        if (!d.pick(items, formula, name.empty() ? formula : name))
            return std::nullopt;
        return picked_values{d.e_zbmm->text(), d.checked_values(), d.cb_xtqz_rc->isChecked()};
    }

    std::optional<QString> ask_formula_input() override {
        if (!f_fzsr)
            f_fzsr = new Tf_fzsr;
        // The dialog is reused, so the previous answer is wiped before it opens.
        f_fzsr->e_fzsr->clear();
        if (f_fzsr->exec() != QDialog::Accepted)
            return std::nullopt;
        return f_fzsr->e_fzsr->text();
    }

    std::optional<QString> choose_period() override {
        if (!f_qh)
            f_qh = new Tf_qh;
        if (f_qh->exec() != QDialog::Accepted)
            return std::nullopt;
        return f_qh->cb_qh->currentText();
    }

    void open_group_send_settings() override {
        // Clicking the button in code runs the same handler as a click by the user. Qt ignores the
        // call if the button is disabled.
        if (f_set)
            f_set->b_fs->click();
    }

    std::optional<std::vector<std::string>> ask_removal_lines(int numbers) override {
        if (!f_zq_lczh)
            f_zq_lczh = new Tf_zq_lczh;
        // The count applies to this one run. It is put back to 0 right after the dialog closes and
        // before the result is tested, so a cancelled run resets it too.
        f_zq_lczh->numbers = numbers;
        const bool ok = f_zq_lczh->exec() == QDialog::Accepted;
        f_zq_lczh->numbers = 0;
        if (!ok)
            return std::nullopt;
        std::vector<std::string> lines;
        for (const QString& line : f_zq_lczh->memo_lines())
            lines.push_back(line.toStdString());
        return lines;
    }

    std::optional<std::vector<std::string>> ask_set_operation_lines() override {
        if (!f_jqys)
            f_jqys = new Tf_jqys;
        if (f_jqys->exec() != QDialog::Accepted)
            return std::nullopt;
        std::vector<std::string> lines;
        // Splitting keeps blank lines, so "a", an empty line and "b" give three entries, and an
        // empty memo gives one empty entry. A cancelled dialog is told apart by the missing value.
        for (const QString& line : f_jqys->Memo1->toPlainText().split(QLatin1Char('\n')))
            lines.push_back(line.toStdString());
        return lines;
    }

    void broadcast_to_charts(int msg) override { ::broadcast_to_charts(msg); }

    void play_sound(const std::string& relative) override { ::play_sound(relative); }
};
} // namespace

// The object is built on the first call and the same one is returned from then on, so callers may
// keep the reference while the program runs.
module_services& program_services() {
    static program_services_impl services;
    return services;
}
