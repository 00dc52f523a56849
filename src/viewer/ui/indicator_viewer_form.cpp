#include "viewer/ui/indicator_viewer_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/draw_table.h"
#include "core/globals.h"
#include "viewer/viewer_lists.h"
#include "widgets/shell_state.h"

QPointer<Tf_zbpxz> f_zbpxz;
QPointer<Tf_zbpxz> f_zbpxz_fxd;
tzbpxz_zj1 zj1_list;

namespace {
QComboBox* number_combo(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    return box;
}

void fill_numbers(QComboBox* box, int from, int to) {
    box->clear();
    QStringList items;
    for (int v = from; v <= to; ++v)
        items << QString::number(v);
    box->addItems(items);
}

QStringList to_qt(const std::vector<std::string>& texts) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& t : texts)
        out << QString::fromStdString(t);
    return out;
}
} // namespace

Tf_zbpxz::Tf_zbpxz(const QString& name, QWidget* host) : QDialog(host) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pc_zbpxz = new QTabWidget(this);
    pc_zbpxz->setObjectName(QStringLiteral("pc_zbpxz"));
    layout->addWidget(pc_zbpxz, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    status_panel0 = new QLabel(StatusBar1);
    status_panel0->setObjectName(QStringLiteral("StatusBar1_panel0"));
    StatusBar1->addWidget(status_panel0, 1);
    layout->addWidget(StatusBar1);
    build_tabs();

    // Creation, in its order: the signal chart first; Qt widgets are double-buffered already.
    pc_zbpxz->setCurrentWidget(ts_ftc);
    fill_numbers(combo_fq, 2, 35);
    fill_numbers(combo_ys, 2, 35);
    fill_numbers(cb_ftc_dxd, 1, 1000);
    if (!host) {
        QSize screen(screen_width, screen_height);
        if (screen.width() <= 0 || screen.height() <= 0)
            if (QScreen* s = QGuiApplication::primaryScreen())
                screen = s->geometry().size();
        setGeometry(0, 0, screen.width(), screen.height() - 80);
    }
    crosshair_x = -1;
    crosshair_y = -1;

    connect(pc_zbpxz, &QTabWidget::currentChanged, this, &Tf_zbpxz::pc_zbpxzChange);
    if (host) {
        setWindowFlags(Qt::Widget);
        if (QLayout* host_layout = host->layout())
            host_layout->addWidget(this);
    }
}

void Tf_zbpxz::closeEvent(QCloseEvent* event) {
    if (parentWidget() && !isWindow())
        setParent(nullptr, Qt::Dialog);
    QDialog::closeEvent(event);
}

void Tf_zbpxz::build_tabs() {
    auto page = [this](QWidget*& tab, const char* name, const char* caption) {
        tab = new QWidget(pc_zbpxz);
        tab->setObjectName(QString::fromLatin1(name));
        pc_zbpxz->addTab(tab, QString::fromUtf8(caption));
    };
    page(ts_ftc, "ts_ftc", "信号图");
    page(ts_tjt, "ts_tjt", "出现次数统计图");
    page(ts_fxtj, "ts_fxtj", "分项统计");
    page(ts_txd, "ts_txd", "特性图表");
    page(ts_jzzs, "ts_jzzs", "均值走势图");
    page(ts_ylfbd, "ts_ylfbd", "遗漏分布图表");
    page(ts_mlsjfbd, "ts_mlsjfbd", "数据分布图");
    page(ts_mlsjtyzsd, "ts_mlsjtyzsd", "田野走势图");
    page(ts_sjzfdzs, "ts_sjzfdzs", "按期数分段走势");
    page(ts_dgqzylzs, "ts_dgqzylzs", "单个取值遗漏走势");
    page(ts_yszsd, "ts_yszsd", "余数走势图");
    build_ftc_tab();

    // LATER(viewer-tabs): the other tabs' views; the reset already fills these boxes.
    auto row = [](QWidget* tab, std::initializer_list<QComboBox*> boxes) {
        auto* v = new QVBoxLayout(tab);
        auto* h = new QHBoxLayout;
        for (QComboBox* box : boxes)
            h->addWidget(box);
        h->addStretch(1);
        v->addLayout(h);
        v->addStretch(1);
    };
    me_from = number_combo(QStringLiteral("me_from"), ts_tjt);
    me_to = number_combo(QStringLiteral("me_to"), ts_tjt);
    row(ts_tjt, {me_from, me_to});
    cb_fxtj_from = number_combo(QStringLiteral("cb_fxtj_from"), ts_fxtj);
    cb_fxtj_to = number_combo(QStringLiteral("cb_fxtj_to"), ts_fxtj);
    combo_fq = number_combo(QStringLiteral("combo_fq"), ts_fxtj);
    combo_ys = number_combo(QStringLiteral("combo_ys"), ts_fxtj);
    row(ts_fxtj, {cb_fxtj_from, cb_fxtj_to, combo_fq, combo_ys});
    cb_txd_startfrom = number_combo(QStringLiteral("cb_txd_startfrom"), ts_txd);
    cb_txd_to = number_combo(QStringLiteral("cb_txd_to"), ts_txd);
    row(ts_txd, {cb_txd_startfrom, cb_txd_to});
    cb_ylfbd_startfrom = number_combo(QStringLiteral("cb_ylfbd_startfrom"), ts_ylfbd);
    cb_ylfbd_to = number_combo(QStringLiteral("cb_ylfbd_to"), ts_ylfbd);
    row(ts_ylfbd, {cb_ylfbd_startfrom, cb_ylfbd_to});
    cb_dgqzylzs = number_combo(QStringLiteral("cb_dgqzylzs"), ts_dgqzylzs);
    row(ts_dgqzylzs, {cb_dgqzylzs});
}

