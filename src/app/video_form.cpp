/*
 * Works out the video address of the current kind, shows it in a label and hands it to the
 * desktop's browser. Showing the page and pressing Button2 both run FormShow with its default
 * argument, so both open the browser. A change of kind passes false and renews the label only.
 */
#include "app/video_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/web_requests.h"
#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/shell/video_page.h"
#include "widgets/shell_open.h"

module_variable<Tf_vedio> f_vedio;

Tf_vedio::Tf_vedio(QWidget* parent) : module_form(QStringLiteral("f_vedio"), QStringLiteral(""), parent) {
    set_handled_messages({WM_KIND_CHANGED});
    auto* layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(this);
    auto* buttons = new QHBoxLayout(GroupBox1);
    Button2 = new QPushButton(QStringLiteral("刷新网页"), GroupBox1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("关闭网页"), GroupBox1);
    Button1->setObjectName(QStringLiteral("Button1"));
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    buttons->addStretch();
    l_address = new QLabel(this);
    l_address->setObjectName(QStringLiteral("l_address"));
    l_address->setAlignment(Qt::AlignCenter);
    l_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(GroupBox1);
    layout->addWidget(l_address, 1);
    connect(Button1, &QPushButton::clicked, this, &Tf_vedio::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tf_vedio::Button2Click);
}

void Tf_vedio::FormShow(bool open_it) {
    QString address = QString::fromStdString(
        draw_video_address(cp_styles[cur_cp_index].name, server_base_url().toStdString()));
    // The probe waits for the server in a nested event loop, so this call can take seconds. An
    // answer other than status 200 puts the blank page in the label, and nothing is opened.
    if (address != QLatin1String(blank_page) && !url_reachable(address))
        address = QString::fromLatin1(blank_page);
    l_address->setText(address);
    if (open_it && address != QLatin1String(blank_page))
        open_web_page(address);
}

void Tf_vedio::showEvent(QShowEvent* event) {
    module_form::showEvent(event);
    FormShow();
}

void Tf_vedio::Button1Click() {
    // Only the label is emptied; no call goes to the browser.
    l_address->clear();
}

void Tf_vedio::Button2Click() {
    FormShow();
}

void Tf_vedio::wm_kind_changed() {
    if (play_change_only == 1)
        return;
    // A hidden page sends no request, because showEvent works out the address anew when the page
    // appears.
    if (isVisible())
        FormShow(false);
}
