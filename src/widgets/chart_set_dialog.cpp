/*
 * Lets the user edit the shared chart look held in cp_datainfo. Each showing copies the settings
 * into the controls through FormShow, and only Button1Click writes them back. edit_chart_look runs
 * the dialog and restyles the registered charts after an OK, so a caller needs no further step.
 * Between opening and OK the edits live in the controls alone.
 */
#include "widgets/chart_set_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/draw/datainfo.h"
#include "widgets/chart_look.h"
#include "widgets/color_box.h"

module_variable<Tf_chart_set> f_chart_set;

namespace {
uint8_t flag_of(const QCheckBox* box) {
    // Stores exactly 0 or 1, matching the == 1 tests that read these flags.
    return box->isChecked() ? 1 : 0;
}
} // namespace

Tf_chart_set::Tf_chart_set() : shared_dialog(QStringLiteral("f_chart_set"), QStringLiteral("图表设置")) {
    // The three helpers give each control its object name and make the dialog its parent, which
    // then deletes it.
    auto check = [this](const char* name, const char* caption) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    // The settings keep these in bytes; the up-down buttons step them by 1 within 0..100.
    auto spin = [this](const char* name) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(0, 100);
        return box;
    };
    auto colors = [this](const char* name) {
        auto* box = new color_box(this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    cb_show3d = check("cb_show3d", "显示三维");
    cb_shownet = check("cb_shownet", "显示网格");
    cb_showpoint = check("cb_showpoint", "显示节点");
    cb_showpointborder = check("cb_showpointborder", "显示节点边框");
    cb_showmark = check("cb_showmark", "显示标识");
    e_point_width = spin("e_point_width");
    e_point_height = spin("e_point_height");
    combo_point_style = new QComboBox(this);
    combo_point_style->setObjectName(QStringLiteral("combo_point_style"));
    // Items are added in caption order, so an item's index is the style number stored in
    // b_point_style.
    for (const char* caption : point_style_captions)
        combo_point_style->addItem(QString::fromUtf8(caption));
    e_pointborder_width = spin("e_pointborder_width");
    e_line_width = spin("e_line_width");
    ColorBox_point = colors("ColorBox_point");
    colorbox_pointborder = colors("colorbox_pointborder");
    ColorBox_line = colors("ColorBox_line");
    e_mark_font_size = spin("e_mark_font_size");
    colorbox_mark_font = colors("colorbox_mark_font");
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // The default button is the one Enter triggers, so Enter confirms the settings.
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // OK goes to a slot of this class because the controls must be stored before the dialog
    // closes.
    connect(Button1, &QPushButton::clicked, this, &Tf_chart_set::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tf_chart_set::Button2Click);

    auto* points = new QGroupBox(QStringLiteral("节点设置"), this);
    // A layout installed on a group box moves the controls added to it under that box, though they
    // were created as children of the dialog.
    auto* point_form = new QFormLayout(points);
    auto* point_checks = new QHBoxLayout;
    point_checks->addWidget(cb_showpoint);
    point_checks->addWidget(cb_showpointborder);
    // Both check boxes go in as one row that spans the label and field columns.
    point_form->addRow(point_checks);
    point_form->addRow(QStringLiteral("节点宽"), e_point_width);
    point_form->addRow(QStringLiteral("节点高"), e_point_height);
    point_form->addRow(QStringLiteral("节点样式"), combo_point_style);
    point_form->addRow(QStringLiteral("节点边框宽度："), e_pointborder_width);
    point_form->addRow(QStringLiteral("节点颜色"), ColorBox_point);
    point_form->addRow(QStringLiteral("节点边框颜色"), colorbox_pointborder);

    auto* marks = new QGroupBox(QStringLiteral("标识设置"), this);
    auto* mark_form = new QFormLayout(marks);
    mark_form->addRow(cb_showmark);
    mark_form->addRow(QStringLiteral("字体大小"), e_mark_font_size);
    mark_form->addRow(QStringLiteral("字体颜色"), colorbox_mark_font);

    auto* lines = new QGroupBox(QStringLiteral("线条设置"), this);
    auto* line_form = new QFormLayout(lines);
    line_form->addRow(QStringLiteral("线宽"), e_line_width);
    line_form->addRow(QStringLiteral("线条颜色"), ColorBox_line);

    auto* top = new QHBoxLayout;
    top->addWidget(cb_show3d);
    top->addWidget(cb_shownet);
    top->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(marks);
    right->addWidget(lines);
    // The stretch takes up the spare height, so the two groups stay at the top beside the taller
    // point group.
    right->addStretch();
    auto* groups = new QHBoxLayout;
    groups->addWidget(points);
    groups->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(groups);
    layout->addLayout(button_row(Button1, Button2));
}

void Tf_chart_set::showEvent(QShowEvent* event) {
    // Filling the controls before the base class handles the event means the dialog appears with
    // current values. It also discards edits left from a cancelled showing, since the same dialog
    // object is used again.
    FormShow();
    shared_dialog::showEvent(event);
}

void Tf_chart_set::FormShow() {
    const tcpdatainfo& d = cp_datainfo;
    // A flag holding anything but 1 shows as unchecked and is stored as 0 on OK.
    cb_show3d->setChecked(d.bln_show3d == 1);
    cb_shownet->setChecked(d.bln_shownet == 1);
    cb_showpoint->setChecked(d.bln_showpoint == 1);
    cb_showpointborder->setChecked(d.bln_showpointborder == 1);
    cb_showmark->setChecked(d.bln_showmark == 1);
    // The spin boxes clamp to their range, so a stored byte of 150 shows as 100 and OK then writes
    // 100.
    e_point_width->setValue(d.b_point_width);
    e_point_height->setValue(d.b_point_height);
    // Index -1 clears the selection; with eight captions, a style of 8 or more leads there.
    combo_point_style->setCurrentIndex(d.b_point_style < combo_point_style->count() ? d.b_point_style : -1);
    e_pointborder_width->setValue(d.b_pointborder_width);
    e_line_width->setValue(d.b_line_width);
    ColorBox_point->set_color(d.c_point);
    colorbox_pointborder->set_color(d.c_pointborder);
    ColorBox_line->set_color(d.c_line);
    e_mark_font_size->setValue(d.b_mark_font_size);
    colorbox_mark_font->set_color(d.c_mark_font);
}

void Tf_chart_set::Button1Click() {
    tcpdatainfo& d = cp_datainfo;
    d.bln_show3d = flag_of(cb_show3d);
    d.bln_shownet = flag_of(cb_shownet);
    d.bln_showpoint = flag_of(cb_showpoint);
    d.bln_showpointborder = flag_of(cb_showpointborder);
    d.bln_showmark = flag_of(cb_showmark);
    // The 0..100 range of the spin boxes fits a byte, so these casts lose nothing.
    d.b_point_width = static_cast<uint8_t>(e_point_width->value());
    d.b_point_height = static_cast<uint8_t>(e_point_height->value());
    // A stored style outside the list shows no item; it is kept until another one is chosen.
    if (combo_point_style->currentIndex() >= 0)
        d.b_point_style = static_cast<uint8_t>(combo_point_style->currentIndex());
    d.b_pointborder_width = static_cast<uint8_t>(e_pointborder_width->value());
    d.b_line_width = static_cast<uint8_t>(e_line_width->value());
    d.c_point = ColorBox_point->color();
    d.c_pointborder = colorbox_pointborder->color();
    d.c_line = ColorBox_line->color();
    d.b_mark_font_size = static_cast<uint8_t>(e_mark_font_size->value());
    d.c_mark_font = colorbox_mark_font->color();
    // Accepting comes last because it ends exec, after which edit_chart_look applies whatever
    // cp_datainfo holds.
    accept();
}

void Tf_chart_set::Button2Click() {
    // Nothing has been written to cp_datainfo by this point, so there is nothing to restore.
    reject();
}

bool edit_chart_look() {
    // The dialog is built on first use and reused by later calls for as long as f_chart_set refers
    // to it.
    if (!f_chart_set)
        f_chart_set = new Tf_chart_set;
    // exec blocks until the dialog closes. Any result but Accepted returns before the charts are
    // touched, so false tells the caller that the look is unchanged.
    if (f_chart_set->exec() != QDialog::Accepted)
        return false;
    apply_chart_look();
    return true;
}
