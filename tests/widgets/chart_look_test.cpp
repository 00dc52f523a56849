/*
 * Checks chart styling on real Qt charts and the settings dialog on real widgets. The shared state
 * is cp_datainfo: the dialog reads it when shown and writes it on OK, and apply_chart_look puts it
 * on the charts given earlier to register_chart_look. style_chart and make_point_marker take their
 * look as an argument, so they are tested without the global. Pictures and series properties are
 * compared with values worked out from sample_look.
 */
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QLineSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QValueAxis>
#include <QtTest>
#include <memory>

#include "core/draw/datainfo.h"
#include "widgets/chart_look.h"
#include "widgets/chart_set_dialog.h"
#include "widgets/color_box.h"
#include "widgets/paint_support.h"

namespace {
// A chart with two line series over a bottom and a left axis, as the trend modules make them.
struct two_series_chart {
    // Owns the chart, and through it the series and axes, which addSeries and addAxis hand over.
    // The raw pointers below therefore need no delete, and they dangle once the chart is reset.
    std::unique_ptr<QChart> chart = std::make_unique<QChart>();
    QLineSeries* first = new QLineSeries;
    QLineSeries* second = new QLineSeries;
    QValueAxis* x = new QValueAxis;
    QValueAxis* y = new QValueAxis;

    // Series and axes join the chart before attachAxis runs, because Qt attaches only an axis and
    // a series that belong to the same chart.
    two_series_chart() {
        for (int i = 0; i < 5; ++i) {
            first->append(i, i);
            second->append(i, 5 - i);
        }
        chart->addSeries(first);
        chart->addSeries(second);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        for (QLineSeries* s : {first, second}) {
            s->attachAxis(x);
            s->attachAxis(y);
        }
    }
};

// The sizes 8, 6, 2, 3 and 14 and the four colours all differ, so a property taken from the wrong
// field shows up in a comparison.
tcpdatainfo sample_look() {
    tcpdatainfo look;
    look.bln_shownet = 1;
    look.bln_showmark = 1;
    look.bln_showpoint = 1;
    look.bln_showpointborder = 1;
    look.b_point_width = 8;
    look.b_point_height = 6;
    look.b_pointborder_width = 2;
    look.b_point_style = 0;
    look.c_point = rgb(0, 160, 0);
    look.c_pointborder = rgb(0, 0, 255);
    look.b_line_width = 3;
    look.c_line = rgb(200, 0, 100);
    look.b_mark_font_size = 14;
    look.c_mark_font = rgb(10, 20, 30);
    return look;
}

} // namespace

