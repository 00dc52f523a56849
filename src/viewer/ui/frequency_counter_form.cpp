/*
 * Hands the pasted groups and the two range limits to count_hmtj and displays what comes back. On
 * success both text boxes are rewritten: the input box with the lines the count returned, the
 * result box with the counts. Each showing of the window puts main_min and main_max back into the
 * range boxes, and a count reads whatever stands there when the button is pressed.
 */
#include "viewer/ui/frequency_counter_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/draw/cp_styles.h"
#include "core/globals.h"
#include "core/messages.h"
#include "viewer/frequency_counter.h"
#include "widgets/form_builder.h"

module_variable<Tf_hmtj> f_hmtj;

Tf_hmtj::Tf_hmtj() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("f_hmtj"));
    setWindowTitle(QStringLiteral("频率统计器"));
    memo1 = named<QPlainTextEdit>(this, "memo1");
    e_qzfrom = named<QLineEdit>(this, "e_qzfrom");
    e_qzto = named<QLineEdit>(this, "e_qzto");
    for (QLineEdit* e : {e_qzfrom, e_qzto})
        e->setMaximumWidth(60);
    Button1 = named<QPushButton>(this, "Button1", QStringLiteral("开始统计"));
    Memo2 = named<QPlainTextEdit>(this, "Memo2");
    Memo2->setReadOnly(true);
    Button2 = named<QPushButton>(this, "Button2", QStringLiteral("关闭"));

    auto* range = new QHBoxLayout;
    range->addWidget(e_qzfrom);
    range->addWidget(new QLabel(QStringLiteral("<=号码取值范围<="), this));
    range->addWidget(e_qzto);
    range->addStretch();
    range->addWidget(Button1);
    range->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("要统计的号码组（不同号码间请以空格或其他符号隔开）："), this));
    layout->addWidget(memo1, 3);
    layout->addLayout(range);
    layout->addWidget(new QLabel(QStringLiteral("统计结果："), this));
    layout->addWidget(Memo2, 2);
    resize(560, 520);

    connect(Button1, &QPushButton::clicked, this, &Tf_hmtj::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
}

void Tf_hmtj::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    e_qzfrom->setText(QString::number(main_min));
    e_qzto->setText(QString::number(main_max));
}

void Tf_hmtj::Button1Click() {
    std::vector<std::string> lines;
    // split keeps empty parts, so blank lines reach the count as empty strings, and an empty box
    // still gives one empty line.
    for (const QString& line : memo1->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(line.toStdString());
    // The limits go over as typed text, not as numbers. A complaint comes back in r.error and ends
    // the method before either box is rewritten, so the user's input stays as it was for
    // correcting.
    const hmtj_result r = count_hmtj(lines, e_qzfrom->text().toStdString(), e_qzto->text().toStdString(),
                                     cp_styles[cur_cp_index].lotto_type == 1);
    if (!r.error.empty()) {
        show_message(r.error);
        return;
    }
    QStringList normalised;
    for (const std::string& line : r.input_lines)
        normalised << QString::fromStdString(line);
    memo1->setPlainText(normalised.join(QLatin1Char('\n')));
    QStringList result;
    for (const std::string& line : r.result_lines)
        result << QString::fromStdString(line);
    Memo2->setPlainText(result.join(QLatin1Char('\n')));
    Memo2->moveCursor(QTextCursor::Start);
}
