// "指标收集": the editor of the 常用指标荐杀 indicator list. It edits a copy of the list and
// remembers the entries it removes; only 确定 deletes their scheme files.
#pragma once

#include <QPointer>
#include <QString>
#include <string>
#include <vector>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QListWidget;
class QPushButton;

class Tf_zbcollect : public shared_dialog {
    Q_OBJECT
public:
    Tf_zbcollect();

    QListWidget* lb_zb;
    QPushButton* Button1; // 添加
    QPushButton* Button2; // 删除
    QPushButton* Button3; // 上移
    QPushButton* Button4; // 下移
    QPushButton* Button7; // 清除
    QPushButton* Button5; // 确定
    QPushButton* Button6; // 取消

    // The list to edit; forgets earlier removals.
    void set_lines(const std::vector<std::string>& lines);
    std::vector<std::string> lines() const;

private:
    void Button1Click();
    void Button2Click();
    void move_selected(int step);
    void Button7Click();
    void Button5Click();

    std::vector<std::string> removed;
    // The picker's edits as 添加 last left them.
    QString last_name;
    QString last_code;
};

extern module_variable<Tf_zbcollect> f_zbcollect;
