// "分位不定位复式条件": the three break groups of a single condition, kept or filtered out.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class Tf_fwfs : public QDialog {
    Q_OBJECT
public:
    explicit Tf_fwfs(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QRadioButton* rb_retain;
    QRadioButton* rb_delete;
    QCheckBox* cb_rc;
    QPushButton* b_ok;
    QPushButton* b_cancel;
};
