/*
 * Builds the form and nothing else: no entry is checked or stored here. The two buttons end the
 * dialog as accepted or rejected, and the texts and ticks stay in the public controls for the
 * caller to read.
 */
#include "predict/ui/fwfs_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>

#include "widgets/form_builder.h"

Tf_fwfs::Tf_fwfs(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_fwfs"));
    setWindowTitle(QStringLiteral("分位不定位复式条件"));
    auto* form = new QFormLayout(this);
    Edit1 = named<QLineEdit>(this, "Edit1");
    Edit2 = named<QLineEdit>(this, "Edit2");
    Edit3 = named<QLineEdit>(this, "Edit3");
    form->addRow(QStringLiteral("断组一"), Edit1);
    form->addRow(QStringLiteral("断组二"), Edit2);
    form->addRow(QStringLiteral("断组三"), Edit3);
    rb_retain = named<QRadioButton>(this, "rb_retain", QStringLiteral("保留"));
    rb_delete = named<QRadioButton>(this, "rb_delete", QStringLiteral("滤除"));
    // Radio buttons under one parent exclude each other in Qt, so ticking one at the start means
    // that exactly one of the pair is set whenever the dialog closes.
    rb_delete->setChecked(true);
    cb_rc = named<QCheckBox>(this, "cb_rc", QStringLiteral("容错"));
    auto* options = new QHBoxLayout;
    options->addWidget(rb_retain);
    options->addWidget(rb_delete);
    options->addWidget(cb_rc);
    form->addRow(options);
    b_ok = named<QPushButton>(this, "b_ok", QStringLiteral("确定"));
    b_cancel = named<QPushButton>(this, "b_cancel", QStringLiteral("取消"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    form->addRow(buttons);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}
