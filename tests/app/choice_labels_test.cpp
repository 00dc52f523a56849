/*
 * Hangs plain labels and group boxes on a choice_label_host, runs layout_choice_labels over them
 * twice and checks where everything lands. The second, shorter range reuses the widgets that the
 * first one moved, so old positions and visibility have to be overwritten.
 */
#include <QGroupBox>
#include <QLabel>
#include <QtTest>

#include "app_test_support.h"
#include "combination/ui/choice_labels.h"

class choice_labels_test : public QObject {
    Q_OBJECT
private slots:
    void the_range_shows_in_rows_of_twenty_and_the_dialog_fits_below() {
        QWidget dialog;
        choice_label_host host;
        host.dialog = &dialog;
        for (int v = 0; v < CHOICE_TILE_COUNT; ++v) {
            auto* tile = new QLabel(QString::asprintf("%02d", v), &dialog);
            tile->resize(25, 25);
            host.tiles[size_t(v)] = tile;
        }
        host.GroupBox1 = new QGroupBox(&dialog);
        host.GroupBox1->setGeometry(5, 0, 600, 120);
        host.gb_oper = new QGroupBox(&dialog);
        host.gb_oper->setGeometry(5, 0, 600, 40);
        // These start at -1, a value not passed below, so the checks prove that the layout wrote
        // through the host's pointers.
        int32_t from = -1, to = -1, ref = -1;
        host.val_from = &from;
        host.val_to = &to;
        host.ref_value = &ref;
        dialog.show();

        layout_choice_labels(host, 1, 80, 7);
        QCOMPARE(from, 1);
        QCOMPARE(to, 80);
        QCOMPARE(ref, 7);
        QVERIFY(!host.tiles[0]->isVisible());
        QVERIFY(host.tiles[80]->isVisible());
        QVERIFY(!host.tiles[81]->isVisible());
        // Tiles stand 30 apart, starting at 5. Tile 80 is the twentieth in the fourth row: x = 5 +
        // 19 * 30 = 575, y = 5 + 3 * 30 = 95.
        QCOMPARE(host.tiles[21]->pos(), QPoint(5, 35));
        QCOMPARE(host.tiles[80]->pos(), QPoint(575, 95));
        QCOMPARE(host.GroupBox1->y(), 135);
        QCOMPARE(host.gb_oper->y(), 135 + 120 + 10);
        QCOMPARE(dialog.height(), 265 + 40 + 10);

        // A shorter range hides the tiles it no longer shows.
        layout_choice_labels(host, 1, 12, 0);
        QVERIFY(!host.tiles[13]->isVisible());
        // One row starts at y 5, and the box goes 40 below the last row's top: 45 here, 95 + 40 =
        // 135 above.
        QCOMPARE(host.GroupBox1->y(), 45);
    }
};

REGISTER_APP_TEST(choice_labels_test);
#include "choice_labels_test.moc"
