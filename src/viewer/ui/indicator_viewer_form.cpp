/*
 * Builds the indicator viewer, a tabbed dialog that runs as its own window or embedded in a host
 * widget, and decides when its pages are computed. Work is done on demand: show_tab prepares and
 * draws one page when it comes to the front, so hidden pages keep their old content until then.
 * refresh_viewer resets the choices, refills the period and value boxes from work_dm and the value
 * range, and then shows the active tab again. The pages share the value range and the crosshair
 * position, and the whole set of tabs must be built before tab changes are connected.
 */
#include "viewer/ui/indicator_viewer_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "viewer/ui/txd_grid_model.h"
#include "viewer/ui/viewer_dialogs.h"
#include "viewer/ui/ylfbd_grid_model.h"
#include "viewer/viewer_lists.h"
#include "widgets/image_chart.h"
#include "widgets/number_box.h"
#include "widgets/shell_state.h"

// Two variables of the same form class, so two viewers can exist side by side. State that belongs
// to one viewer has to stay in its members.
module_variable<Tf_zbpxz> f_zbpxz;
module_variable<Tf_zbpxz> f_zbpxz_fxd;

namespace {
// Both ends are included: 2 to 35 gives 34 entries. When from is greater than to, the box ends up
// empty.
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

// Without a host the dialog becomes a window of its own, sized to the screen. With one it is
// turned into a plain child widget and put into the host's layout, if there is one.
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
    // These lists must be in place before refresh_viewer runs, since it selects 2 and 3 in them by
    // text.
    fill_numbers(combo_fq, 2, 35);
    fill_numbers(combo_ys, 2, 35);
    fill_numbers(cb_ftc_dxd, 1, 1000);
    if (!host) {
        // The global screen size comes first; the primary screen is asked only when one of its
        // sides is not positive.
        QSize screen(screen_width, screen_height);
        if (screen.width() <= 0 || screen.height() <= 0)
            if (QScreen* s = QGuiApplication::primaryScreen())
                screen = s->geometry().size();
        // The window takes the full width but stays 80 pixels short of the height, so a screen
        // 1080 high gives 1000.
        setGeometry(0, 0, screen.width(), screen.height() - 80);
    }
    crosshair_x = -1;
    crosshair_y = -1;

    // Connected only now because adding the first tab to an empty QTabWidget already emits
    // currentChanged. Earlier, that would run show_tab on pages whose controls do not exist yet.
    connect(pc_zbpxz, &QTabWidget::currentChanged, this, &Tf_zbpxz::pc_zbpxzChange);
    if (host) {
        // QDialog makes itself a window even when it has a parent. Clearing the flags to
        // Qt::Widget is what lets it sit inside the host.
        setWindowFlags(Qt::Widget);
        if (QLayout* host_layout = host->layout())
            host_layout->addWidget(this);
    }
}

// An embedded viewer is detached from its host before it closes. From then on the host no longer
// owns it, so destroying the host does not delete the viewer. A viewer that is already a window
// skips this step.
void Tf_zbpxz::closeEvent(QCloseEvent* event) {
    if (parentWidget() && !isWindow())
        setParent(nullptr, Qt::Dialog);
    QDialog::closeEvent(event);
}

// Creates the empty pages first and then fills them, since the build methods put their layouts on
// the ts_ widgets. The order of the page calls is the order of the tabs on screen.
void Tf_zbpxz::build_tabs() {
    // tab is a reference to the member pointer, so the call both creates the page and stores it in
    // its ts_ member.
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
    build_tjt_tab();
    build_fxtj_tab();
    build_txd_tab();
    build_ylfbd_tab();
    build_dgqzylzs_tab();
    build_trend_tabs();
    build_pm1();
}

