// The dialogs of 魔力定杀组合: the scheme editor "魔力定杀方案设置" and the optimiser "优化".
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "formula/walks/worker_runner.h"
#include "predict/predict_schemes.h"

// "魔力定杀方案设置": edits its own copy edit_fa of one scheme.
class Tf_mlszh_set : public QDialog {
    Q_OBJECT
public:
    explicit Tf_mlszh_set(QWidget* parent = nullptr);

    tmlszh_fa edit_fa;

    QLineEdit* e_fa_name;
    QRadioButton* rb_bdws;
    QRadioButton* rb_zbsz;
    QRadioButton* rb_dd;
    QRadioButton* rb_zbdz;
    QRadioButton* rb_gss;
    QRadioButton* rb_mls;
    QComboBox* cb_mlszh_index;
    QGroupBox* gb_gss;
    QLineEdit* e_gs_caption;
    QLineEdit* e_gs_code;
    QPushButton* Button3;
    QCheckBox* cb_show_ws;
    QComboBox* combo_show_ws;
    QComboBox* combo_justify;
    QListWidget* lb_mlszh;
    QPushButton* b_add;
    QPushButton* b_modify;
    QPushButton* b_delete;
    QPushButton* b_clear;
    QPushButton* b_up;
    QPushButton* b_down;
    QPushButton* b_copy;
    QPushButton* b_ok;
    QPushButton* b_cancel;

    // Rewrites the item list from edit_fa.
    void redraw();
    void b_addClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_clearClick();
    void b_copyClick();
    void move_selected(int delta);
    void lb_mlszhClick();
    void b_okClick();

private:
    uint8_t checked_category() const;
    void rb_methodClick();
    // The indicator as 指标选择 gives it (code without blanks, trimmed name); nothing on cancel.
    std::optional<std::pair<std::string, std::string>> ask_indicator();
    // 取值范围 offered with the indicator's range over the working table; nothing when the
    // indicator does not compile (said) or the user cancelled.
    std::optional<std::pair<int32_t, int32_t>> ask_range(const std::string& code, bool cancellable);
};

// "优化": random formulas for the current scheme's magic formulas (yh_mode 0) or its formula
// items (yh_mode 1) until the targets are met.
class Tf_predict_scfa : public QDialog {
    Q_OBJECT
public:
    explicit Tf_predict_scfa(QWidget* parent = nullptr);

    int yh_mode = 0;
    std::vector<tmlszh_fa_data> yh_items;
    std::array<std::string, 4> yh_gs;
    // A search has given its result (确定 keeps nothing without one).
    bool has_result = false;

    QRadioButton* rb_randsc;
    QRadioButton* rb_sssc;
    QLineEdit* e_mbzqlfrom;
    QLineEdit* e_mbzqlto;
    QComboBox* cb_ssfw_from;
    QComboBox* cb_ssfw_to;
    QCheckBox* cb_simple;
    QCheckBox* cb_fags_lastlc;
    QComboBox* combo_fags_lastlc;
    QCheckBox* cb_contwrong;
    QComboBox* combo_contwrong;
    QCheckBox* cb_fa_contwrong;
    QComboBox* combo_fa_contwrong;
    QCheckBox* cb_wronggs_per_qs;
    QComboBox* combo_wronggs_per_qs;
    QPushButton* b_yh;
    QPushButton* b_stopyh;
    QPushButton* b_ok;
    QPushButton* b_cancel;

    void b_yhClick();
    // Fills the period lists as the dialog's showing does.
    void fill_periods();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    bool running = false;
    walk_control* control = nullptr;
};
