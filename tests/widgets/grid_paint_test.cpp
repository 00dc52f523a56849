#include <QImage>
#include <QPainter>
#include <QtTest>

#include "core/draw/draw_table.h"
#include "core/globals.h"
#include "core/paint/grid.h"
#include "test_env.h"
#include "widgets/chart_painter.h"
#include "widgets/grid_painter.h"
#include "widgets/grid_view.h"
#include "widgets/paint_support.h"
#include "widgets/pictures.h"

namespace {
QImage blank(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage render(t_s_grid& grid, int w, int h) {
    QImage image = blank(w, h);
    QPainter painter(&image);
    paint_grid(painter, grid);
    return image;
}

// Columns 0..cols-1 of the given widths (the rest 30), laid out over the whole grid. The owners'
// scroll bars start at 1, where the scrolled columns sit right after the fixed ones.
void lay_out(t_s_grid& grid, const pixel_rect& target, std::initializer_list<int> widths = {}) {
    grid.h_scroll = 1;
    int c = 0;
    for (int w : widths)
        grid.set_col_width(c++, w);
    for (; c < grid.cols(); ++c)
        grid.set_col_width(c, 30);
    grid.layout_cols = grid.cols();
    grid.set_bounds(target);
}

QColor at(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

QPoint centre(const t_s_cell& c) {
    return {c.x + c.effective_width() / 2, c.y + c.effective_height() / 2};
}

bool reddish(const QColor& c) {
    return c.red() > 150 && c.green() < 120 && c.blue() < 120;
}
} // namespace

class grid_paint_test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        app_dir = source_data_path("");
        load_pictures();
    }
    void cleanupTestCase() { free_pictures(); }

    void backgrounds_fill_their_cells() {
        t_s_grid grid(4, 5);
        grid.set_col_color(2, rgb(255, 0, 0));
        grid.set_row_color(3, rgb(0, 0, 255));
        lay_out(grid, {0, 0, 120, 100});
        QImage image = render(grid, 120, 100);
        QPoint red = centre(grid.cell(2, 1));
        QCOMPARE(at(image, red.x(), red.y()), QColor(255, 0, 0));
        QPoint white = centre(grid.cell(1, 1));
        QCOMPARE(at(image, white.x(), white.y()), QColor(Qt::white));
        QPoint blue = centre(grid.cell(0, 3));
        QCOMPARE(at(image, blue.x(), blue.y()), QColor(0, 0, 255));
        // Borders of a reset cell: black, one pixel, on the shared edge of columns 0 and 1.
        QCOMPARE(at(image, 30, 30), QColor(Qt::black));
    }

