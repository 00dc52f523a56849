/*
 * Offers colours as list entries that carry their value as item data, with a data-less entry at
 * the end that opens the colour dialog. A user's choice arrives in item_chosen, which either notes
 * the index or asks for a colour and passes it to set_color. last_index remembers the last real
 * colour, to start the dialog from and to return to on cancel.
 */
#include "widgets/color_box.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include "widgets/paint_support.h"

namespace {
struct named_color {
    const char* name;
    t_color color;
};
const named_color standard_colors[] = {
    {"黑色", rgb(0, 0, 0)},       {"褐红", rgb(128, 0, 0)},     {"绿色", rgb(0, 128, 0)},
    {"橄榄绿", rgb(128, 128, 0)}, {"深蓝", rgb(0, 0, 128)},     {"紫色", rgb(128, 0, 128)},
    {"蓝绿", rgb(0, 128, 128)},   {"灰色", rgb(128, 128, 128)}, {"银色", rgb(192, 192, 192)},
    {"红色", rgb(255, 0, 0)},     {"亮绿", rgb(0, 255, 0)},     {"黄色", rgb(255, 255, 0)},
    {"蓝色", rgb(0, 0, 255)},     {"紫红", rgb(255, 0, 255)},   {"浅绿", rgb(0, 255, 255)},
    {"白色", rgb(255, 255, 255)},
};

QIcon swatch(t_color color) {
    QPixmap pixmap(16, 12);
    pixmap.fill(to_qcolor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // drawRect outlines one pixel more than the given size, so 15 by 11 borders the whole 16 by 12
    // pixmap.
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}
} // namespace

color_box::color_box(QWidget* parent) : QComboBox(parent) {
    for (const named_color& c : standard_colors)
        addItem(swatch(c.color), QString::fromUtf8(c.name), c.color);
    addItem(QStringLiteral("自定义..."));
    setCurrentIndex(0);
    // activated fires for user choices only, so the setCurrentIndex calls in this class do not
    // open the dialog.
    connect(this, &QComboBox::activated, this, &color_box::item_chosen);
}

t_color color_box::color() const {
    return currentData().toInt();
}

void color_box::set_color(t_color color) {
    // Only the low 24 bits count, so higher bits cannot keep a listed colour from being found.
    color &= 0xFFFFFF;
    int index = findData(color);
    if (index < 0 || index == custom_index()) {
        index = custom_index();
        // Inserting before the last entry keeps custom_index() valid and leaves earlier indexes,
        // last_index among them, unchanged. The label is hexadecimal: 166, 202, 240 becomes
        // "#A6CAF0".
        insertItem(index, swatch(color),
                   QStringLiteral("#%1%2%3")
                       .arg(color_red(color), 2, 16, QLatin1Char('0'))
                       .arg(color_green(color), 2, 16, QLatin1Char('0'))
                       .arg(color_blue(color), 2, 16, QLatin1Char('0'))
                       .toUpper(),
                   color);
    }
    setCurrentIndex(index);
    last_index = index;
}

void color_box::item_chosen(int index) {
    if (index != custom_index()) {
        last_index = index;
        return;
    }
    QColor chosen = QColorDialog::getColor(to_qcolor(itemData(last_index).toInt()), this);
    if (chosen.isValid())
        set_color(from_qcolor(chosen));
    else
        setCurrentIndex(last_index);
}
