/*
 * Builds the settings dialog of two charts and runs it as one modal exchange. The constructor
 * makes the controls and their defaults; edit() reloads the period lists and the values taken from
 * the indicator chart, waits for the answer, gathers the controls into a zsdset_choice and hands
 * it to apply_zsdset for both charts. The range and mode radio buttons are not reloaded, so they
 * keep the state of the last use, even a cancelled one.
 */
#include "trend/ui/zsdset_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "trend/analysis_frame.h"
#include "trend/zbzs_view.h"
#include "widgets/form_builder.h"

module_variable<Tf_zsdset> f_zsdset;

Tf_zsdset::Tf_zsdset() : shared_dialog(QStringLiteral("f_zsdset"), QStringLiteral("图表属性设置"), true) {
    auto* look = new QGroupBox(QStringLiteral("图表属性"), this);
    cb_web = named<QCheckBox>(look, "cb_web", QStringLiteral("网格"));
    cb_signal = named<QCheckBox>(look, "cb_signal", QStringLiteral("标识"));
    auto* look_layout = new QHBoxLayout(look);
    look_layout->addWidget(cb_web);
    look_layout->addWidget(cb_signal);

    auto* range = new QGroupBox(QStringLiteral("统计范围"), this);
    // Radio buttons exclude each other within one parent, so the range group and the mode group
    // each keep a choice of their own.
    rb_all = named<QRadioButton>(range, "rb_all", QStringLiteral("全部记录"));
    rb_show = named<QRadioButton>(range, "rb_show", QStringLiteral("当前显示的记录"));
    rb_setfw = named<QRadioButton>(range, "rb_setfw", QStringLiteral("设定范围"));
    rb_all->setChecked(true);
    cb_fxtj_from = named<QComboBox>(range, "cb_fxtj_from");
    cb_fxtj_to = named<QComboBox>(range, "cb_fxtj_to");
    for (QComboBox* box : {cb_fxtj_from, cb_fxtj_to}) {
        // A placeholder entry; edit() replaces the list before it shows the dialog.
        box->addItem(QStringLiteral("2007001"));
        box->setCurrentIndex(0);
    }
    auto* range_layout = new QGridLayout(range);
    range_layout->addWidget(rb_all, 0, 0);
    range_layout->addWidget(rb_show, 0, 1);
    range_layout->addWidget(rb_setfw, 0, 2);
    range_layout->addWidget(cb_fxtj_from, 1, 0);
    range_layout->addWidget(new QLabel(QStringLiteral("<=统计区域<="), range), 1, 1);
    range_layout->addWidget(cb_fxtj_to, 1, 2);

    auto* mode = new QGroupBox(QStringLiteral("显示模式"), this);
    rb_cgxs = named<QRadioButton>(mode, "rb_cgxs", QStringLiteral("常规显示"));
    rb_jcxs = named<QRadioButton>(mode, "rb_jcxs", QStringLiteral("紧凑显示"));
    rb_y_max = named<QRadioButton>(mode, "rb_y_max", QStringLiteral("限制y轴最大值"));
    rb_cgxs->setChecked(true);
    cb_y_max = named<QComboBox>(mode, "cb_y_max");
    for (int v : {10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 120, 150,
                  200, 250, 300, 350, 400, 500, 600, 700, 800, 900, 1000})
        cb_y_max->addItem(QString::number(v));
    // Any text can be typed here, so edit() passes on the text and not a number.
    cb_y_max->setEditable(true);
    cb_y_max->setCurrentText(QStringLiteral("100"));
    cb_y_max->setEnabled(false);
    auto* mode_layout = new QGridLayout(mode);
    mode_layout->addWidget(rb_cgxs, 0, 0);
    mode_layout->addWidget(rb_jcxs, 0, 1);
    mode_layout->addWidget(rb_y_max, 1, 0);
    mode_layout->addWidget(cb_y_max, 1, 1);

    b_ok = make_ok_button();
    b_cancel = make_cancel_button();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(look);
    layout->addWidget(range);
    layout->addWidget(mode);
    layout->addLayout(button_row(b_ok, b_cancel));

    // clicked follows a user's click, not setChecked, so the initial disabled state is set by hand
    // above.
    connect(rb_y_max, &QRadioButton::clicked, this, [this] { cb_y_max->setEnabled(true); });
    for (QRadioButton* rb : {rb_cgxs, rb_jcxs})
        connect(rb, &QRadioButton::clicked, this, [this] { cb_y_max->setEnabled(false); });
}

bool Tf_zsdset::edit(t_s_zsd& zbzs_chart, t_s_zsd& tz_chart) {
    const std::vector<std::string> periods = period_items();
    for (QComboBox* box : {cb_fxtj_from, cb_fxtj_to}) {
        // Keeps the box from signalling index changes while its list is being refilled; the
        // blocker ends with each pass of the loop.
        const QSignalBlocker quiet(box);
        box->clear();
        for (const std::string& p : periods)
            box->addItem(QString::fromStdString(p));
    }
    const zsdset_fill fill = fill_zsdset(zbzs_chart, static_cast<int>(periods.size()));
    cb_web->setChecked(fill.grid);
    cb_signal->setChecked(fill.values);
    // Index -1 leaves the box without a selection when there are no periods.
    cb_fxtj_from->setCurrentIndex(periods.empty() ? -1 : fill.from_item);
    cb_fxtj_to->setCurrentIndex(periods.empty() ? -1 : fill.to_item);
    // Without a limit the box keeps its earlier text.
    if (fill.y_limit)
        cb_y_max->setCurrentText(QString::number(*fill.y_limit));
    // Leaving here means that apply_zsdset has not run and the choices are dropped.
    if (exec() != QDialog::Accepted)
        return false;
    zsdset_choice choice;
    choice.grid = cb_web->isChecked();
    choice.values = cb_signal->isChecked();
    // 0 is all records, 1 the shown ones, 2 the set range; y_mode below is coded alike, with 0
    // regular, 1 compact and 2 limited.
    choice.stat_mode = rb_setfw->isChecked() ? 2 : rb_show->isChecked() ? 1 : 0;
    // No selection, -1, becomes item 0.
    choice.from_item = std::max(cb_fxtj_from->currentIndex(), 0);
    choice.to_item = std::max(cb_fxtj_to->currentIndex(), 0);
    choice.y_mode = rb_y_max->isChecked() ? 2 : rb_jcxs->isChecked() ? 1 : 0;
    choice.y_limit_text = cb_y_max->currentText().toStdString();
    apply_zsdset(choice, zbzs_chart, tz_chart);
    return true;
}
