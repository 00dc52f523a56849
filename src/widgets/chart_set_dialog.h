// "图表设置": edits the chart look (the chart_set_info settings). It reads the settings each time
// it is shown and stores them on "确定"; the caller then applies the look to the charts.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"
#include "widgets/shared_dialog.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class color_box;

class Tf_chart_set : public shared_dialog {
    Q_OBJECT
public:
    Tf_chart_set();

    QCheckBox* cb_show3d;
    QCheckBox* cb_shownet;
    QCheckBox* cb_showpoint;
    QCheckBox* cb_showpointborder;
    QCheckBox* cb_showmark;
    QSpinBox* e_point_width;
    QSpinBox* e_point_height;
    QComboBox* combo_point_style;
    QSpinBox* e_pointborder_width;
    QSpinBox* e_line_width;
    color_box* ColorBox_point;
    color_box* colorbox_pointborder;
    color_box* ColorBox_line;
    QSpinBox* e_mark_font_size;
    color_box* colorbox_mark_font;
    QPushButton* Button1; // 确定
    QPushButton* Button2; // 取消

public slots:
    void FormShow();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;
};

extern module_variable<Tf_chart_set> f_chart_set;

// The charts' settings command: shows f_chart_set modally and, when the settings were stored,
// styles the registered charts with them (what Tf_main.apply_chart_set does). True on OK.
bool edit_chart_look();
