#include "trend/ui/dgqzylzs_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/convert.h"
#include "core/globals.h"
#include "core/text/number_text.h"
#include "formula/globals.h"
#include "trend/ui/analysis_form.h"
#include "trend/ui/zbzs_page.h"
#include "viewer/association.h"
#include "widgets/dgq_painter.h"
#include "widgets/form_builder.h"
#include "widgets/image_chart.h"
#include "widgets/module_services.h"
#include "widgets/number_box.h"

dgqzylzs_page::dgqzylzs_page(Tf_fxd& form) : QObject(&form), form(form) {
    QWidget* tab = form.ts_dgqzylzs;
    QStringList numbers;
    for (int n = 1; n <= 80; ++n)
        numbers << QString::fromStdString(format_two_digits(n));
    cb_dgqzylzs = make_number_box(tab, "cb_dgqzylzs", numbers);
    Button42 = named<QPushButton>(tab, "Button42", QStringLiteral("指标剖析"));
    p_dgqzylzs = named<QWidget>(tab, "p_dgqzylzs");
    i_dgqzylzs = named<image_chart>(p_dgqzylzs, "i_dgqzylzs");
    i_dgqzylzs->painter = [this](QImage& image) { draw_dgqzylzs(image); };
    // The crosshair is 指标走势's: one remembered position for both pictures.
    zbzs_image* zbzs = form.p_zbzs_page->i_zbzs;
    i_dgqzylzs->set_crosshair_state(&zbzs->crosshair.rx(), &zbzs->crosshair.ry());
    sb_dgqzylzs_h = named<QScrollBar>(p_dgqzylzs, "sb_dgqzylzs_h", Qt::Horizontal);
    sb_dgqzylzs_h->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("号码"), tab));
    top->addWidget(cb_dgqzylzs);
    top->addWidget(Button42);
    top->addStretch(1);
    auto* picture = new QVBoxLayout(p_dgqzylzs);
    picture->setContentsMargins(0, 0, 0, 0);
    picture->setSpacing(0);
    picture->addWidget(i_dgqzylzs, 1);
    picture->addWidget(sb_dgqzylzs_h);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addWidget(p_dgqzylzs, 1);

    // Filling the list when the form is made is no choice of the user's.
    connect(cb_dgqzylzs, &QComboBox::currentTextChanged, this, [this] {
        if (this->form.isVisible() && this->form.pc_redfxd->currentWidget() == this->form.ts_dgqzylzs)
            ts_dgqzylzsShow();
    });
    connect(sb_dgqzylzs_h, &QScrollBar::valueChanged, this, [this](int position) {
        series.first = position;
        i_dgqzylzs->repaint_image();
    });
    connect(Button42, &QPushButton::clicked, this, [this] { Button42Click(); });
}

void dgqzylzs_page::ts_dgqzylzsShow() {
    // A text that is no number yet (typing has just begun) leaves the charts as they are.
    const std::optional<int32_t> number = try_str_to_int(cb_dgqzylzs->currentText().trimmed().toStdString());
    if (!number)
        return;
    series = prepare_dgqzylzs(*work_dm, *number, main_count);
    {
        const QSignalBlocker quiet(sb_dgqzylzs_h);
        sb_dgqzylzs_h->setPageStep(10);
        sb_dgqzylzs_h->setRange(1, std::max(1, series.count()));
        sb_dgqzylzs_h->setValue(series.first);
        // Nothing to page through without entries.
        sb_dgqzylzs_h->setEnabled(series.count() > 0);
    }
    i_dgqzylzs->repaint_image();
}

void dgqzylzs_page::draw_dgqzylzs(QImage& image) {
    paint_dgq_charts(image, {cb_dgqzylzs->currentText(), &series.entries, series.first, series.max_omission,
                             [](const dgq_entry& e) { return e.period == PREDICT_QH; }});
    // Every repaint forgets the crosshair.
    form.p_zbzs_page->i_zbzs->crosshair = {-1, -1};
}

void dgqzylzs_page::Button42Click() {
    form.services->close_standalone_viewer();
    const QString name = QString::fromStdString(dgq_viewer_name(cb_dgqzylzs->currentText().toStdString()));
    cur_zb_gs.clear();
    cur_zb_tgs_gs.clear();
    // The viewer reads the series from the working table: it gets a table of its own, and the real
    // one, its cursor and spare_dm are never touched.
    with_working_table_replaced(dgq_viewer_records(series), [&] {
        form.services->show_standalone_viewer({0, series.max_omission}, name, name);
    });
}
