// "出号设置(记事版)": the number groups as text, one per line, edited beside the workbench and
// written back as a whole.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

class Tf_chset_jsb : public QDialog {
    Q_OBJECT
public:
    // Not modal and above its owner, so the workbench stays usable behind it.
    explicit Tf_chset_jsb(QWidget* owner);

    // Fills the memo with every number group in the written form and shows the editor centred on
    // its owner.
    void open_with_groups();
    // Called after a write-back replaced the number groups.
    std::function<void()> groups_written;

    QPlainTextEdit* m_chset;
    QPushButton* b_ok;
    QPushButton* b_cancel;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* Button6;

public slots:
    void b_okClick();
    void Button1Click(); // 保存记事本
    void Button2Click(); // 载入记事本
    void Button3Click(); // 前后倒置
    void Button4Click(); // 全部不容错
    void Button5Click(); // 全部容错
    void Button6Click(); // 统一出号个数

private:
    std::vector<std::string> memo_lines() const;
    void set_memo_lines(const std::vector<std::string>& lines);
    // The memo without its blank lines (and shows it so).
    std::vector<std::string> compact_memo();
};

extern QPointer<Tf_chset_jsb> f_chset_jsb;
