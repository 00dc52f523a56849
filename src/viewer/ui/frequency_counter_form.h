// "频率统计器": a small window of its own in which the user pastes number groups and counts how
// often each number occurs.
#pragma once

#include <QPointer>
#include <QWidget>

#include "widgets/module_form.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tf_hmtj : public QWidget {
    Q_OBJECT
public:
    Tf_hmtj();

    QPlainTextEdit* memo1;
    QLineEdit* e_qzfrom;
    QLineEdit* e_qzto;
    QPushButton* Button1;
    QPlainTextEdit* Memo2;
    QPushButton* Button2;

public slots:
    void Button1Click(); // 开始统计

protected:
    // Every showing sets the range to the current kind's numbers.
    void showEvent(QShowEvent* event) override;
};

extern module_variable<Tf_hmtj> f_hmtj;
