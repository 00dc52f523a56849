// The draw-video page: shows the address of the current kind's draw video and opens it in the
// desktop's browser (the program embeds no browser).
#pragma once

#include <QPointer>

#include "widgets/module_form.h"

class QGroupBox;
class QLabel;
class QPushButton;

class Tf_vedio : public module_form {
    Q_OBJECT
public:
    explicit Tf_vedio(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QPushButton* Button2; // 刷新网页
    QPushButton* Button1; // 关闭网页
    QLabel* l_address;    // where the embedded page stood: the chosen address

    // The page chosen for the current kind ("about:blank" when it is unreachable), then opened
    // when open_it.
    void FormShow(bool open_it = true);

public slots:
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void wm_kind_changed() override;
};

extern module_variable<Tf_vedio> f_vedio;
