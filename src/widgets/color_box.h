// A colour picker in a drop-down: the sixteen standard colours by name, a colour chosen earlier
// that is not one of them, and "自定义..." which opens the colour dialog.
#pragma once

#include <QComboBox>

#include "core/paint/color.h"

class color_box : public QComboBox {
    Q_OBJECT
public:
    explicit color_box(QWidget* parent = nullptr);

    t_color color() const;
    // Selects the colour, adding it as its own item when it is not listed.
    void set_color(t_color color);

private:
    void item_chosen(int index);
    int custom_index() const { return count() - 1; }

    int last_index = 0;
};
