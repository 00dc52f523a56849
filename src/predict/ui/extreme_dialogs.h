// The two small dialogs of the extreme condition search: the spread tolerance of 优化整理 and the
// verification periods of 历史验证.
#pragma once

#include <QPointer>
#include <optional>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// "优化整理": how far a value's share may lie above the even share, in percentage points.
class Tf_yhzl : public shared_dialog {
    Q_OBJECT
public:
    Tf_yhzl();
    // Shows the dialog; the tolerance after 确定.
    std::optional<int> ask_tolerance();

    QSpinBox* e_uplimit;
    QPushButton* b_ok;
    QPushButton* b_cancel;
};

// "历史验证": the first and last window end to verify, every period but the newest.
class Tf_history_param : public shared_dialog {
    Q_OBJECT
public:
    Tf_history_param();
    int start_period() const;
    int end_period() const;

    QComboBox* cb_startfrom;
    QComboBox* cb_to;
    QLabel* Label1;
    QCheckBox* cb_yhzl;
    QPushButton* b_ok;
    QPushButton* b_cancel;

protected:
    // Lists the periods afresh, preset to the fifth-last and the last.
    void showEvent(QShowEvent* event) override;

private:
    void show_count();
};

extern module_variable<Tf_yhzl> f_yhzl;
extern module_variable<Tf_history_param> f_history_param;
// Each made when first needed.
Tf_yhzl& yhzl_dialog();
Tf_history_param& history_param_dialog();
