// The tile layout of the value-selection dialog, applied to its widgets.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "combination/choice_layout.h"

// What the layout touches of a value-selection dialog: the dialog, its tiles for the values 0..99,
// its two group boxes and its three stored fields.
struct choice_label_host {
    QWidget* dialog = nullptr;
    std::array<QWidget*, CHOICE_TILE_COUNT> tiles{};
    QWidget* GroupBox1 = nullptr;
    QWidget* gb_oper = nullptr;
    int32_t* val_from = nullptr;
    int32_t* val_to = nullptr;
    int32_t* ref_value = nullptr;
};

// Stores first, last and the reference value in the dialog's fields, hides every tile, shows
// the tiles first..last in rows of twenty, moves the rules below the last tile and the buttons
// below the rules, and makes the dialog just tall enough. Tiles keep their colour.
void layout_choice_labels(const choice_label_host& host, int32_t first, int32_t last, int32_t tag);
