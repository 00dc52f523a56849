#include "predict/ui/recommend_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/draw_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "widgets/combo_items.h"
#include "widgets/text_dialogs.h"

QPointer<Tf_luckyparam> f_luckyparam;
QPointer<Tf_qqq> f_qqq;
QPointer<Tf_history_check_fw> f_history_check_fw;

namespace {
constexpr int LUCKY_MAX = 100;
}

Tf_luckyparam::Tf_luckyparam() : shared_dialog(QStringLiteral("f_luckyparam"), QStringLiteral("幸运数字")) {
    e_lucky = new QLineEdit(QStringLiteral("2"), this);
    e_lucky->setObjectName(QStringLiteral("e_lucky"));
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(1, LUCKY_MAX);
    UpDown1->setValue(2);
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button3 = new QPushButton(QStringLiteral("取消"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button2 = new QPushButton(QStringLiteral("提示"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("幸运数字"), this));
    row->addWidget(e_lucky);
    row->addWidget(UpDown1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);

    connect(e_lucky, &QLineEdit::textChanged, this, &Tf_luckyparam::e_luckyChange);
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int v) {
        if (lucky() != v)
            e_lucky->setText(QString::number(v));
    });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button2, &QPushButton::clicked, this, &Tf_luckyparam::Button2Click);
}

int Tf_luckyparam::lucky() const {
    return e_lucky->text().trimmed().toInt();
}

void Tf_luckyparam::e_luckyChange() {
    if (lucky() > LUCKY_MAX) {
        e_lucky->setText(QString::number(LUCKY_MAX));
        show_message("幸运数字取值范围是1~100");
        return;
    }
    if (lucky() >= 1) {
        const QSignalBlocker quiet(UpDown1);
        UpDown1->setValue(lucky());
    }
}

void Tf_luckyparam::Button2Click() {
    if (!f_hint)
        f_hint = new Tf_hint;
    f_hint->setWindowTitle(QStringLiteral("提示"));
    f_hint->m_hint->setPlainText(QStringLiteral(
        "用幸运数字对当前单注推荐方案进行整合修改，从而得出你想要的幸运组号。取值范围为1~100。"));
    f_hint->exec();
}

Tf_qqq::Tf_qqq() : shared_dialog(QStringLiteral("f_qqq"), QStringLiteral("幸运敲敲敲")) {
    auto* text = new QLabel(
        QStringLiteral(
            "现在可任意在键盘上按键（即敲键盘），按键任意次后，最后按回车键进行确定，或者按Esc键取消操作。"
            "系统通过统计你的按键信息得出你的幸运组号结果。"),
        this);
    text->setWordWrap(true);
    text->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    setFocusPolicy(Qt::StrongFocus);
}

void Tf_qqq::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    lucky_value = 0;
    setFocus();
}

void Tf_qqq::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        break;
    }
    // Keys without a character (shift, arrows, ...) leave the value as it is.
    const QString text = event->text();
    if (text.isEmpty())
        return;
    lucky_value = (static_cast<int>(text.at(0).unicode()) + lucky_value) % 100 + 1;
}

Tf_history_check_fw::Tf_history_check_fw()
    : shared_dialog(QStringLiteral("f_history_check_fw"), QStringLiteral("历史验证范围（预测期）")) {
    cb_from = new QComboBox(this);
    cb_from->setObjectName(QStringLiteral("cb_from"));
    cb_to = new QComboBox(this);
    cb_to->setObjectName(QStringLiteral("cb_to"));
    l_zs = new QLabel(this);
    l_zs->setObjectName(QStringLiteral("l_zs"));
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("期数范围：从"), this));
    row->addWidget(cb_from);
    row->addWidget(new QLabel(QStringLiteral("到"), this));
    row->addWidget(cb_to);
    row->addWidget(l_zs);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(button_row(Button1, Button2));

    connect(cb_from, &QComboBox::currentIndexChanged, this, &Tf_history_check_fw::range_changed);
    connect(cb_to, &QComboBox::currentIndexChanged, this, &Tf_history_check_fw::range_changed);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_history_check_fw::showEvent(QShowEvent* event) {
    shared_dialog::showEvent(event);
    // Records are read in place, so the working table's cursor is never moved.
    std::vector<std::string> periods;
    if (work_dm)
        for (int32_t r = 1; r <= work_dm->record_count(); ++r)
            periods.push_back(std::to_string(work_dm->record(r).fields[0]));
    const int last = static_cast<int>(periods.size()) - 1;
    fill_combo_quietly(cb_to, periods, last);
    fill_combo_quietly(cb_from, periods, std::max(0, last - 4));
    range_changed();
}

void Tf_history_check_fw::range_changed() {
    l_zs->setText(QStringLiteral("（共%1期）").arg(cb_to->currentIndex() - cb_from->currentIndex() + 1));
}

int Tf_history_check_fw::from_period() const {
    return cb_from->currentText().toInt();
}
int Tf_history_check_fw::to_period() const {
    return cb_to->currentText().toInt();
}