void Tf_zbpxz::build_ylfbd_tab() {
    auto* v = new QVBoxLayout(ts_ylfbd);
    v->setContentsMargins(0, 0, 0, 0);
    sg_ylfbd = new ylfbd_grid_view(ts_ylfbd);
    sg_ylfbd->setObjectName(QStringLiteral("sg_ylfbd"));
    ylfbd_model = new ylfbd_grid_model(sg_ylfbd);
    // The model gets the address of the viewer's field rather than a copy, so refresh_viewer can
    // drop the selection by resetting the field.
    ylfbd_model->set_selected(&ylfbd_selected_value);
    sg_ylfbd->setModel(ylfbd_model);
    sg_ylfbd->setItemDelegate(new ylfbd_delegate(sg_ylfbd));
    sg_ylfbd->verticalHeader()->hide();
    sg_ylfbd->verticalHeader()->setDefaultSectionSize(22);
    v->addWidget(sg_ylfbd, 1);

    auto* bar = new QHBoxLayout;
    auto list_combo = [this](const char* name, const QStringList& items, int current) {
        auto* box = new QComboBox(ts_ylfbd);
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(items);
        box->setCurrentIndex(current);
        return box;
    };
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), ts_ylfbd); };
    cb_specshow =
        list_combo("cb_specshow",
                   {QStringLiteral("显示全部"), QStringLiteral("显示奇数号"), QStringLiteral("显示偶数号"),
                    QStringLiteral("显示质数号"), QStringLiteral("显示合数号"), QStringLiteral("显示0路号"),
                    QStringLiteral("显示1路号"), QStringLiteral("显示2路号")},
                   0);
    QStringList orders{QStringLiteral("常规顺序"), QStringLiteral("按质合"), QStringLiteral("按奇偶")};
    // Three fixed entries come first, so each divisor sits at the index equal to itself: 3 at
    // index 3, up to 20 at index 20. Another entry in front would break that match.
    for (int k = 3; k <= 20; ++k)
        orders << QStringLiteral("按除%1余数").arg(k);
    cb_sortaccofq = list_combo("cb_sortaccofq", orders, 0);
    QStringList zones;
    // The list starts at 2, so index 0 means two zones and index 13 means fifteen.
    for (int z = 2; z <= 15; ++z)
        zones << QString::number(z);
    cb_fq = list_combo("cb_fq", zones, 0);
    cb_ylfbd_startfrom = make_number_box(ts_ylfbd, "cb_ylfbd_startfrom");
    cb_ylfbd_to = make_number_box(ts_ylfbd, "cb_ylfbd_to");
    QStringList widths;
    for (int w = 10; w <= 40; ++w)
        widths << QString::number(w);
    // Index 10 in a list that starts at 10 preselects a width of 20.
    cb_ylfbd_cell_width = list_combo("cb_ylfbd_cell_width", widths, 10);
    cb_showzx = new QCheckBox(QStringLiteral("显示折线图"), ts_ylfbd);
    cb_showzx->setObjectName(QStringLiteral("cb_showzx"));
    b_ylfbd = new QPushButton(QStringLiteral("刷新"), ts_ylfbd);
    b_ylfbd->setObjectName(QStringLiteral("b_ylfbd"));
    bar->addWidget(label("按类型显示"));
    bar->addWidget(cb_specshow);
    bar->addWidget(label("按类型排序"));
    bar->addWidget(cb_sortaccofq);
    bar->addWidget(label("常规顺序分区"));
    bar->addWidget(cb_fq);
    bar->addWidget(cb_ylfbd_startfrom);
    bar->addWidget(label("<=分析区域<="));
    bar->addWidget(cb_ylfbd_to);
    bar->addWidget(label("单元格宽度"));
    bar->addWidget(cb_ylfbd_cell_width);
    bar->addWidget(cb_showzx);
    bar->addWidget(b_ylfbd);
    bar->addStretch(1);
    v->addLayout(bar);

    // When prepare_ylfbd reports failure, the grid is not filled and keeps what it had.
    auto refill = [this] {
        if (prepare_ylfbd())
            fill_ylfbd();
    };
    // activated fires only when the user picks an entry, so setting these boxes from code does not
    // refill the grid.
    for (QComboBox* box : {cb_specshow, cb_sortaccofq, cb_fq, cb_ylfbd_cell_width})
        connect(box, &QComboBox::activated, this, refill);
    for (QComboBox* box : {cb_ylfbd_startfrom, cb_ylfbd_to})
        on_number_chosen(box, this, refill);
    connect(cb_showzx, &QCheckBox::clicked, this, refill);
    connect(b_ylfbd, &QPushButton::clicked, this, &Tf_zbpxz::fill_ylfbd);
    connect(sg_ylfbd, &ylfbd_grid_view::cell_pressed, this, &Tf_zbpxz::sg_ylfbdMouseDown);
}

