// The files the main window keeps for the modules: thin calls of the engine's readers and
// writers, and the fix/kill choosers mirrored by the control file.

#include <QComboBox>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "core/convert.h"
#include "core/errors.h"
#include "core/messages.h"
#include "core/shell/alarm_files.h"
#include "killfix/tdsh_control.h"
#include "killfix/ui/killfix_form.h"
#include "predict/plans.h"
#include "predict/predict_schemes.h"
#include "trend/chart_system.h"

// The leading :: selects the free function of the same name. Without it the member would call
// itself without end; the same holds for the forwarding methods that follow.
void Tf_main::load_alarm_set(const std::string& path) {
    ::load_alarm_set(path);
}

void Tf_main::save_alarm_set(const std::string& path) {
    ::save_alarm_set(path);
}

void Tf_main::create_alarm_calc_xml() {
    ::create_alarm_calc_xml();
}

void Tf_main::load_alarm_calc_xml() {
    ::load_alarm_calc_xml();
}

void Tf_main::save_alarm_calc_xml() {
    ::save_alarm_calc_xml();
}

void Tf_main::create_predict_xml(const std::string& path) {
    ::create_predict_xml(path);
}

void Tf_main::load_predict_xml(const std::string& path) {
    ::load_predict_xml(path);
}

void Tf_main::save_predict_xml(const std::string& path) {
    ::save_predict_xml(path);
}

void Tf_main::clone_predict_schemes(const std::string& path) {
    ::clone_predict_schemes(path);
}

void Tf_main::create_zhgl_xml() {
    ::create_zhgl_xml();
}

void Tf_main::load_zhgl_xml() {
    ::load_zhgl_xml();
}

void Tf_main::save_zhgl_xml() {
    ::save_zhgl_xml();
}

void Tf_main::create_vergrid_xml(const std::string& path) {
    ::create_vergrid_xml(path);
}

void Tf_main::load_vergrid_file(const std::string& path) {
    ::load_vergrid_file(path);
}

void Tf_main::save_vergrid_file(const std::string& path) {
    ::save_vergrid_file(path);
}

void Tf_main::export_vergrid_class(const std::string& path, int class_index) {
    ::export_vergrid_class(path, class_index);
}

void Tf_main::import_vergrid_class(const std::string& path) {
    ::import_vergrid_class(path);
}

void Tf_main::load_vergrid() {
    ::load_vergrid();
}

void Tf_main::save_vergrid() {
    ::save_vergrid();
}

namespace {

QComboBox* chooser(const tdsh_control_key& k) {
    // Asking existing first keeps a mere lookup from making the form. A missing form and a missing
    // control both end in the exception, so callers never get null.
    QComboBox* box =
        f_tdsh.existing() ? f_tdsh->findChild<QComboBox*>(QString::fromLatin1(k.control)) : nullptr;
    if (!box)
        throw range_error(std::string("缺少控件 ") + k.control);
    return box;
}

void apply_choice(const tdsh_control_key& k, int32_t value) {
    QComboBox* box = chooser(k);
    // A count is stored as the number itself and goes into the edit field, so the list's length
    // does not limit it. The other choosers store an index: with five entries, -1 to 4 pass and 5
    // throws.
    if (k.is_count) {
        box->setEditText(QString::number(value));
        return;
    }
    // As with a list box's item index, a value past the list is an error; -1 chooses nothing.
    if (value < -1 || value >= box->count())
        throw range_error();
    box->setCurrentIndex(value);
}

// The values read while the fix/kill form did not exist, in file order. Until the form is made
// they are its choices, and a save writes them back.
std::vector<std::pair<const tdsh_control_key*, int32_t>> waiting_choices;
// This flag, not the vector, tells whether values wait: the vector keeps its entries after they
// were applied, and can be empty after a load.
bool choices_waiting = false;

} // namespace

void Tf_main::load_tdsh_control() {
    if (f_tdsh.existing()) {
        // Values held from an earlier load are out of date once the form takes the file's values
        // directly.
        choices_waiting = false;
        ::load_tdsh_control(apply_choice);
        return;
    }
    // A second load before the form exists replaces the first one's values instead of adding to
    // them.
    waiting_choices.clear();
    // The addresses of the keys are stored, so the reader must hand out keys that outlive this
    // call.
    choices_waiting = true;
    ::load_tdsh_control(
        [](const tdsh_control_key& k, int32_t value) { waiting_choices.emplace_back(&k, value); });
}

void Tf_main::apply_waiting_tdsh_control() {
    if (!choices_waiting)
        return;
    // Cleared before the values are applied, so a failing one is not tried again.
    choices_waiting = false;
    // The first bad value ends the loop: choices before it stay applied, and those after it are
    // left as the form had them.
    try {
        for (const auto& [k, value] : waiting_choices)
            apply_choice(*k, value);
    } catch (const std::exception&) {
        show_message("读入窗体参数时出现错误！");
    }
}

void Tf_main::save_tdsh_control() {
    // Saving does not make the form. A key that was not among the values read is written with its
    // default.
    if (!f_tdsh.existing() && choices_waiting) {
        ::save_tdsh_control([](const tdsh_control_key& k) -> int32_t {
            // Keys are matched by address, so saving must pass the same key objects as loading
            // did.
            for (const auto& [read, value] : waiting_choices)
                if (read == &k)
                    return value;
            return k.default_value;
        });
        return;
    }
    ::save_tdsh_control([](const tdsh_control_key& k) -> int32_t {
        // With neither a form nor waiting values, chooser throws, so a load must come before the
        // first save.
        QComboBox* box = chooser(k);
        return k.is_count ? str_to_int(box->currentText().toStdString()) : box->currentIndex();
    });
}
