// Predictions: prediction-scheme collections and their back-tests.
#pragma once

#include <QColor>
#include <QPointer>

#include "widgets/module_form.h"

class Tf_predict : public module_form {
    Q_OBJECT
public:
    explicit Tf_predict(QWidget* parent = nullptr);

protected:
    // Change messages this page handles; what each does is built with the page's content.
    void wm_data_changed() override;
    void wm_kind_changed() override;
};

extern module_variable<Tf_predict> f_predict;

// The five colours of the prediction grids, filled by the main window at start.
extern QColor predict_grid_colors[5];
// Fills predict_grid_colors.
void fill_predict_grid_colors();
