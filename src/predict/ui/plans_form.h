// Number-chasing plans (追号攻略): a host of pages, one per tab, in tab order.
#pragma once

#include <QPointer>

#include "widgets/module_form.h"

class QTabWidget;
class ssjh_page;

class Tf_zhgl : public module_form {
    Q_OBJECT
public:
    explicit Tf_zhgl(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    ssjh_page* ts_ssjh;

protected:
    void showEvent(QShowEvent* event) override;
    void wm_data_changed() override;
    void wm_kind_changed() override;

private:
    // The show handler of the page that is showing.
    void show_current_page();
};

extern module_variable<Tf_zhgl> f_zhgl;
