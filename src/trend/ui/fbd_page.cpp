/*
 * Shows a map of periods as a picture that the user can scroll and click. draw_fbd does the
 * central work: it gathers the settings from the controls, has fill_fbd compute the form's grid,
 * paints that grid into an image and then fits the vertical bar to it. The handlers of the
 * controls make their change and then click the refresh button, which is connected to draw_fbd.
 * The top row lives in the grid's first_row, and auto_placed tells whether a resize may place it
 * anew.
 */
#include "trend/ui/fbd_page.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "core/draw/lwr_settings.h"
#include "core/globals.h"
#include "core/messages.h"
#include "trend/fbd_chart.h"
#include "trend/ui/analysis_form.h"
#include "widgets/form_builder.h"
#include "widgets/grid_painter.h"
#include "widgets/module_services.h"
#include "widgets/value_dialogs.h"

namespace {
// Column 1 is as wide as this text as the picture paints it.
const QString first_col_sample = QStringLiteral("    01 02 03 04 05 06 | 07    ");

fbd_button button_of(Qt::MouseButton b) {
    if (b == Qt::LeftButton)
        return fbd_button::left;
    return b == Qt::RightButton ? fbd_button::right : fbd_button::other;
}
} // namespace

fbd_image::fbd_image(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("i_fbd"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void fbd_image::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // WA_OpaquePaintEvent stops Qt from clearing the background, so the whole rectangle has to be
    // painted here; the picture may be empty before the first drawing or smaller than the widget.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, picture);
}

void fbd_image::mousePressEvent(QMouseEvent* event) {
    if (press)
        press(event);
}

void fbd_image::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (resized)
        resized();
}

fbd_page::fbd_page(Tf_fxd& form, QWidget* parent) : QWidget(parent), form(form) {
    setObjectName(QStringLiteral("p_fbd"));
    i_fbd = new fbd_image(this);
    sb_fbd_v = named<QScrollBar>(this, "sb_fbd_v", Qt::Vertical);
    sb_fbd_h = named<QScrollBar>(this, "sb_fbd_h", Qt::Horizontal);
    sb_fbd_v->setPageStep(10);
    sb_fbd_h->setSingleStep(10);
    sb_fbd_h->setPageStep(50);
    // Moves the value from 0 to 1, which draws nothing because valueChanged is connected further
    // down.
    sb_fbd_v->setRange(1, 1);
    sb_fbd_h->setRange(1, 1);

    gb_fbd = named<QGroupBox>(this, "gb_fbd");
    rb_fbd_gl = named<QRadioButton>(gb_fbd, "rb_fbd_gl", QStringLiteral("关联分布"));
    rb_fbd_lwr = named<QRadioButton>(gb_fbd, "rb_fbd_lwr", QStringLiteral("冷温热分布"));
    cb_fbd = named<QComboBox>(gb_fbd, "cb_fbd");
    for (const char* item : fbd_mode_items)
        cb_fbd->addItem(QString::fromUtf8(item));
    cb_fbd->setCurrentIndex(0);
    b_fbd_lwr = named<QPushButton>(gb_fbd, "b_fbd_lwr", QStringLiteral("冷热设置   "));
    b_fbd_refresh = named<QPushButton>(gb_fbd, "b_fbd_refresh", QStringLiteral("更新"));
    rb_fbd_gl->setChecked(true);
    b_fbd_lwr->setEnabled(false);
    auto* controls = new QHBoxLayout(gb_fbd);
    controls->addWidget(rb_fbd_gl);
    controls->addWidget(cb_fbd);
    controls->addSpacing(20);
    controls->addWidget(rb_fbd_lwr);
    controls->addWidget(b_fbd_lwr);
    controls->addSpacing(20);
    controls->addWidget(b_fbd_refresh);

    auto* layout = new QGridLayout(this);
    layout->setSpacing(0);
    layout->addWidget(i_fbd, 0, 0);
    layout->addWidget(sb_fbd_v, 0, 1);
    layout->addWidget(sb_fbd_h, 1, 0);
    layout->addWidget(gb_fbd, 2, 0, 1, 2, Qt::AlignHCenter);
    layout->setRowStretch(0, 1);

    i_fbd->press = [this](QMouseEvent* event) { i_fbdMouseDown(event); };
    // The picture follows the page's size.
    i_fbd->resized = [this] {
        // A hidden page skips the drawing; ts_fbdShow draws at the size the page has by then.
        if (!isVisible())
            return;
        // A window the map placed itself ends on the last period again at the new size; one the
        // user scrolled stays.
        if (auto_placed)
            grid().first_row = 0;
        draw_fbd();
    };
    connect(b_fbd_refresh, &QPushButton::clicked, this, [this] { draw_fbd(); });
    connect(cb_fbd, &QComboBox::currentIndexChanged, this, [this] { cb_fbdChange(); });
    connect(rb_fbd_gl, &QRadioButton::clicked, this, [this] { rb_fbd_glClick(); });
    connect(rb_fbd_lwr, &QRadioButton::clicked, this, [this] { rb_fbd_lwrClick(); });
    connect(b_fbd_lwr, &QPushButton::clicked, this, [this] { b_fbd_lwrClick(); });
    connect(sb_fbd_v, &QScrollBar::valueChanged, this, [this] { sb_fbd_vChange(); });
    connect(sb_fbd_h, &QScrollBar::valueChanged, this, [this] { sb_fbd_hChange(); });
}

