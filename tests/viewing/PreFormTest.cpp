// The preview window: its two display modes, the size in the status line on
// showing, on every switch and on every resize; the picture decoded from
// BMP bytes held in memory.
#include "viewing/BitmapImage.h"
#include "viewing/PreSrc.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>

namespace {

QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::darkGreen);
    return image;
}

QString sizeText(const QSize &size) { return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height()); }

} // namespace

class PreFormTest : public QObject {
    Q_OBJECT

private slots:
    void designedLook()
    {
        TPreForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("プレビュー"));
        QCOMPARE(form.size(), QSize(332, 290));
        QCOMPARE(form.StatusBar1->height(), 19);
        QCOMPARE(form.Image1->toolTip(),
                 QStringLiteral("ここでダブルクリックすると実サイズ/リサイズ形式の切替ができます"));
        QVERIFY(form.AutoSize());
        QCOMPARE(form.ScrollBox1->widget(), form.Image1);
    }

    void statusFollowsModeAndResize_data()
    {
        QTest::addColumn<QSize>("pictureSize");
        QTest::newRow("landscape 1280") << QSize(1280, 960);
        QTest::newRow("quarter turn") << QSize(960, 1280);
        QTest::newRow("smaller than the window") << QSize(160, 120);
    }

    void statusFollowsModeAndResize()
    {
        QFETCH(QSize, pictureSize);
        TPreForm form;
        form.SetPicture(picture(pictureSize.width(), pictureSize.height()));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.StatusBar1->currentMessage(), sizeText(pictureSize));
        QCOMPARE(form.Image1->size(), pictureSize);

        QTest::mouseDClick(form.Image1, Qt::LeftButton);
        QVERIFY(!form.AutoSize());
        QVERIFY(form.Image1->hasScaledContents());
        QCOMPARE(form.ScrollBox1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(form.ScrollBox1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        const QSize area = form.ScrollBox1->viewport()->size();
        QCOMPARE(form.Image1->size(), area);
        QCOMPARE(form.Image1->pos(), QPoint(0, 0));
        QCOMPARE(form.StatusBar1->currentMessage(), sizeText(area));

        form.resize(500, 400);
        QTRY_COMPARE(form.Image1->size(), form.ScrollBox1->viewport()->size());
        QVERIFY(form.Image1->width() > area.width());
        QCOMPARE(form.StatusBar1->currentMessage(), sizeText(form.Image1->size()));

        QTest::mouseDClick(form.Image1, Qt::LeftButton);
        QVERIFY(form.AutoSize());
        QVERIFY(!form.Image1->hasScaledContents());
        QCOMPARE(form.ScrollBox1->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(form.Image1->size(), pictureSize);
        QCOMPARE(form.StatusBar1->currentMessage(), sizeText(pictureSize));

        // In actual size a resize keeps the picture's own size in the status line.
        form.resize(400, 300);
        QCOMPARE(form.StatusBar1->currentMessage(), sizeText(pictureSize));
    }

    // Bottom row first, 24-bit BGR rows padded to four bytes, as developed.
    void bitmapDecodedFromMemory()
    {
        BitmapFileHeader fileHeader;
        fileHeader.bfType = 0x4D42;
        fileHeader.bfOffBits = 54;
        BitmapInfoHeader infoHeader;
        infoHeader.biSize = 40;
        infoHeader.biWidth = 2;
        infoHeader.biHeight = 2;
        infoHeader.biPlanes = 1;
        infoHeader.biBitCount = 24;
        const uint8_t pixels[16] = {
            0, 0, 255, 0, 255, 0, 0, 0, // bottom row: red, green, padding
            255, 0, 0, 255, 255, 255, 0, 0, // top row: blue, white, padding
        };
        fileHeader.bfSize = 54 + sizeof pixels;
        const QImage image = ImageFromBitmap(fileHeader, infoHeader, pixels, sizeof pixels);
        QCOMPARE(image.size(), QSize(2, 2));
        QCOMPARE(image.pixelColor(0, 1), QColor(Qt::red));
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::green));
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(1, 0), QColor(Qt::white));

        QVERIFY(ImageFromBitmap(BitmapFileHeader{}, BitmapInfoHeader{}, nullptr, 0).isNull());
    }
};

QTEST_MAIN(PreFormTest)
#include "PreFormTest.moc"
