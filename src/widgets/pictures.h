// Pictures loaded at start from app_dir + "pic/" and kept until exit: the five number-sprite
// strips, the background of the indicator trend picture and that of the number matrix view; and
// the two routines that draw number pictures from the strips.
#pragma once

#include <cstdint>

#include "core/paint/color.h"

class QImage;
class QPainter;
class QPixmap;
class QRect;

extern QPixmap* num_pic_bitmaps[5]; // pic1.bmp .. pic5.bmp
extern QPixmap* zbzs_bg_bitmap;     // zbzs_bg.bmp
extern QPixmap* hns_bg_bitmap;      // hns_bg.bmp

// Creates the seven pictures and loads them in the order pic1 .. pic5, zbzs_bg, hns_bg. A missing
// or unreadable file leaves its picture empty (painters draw nothing from it); start-up goes on.
// The strips drawn through their mask (styles 2 and 4) also get their frames with the mask as
// alpha, once, so drawing them is one blit.
void load_pictures();
void free_pictures();

// Frame `frame` (taken as a byte) of the strip of sprite style 1..5 into rect: stretched over the
// whole rect (1, 3), through the mask into the square centred in it (2, 4), or into that square
// shrunk by a pixel (5). Any other style, or an empty strip, draws nothing.
void draw_number_sprite(QPainter& painter, const QRect& rect, int32_t style, int32_t frame);

struct number_ball {
    int32_t left = 0;
    int32_t top = 0;
    int32_t size = 25;
    int32_t frame = 0;         // frame of the 25-pixel strip
    int32_t number = -1;       // -1 and 99 draw no text
    bool plain_digits = false; // false: a one-digit number gets its leading "0"
    bool red_disc = false;     // a red disc inset by 2 pixels over the ball
    t_color font_colour = color_black;
};
// The ball in the square (left, top, size), then its number centred on it. Leaves the painter's
// brush solid and its font at 8 points after a number, clear and 10 points without one.
void draw_number_ball(QPainter& painter, const number_ball& ball);