t_s_grid& fbd_page::grid() const {
    return *form.fbd_grid;
}

// The result is the index of the checked menu item, for example 2 for pm_item_squarenum, and 0
// when none is checked or found. QPointer turns null when its action is deleted, so the next call
// looks the item up again.
int32_t fbd_page::show_mode() {
    static const char* const names[] = {"pm_item_ballnum", "pm_item_ball", "pm_item_squarenum",
                                        "pm_item_square"};
    for (size_t k = 0; k < mode_items.size(); ++k) {
        if (!mode_items[k])
            mode_items[k] = form.findChild<QAction*>(QString::fromLatin1(names[k]));
        if (mode_items[k] && mode_items[k]->isChecked())
            return static_cast<int32_t>(k);
    }
    return 0;
}

void fbd_page::ts_fbdShow() {
    if (layout())
        layout()->activate();
    draw_fbd();
    // Read after the drawing above, so it concerns the grid just filled. A grid 1200 wide in a
    // picture of 1000 gives 230 and the range 1 to 230; a grid of 970 or less gives 1 to 1.
    const int32_t spare = grid().total_width - i_fbd->width() + 30;
    {
        const QSignalBlocker quiet(sb_fbd_h);
        sb_fbd_h->setRange(1, spare > 0 ? spare : 1);
        sb_fbd_h->setValue(1);
    }
    // Called directly because the signal was blocked: h_scroll must go back to 1 along with the
    // bar, and the map is drawn again at that position.
    sb_fbd_hChange();
    if (window()->isVisible())
        sb_fbd_h->setFocus();
}

