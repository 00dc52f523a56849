// "警报设置": the alarm tab of the settings page, where the user keeps the alarm conditions of the
// current play layout, switches the alarms on and off and sets their delay.
#pragma once

#include <QString>
#include <functional>

#include "core/ui/settings_form.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QLineEdit;

class ts_alarm_sheet : public settings_sheet {
    Q_OBJECT
public:
    explicit ts_alarm_sheet(QWidget* parent = nullptr);

    void sheet_show() override { ts_alarmShow(); }

    QListWidget* lb_alarm_set;
    QPushButton *b_alarm_add, *b_alarm_modify, *b_alarm_tjfh, *b_alarm_name, *b_alarm_delete, *b_alarm_clear,
        *b_alarm_refresh, *b_alarm_history, *b_alarm_save, *b_alarm_load;
    QCheckBox* cb_alarm_active;
    QSpinBox* up_alarm_delay; // its edit is e_alarm_delay
    QLineEdit* e_alarm_delay;
    QPushButton* Button2;

    // Chooses a file for 保存设置 and 载入设置 (save, filter, title); empty when cancelled. Tests
    // replace it.
    static std::function<QString(bool save, const QString& filter, const QString& title)> choose_file;

public slots:
    void ts_alarmShow();
    void b_alarm_addClick();
    void b_alarm_modifyClick();
    void b_alarm_tjfhClick();
    void b_alarm_nameClick();
    void b_alarm_deleteClick();
    void b_alarm_clearClick();
    void b_alarm_refreshClick();
    void b_alarm_historyClick();
    void b_alarm_saveClick();
    void b_alarm_loadClick();
    void Button2Click();

private:
    void delete_selected();
};