void Tf_zbpxz::build_txd_tab() {
    auto* v = new QVBoxLayout(ts_txd);
    v->setContentsMargins(0, 0, 0, 0);
    // View and delegate are the same classes as on the omission grid and only the model differs,
    // so a change to either class shows on both tabs.
    sg_txd = new ylfbd_grid_view(ts_txd);
    sg_txd->setObjectName(QStringLiteral("sg_txd"));
    txd_model = new txd_grid_model(sg_txd);
    txd_model->set_selected(&txd_selected);
    sg_txd->setModel(txd_model);
    sg_txd->setItemDelegate(new ylfbd_delegate(sg_txd));
    sg_txd->verticalHeader()->hide();
    sg_txd->horizontalHeader()->hide();
    sg_txd->verticalHeader()->setDefaultSectionSize(22);
    v->addWidget(sg_txd, 1);

    auto* bar = new QHBoxLayout;
    cb_txd_startfrom = make_number_box(ts_txd, "cb_txd_startfrom");
    cb_txd_to = make_number_box(ts_txd, "cb_txd_to");
    cb_txd_cell_width = new QComboBox(ts_txd);
    cb_txd_cell_width->setObjectName(QStringLiteral("cb_txd_cell_width"));
    for (int w = 10; w <= 40; ++w)
        cb_txd_cell_width->addItem(QString::number(w));
    // As on the omission tab, index 10 stands for a width of 20.
    cb_txd_cell_width->setCurrentIndex(10);
    b_txd = new QPushButton(QStringLiteral("刷新"), ts_txd);
    b_txd->setObjectName(QStringLiteral("b_txd"));
    b_txd_set = new QPushButton(QStringLiteral("组件设置  "), ts_txd);
    b_txd_set->setObjectName(QStringLiteral("b_txd_set"));
    b_txd_fqfw = new QPushButton(QStringLiteral("分区及范围  "), ts_txd);
    b_txd_fqfw->setObjectName(QStringLiteral("b_txd_fqfw"));
    bar->addWidget(cb_txd_startfrom);
    bar->addWidget(new QLabel(QStringLiteral("<=分析区域<="), ts_txd));
    bar->addWidget(cb_txd_to);
    bar->addWidget(new QLabel(QStringLiteral("单元格宽度"), ts_txd));
    bar->addWidget(cb_txd_cell_width);
    bar->addWidget(b_txd_set);
    bar->addWidget(b_txd_fqfw);
    bar->addWidget(b_txd);
    bar->addStretch(1);
    v->addLayout(bar);

    for (QComboBox* box : {cb_txd_startfrom, cb_txd_to})
        on_number_chosen(box, this, [this] { fill_txd(); });
    connect(cb_txd_cell_width, &QComboBox::activated, this, &Tf_zbpxz::fill_txd);
    connect(b_txd, &QPushButton::clicked, this, &Tf_zbpxz::fill_txd);
    // The settings dialog is created once and reused. Its exec result is not looked at, so the
    // grid is refilled however the dialog was closed.
    connect(b_txd_set, &QPushButton::clicked, this, [this] {
        if (!f_zj1)
            f_zj1 = new Tf_zj1(this);
        f_zj1->exec();
        fill_txd();
    });
    // This edits the same value_min and value_max that the count tabs use. Only this grid is
    // refilled at once; the others follow when they are next computed.
    connect(b_txd_fqfw, &QPushButton::clicked, this, [this] {
        edit_value_range();
        fill_txd();
    });
    connect(sg_txd, &ylfbd_grid_view::cell_pressed, this, &Tf_zbpxz::sg_txdMouseDown);
}