class chart_look_test : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function. Tests that expect default settings, such as a
    // visible net, depend on it.
    void cleanup() { cp_datainfo = tcpdatainfo(); }

    void each_property_lands_on_the_styled_series_only() {
        two_series_chart c;
        // Copies taken before styling; the untouched series is compared with them afterwards.
        QPen first_pen = c.first->pen();
        QFont first_font = c.first->pointLabelsFont();
        tcpdatainfo look = sample_look();
        style_chart(c.chart.get(), c.second, look);

        QVERIFY(c.second->pointLabelsVisible());
        QCOMPARE(c.second->pointLabelsFont().pointSize(), 14);
        QCOMPARE(c.second->pointLabelsColor(), QColor(10, 20, 30));
        QCOMPARE(c.second->pen().width(), 3);
        QCOMPARE(c.second->pen().color(), QColor(200, 0, 100));
        QVERIFY(!c.second->lightMarker().isNull());
        QCOMPARE(c.second->markerSize(), 12.0); // 8 wide plus a 2-pixel outline on each side
        QVERIFY(c.x->isGridLineVisible());
        QVERIFY(c.y->isGridLineVisible());

        QVERIFY(!c.first->pointLabelsVisible());
        QVERIFY(c.first->lightMarker().isNull());
        QCOMPARE(c.first->pen(), first_pen);
        QCOMPARE(c.first->pointLabelsFont(), first_font);

        // Styling the same series again must take back what the first call set, so the labels and
        // the marker picture have to disappear. pointsVisible must be off too, or the series would
        // draw its plain points instead.
        look.bln_showmark = 0;
        look.bln_showpoint = 0;
        style_chart(c.chart.get(), c.second, look);
        QVERIFY(!c.second->pointLabelsVisible());
        QVERIFY(c.second->lightMarker().isNull());
        QVERIFY(!c.second->pointsVisible());
    }

    void the_point_marker_has_the_shape_fill_and_outline() {
        tcpdatainfo look = sample_look();
        QImage square = make_point_marker(look);
        // An 8 by 6 point with a 2-pixel outline needs 12 by 10, but the picture is a square of
        // the longer side. A series has a single marker size for both directions, so a picture of
        // another shape would be distorted.
        QCOMPARE(square.size(), QSize(12, 12));
        QCOMPARE(square.pixelColor(6, 6), QColor(0, 160, 0));
        // rgb() leaves out the alpha value, so this edge pixel is checked for its colour alone.
        QCOMPARE(square.pixelColor(2, 6).rgb(), QColor(0, 0, 255).rgb());
        QCOMPARE(square.pixelColor(0, 0).alpha(), 0);

        // Without an outline nothing is added to the longer side, which leaves 8 by 8.
        look.bln_showpointborder = 0;
        QImage plain = make_point_marker(look);
        QCOMPARE(plain.size(), QSize(8, 8));
        QCOMPARE(plain.pixelColor(4, 4), QColor(0, 160, 0));
        // The left edge must not carry the blue outline; a transparent pixel passes as well.
        QVERIFY(plain.pixelColor(0, 4).blue() < 100);

        // Round, triangular and diamond points leave the corners empty; the square fills them.
        look.b_point_width = look.b_point_height = 10;
        for (uint8_t style : {1, 2, 3, 7}) {
            look.b_point_style = style;
            QImage marker = make_point_marker(look);
            // One empty corner of the two is enough, since a shape may reach the other.
            QVERIFY2(marker.pixelColor(0, 0).alpha() == 0 || marker.pixelColor(9, 9).alpha() == 0,
                     qPrintable(QString::number(style)));
            // A pixel next to the centre must be painted, otherwise an entirely empty picture
            // would pass the corner check.
            QVERIFY(marker.pixelColor(5, 6).alpha() > 0);
        }
    }

    void no_net_hides_both_grids_of_registered_charts() {
        two_series_chart a;
        two_series_chart b;
        // The number is the index of the series to style: 1 picks the second series of a, 0 the
        // first of b. The pen widths below confirm this, as only the chosen series gets the 3 from
        // sample_look.
        register_chart_look(a.chart.get(), 1);
        register_chart_look(b.chart.get(), 0);
        cp_datainfo = sample_look();
        cp_datainfo.bln_shownet = 0;
        apply_chart_look();
        for (two_series_chart* c : {&a, &b}) {
            QVERIFY(!c->x->isGridLineVisible());
            QVERIFY(!c->y->isGridLineVisible());
        }
        QCOMPARE(a.second->pen().width(), 3);
        QVERIFY(a.first->pen().width() != 3);
        QCOMPARE(b.first->pen().width(), 3);
        QVERIFY(b.second->pen().width() != 3);

        // A chart destroyed by its module drops out; the others keep taking the look.
        a.chart.reset();
        cp_datainfo.bln_shownet = 1;
        apply_chart_look();
        QVERIFY(b.x->isGridLineVisible());
    }

    void the_settings_command_applies_the_look_on_ok_only() {
        two_series_chart c;
        register_chart_look(c.chart.get(), 1);
        // Queues a button press for a dialog that is not open yet. It has to be called before
        // edit_chart_look, which returns only after the dialog is answered; the timer fires in the
        // event loop running meanwhile. f_chart_set is read at that moment, not when the timer is
        // set. Capturing the bare pointer works because the callers pass string literals, which
        // live as long as the program.
        auto answer = [](const char* button) {
            QTimer::singleShot(0, [button] {
                f_chart_set->cb_shownet->setChecked(false);
                QTest::mouseClick(f_chart_set->findChild<QPushButton*>(QString::fromLatin1(button)),
                                  Qt::LeftButton);
            });
        };
        // The net box is unchecked before this button too, so the unchanged setting shows that the
        // edit was dropped.
        answer("Button2");
        QVERIFY(!edit_chart_look());
        QCOMPARE(cp_datainfo.bln_shownet, 1);
        QVERIFY(c.x->isGridLineVisible());
        answer("Button1");
        QVERIFY(edit_chart_look());
        QCOMPARE(cp_datainfo.bln_shownet, 0);
        QVERIFY(!c.x->isGridLineVisible());
        QVERIFY(!c.y->isGridLineVisible());
        // The dialog is still alive after the command returns, so it is deleted here, while the
        // application object exists.
        delete f_chart_set;
    }

    void the_dialog_shows_the_settings_and_stores_them_on_ok_only() {
        Tf_chart_set dialog;
        cp_datainfo = tcpdatainfo();
        cp_datainfo.c_line = rgb(0, 0, 128);
        cp_datainfo.c_point = rgb(1, 2, 3); // not a listed colour
        // open() returns at once, unlike exec(), so the test can go on to inspect the widgets. The
        // settings are read on showing, which is why they are assigned first.
        dialog.open();
        QVERIFY(dialog.cb_show3d->isChecked());
        QVERIFY(dialog.cb_shownet->isChecked());
        QCOMPARE(dialog.e_point_width->value(), 4);
        QCOMPARE(dialog.e_mark_font_size->value(), 10);
        QCOMPARE(dialog.combo_point_style->currentText(), QStringLiteral("圆形"));
        QCOMPARE(dialog.ColorBox_line->currentText(), QStringLiteral("深蓝"));
        // A colour outside the list must come back exactly, not as the nearest listed one.
        QCOMPARE(dialog.ColorBox_point->color(), rgb(1, 2, 3));
        QCOMPARE(dialog.e_line_width->maximum(), 100);
        QCOMPARE(dialog.e_line_width->minimum(), 0);
        // Hidden first, because opening a dialog that is already visible would not show it again
        // and so would not read the settings again.
        dialog.hide();

        const tcpdatainfo before = cp_datainfo;
        // Leaves the point and mark check boxes alone, so the checks after OK also show that
        // untouched settings stay 1.
        auto edit = [&] {
            dialog.cb_show3d->setChecked(false);
            dialog.cb_shownet->setChecked(false);
            dialog.cb_showpointborder->setChecked(false);
            dialog.e_point_width->setValue(9);
            dialog.e_point_height->setValue(7);
            dialog.combo_point_style->setCurrentIndex(7);
            dialog.e_pointborder_width->setValue(3);
            dialog.e_line_width->setValue(2);
            dialog.ColorBox_point->set_color(rgb(255, 255, 0));
            dialog.colorbox_pointborder->set_color(rgb(0, 128, 0));
            dialog.ColorBox_line->set_color(rgb(12, 34, 56));
            dialog.e_mark_font_size->setValue(12);
            dialog.colorbox_mark_font->set_color(rgb(128, 0, 0));
        };
        // Showing reads the settings again, so the edits are made after it opens.
        dialog.setResult(-1);
        dialog.open();
        edit();
        QTest::mouseClick(dialog.Button2, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(cp_datainfo.b_point_width, before.b_point_width);
        QCOMPARE(cp_datainfo.bln_shownet, before.bln_shownet);
        QCOMPARE(cp_datainfo.c_line, before.c_line);

        dialog.open();
        // The 9 from the cancelled edit is gone: showing loaded the stored 4 again, so the edits
        // have to be repeated before OK.
        QCOMPARE(dialog.e_point_width->value(), 4);
        edit();
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const tcpdatainfo& d = cp_datainfo;
        QCOMPARE(d.bln_show3d, 0);
        QCOMPARE(d.bln_shownet, 0);
        QCOMPARE(d.bln_showpoint, 1);
        QCOMPARE(d.bln_showpointborder, 0);
        QCOMPARE(d.bln_showmark, 1);
        QCOMPARE(d.b_point_width, 9);
        QCOMPARE(d.b_point_height, 7);
        QCOMPARE(d.b_point_style, 7);
        QCOMPARE(d.b_pointborder_width, 3);
        QCOMPARE(d.b_line_width, 2);
        QCOMPARE(d.c_point, rgb(255, 255, 0));
        QCOMPARE(d.c_pointborder, rgb(0, 128, 0));
        QCOMPARE(d.c_line, rgb(12, 34, 56));
        QCOMPARE(d.b_mark_font_size, 12);
        QCOMPARE(d.c_mark_font, rgb(128, 0, 0));
        // Showing again reads what was stored.
        dialog.open();
        QCOMPARE(dialog.e_point_width->value(), 9);
        // Index 7 was chosen, 7 was stored, and showing selects the same entry, so the list order
        // must match the style numbers.
        QCOMPARE(dialog.combo_point_style->currentText(), QStringLiteral("菱形"));
        QVERIFY(!dialog.cb_shownet->isChecked());
        dialog.hide();
    }
};

// Supplies a main that creates the application object the widgets need. The moc include after it
// is required because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(chart_look_test)
#include "chart_look_test.moc"