    void a_merge_paints_one_background_without_inner_borders() {
        t_s_grid grid(5, 4);
        lay_out(grid, {0, 0, 150, 80});
        grid.merge_cols(1, 1, 3);
        t_s_cell& head = grid.cell(1, 1);
        head.background = rgb(0, 200, 0);
        head.text = "WWWW";
        head.font.color = rgb(0, 0, 255);
        QImage image = render(grid, 150, 80);
        int y = head.y + 4;
        for (int x : {35, 59, 60, 61, 89, 90, 91, 115})
            QCOMPARE(at(image, x, y), QColor(0, 200, 0));
        // The next row keeps its inner borders.
        QCOMPARE(at(image, 60, 50), QColor(Qt::black));
        // The text is centred over the three columns (30..120), not over the first one.
        int left = 150, right = -1;
        for (int x = 0; x < 150; ++x)
            for (int yy = head.y + 1; yy < head.y + 20; ++yy) {
                QColor c = at(image, x, yy);
                if (c.blue() > 150 && c.green() < 150) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        QVERIFY(right > left);
        QVERIFY2(std::abs((left + right) / 2 - 75) <= 3, qPrintable(QString("%1..%2").arg(left).arg(right)));
    }

    // A text wider than its cell stays inside it: a 3-digit omission in a 20-pixel column is
    // narrowed to fit, a long list in a left-aligned column is cut at the column's edge.
    void a_text_wider_than_its_cell_stays_inside() {
        struct case_row {
            const char* text;
            int width;
            uint8_t alignment;
            bool some_ink; // the text still shows in its cell
        };
        const case_row cases[] = {{"100", 20, 0, true},
                                  {"426343236168138", 20, 0, true},
                                  {"01,03,05,07,09,11,13,15,17,19", 60, 1, true}};
        for (const case_row& k : cases) {
            t_s_grid grid(4, 3);
            lay_out(grid, {0, 0, 200, 60}, {30, k.width, 30, 30});
            t_s_cell& cell = grid.cell(1, 1);
            cell.text = k.text;
            cell.alignment = k.alignment;
            cell.font.color = rgb(0, 0, 255);
            const QImage image = render(grid, 200, 60);
            int inside = 0, outside = 0;
            for (int x = 0; x < 200; ++x)
                for (int y = cell.y + 1; y < cell.y + cell.effective_height(); ++y) {
                    const QColor c = at(image, x, y);
                    if (c.blue() > 150 && c.red() < 150) {
                        if (x >= cell.x && x <= cell.x + cell.effective_width())
                            ++inside;
                        else
                            ++outside;
                    }
                }
            QVERIFY2(outside == 0, k.text);
            QCOMPARE(inside > 0, k.some_ink);
        }
    }

    void the_highlighted_row_is_painted_in_its_colours() {
        t_s_grid grid(3, 10);
        grid.first_row = 1;
        grid.highlight_row = 2; // scrolled row 1, grid row 2
        lay_out(grid, {0, 0, 90, 100});
        QImage image = render(grid, 90, 100);
        for (int c = 0; c < 3; ++c) {
            QPoint p = centre(grid.cell(c, 2));
            QCOMPARE(at(image, p.x(), p.y()), QColor(0, 128, 192));
            QPoint q = centre(grid.cell(c, 3));
            QCOMPARE(at(image, q.x(), q.y()), QColor(Qt::white));
        }
    }

    void a_scrolled_view_starts_its_band_at_the_right_column() {
        t_s_grid grid(10, 4);
        lay_out(grid, {10, 5, 210, 85}, {50});
        for (int c = 0; c < 10; ++c)
            grid.set_col_color(c, rgb(20 * c, 100, 250 - 20 * c));
        grid.h_scroll = 45;
        QImage image = render(grid, 220, 90);
        // The fixed column stays in its band.
        QCOMPARE(at(image, 10 + 25, 5 + 30), QColor(0, 100, 250));
        // The scrolled band begins with grid x 94, inside column 2 (80..110).
        QCOMPARE(at(image, 10 + 50 + 3, 5 + 30), QColor(40, 100, 210));
        // Grid x 110 + 5 is column 3, shown at 10 + 50 + (115 - 94).
        QCOMPARE(at(image, 10 + 50 + 21, 5 + 30), QColor(60, 100, 190));
        // Nothing is painted outside the target.
        QCOMPARE(at(image, 215, 30), QColor(Qt::white));
        QCOMPARE(at(image, 5, 30), QColor(Qt::white));
    }

    void shapes_and_sprites_land_in_their_cells() {
        t_s_grid grid(3, 3);
        lay_out(grid, {0, 0, 90, 60}, {30, 40});
        t_s_cell& ball = grid.cell(1, 1);
        ball.shape = shape_sprite;
        ball.sprite_set = 1; // the masked 18-pixel balls
        ball.sprite_frame = 0;
        t_s_cell& disc = grid.cell(2, 1);
        disc.shape = shape_ellipse;
        disc.shape_color = rgb(0, 0, 255);
        disc.shape_pen_style = pen_clear;
        QImage image = render(grid, 90, 60);
        QPoint b = centre(ball);
        QVERIFY(reddish(at(image, b.x(), b.y())));
        // The mask keeps the background at the corners of the ball's square (30 + 10 .. 30 + 30).
        QCOMPARE(at(image, 30 + 11, 21), QColor(Qt::white));
        QPoint d = centre(disc);
        QCOMPARE(at(image, d.x(), d.y()), QColor(0, 0, 255));
    }

    void sprite_style_2_fills_its_centred_square() {
        QImage image = blank(40, 20);
        {
            QPainter painter(&image);
            draw_number_sprite(painter, QRect(0, 0, 40, 20), 2, 0);
        }
        for (int y = 0; y < 20; ++y) {
            QCOMPARE(at(image, 9, y), QColor(Qt::white));
            QCOMPARE(at(image, 30, y), QColor(Qt::white));
        }
        QVERIFY(reddish(at(image, 20, 10)));
        // Outside the ball the mask lets the background through.
        QCOMPARE(at(image, 10, 0), QColor(Qt::white));
        // Other styles than 1..5 draw nothing.
        QImage none = blank(40, 20);
        {
            QPainter painter(&none);
            draw_number_sprite(painter, QRect(0, 0, 40, 20), 6, 0);
        }
        QCOMPARE(none, blank(40, 20));
    }

    void ball_99_draws_no_number() {
        Qt::BrushStyle left_brush = Qt::NoBrush;
        int left_points = 0;
        auto ball_image = [&](int number, bool red_disc) {
            QImage image = blank(30, 30);
            QPainter painter(&image);
            number_ball ball;
            ball.left = 2;
            ball.top = 2;
            ball.size = 25;
            ball.frame = 1;
            ball.number = number;
            ball.red_disc = red_disc;
            ball.font_colour = color_white;
            draw_number_ball(painter, ball);
            left_brush = painter.brush().style();
            left_points = painter.font().pointSize();
            return image;
        };
        QImage none = ball_image(-1, false);
        QCOMPARE(ball_image(99, false), none);
        // The painter is left as the callers expect it: clear and 10 points without a number,
        // solid and 8 points after one.
        QCOMPARE(left_brush, Qt::NoBrush);
        QCOMPARE(left_points, 10);
        QImage seven = ball_image(7, false);
        QVERIFY(seven != none);
        QCOMPARE(left_brush, Qt::SolidPattern);
        QCOMPARE(left_points, 8);
        QVERIFY(none != blank(30, 30));
        QVERIFY(reddish(at(ball_image(99, true), 14, 14)));
    }

    void a_grid_view_paints_and_reports_cells() {
        grid_view view(6, 10);
        t_s_grid& grid = view.grid();
        for (int c = 0; c < 6; ++c)
            grid.set_col_width(c, 40);
        grid.layout_cols = 6;
        grid.set_col_color(3, rgb(250, 200, 0));
        view.resize(200, 120);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(grid.target_rect, (pixel_rect{0, 0, 200, 120}));
        QCOMPARE(grid.visible_rows, 5);
        view.set_h_scroll(41);
        QImage image = view.grab().toImage();
        // With 41 pixels scrolled, screen x 40 shows grid x 80: column 2; column 3 follows at 80.
        QCOMPARE(image.pixelColor(80 + 10, 50), QColor(250, 200, 0));
        QSignalSpy spy(&view, &grid_view::cell_pressed);
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(90, 50));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].toInt(), 3);
        QCOMPARE(spy[0][1].toInt(), 2);
        QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(10, 50));
        QCOMPARE(spy[1][0].toInt(), 0);
        QCOMPARE(spy[1][2].value<Qt::MouseButton>(), Qt::RightButton);
    }

    void a_chart_point_on_the_prediction_row_gets_its_frame() {
        tcoordinate frame;
        frame.origin_x = 10;
        frame.origin_y = 110;
        frame.x_min = 0;
        frame.x_max = 10;
        frame.y_min = 0;
        frame.y_max = 10;
        frame.plot_width = 100;
        frame.plot_height = 100;
        frame.x_tick_step = 1;
        frame.x_label_step = 5;
        frame.y_tick_step = 1;
        frame.y_label_step = 5;
        frame.tick_len = 5;
        frame.label_tick_len = 10;
        t_s_dm table;
        for (int32_t period : {2024001, PREDICT_QH}) {
            table.append();
            table.set_field(0, period);
        }
        QImage image = blank(130, 130);
        QPainter painter(&image);
        draw_chart_axes(frame, painter, QStringLiteral("走势"));
        table.first();
        QCOMPARE(draw_chart_point(frame, painter, table, 1, 5, 3), QPoint(20, 60));
        table.last();
        QCOMPARE(draw_chart_point(frame, painter, table, 2, 5, 3), QPoint(30, 60));
        painter.end();
        QCOMPARE(at(image, 20, 60), QColor(Qt::blue));
        // The dotted red frame runs from x 25 to 35 over the whole height; the first point has none.
        int red = 0;
        for (int y = 10; y < 110; ++y)
            if (at(image, 25, y) == QColor(Qt::red))
                ++red;
        QVERIFY(red > 20);
        for (int y = 10; y < 110; ++y)
            QVERIFY(at(image, 15, y) != QColor(Qt::red));
        // The y axis.
        QCOMPARE(at(image, 10, 50), QColor(Qt::black));
    }
};

QTEST_MAIN(grid_paint_test)
#include "grid_paint_test.moc"
