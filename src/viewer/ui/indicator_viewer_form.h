// The indicator chart viewer: shows the values a caller wrote into a value column of the working
// table. One instance stands alone (shown modally); a second one is docked inside comprehensive
// analysis. The viewer handles no change messages.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>
#include <string>

class Tf_zbpxz : public QDialog {
    Q_OBJECT
public:
    // Without a host the viewer is a window of its own; with one it is a borderless page that
    // fills the host.
    explicit Tf_zbpxz(const QString& name, QWidget* host = nullptr);

    // Working-table field that holds the values shown: 23 standalone, 22 docked.
    uint8_t value_column = 0;
};

extern QPointer<Tf_zbpxz> f_zbpxz;     // standalone, created at program start
extern QPointer<Tf_zbpxz> f_zbpxz_fxd; // docked in comprehensive analysis

// One component of the viewer's characteristic grid.
struct tzj_list_items {
    std::string name;
    uint8_t class_count = 0;  // grid columns of the component
    uint8_t first_column = 0; // 1 + the class counts of the components before it
};

// The program-wide component list of the characteristic grid (entries 1..count used).
struct tzbpxz_zj1 {
    std::array<tzj_list_items, 51> items;
    int32_t count = 0;
};

extern tzbpxz_zj1 zj1_list;

// The eight components the list starts with.
void fill_default_zj1_list();
