// The small dialogs of the smart recommendation: the lucky number entry, the keyboard-knock
// randomiser and the range of forecast issues of a verification. Each accepts (1) or rejects (2)
// and leaves its values in its controls or fields.
#pragma once

#include <QPointer>

#include "predict/recommend.h"
#include "widgets/shared_dialog.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "幸运数字": a number 1..100.
class Tf_luckyparam : public shared_dialog {
    Q_OBJECT
public:
    Tf_luckyparam();
    int lucky() const;

    QLineEdit* e_lucky;
    QSpinBox* UpDown1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

private slots:
    void e_luckyChange();
    void Button2Click();
};

// "幸运敲敲敲": every key but Enter and Esc folds its character into the value.
class Tf_qqq : public shared_dialog {
    Q_OBJECT
public:
    Tf_qqq();
    int lucky_value = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// "历史验证范围（预测期）": the first and last forecast issue, from the working table's periods.
class Tf_history_check_fw : public shared_dialog {
    Q_OBJECT
public:
    Tf_history_check_fw();
    int from_period() const;
    int to_period() const;

    QComboBox* cb_from;
    QComboBox* cb_to;
    QLabel* l_zs;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void range_changed();
};

extern QPointer<Tf_luckyparam> f_luckyparam;
extern QPointer<Tf_qqq> f_qqq;
extern QPointer<Tf_history_check_fw> f_history_check_fw;

// The current play as the recommendation sees it: ranges, counts and the areas' captions.
recommend_layout current_recommend_layout();

// "条件设置": one condition of the offset search. The last accepted range is kept for the next
// showing (-1 before any).
class Tf_dztj_set : public shared_dialog {
    Q_OBJECT
public:
    Tf_dztj_set();
    // The condition the controls describe.
    tdztj_yh_cond condition() const;

    inline static int range_from = -1;
    inline static int range_to = -1;

    QComboBox* cb_from;
    QComboBox* cb_to;
    QLabel* l_qs;
    QLabel* l_hmzc;
    QComboBox* cb_hmzc;
    QLabel* l_lmzc;
    QComboBox* cb_lmzc;
    QLabel* l_lmzc_g;
    QComboBox* cb_tj_sign;
    QSpinBox* e_tj_zs;
    QPushButton* b_add;
    QPushButton* b_delete;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void range_changed();
    void b_addClick();
};

class QListWidget;

// "单注推荐方案优化" / "复式推荐方案优化": searches an offset for a recommendation scheme so that
// every listed condition holds over its past forecast issues.
class Tf_dztj_yh : public shared_dialog {
    Q_OBJECT
public:
    Tf_dztj_yh();
    void list_conditions();

    std::vector<tdztj_yh_cond> conds;
    int32_t lucky = 8;
    int32_t bets_per_issue = 100;
    int32_t fstj_count = 6;
    int32_t fstj_sub_count = 3;
    int32_t mode = 0; // 0 single bets, 1 compound
    int64_t found_offset = -1;

    QLabel* l_info;
    QPushButton* b_add;
    QPushButton* b_delete;
    QPushButton* b_clear;
    QPushButton* Button1;
    QPushButton* Button2;
    QListWidget* l_tjcs;
    QPushButton* b_yh;
    QPushButton* b_stopyh;
    QPushButton* b_ok;
    QPushButton* b_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void b_addClick();
    void b_deleteClick();
    void Button1Click();
    void Button2Click();
    void b_yhClick();

private:
    walk_control* running = nullptr; // the search under way, for 停止优化
};

// Made by its first opener; its conditions stay between showings.
extern QPointer<Tf_dztj_yh> f_dztj_yh;
