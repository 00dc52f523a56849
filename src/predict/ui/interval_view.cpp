/*
 * Turns the three mode buttons and their boxes into the gap settings of
 * cp_datainfo.cp[cur_cp_index], then rebuilds the working data and refills the grid. Settings flow
 * into the controls through preset and back out through apply_interval_mode, which runs on each
 * user change and also whenever the dialog is shown. The opener therefore has to call preset
 * before showing it; otherwise the controls' old state is stored over the current kind's settings.
 */
#include "predict/ui/interval_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/draw/datainfo.h"
#include "core/draw/working_table.h"
#include "core/globals.h"
#include "core/messages.h"
#include "predict/data_transform.h"
#include "predict/ui/number_grid.h"
#include "widgets/form_builder.h"

module_variable<Tf_jgcl> f_jgcl;

// Placed by its opener over the main window's module panel, so a plain dialog.
Tf_jgcl::Tf_jgcl(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("f_jgcl"));
    setWindowTitle(QStringLiteral("隔期处理"));
    rb_nojg = named<QRadioButton>(this, "rb_nojg", QStringLiteral("无间隔"));
    rb_jgqs = named<QRadioButton>(this, "rb_jgqs", QStringLiteral("间隔期数"));
    rb_qwh = named<QRadioButton>(this, "rb_qwh", QStringLiteral("期尾号"));
    // This box and the two below count from 0, so an index equals its number and is stored
    // directly as the setting. cb_fq counts from 2 and has to be read through its text.
    gb_jgqs = number_box(this, "gb_jgqs", 0, 100);
    gb_jgqs->setCurrentIndex(1);
    gb_jgqs_wy = number_box(this, "gb_jgqs_wy", 0, 100);
    gb_qwh = number_box(this, "gb_qwh", 0, 9);
    gb_qwh->setCurrentIndex(3);
    cb_fq = number_box(this, "cb_fq", 2, 15);
    cb_fq->setCurrentIndex(1); // "3"
    b_ok = named<QPushButton>(this, "b_ok", QStringLiteral("关闭"));
    rb_show_zh = named<QRadioButton>(this, "rb_show_zh", QStringLiteral("红号"));
    rb_show_zhspec = named<QRadioButton>(this, "rb_show_zhspec", QStringLiteral("红号和蓝号"));
    b_dc = named_button(this, "b_dc", QStringLiteral("导出"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{rb_show_zh, rb_show_zhspec, b_dc})
        hidden->hide();
    rb_show_zh->setChecked(true);
    rb_nojg->setChecked(true);
    sg_bhdb = new number_grid("sg_bhdb", true, this);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(rb_nojg);
    row->addSpacing(12);
    row->addWidget(rb_jgqs);
    row->addWidget(gb_jgqs);
    row->addWidget(new QLabel(QStringLiteral("位移"), this));
    row->addWidget(gb_jgqs_wy);
    row->addSpacing(12);
    row->addWidget(rb_qwh);
    row->addWidget(gb_qwh);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("分区"), this));
    row->addWidget(cb_fq);
    row->addStretch();
    row->addWidget(b_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sg_bhdb, 1);
    layout->addLayout(row);
    enable_boxes();

    // Connected only after the starting values are in place, so building the dialog stores
    // nothing. The buttons use clicked, which setChecked does not emit, while currentIndexChanged
    // also fires on changes made by code.
    for (QRadioButton* b : {rb_nojg, rb_jgqs, rb_qwh})
        connect(b, &QRadioButton::clicked, this, [this] {
            enable_boxes();
            apply_interval_mode();
        });
    for (QComboBox* box : {gb_jgqs, gb_jgqs_wy, gb_qwh})
        connect(box, &QComboBox::currentIndexChanged, this, &Tf_jgcl::apply_interval_mode);
    connect(cb_fq, &QComboBox::currentIndexChanged, this,
            [this] { sg_bhdb->set_zone_count(cb_fq->currentText().toInt()); });
    connect(b_dc, &QPushButton::clicked, this, &Tf_jgcl::b_dcClick);
}

void Tf_jgcl::preset() {
    // Each setCurrentIndex below may call apply_interval_mode. Without the flag, filling gb_jgqs
    // while rb_nojg is still checked would store style 0 over the style 1 being loaded.
    presetting = true;
    const tcpdatainfotype& play = cp_datainfo.cp[cur_cp_index];
    if (play.b_jgcl_style == 1) {
        gb_jgqs->setCurrentIndex(play.i_jgcl_qs);
        gb_jgqs_wy->setCurrentIndex(play.i_jgcl_offset);
        rb_jgqs->setChecked(true);
    } else if (play.b_jgcl_style == 2) {
        gb_qwh->setCurrentIndex(play.b_jgcl_qwh);
        rb_qwh->setChecked(true);
    } else {
        rb_nojg->setChecked(true);
    }
    enable_boxes();
    presetting = false;
}

void Tf_jgcl::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising; nothing
    // has changed then, so the rebuild is skipped.
    if (event->spontaneous())
        return;
    sg_bhdb->clear_selection_row();
    sg_bhdb->set_zone_count(cb_fq->currentText().toInt());
    apply_interval_mode();
}

void Tf_jgcl::enable_boxes() {
    gb_jgqs->setEnabled(rb_jgqs->isChecked());
    gb_jgqs_wy->setEnabled(rb_jgqs->isChecked());
    gb_qwh->setEnabled(rb_qwh->isChecked());
}

void Tf_jgcl::apply_interval_mode() {
    if (presetting)
        return;
    // The fields the chosen mode does not use keep their values for the next time.
    tcpdatainfotype& play = cp_datainfo.cp[cur_cp_index];
    if (rb_jgqs->isChecked()) {
        play.b_jgcl_style = 1;
        play.i_jgcl_qs = gb_jgqs->currentIndex();
        play.i_jgcl_offset = gb_jgqs_wy->currentIndex();
    } else if (rb_qwh->isChecked()) {
        play.b_jgcl_style = 2;
        play.b_jgcl_qwh = gb_qwh->currentIndex();
    } else {
        play.b_jgcl_style = 0;
    }
    // The rebuild comes first because the grid is filled from the draws it selects.
    prepare_working_data();
    sg_bhdb->fill();
}

void Tf_jgcl::b_dcClick() {
    // The lines are handed over as a function, so they are built from the working table when the
    // export asks for them.
    export_text_lines(this, [] { return interval_export_lines(*work_dm, main_count); });
}
