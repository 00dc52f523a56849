// 单注推荐: the single bets of a scheme for a forecast issue, their check against a draw, the
// verification over past forecast issues, the scheme's lucky number and offset, and its files.
#pragma once

#include "predict/ui/recommend_state.h"
#include "widgets/module_pages.h"

class QComboBox;
class QListWidget;
class QPushButton;
class up_down_edit;

class dztj_page : public module_page {
    Q_OBJECT
public:
    dztj_page(zntj_state& state, QWidget* parent = nullptr);

    // The dialog was shown over new draws: the period list again (the undrawn issue selected) and
    // the bets.
    void data_changed() override;

    QListWidget* m_dztj;
    up_down_edit* e_tjzs; // with its up-down ud_zntj
    QComboBox* cb_fa;
    QComboBox* cb_ycqh;
    QPushButton* b_js;
    QPushButton* b_reward;
    QPushButton* b_history;
    QPushButton* b_yh;
    QPushButton* b_luckyparam;
    QPushButton* b_qqq;
    QPushButton* b_dzzh;
    QPushButton* Button1;
    QPushButton* b_cancel;
    QPushButton* b_save;
    QPushButton* b_load;

signals:
    // 导至超强组号 (true) or 返回 (false): the dialog closes.
    void close_asked(bool export_bets);

public slots:
    void b_jsClick();

private:
    void b_rewardClick();
    void b_historyClick();
    void b_yhClick();
    void Button1Click();
    void e_tjzsChange();
    tzntj_fa& scheme();
    int32_t bets_per_issue() const;

    zntj_state& state;
};