void fbd_page::draw_fbd() {
    // A widget of zero size would give a null image, on which QPainter cannot paint, so each side
    // is at least 1.
    QImage image(i_fbd->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    fbd_fill_request request;
    request.kind = rb_fbd_lwr->isChecked() ? fbd_chart_kind::cold_warm_hot : fbd_chart_kind::association;
    request.mode_text = cb_fbd->currentText().toStdString();
    request.show_mode = show_mode();
    QPainter painter(&image);
    request.first_col_width = painter.fontMetrics().horizontalAdvance(first_col_sample);
    request.target = {10, 10, image.width() - 10, image.height() - 10};
    // Read before fill_fbd works on the grid. A top row outside the records, such as the 0 set on
    // a resize or 201 with 200 records, counts as placed by the map. The flag is only raised here;
    // sb_fbd_vChange clears it.
    const int32_t top = grid().first_row;
    if (top < 1 || top > work_dm->record_count())
        auto_placed = true;
    const fbd_fill_result result = fill_fbd(grid(), request);
    paint_grid(painter, grid());
    if (!result.message.empty()) {
        painter.setPen(Qt::red);
        painter.drawText(QRect(10, 60, image.width() - 20, 30), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(result.message));
    }
    painter.end();
    i_fbd->picture = image;
    i_fbd->update();
    place_v_bar();
}

void fbd_page::place_v_bar() {
    const int32_t count = work_dm->record_count();
    const bool has_periods = count > 0 && grid().col_group_count > 0;
    // Unblocked, setValue could run sb_fbd_vChange, which clears auto_placed and clicks the
    // refresh button, starting draw_fbd again from within itself.
    const QSignalBlocker quiet(sb_fbd_v);
    sb_fbd_v->setRange(1, std::max(1, count));
    sb_fbd_v->setValue(std::max(1, grid().first_row));
    sb_fbd_v->setEnabled(has_periods);
    sb_fbd_h->setEnabled(has_periods);
}

void fbd_page::cb_fbdChange() {
    b_fbd_refresh->click();
}

void fbd_page::rb_fbd_glClick() {
    if (rb_fbd_gl->isChecked()) {
        b_fbd_lwr->setEnabled(false);
        cb_fbd->setEnabled(true);
    }
    b_fbd_refresh->click();
}

void fbd_page::rb_fbd_lwrClick() {
    if (rb_fbd_lwr->isChecked()) {
        b_fbd_lwr->setEnabled(true);
        cb_fbd->setEnabled(false);
    }
    b_fbd_refresh->click();
}

void fbd_page::b_fbd_lwrClick() {
    f_coldhotset->e_qsfield->setText(QString::number(lwr_red_qs));
    f_coldhotset->e_cold->setText(QString::number(lwr_red_cold));
    f_coldhotset->e_hot->setText(QString::number(lwr_red_hot));
    // Only settings the file loads back are stored: a wrong entry is named and the dialog comes
    // back with what was typed until it is mended or cancelled.
    fbd_lwr_values v;
    // The fields are filled before the loop and not inside it, which is why a refused entry
    // survives. The lwr_red_ globals stay as they were until a check passes, so cancelling at any
    // round changes nothing.
    for (;;) {
        if (f_coldhotset->exec() != QDialog::Accepted)
            return;
        const std::string refusal = check_fbd_lwr(f_coldhotset->e_qsfield->text().toStdString(),
                                                  f_coldhotset->e_cold->text().toStdString(),
                                                  f_coldhotset->e_hot->text().toStdString(), v);
        if (refusal.empty())
            break;
        show_message(refusal);
    }
    lwr_red_qs = v.periods;
    lwr_red_cold = v.cold;
    lwr_red_hot = v.hot;
    save_lwrset();
    b_fbd_refresh->click();
}

void fbd_page::sb_fbd_vChange() {
    const int32_t position = sb_fbd_v->value();
    // An empty table has record_count 0, so even position 1 returns here.
    if (position < 1 || position > work_dm->record_count())
        return;
    work_dm->set_rec_no(position);
    grid().first_row = work_dm->rec_no();
    auto_placed = false;
    b_fbd_refresh->click();
}

void fbd_page::sb_fbd_hChange() {
    grid().h_scroll = sb_fbd_h->value();
    b_fbd_refresh->click();
}

void fbd_page::i_fbdMouseDown(QMouseEvent* event) {
    // paintEvent puts the picture at 0, 0, so a point in the widget is the same point in the
    // painted grid and needs no offset.
    const QPoint at = event->position().toPoint();
    switch (fbd_press(grid(), grid().cell_at_point({at.x(), at.y()}), button_of(event->button()))) {
    case fbd_click::redraw:
        b_fbd_refresh->click();
        break;
    case fbd_click::open_pm1:
        open_popup("pm1", at);
        break;
    case fbd_click::open_pm2:
        open_popup("pm2", at);
        break;
    case fbd_click::nothing:
        break;
    }
}

// Without a menu of that name nothing happens. popup returns at once instead of waiting for a
// choice.
void fbd_page::open_popup(const char* name, const QPoint& at) {
    // The menus belong to the omission tables; the map only opens them.
    if (auto* menu = form.findChild<QMenu*>(QString::fromLatin1(name)))
        menu->popup(i_fbd->mapToGlobal(at) + QPoint(5, 0));
}

std::vector<int> fbd_page::picked_numbers() const {
    return fbd_picked_numbers(grid());
}

void fbd_page::clear_picks() {
    fbd_clear_picks(grid());
}

void fbd_page::refresh() {
    b_fbd_refresh->click();
}

// Relies on the bar: setValue limits the sum to its range and emits valueChanged only when the
// value changes. From 3 a step of -10 ends at 1 and redraws through sb_fbd_vChange; a second one
// does nothing.
void fbd_page::scroll_step(int step) {
    sb_fbd_v->setValue(sb_fbd_v->value() + step);
}

void fbd_page::add_filter_condition() {
    form.services->addforselfcond();
}
