/*
 * Checks the icons that the window draws, from one table that pairs each icon function with the
 * sizes it must hold. The table is filled in holdsEveryDrawnSize_data(), and the other tests' data
 * functions call it, so a new row is run by all four tests. They ask for the pictures at normal
 * and double density, greyed, and painted into a rectangle. Sizes alone prove little, so most of
 * these checks also look for a pixel that is not transparent.
 */
#include "images.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QTest>

namespace {

using IconMaker = QIcon (*)();

// A picture that failed to render would still have its size, transparent all over.
[[nodiscard]] bool HasVisiblePixels(const QPixmap& pixmap) {
    // A fixed format with an alpha channel, whatever the pixmap uses. A null pixmap gives an image
    // of no height, so the answer is false.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) return true;
        }
    }
    return false;
}

}  // namespace

class ImagesTest : public QObject {
    Q_OBJECT

  private slots:
    void holdsEveryDrawnSize_data();
    void holdsEveryDrawnSize();
    void servesTwiceTheSizeForHighDensityScreens_data() { holdsEveryDrawnSize_data(); }
    void servesTwiceTheSizeForHighDensityScreens();
    void drawsGreyedWhenDisabled_data() { holdsEveryDrawnSize_data(); }
    void drawsGreyedWhenDisabled();
    void paintsIntoTheRectangleGiven_data() { holdsEveryDrawnSize_data(); }
    void paintsIntoTheRectangleGiven();
};

void ImagesTest::holdsEveryDrawnSize_data() {
    QTest::addColumn<IconMaker>("make");
    // The sizes drawn by hand, each at 1x; 2x renders come in addition.
    QTest::addColumn<QList<QSize>>("sizes");

    // The row holds the function and not an icon, so each test makes its own. The braces give the
    // value the exact type that the column and QFETCH use.
    QTest::newRow("window icon") << IconMaker{&tavorel::images::WindowIcon}
                                 << QList<QSize>{{16, 16}, {32, 32}, {48, 48}};
    // Not square: width comes first, so the double-density test asks for 58 x 60.
    QTest::newRow("sounds on") << IconMaker{&tavorel::images::SoundsOn} << QList<QSize>{{29, 30}};
    QTest::newRow("sounds off") << IconMaker{&tavorel::images::SoundsOff}
                                << QList<QSize>{{16, 16}, {32, 32}};
    QTest::newRow("properties") << IconMaker{&tavorel::images::Properties}
                                << QList<QSize>{{32, 32}};
    QTest::newRow("attributes") << IconMaker{&tavorel::images::Attributes}
                                << QList<QSize>{{32, 32}};
    QTest::newRow("date and time")
        << IconMaker{&tavorel::images::DateTime} << QList<QSize>{{16, 16}, {32, 32}};
    QTest::newRow("quit") << IconMaker{&tavorel::images::Quit} << QList<QSize>{{32, 32}, {42, 41}};
    QTest::newRow("today") << IconMaker{&tavorel::images::Today} << QList<QSize>{{16, 16}};
}

void ImagesTest::holdsEveryDrawnSize() {
    QFETCH(IconMaker, make);
    QFETCH(QList<QSize>, sizes);

    const QIcon icon = make();
    QVERIFY(!icon.isNull());
    const QList<QSize> available = icon.availableSizes();
    for (const QSize& size : sizes) {
        // Checked before the pixmap is asked for: QIcon can scale a larger picture down, so a
        // pixmap of the right size would not prove that the size is held.
        QVERIFY2(
            available.contains(size),
            qPrintable(QStringLiteral("no %1 x %2 picture").arg(size.width()).arg(size.height())));
        const QPixmap pixmap = icon.pixmap(size, 1.0);
        QCOMPARE(pixmap.size(), size);
        QVERIFY(HasVisiblePixels(pixmap));
    }
}

void ImagesTest::servesTwiceTheSizeForHighDensityScreens() {
    QFETCH(IconMaker, make);
    QFETCH(QList<QSize>, sizes);

    const QIcon icon = make();
    for (const QSize& size : sizes) {
        // Every size at 2x is either its own 2x render or a larger drawing of that size:
        // never a 1x picture blown up.
        QVERIFY(icon.availableSizes().contains(size * 2));
        // The size asked for is in logical units: 16 x 16 at a ratio of 2 gives 32 x 32 pixels.
        const QPixmap pixmap = icon.pixmap(size, 2.0);
        QCOMPARE(pixmap.size(), size * 2);
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
    }
}

void ImagesTest::drawsGreyedWhenDisabled() {
    QFETCH(IconMaker, make);
    QFETCH(QList<QSize>, sizes);

    const QIcon icon = make();
    for (const QSize& size : sizes) {
        const QPixmap normal = icon.pixmap(size, 1.0, QIcon::Normal);
        const QPixmap disabled = icon.pixmap(size, 1.0, QIcon::Disabled);
        QCOMPARE(disabled.size(), size);
        // A blank picture would differ from the normal one too, so the comparison below needs this
        // check before it.
        QVERIFY(HasVisiblePixels(disabled));
        QVERIFY(disabled.toImage() != normal.toImage());
    }
}

void ImagesTest::paintsIntoTheRectangleGiven() {
    QFETCH(IconMaker, make);
    QFETCH(QList<QSize>, sizes);

    const QIcon icon = make();
    for (const QSize& size : sizes) {
        // Room around the rectangle, which must stay blank.
        QImage canvas(size + QSize(8, 8), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels until it is filled.
        canvas.fill(Qt::transparent);
        {
            // The block ends the painter before the canvas is read.
            QPainter painter(&canvas);
            icon.paint(&painter, QRect(QPoint(4, 4), size));
        }
        // The canvas is 8 larger each way and the rectangle starts at 4, 4, which leaves 4 pixels
        // on every side: 24 x 24 for a 16 x 16 icon. The strip compared next is the 4 rows above
        // the rectangle.
        QVERIFY(HasVisiblePixels(QPixmap::fromImage(canvas.copy(QRect(QPoint(4, 4), size)))));
        QImage blank(canvas.width(), 4, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        QCOMPARE(canvas.copy(0, 0, canvas.width(), 4), blank);
    }
}

// Pixmaps need a GUI application object, which this macro creates before any test runs.
QTEST_MAIN(ImagesTest)
#include "images_test.moc"
