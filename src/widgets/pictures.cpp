#include "widgets/pictures.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include "core/globals.h"
#include "core/grid.h"
#include "core/number_text.h"
#include "widgets/paint_support.h"

QPixmap* num_pic_bitmaps[5] = {};
QPixmap* zbzs_bg_bitmap = nullptr;
QPixmap* hns_bg_bitmap = nullptr;

namespace {
// Styles 2 and 4 drawn by their mask: OR with the white-on-black mask then AND with the frame
// (white background) leaves the destination where the mask is black and the frame where it is
// white; the mask as alpha over the frame gives the same picture in one blit.
QImage masked_strips[5];

QPixmap* load_picture(const char* relative) {
    auto* picture = new QPixmap;
    picture->load(QString::fromStdString(app_dir + relative));
    return picture;
}

QImage make_masked_strip(const QPixmap& strip, int side) {
    if (strip.isNull() || strip.width() < side * (sprite_mask_frame + 1) || strip.height() < side)
        return {};
    QImage source = strip.toImage().convertToFormat(QImage::Format_RGB32);
    QImage masked(source.size(), QImage::Format_ARGB32_Premultiplied);
    masked.fill(Qt::transparent);
    for (int y = 0; y < side; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            int alpha = qGray(line[sprite_mask_frame * side + x % side]);
            QRgb p = line[x];
            out[x] = qRgba(qRed(p) * alpha / 255, qGreen(p) * alpha / 255, qBlue(p) * alpha / 255, alpha);
        }
    }
    return masked;
}
} // namespace

void load_pictures() {
    free_pictures();
    static const char* const strips[5] = {"pic/pic1.bmp", "pic/pic2.bmp", "pic/pic3.bmp", "pic/pic4.bmp",
                                          "pic/pic5.bmp"};
    for (int i = 0; i < 5; ++i) {
        num_pic_bitmaps[i] = load_picture(strips[i]);
        if (sprite_style_is_masked(i + 1))
            masked_strips[i] = make_masked_strip(*num_pic_bitmaps[i], sprite_frame_side(i + 1));
    }
    zbzs_bg_bitmap = load_picture("pic/zbzs_bg.bmp");
    hns_bg_bitmap = load_picture("pic/hns_bg.bmp");
}

void free_pictures() {
    for (QPixmap*& picture : num_pic_bitmaps) {
        delete picture;
        picture = nullptr;
    }
    for (QImage& strip : masked_strips)
        strip = QImage();
    delete zbzs_bg_bitmap;
    zbzs_bg_bitmap = nullptr;
    delete hns_bg_bitmap;
    hns_bg_bitmap = nullptr;
}

void draw_number_sprite(QPainter& painter, const QRect& rect, int32_t style, int32_t frame) {
    int32_t side = sprite_frame_side(style);
    if (side == 0 || !num_pic_bitmaps[style - 1])
        return;
    pixel_rect target = sprite_target(
        style, {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()});
    QRect to(target.left, target.top, target.width(), target.height());
    QRect from(side * static_cast<uint8_t>(frame), 0, side, side);
    if (sprite_style_is_masked(style)) {
        if (!masked_strips[style - 1].isNull())
            painter.drawImage(to, masked_strips[style - 1], from);
    } else if (!num_pic_bitmaps[style - 1]->isNull()) {
        painter.drawPixmap(to, *num_pic_bitmaps[style - 1], from);
    }
}

void draw_number_ball(QPainter& painter, const number_ball& ball) {
    painter.save();
    draw_number_sprite(painter, QRect(ball.left, ball.top, ball.size, ball.size), 3, ball.frame);
    if (ball.red_disc) {
        painter.setBrush(to_qcolor(color_red_pure));
        painter.drawEllipse(QRect(ball.left + 2, ball.top + 2, ball.size - 4, ball.size - 4));
    }
    if (ball.number != -1 && ball.number != 99) {
        QString text = QString::fromStdString(ball.plain_digits ? std::to_string(ball.number)
                                                                : format_two_digits(ball.number));
        QFont font = painter.font();
        font.setPointSize(4);
        painter.setFont(font);
        painter.setPen(to_qcolor(ball.font_colour));
        QFontMetrics metrics = painter.fontMetrics();
        draw_text_top_left(painter, ball.left + (ball.size - metrics.horizontalAdvance(text)) / 2,
                           ball.top + (ball.size - metrics.height()) / 2, text);
    }
    painter.restore();
}
