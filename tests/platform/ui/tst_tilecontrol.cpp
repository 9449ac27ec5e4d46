/*
 * Puts a tile control on screen and checks it from outside: where its tiles land, and what a click
 * or the Return key does to them. Tiles come from addItem, which hands back the pointer that the
 * tests then hide, click or query. Both tests wait until the window is exposed before they compare
 * positions or send input.
 */
#include "platform/ui/TileControl.h"
#include "platform/ui/TileMetrics.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

using tvx::ui::TileControl;
using tvx::ui::TileItem;
using tvx::ui::TileMetrics;

class tst_TileControl : public QObject {
    Q_OBJECT

private slots:
    void visibleTilesFlowInRowsAndLargeOnesTakeTwoPlaces();
    void clickRunsTheHandlerThenOpensTheDetailPage();
};

void tst_TileControl::visibleTilesFlowInRowsAndLargeOnesTakeTwoPlaces()
{
    TileControl tiles;
    // room for three standard tiles in a row
    tiles.resize(2 * TileMetrics::Margin + 3 * TileMetrics::Side + 2 * TileMetrics::Gap + 20, 600);
    TileItem *a = tiles.addItem("a", false);
    TileItem *hidden = tiles.addItem("hidden", false);
    TileItem *b = tiles.addItem("b", false);
    TileItem *large = tiles.addItem("large", true);
    TileItem *c = tiles.addItem("c", false);
    // Hidden before the window is shown, so b must take the second place, at x0 + step, and not
    // the third.
    hidden->hide();
    tiles.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tiles));

    const int x0 = TileMetrics::Margin;
    const int step = TileMetrics::Side + TileMetrics::Gap;
    QCOMPARE(a->pos(), QPoint(x0, x0));
    QCOMPARE(b->pos(), QPoint(x0 + step, x0));
    // the large tile does not fit beside them and starts the next row
    QCOMPARE(large->pos(), QPoint(x0, x0 + step));
    // Two sides and the gap between them, so whatever follows stands where it would after two
    // standard tiles.
    QCOMPARE(large->width(), 2 * TileMetrics::Side + TileMetrics::Gap);
    QCOMPARE(c->pos(), QPoint(x0 + large->width() + TileMetrics::Gap, x0 + step));

    // No events are processed before the next comparison, so showing the tile has to move b at
    // once.
    hidden->show();
    QCOMPARE(b->pos(), QPoint(x0 + 2 * step, x0));
}

void tst_TileControl::clickRunsTheHandlerThenOpensTheDetailPage()
{
    TileControl tiles;
    tiles.resize(600, 400);
    TileItem *tile = tiles.addItem("area", false);
    tile->setDetailCaption("Sub-area");
    QStringList steps;
    auto *page = new QLabel("page");
    // Runs before the page opens, so it can still supply the page on the first click; the check
    // keeps the second run from setting it again.
    tile->setClickHandler([&](TileItem &clicked) {
        steps << "handler";
        if (!clicked.detailControl())
            clicked.setDetailControl(page);
    });
    tiles.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tiles));

    QTest::mouseClick(tile, Qt::LeftButton);
    QCOMPARE(steps, QStringList{"handler"});
    QCOMPARE(tiles.activeDetail(), tile);
    QVERIFY(page->isVisible());
    QCOMPARE(tiles.findChild<QLabel *>("detailCaption")->text(), QString("Sub-area"));

    tiles.findChild<QToolButton *>("btnBack")->click();
    QVERIFY(!tiles.activeDetail());
    QVERIFY(tile->isVisible());

    // The second opening runs the handler again but must reuse the caption label, not add another.
    QTest::keyClick(tile, Qt::Key_Return);
    QCOMPARE(steps.size(), 2);
    QCOMPARE(tiles.activeDetail(), tile);
    QCOMPARE(tiles.findChildren<QLabel *>("detailCaption").size(), 1);
}

QTEST_MAIN(tst_TileControl)
#include "tst_tilecontrol.moc"
