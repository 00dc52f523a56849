// Comprehensive analysis: trend charts, omission views, patterns, matrices and distributions.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"

class QTabWidget;
class Tf_ver_zsd_panel;

class Tf_fxd : public module_form {
    Q_OBJECT
public:
    explicit Tf_fxd(QWidget* parent = nullptr);

    // The chart pages; the workbench's links open them by name.
    QTabWidget* pc_redfxd;
    // Hosts the docked indicator viewer f_zbpxz_fxd.
    QWidget* p_zbpxz;
    // The chart tree of the tab 纵向走势 with its popup.
    Tf_ver_zsd_panel* p_ver_zsd;

    void fill_tv_grid();

protected:
    void showEvent(QShowEvent* event) override;
    // Change messages this page handles; what each does is built with the page's content.
    void wm_data_changed() override;
    void wm_kind_changed() override;
    void wm_syszb_changed() override;
    void wm_selfzb_changed() override;
};

extern QPointer<Tf_fxd> f_fxd;
