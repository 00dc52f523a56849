// The formula alarms of the main window: the evaluation after every data change and the one-shot
// timer that slides the alarm window up after the configured delay.

#include <QListWidget>
#include <QTimer>
#include <algorithm>

#include "app/alarm_window.h"
#include "app/main_window.h"
#include "core/draw/datainfo.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/shell/alarm_files.h"
#include "formula/alarms/alarms.h"
#include "widgets/sound.h"

void Tf_main::create_alarm_timer() {
    Timer_alarm = new QTimer(this);
    Timer_alarm->setObjectName(QStringLiteral("Timer_alarm"));
    Timer_alarm->setSingleShot(true);
    connect(Timer_alarm, &QTimer::timeout, this, &Tf_main::Timer_alarmTimer);
}

void Tf_main::calc_alarms() {
    tf_alarm* window = alarm_window();
    if (window->isVisible())
        window->hide();
    window->clb_alarm->clear();
    alarm_evaluation result = evaluate_alarm_conditions(alarm_infos);
    if (!result.new_failures.empty()) {
        std::string text;
        for (const std::string& line : result.new_failures)
            text += (text.empty() ? "" : "\n") + line;
        show_message(text);
    }
    if (result.fired.empty()) {
        window->bln_armed = false;
        return;
    }
    push_alarm_record(alarm_calc, std::move(result.fired), work_dm->field(0));
    window->show_slot(alarm_calc.b_cur);
    window->bln_armed = true;
}

void Tf_main::arm_alarm_timer() {
    // QTimer::start restarts a running countdown; the delay restarts only when it changed, so a
    // data change with the same delay never postpones the window.
    const int delay = std::max(0, cp_datainfo.i_alarm_delay);
    if (!Timer_alarm->isActive() || Timer_alarm->interval() != delay)
        Timer_alarm->start(delay);
}

void Tf_main::Timer_alarmTimer() {
    Timer_alarm->stop();
    tf_alarm* window = alarm_window();
    if (cp_datainfo.b_alarm_active != 1 || !window->bln_armed)
        return;
    window->initData();
    window->show();
    play_sound("sound/reminder.wav");
}
