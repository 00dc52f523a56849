#include "viewer/ui/indicator_viewer_form.h"

#include <QLayout>

QPointer<Tf_zbpxz> f_zbpxz;
QPointer<Tf_zbpxz> f_zbpxz_fxd;
tzbpxz_zj1 zj1_list;

Tf_zbpxz::Tf_zbpxz(const QString& name, QWidget* host) : QDialog(host) {
    setObjectName(name);
    if (host) {
        setWindowFlags(Qt::Widget);
        if (QLayout* layout = host->layout())
            layout->addWidget(this);
    }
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
