/*
 * Checks an image control that swaps its picture while the mouse is over it. Enter and leave
 * events are sent straight to the control, so neither a visible window nor a real pointer is
 * needed. The tests follow where the picture is drawn, which picture is shown, the control's size
 * and the application-wide override cursor. That cursor is shared by the whole program, so it is
 * cleared after each test.
 */
#include "platform/ui/TImageEx.h"

#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

using tvx::ui::TImageEx;

namespace {

QPixmap filled(int w, int h, Qt::GlobalColor color)
{
    QPixmap pixmap(w, h);
    pixmap.fill(color);
    return pixmap;
}

// `sendEvent` delivers at once and does not take ownership, so the event can live on the stack and
// its effect can be checked on return.
void enter(TImageEx &image)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&image, &event);
}

void leave(TImageEx &image)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&image, &event);
}

} // namespace

class tst_ImageEx : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void destinationRect_data();
    void destinationRect();
    void hoverShowsTheHotPictureAndGivesTheNormalOneBack();
    void autoSizeFollowsTheShownPicture();
    void pictureLoadedWhileHoveredIsReplacedOnLeaving();
    void leavingRestoresTheDefaultCursorWhateverWasSet();
};

// Override cursors are stacked, so one call would remove only the topmost. The loop empties the
// stack even when a test failed before leaving the control.
void tst_ImageEx::cleanup()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// All rows assume a control of 100 by 100. Centring 40 by 30 gives (100 - 40) / 2 = 30 and (100 -
// 30) / 2 = 35. Proportional alone only shrinks; together with stretch it also enlarges, 20 by 10
// becoming 100 by 50.
void tst_ImageEx::destinationRect_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<bool>("center");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QRect>("expected");

    QTest::newRow("natural size") << QSize(40, 30) << false << false << false << false << QRect(0, 0, 40, 30);
    QTest::newRow("centred") << QSize(40, 30) << false << false << true << false << QRect(30, 35, 40, 30);
    QTest::newRow("stretched") << QSize(40, 30) << true << false << false << false << QRect(0, 0, 100, 100);
    QTest::newRow("small proportional stays") << QSize(40, 30) << false << true << false << false << QRect(0, 0, 40, 30);
    QTest::newRow("wide proportional") << QSize(200, 100) << false << true << false << false << QRect(0, 0, 100, 50);
    QTest::newRow("wide proportional centred") << QSize(200, 100) << false << true << true << false
                                               << QRect(QPoint(0, 25), QPoint(99, 74));
    // Hovering shifts the rectangle by 2 to the left and up and keeps its size. Built from two
    // points, a QRect includes both corners, so -2 to 97 is 100 wide.
    QTest::newRow("wide proportional centred hovered")
        << QSize(200, 100) << false << true << true << true << QRect(QPoint(-2, 23), QPoint(97, 72));
    // 100 by 300 shrinks to 33 by 100; the left edge is (100 - 33) / 2, rounded down to 33.
    QTest::newRow("tall proportional") << QSize(100, 300) << false << true << true << false
                                       << QRect(QPoint(33, 0), QPoint(65, 99));
    QTest::newRow("stretched proportional grows") << QSize(20, 10) << true << true << false << false
                                                  << QRect(0, 0, 100, 50);
}

void tst_ImageEx::destinationRect()
{
    QFETCH(QSize, picture);
    QFETCH(bool, stretch);
    QFETCH(bool, proportional);
    QFETCH(bool, center);
    QFETCH(bool, hovered);
    QFETCH(QRect, expected);

    TImageEx image;
    image.resize(100, 100);
    const QPixmap pixmap = filled(picture.width(), picture.height(), Qt::red);
    image.setPicture(pixmap);
    // The same pixmap serves as hover picture, so the hovered row differs by its offset only.
    // Without one, the control would show nothing while hovered.
    image.setHotPicture(pixmap);
    image.setStretch(stretch);
    image.setProportional(proportional);
    image.setCenter(center);
    if (hovered)
        enter(image);
    QCOMPARE(image.destRect(), expected);
}

void tst_ImageEx::hoverShowsTheHotPictureAndGivesTheNormalOneBack()
{
    TImageEx image;
    const QPixmap normal = filled(10, 10, Qt::red);
    image.setPicture(normal);
    // The spy is attached before the first event, so that both changes are counted.
    QSignalSpy changes(&image, &TImageEx::activeChange);

    enter(image);
    // no hover picture: nothing is shown while the mouse is over the control
    QVERIFY(image.picture().isNull());
    QVERIFY(image.isActive());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);

    leave(image);
    // Copies of a pixmap share their cache key, so equal keys show that the very same picture is
    // back, not just one that looks alike.
    QCOMPARE(image.picture().cacheKey(), normal.cacheKey());
    QVERIFY(!image.isActive());
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(0).at(0).toBool(), true);
    QCOMPARE(changes.at(1).at(0).toBool(), false);
}

void tst_ImageEx::autoSizeFollowsTheShownPicture()
{
    TImageEx image;
    image.setAutoSize(true);
    image.setPicture(filled(90, 30, Qt::red));
    image.setHotPicture(filled(96, 34, Qt::blue));
    // The size follows the picture on show, so it grows to the hover picture and shrinks back on
    // leaving.
    QCOMPARE(image.size(), QSize(90, 30));
    enter(image);
    QCOMPARE(image.size(), QSize(96, 34));
    leave(image);
    QCOMPARE(image.size(), QSize(90, 30));
}

void tst_ImageEx::pictureLoadedWhileHoveredIsReplacedOnLeaving()
{
    TImageEx image;
    const QPixmap normal = filled(10, 10, Qt::red);
    image.setPicture(normal);
    image.setHotPicture(filled(10, 10, Qt::blue));
    enter(image);
    // A picture set during hovering replaces only what is shown at that moment. Leaving brings
    // back the one that was there before entering.
    image.setPicture(filled(20, 20, Qt::green));
    leave(image);
    QCOMPARE(image.picture().cacheKey(), normal.cacheKey());
}

// Leaving takes away the wait cursor set by other code as well, not just the control's own hand
// cursor. A null override cursor means that the stack is empty.
void tst_ImageEx::leavingRestoresTheDefaultCursorWhateverWasSet()
{
    TImageEx image;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    enter(image);
    leave(image);
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(tst_ImageEx)
#include "tst_imageex.moc"
