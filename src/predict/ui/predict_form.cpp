#include "predict/ui/predict_form.h"

#include "predict/predict_schemes.h"

module_variable<Tf_predict> f_predict;
QColor predict_grid_colors[5];

void fill_predict_grid_colors() {
    predict_grid_colors[0] = QColor(251, 183, 166);
    predict_grid_colors[1] = QColor(197, 252, 241);
    predict_grid_colors[2] = QColor(157, 165, 255);
    predict_grid_colors[3] = QColor(254, 248, 126);
    predict_grid_colors[4] = QColor(254, 121, 255);
}

Tf_predict::Tf_predict(QWidget* parent)
    : module_form(QStringLiteral("f_predict"), QStringLiteral("预测集锦"), parent) {
    set_handled_messages({WM_DATA_CHANGED, WM_KIND_CHANGED});
}

void Tf_predict::wm_data_changed() {}

void Tf_predict::wm_kind_changed() {
    load_predict_xml(predict_xml_path());
}
