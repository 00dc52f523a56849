#include "widgets/pictures.h"

#include <QPixmap>
#include <QString>

#include "core/globals.h"

QPixmap* num_pic_bitmaps[5] = {};
QPixmap* zbzs_bg_bitmap = nullptr;
QPixmap* hns_bg_bitmap = nullptr;

namespace {
QPixmap* load_picture(const char* relative) {
    auto* picture = new QPixmap;
    picture->load(QString::fromStdString(app_dir + relative));
    return picture;
}
} // namespace

void load_pictures() {
    free_pictures();
    static const char* const strips[5] = {"pic/pic1.bmp", "pic/pic2.bmp", "pic/pic3.bmp", "pic/pic4.bmp",
                                          "pic/pic5.bmp"};
    for (int i = 0; i < 5; ++i)
        num_pic_bitmaps[i] = load_picture(strips[i]);
    zbzs_bg_bitmap = load_picture("pic/zbzs_bg.bmp");
    hns_bg_bitmap = load_picture("pic/hns_bg.bmp");
}

void free_pictures() {
    for (QPixmap*& picture : num_pic_bitmaps) {
        delete picture;
        picture = nullptr;
    }
    delete zbzs_bg_bitmap;
    zbzs_bg_bitmap = nullptr;
    delete hns_bg_bitmap;
    hns_bg_bitmap = nullptr;
}
