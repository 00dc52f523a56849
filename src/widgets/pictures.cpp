#include "widgets/pictures.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <algorithm>
#include <unordered_map>

#include "core/globals.h"
#include "core/paint/grid.h"
#include "core/text/number_text.h"
#include "widgets/paint_support.h"

QPixmap* num_pic_bitmaps[5] = {};
QPixmap* zbzs_bg_bitmap = nullptr;
QPixmap* hns_bg_bitmap = nullptr;

namespace {
// Styles 2 and 4 drawn by their mask: OR with the white-on-black mask then AND with the frame
// (white background) leaves the destination where the mask is black and the frame where it is
// white; the mask as alpha over the frame gives the same picture in one blit.
QImage masked_strips[5];

// Frames as drawn at a given size: views draw the same few frames at one cell size over and over,
// and a ready frame is a plain blit where a stretched one is resampled every time.
struct sized_frame_key {
    int32_t style, frame, width, height;
    bool operator==(const sized_frame_key&) const = default;
};
struct sized_frame_hash {
    size_t operator()(const sized_frame_key& k) const {
        return std::hash<int64_t>()((int64_t(k.style) << 48) ^ (int64_t(k.frame) << 32) ^
                                    (int64_t(k.width) << 16) ^ k.height);
    }
};
std::unordered_map<sized_frame_key, QImage, sized_frame_hash> sized_frames;

const QImage& sized_frame(int32_t style, int32_t frame, QSize size) {
    sized_frame_key key{style, frame, size.width(), size.height()};
    auto it = sized_frames.find(key);
    if (it != sized_frames.end())
        return it->second;
    if (sized_frames.size() > 4096)
        sized_frames.clear();
    int32_t side = sprite_frame_side(style);
    QRect from(side * frame, 0, side, side);
    const QPixmap& strip = *num_pic_bitmaps[style - 1];
    // A frame past the end of the strip draws nothing.
    QImage image;
    if (QRect(QPoint(0, 0), strip.size()).contains(from))
        image =
            sprite_style_is_masked(style) ? masked_strips[style - 1].copy(from) : strip.toImage().copy(from);
    // A frame drawn larger than the strip is resampled smoothly, so a big ball is round rather
    // than blocky; a smaller one keeps the strip's pixels.
    if (!image.isNull() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio,
                             size.width() > image.width() || size.height() > image.height()
                                 ? Qt::SmoothTransformation
                                 : Qt::FastTransformation);
    return sized_frames.emplace(key, image.convertToFormat(QImage::Format_ARGB32_Premultiplied))
        .first->second;
}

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
    sized_frames.clear();
    delete zbzs_bg_bitmap;
    zbzs_bg_bitmap = nullptr;
    delete hns_bg_bitmap;
    hns_bg_bitmap = nullptr;
}

void draw_number_sprite(QPainter& painter, const QRect& rect, int32_t style, int32_t frame) {
    int32_t side = sprite_frame_side(style);
    if (side == 0 || !num_pic_bitmaps[style - 1] || num_pic_bitmaps[style - 1]->isNull())
        return;
    pixel_rect target = sprite_target(
        style, {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()});
    QRect to(target.left, target.top, target.width(), target.height());
    if (to.isEmpty())
        return;
    const QImage& image = sized_frame(style, static_cast<uint8_t>(frame), to.size());
    if (!image.isNull())
        painter.drawImage(to.topLeft(), image);
}

void draw_number_ball(QPainter& painter, const number_ball& ball) {
    draw_number_sprite(painter, QRect(ball.left, ball.top, ball.size, ball.size), 3, ball.frame);
    QColor brush_colour = painter.brush().color();
    if (ball.red_disc) {
        brush_colour = to_qcolor(color_red_pure);
        painter.setBrush(brush_colour);
        painter.drawEllipse(QRect(ball.left + 2, ball.top + 2, ball.size - 4, ball.size - 4));
    }
    // The callers draw on with the brush and font the ball leaves: clear and 10 points without a
    // number, solid and 8 points after one.
    painter.setBrush(QBrush(brush_colour, Qt::NoBrush));
    QFont font = painter.font();
    font.setPointSize(10);
    painter.setFont(font);
    if (ball.number == -1 || ball.number == 99)
        return;
    QString text = QString::fromStdString(ball.plain_digits ? std::to_string(ball.number)
                                                            : format_two_digits(ball.number));
    // The digits grow with the ball. Each of two digits sits in its own half, clear of the
    // middle, so the disc still shows at the ball's centre.
    font.setPixelSize(std::max(7, ball.size / 2));
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const QPen pen = painter.pen();
    painter.setPen(to_qcolor(ball.font_colour));
    const int centre_x = ball.left + ball.size / 2;
    const int baseline = ball.top + (ball.size + metrics.tightBoundingRect(text).height()) / 2;
    if (text.size() == 2) {
        const QString first = text.left(1);
        const QString second = text.right(1);
        painter.drawText(centre_x - 1 - metrics.tightBoundingRect(first).right(), baseline, first);
        painter.drawText(centre_x + 1 - metrics.tightBoundingRect(second).left(), baseline, second);
    } else {
        const QRect ink = metrics.tightBoundingRect(text);
        painter.drawText(centre_x - ink.left() - ink.width() / 2, baseline, text);
    }
    painter.setPen(pen);
    font.setPointSize(8);
    painter.setFont(font);
    painter.setBrush(QBrush(brush_colour, Qt::SolidPattern));
}
