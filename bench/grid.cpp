// Cost of laying out and painting the owner-drawn grid at its full size (300 x 150 cells) into a
// 1600 x 1000 picture: (a) text in every cell, (b) the same with number sprites and link lines,
// (c) view (b) scrolled to the middle. Prints milliseconds per frame for the layout alone and for
// a whole paint (which lays out again, as every repaint does).
//
// Usage: grid [picture.png]; with a path the three frames are saved side by side for a look.

#include "core/paint/grid.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>

#include "core/globals.h"
#include "core/text/number_text.h"
#include "timing.h"
#include "widgets/grid_painter.h"
#include "widgets/pictures.h"

namespace {

constexpr int frame_width = 1600;
constexpr int frame_height = 1000;

// A trend table as the views build it: a period column, two header rows (groups of ten number
// columns merged under one caption, then the numbers), every cell with its text, a band colour
// per group and, with pictures, the drawn numbers as balls and a line joining each row's first
// drawn number to the next row's.
void fill(t_s_grid& g, bool pictures) {
    g.reset();
    g.fixed_rows = 2;
    g.fixed_cols = 1;
    g.layout_cols = g.cols();
    g.set_bounds({0, 0, frame_width, frame_height});
    g.set_col_width(0, 64);
    for (int c = 1; c < g.cols(); ++c) {
        g.set_col_width(c, 22);
        g.set_col_color(c, g.band_colors.colors[((c - 1) / 10) % g.band_colors.count]);
        g.set_col_borders(c, {rgb(192, 192, 192), 1, pen_solid});
    }
    g.set_col_color(0, rgb(240, 240, 240));
    g.set_row_color(0, rgb(209, 221, 233));
    g.set_row_color(1, rgb(209, 221, 233));
    for (int first = 1; first + 9 < g.cols(); first += 10) {
        g.merge_cols(0, first, first + 9);
        g.set_text(first, 0, "第" + std::to_string((first - 1) / 10 + 1) + "组");
    }
    g.set_text(0, 0, "期号");
    for (int c = 1; c < g.cols(); ++c)
        g.set_text(c, 1, format_two_digits((c - 1) % 80 + 1));
    uint32_t seed = 12345;
    for (int r = 2; r < g.rows(); ++r) {
        g.set_text(0, r, std::to_string(2024000 + r));
        for (int c = 1; c < g.cols(); ++c) {
            seed = seed * 1103515245u + 12345u;
            g.set_text(c, r, std::to_string((seed >> 16) % 30));
        }
        if (!pictures)
            continue;
        int first_drawn = -1;
        for (int c = 1; c < g.cols(); ++c) {
            seed = seed * 1103515245u + 12345u;
            if ((seed >> 16) % 4 != 0)
                continue;
            t_s_cell& cell = g.cell(c, r);
            cell.shape = shape_sprite;
            cell.sprite_set = 1;
            cell.sprite_frame = static_cast<uint8_t>((c - 1) / 10 % 9);
            cell.text = format_two_digits((c - 1) % 80 + 1);
            cell.font.color = color_white;
            if (first_drawn < 0 && c <= 40)
                first_drawn = c;
        }
        // Lines join rows that are on show together, as the trend views draw them.
        if (first_drawn > 0 && r + 1 < g.layout_rows) {
            t_s_cell& cell = g.cell(first_drawn, r);
            cell.has_link = 1;
            cell.linked_cell = &g.cell(1 + (first_drawn * 7 + r) % 40, r + 1);
            cell.link_color = rgb(255, 0, 0);
            cell.link_width = 2;
        }
    }
}

struct figures {
    double layout_ms;
    double paint_ms;
};

figures measure(t_s_grid& g, QImage& frame) {
    g.set_bounds({0, 0, frame_width, frame_height});
    figures f{};
    f.layout_ms = ms_per_call([&] { g.layout(); });
    QPainter painter(&frame);
    f.paint_ms = ms_per_call([&] { paint_grid(painter, g); });
    return f;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app_dir = RUDE8ZOZU_DATA_DIR "/";
    load_pictures();

    t_s_grid g(t_s_grid::max_cols, t_s_grid::max_rows);
    QImage frames[3];
    const char* const names[3] = {"(a) text in every cell", "(b) with sprites and link lines",
                                  "(c) (b) scrolled to the middle"};
    std::printf("grid %d x %d cells into %d x %d pixels\n", g.cols(), g.rows(), frame_width, frame_height);
    for (int i = 0; i < 3; ++i) {
        fill(g, i > 0);
        if (i == 2) {
            g.layout();
            g.h_scroll = g.total_width / 2;
            g.first_row = 50;
        }
        frames[i] = QImage(frame_width, frame_height, QImage::Format_RGB32);
        figures f = measure(g, frames[i]);
        std::printf("%-34s layout %7.3f ms   paint %7.3f ms per frame (%d rows shown)\n", names[i],
                    f.layout_ms, f.paint_ms, g.layout_rows);
    }

    if (argc > 1) {
        QImage sheet(frame_width * 3 + 20, frame_height, QImage::Format_RGB32);
        sheet.fill(Qt::darkGray);
        QPainter painter(&sheet);
        for (int i = 0; i < 3; ++i)
            painter.drawImage((frame_width + 10) * i, 0, frames[i]);
        painter.end();
        if (!sheet.save(QString::fromLocal8Bit(argv[1])))
            std::fprintf(stderr, "cannot save %s\n", argv[1]);
    }
    free_pictures();
    return 0;
}
