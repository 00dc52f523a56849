// Pictures loaded at start from app_dir + "pic/" and kept until exit: the five number-sprite
// strips, the background of the indicator trend picture and that of the number matrix view.
#pragma once

class QPixmap;

extern QPixmap* num_pic_bitmaps[5]; // pic1.bmp .. pic5.bmp
extern QPixmap* zbzs_bg_bitmap;     // zbzs_bg.bmp
extern QPixmap* hns_bg_bitmap;      // hns_bg.bmp

// Creates the seven pictures and loads them in the order pic1 .. pic5, zbzs_bg, hns_bg. A missing
// or unreadable file leaves its picture empty (painters draw nothing from it); start-up goes on.
void load_pictures();
void free_pictures();