void Tf_zbpxz::set_status_text(const QString& text) {
    status_panel0->setText(text);
}

void Tf_zbpxz::pc_zbpxzChange(int index) {
    set_status_text(QString::fromStdString(
        tab_status_text(zb_name.toStdString(), pc_zbpxz->tabText(index).toStdString())));
    show_tab(pc_zbpxz->widget(index));
}

// Computes and draws the page that has come to the front. Where a preparing step is part of the
// condition, as for ts_ftc and ts_ylfbd, its failure lets the chain run on without another match,
// so the page is left as it was.
void Tf_zbpxz::show_tab(QWidget* tab) {
    if (tab == ts_ftc && set_ftc_threshold()) {
        draw_ftc();
    } else if (tab == ts_tjt) {
        // The number of records may have changed since the last visit, so the bar's limit is
        // renewed first. near_to_scroll blocks the bar's signals, so the count below runs once.
        near_to_scroll(combo_tjt_nearqs, sb_tjt);
        if (count_tjt())
            draw_tjt();
    } else if (tab == ts_fxtj) {
        near_to_scroll(combo_fxtj_nearqs, sb_fxtj);
        draw_fxtj();
    } else if (tab == ts_dgqzylzs) {
        prepare_dgqzylzs();
    } else if (tab == ts_jzzs) {
        start_image_tab(sb_zhzs_h, i_zhzs);
    } else if (tab == ts_yszsd) {
        start_image_tab(sb_yszsd_h, i_yszsd);
    } else if (tab == ts_mlsjfbd) {
        start_image_tab(sb_mlsjfbd_h, i_mlsjfbd);
        b_fbd_gxClick();
    } else if (tab == ts_mlsjtyzsd) {
        start_image_tab(sb_mlsjtyzsd_h, i_mlsjtyzsd);
        cb_tyd_zhsChange();
    } else if (tab == ts_sjzfdzs) {
        if (calc_sjzfdzs()) {
            // Starts at the 20th segment, or at the last one when there are fewer: 50 segments
            // give 20, 8 give 8.
            seg_first = std::min<int32_t>(20, int32_t(seg_list.size()));
            reset_sjzfdzs_bar();
        }
        // The repaint runs even when the calculation fails, unlike on the tabs that skip drawing.
        i_sjzfdzs->repaint_image();
    } else if (tab == ts_txd)
        fill_txd();
    else if (tab == ts_ylfbd && prepare_ylfbd())
        fill_ylfbd();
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

    // Selections made in the old data are dropped before the grids are filled with the new.
    txd_selected.fill(false);
    ylfbd_selected_value.reset();
    combo_fq->setCurrentText(QStringLiteral("2"));
    combo_ys->setCurrentText(QStringLiteral("3"));

    std::vector<std::string> periods;
    // Column 0 supplies the periods, and all four pairs of range boxes get the same list.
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
        // The start comes from last_100_from_index and the end is the newest entry in list order.
        // With no records the end index is -1, which leaves the box without a selection.
        from->setCurrentIndex(last_100_from_index(static_cast<int>(items.size())));
        to->setCurrentIndex(static_cast<int>(items.size()) - 1);
    }

    // The list follows the current value range, so the value picked before is not kept and the
    // first one is selected.
    cb_dgqzylzs->clear();
    cb_dgqzylzs->addItems(to_qt(value_texts(value_min, value_max)));
    cb_dgqzylzs->setCurrentIndex(0);

    // The active tab does not change here, so currentChanged would not fire and the page has to be
    // shown by a direct call. The other tabs pick up the new data when they are opened.
    show_tab(pc_zbpxz->currentWidget());
}