void Tf_zbpxz::set_status_text(const QString& text) {
    status_panel0->setText(text);
}

void Tf_zbpxz::pc_zbpxzChange(int index) {
    set_status_text(QString::fromStdString(
        tab_status_text(zb_name.toStdString(), pc_zbpxz->tabText(index).toStdString())));
    show_tab(pc_zbpxz->widget(index));
}

void Tf_zbpxz::show_tab(QWidget* tab) {
    // LATER(viewer-tabs): the other tabs' show actions.
    if (tab == ts_ftc && set_ftc_threshold())
        draw_ftc();
}

void Tf_zbpxz::refresh_viewer() {
    // 常规图 and 升降图 again; their handlers' effects are applied here, the drawing is left to
    // the active tab's show action below.
    {
        QSignalBlocker block_kline(ftc_kline_group), block_signal(ftc_signal_group);
        rb_ftc_cgd->setChecked(true);
        rb_ftc_sjd->setChecked(true);
    }
    kline_chosen(false);
    signal_chosen(false);

    txd_selected.fill(false);
    ylfbd_selected_value = -1;
    combo_fq->setCurrentText(QStringLiteral("2"));
    combo_ys->setCurrentText(QStringLiteral("3"));

    std::vector<std::string> periods;
    for (int32_t p : column_values(*work_dm, 0))
        periods.push_back(std::to_string(p));
    const QStringList items = to_qt(periods);
    const std::pair<QComboBox*, QComboBox*> ranges[] = {{cb_ylfbd_startfrom, cb_ylfbd_to},
                                                        {cb_txd_startfrom, cb_txd_to},
                                                        {me_from, me_to},
                                                        {cb_fxtj_from, cb_fxtj_to}};
    for (const auto& [from, to] : ranges) {
        for (QComboBox* box : {from, to}) {
            box->clear();
            box->addItems(items);
        }
        from->setCurrentIndex(last_100_from_index(static_cast<int>(items.size())));
        to->setCurrentIndex(static_cast<int>(items.size()) - 1);
    }

    cb_dgqzylzs->clear();
    cb_dgqzylzs->addItems(to_qt(value_texts(value_min, value_max)));
    cb_dgqzylzs->setCurrentIndex(0);

    show_tab(pc_zbpxz->currentWidget());
}

void fill_default_zj1_list() {
    struct entry {
        const char* name;
        uint8_t class_count;
        uint8_t first_column;
    };
    static const entry defaults[8] = {{"尾号", 10, 1},     {"奇偶", 2, 11},    {"质合", 2, 13},
                                      {"小大", 2, 15},     {"三区", 3, 17},    {"四区", 4, 20},
                                      {"除三余数", 3, 24}, {"除四余数", 4, 27}};
    for (int i = 0; i < 8; ++i)
        zj1_list.items[i + 1] = {defaults[i].name, defaults[i].class_count, defaults[i].first_column};
    zj1_list.count = 8;
}
