// The preview window: its display modes, the size in the status line on
// showing, on every switch and on every resize; its keys, stepping through
// the list's pictures as they come back from developing, and where it is
// placed when opened again; the picture decoded from BMP bytes held in memory;
// the window in each language.
#include "settings/PreviewPlacement.h"
#include "tests/support/TestSupport.h"
#include "support/JapaneseLeft.h"
#include "support/Languages.h"
#include "support/TextFit.h"
#include "viewing/BitmapImage.h"
#include "viewing/PrePlacement.h"
#include "viewing/PreSrc.h"
#include "viewing/PreviewPictures.h"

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

// Developments that finish when the test says: each picture's width tells
// which entry it was developed for (1000 + 10 x entry; 4:3).
class ManualQueue : public PreviewDevelopQueue {
public:
    std::vector<PreviewJob> asked;
    // Why bad.kdc cannot be developed.
    QString fault = QStringLiteral("DC120の画像として読めません");

    void Develop(const PreviewJob &job) override { asked.push_back(job); }
    static int WidthOf(int index) { return 1000 + 10 * index; }
    // Finishes the job asked for as number n (stopped or not).
    void finish(size_t n, bool stopped = false)
    {
        const PreviewJob job = asked.at(n);
        PreviewPicture result;
        result.stopped = stopped;
        if (job.path.endsWith(QStringLiteral("bad.kdc")))
            result.fault = fault;
        else if (!stopped)
            result.image = picture(WidthOf(job.index), WidthOf(job.index) * 3 / 4);
        Done(job, result);
    }
    // Finishes every job asked for and not yet finished, and those they lead to.
    void finishAll()
    {
        while (finished_ < asked.size()) finish(finished_++);
    }

private:
    size_t finished_ = 0;
};

// A window stepping through entries a.kdc, b.kdc, ... (one per caption), the
// first picture handed over already developed.
struct SteppingWindow {
    SteppingWindow(const QStringList &files, int start, QSize firstSize = {})
    {
        std::vector<PreviewEntry> entries;
        for (int i = 0; i < files.size(); ++i)
            entries.push_back({10 + i, QStringLiteral("P%1").arg(i + 1), QStringLiteral("/pics/") + files[i], {}});
        if (firstSize.isEmpty()) firstSize = QSize(ManualQueue::WidthOf(start), ManualQueue::WidthOf(start) * 3 / 4);
        pictures = std::make_unique<PreviewPictures>(std::move(entries), start,
                                                     picture(firstSize.width(), firstSize.height()), queue);
        pictures->Moved = [this](int row) { rows.push_back(row); };
        form.SetPictures(*pictures);
        form.show();
    }
    // The entry whose picture the window shows; -1 for none.
    int shownEntry() const
    {
        if (form.Image1->pixmap().isNull()) return -1;
        return (form.Image1->pixmap().width() - 1000) / 10;
    }

    ManualQueue queue;
    TPreForm form;
    std::unique_ptr<PreviewPictures> pictures;
    std::vector<int> rows;
};

using Keys = QList<int>; // QKeyCombination::toCombined()

int key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { return QKeyCombination(m, k).toCombined(); }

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

    // In each language, whatever it shows: a picture, one developing, or why
    // one cannot be shown.
    void inEachLanguage_data()
    {
        testsupport::AddLanguageColumn();
        QTest::addColumn<int>("steps"); // from a.kdc, shown at once
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("ja picture") << UiLanguage::Japanese << 0 << "P1 - a.kdc" << "";
        QTest::newRow("en picture") << UiLanguage::English << 0 << "P1 - a.kdc" << "";
        QTest::newRow("ja developing") << UiLanguage::Japanese << 1 << "P2 - bad.kdc" << "現像中...";
        QTest::newRow("en developing") << UiLanguage::English << 1 << "P2 - bad.kdc" << "Developing...";
        QTest::newRow("ja cannot show") << UiLanguage::Japanese << -1 << "P2 - bad.kdc"
                                        << "この画像は表示できません\n/pics/bad.kdc\nunreadable";
        QTest::newRow("en cannot show") << UiLanguage::English << -1 << "P2 - bad.kdc"
                                        << "This picture cannot be shown\n/pics/bad.kdc\nunreadable";
    }
    void inEachLanguage()
    {
        QFETCH(UiLanguage, language);
        QFETCH(int, steps);
        QFETCH(QString, title);
        QFETCH(QString, message);
        testsupport::LanguageScope scope(language);
        SteppingWindow window({QStringLiteral("a.kdc"), QStringLiteral("bad.kdc")}, 0);
        window.queue.fault = QStringLiteral("unreadable");
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        if (steps != 0) {
            QTest::keyClick(&window.form, Qt::Key_Space);
            if (steps < 0) window.queue.finishAll();
        }
        QCOMPARE(window.form.windowTitle(), title);
        QCOMPARE(window.form.LabelMessage->isVisible() ? window.form.LabelMessage->text() : QString(), message);
        QCOMPARE(CutTexts(&window.form), QStringList());
        if (language == UiLanguage::English) {
            QCOMPARE(testsupport::JapaneseLeft(&window.form), QStringList());
            QVERIFY(!testsupport::HasJapanese(window.form.Image1->toolTip()));
        }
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

    // What each key does, each developed picture coming back at once. The
    // pictures are 4:3 of about 1000 x 750 (first "small": 160 x 120, in
    // view at actual size in the first window size).
    void keys_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("small");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<int>("entry"); // shown afterwards
        QTest::addColumn<int>("zoom");  // 0 fit
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("open");
        // The view moved off the top left corner (a zoom keeps the point in
        // the middle of the view there).
        QTest::addColumn<bool>("scrolled");

        const int space = key(Qt::Key_Space), back = key(Qt::Key_Backspace), plus = key(Qt::Key_Plus),
                  minus = key(Qt::Key_Minus), esc = key(Qt::Key_Escape), f11 = key(Qt::Key_F11);
        QTest::newRow("Space: next") << 0 << false << Keys{space} << 1 << 100 << false << true << false;
        QTest::newRow("Space at the last: stays") << 2 << false << Keys{space} << 2 << 100 << false << true << false;
        QTest::newRow("Space twice from the first")
            << 0 << false << Keys{space, space} << 2 << 100 << false << true << false;
        QTest::newRow("Backspace: previous") << 2 << false << Keys{back} << 1 << 100 << false << true << false;
        QTest::newRow("Backspace at the first: stays")
            << 0 << false << Keys{back, back} << 0 << 100 << false << true << false;
        QTest::newRow("fitted, Right: next")
            << 0 << false << Keys{key(Qt::Key_F), key(Qt::Key_Right)} << 1 << 0 << false << true << false;
        QTest::newRow("fitted, Down at the last: stays")
            << 2 << false << Keys{key(Qt::Key_F), key(Qt::Key_Down)} << 2 << 0 << false << true << false;
        QTest::newRow("fitted, Left and Up: previous twice")
            << 2 << false << Keys{key(Qt::Key_F), key(Qt::Key_Left), key(Qt::Key_Up)} << 0 << 0 << false << true
            << false;
        QTest::newRow("in view at actual size, Left: previous")
            << 1 << true << Keys{key(Qt::Key_Left)} << 0 << 100 << false << true << false;
        QTest::newRow("larger than the window, Right scrolls")
            << 1 << false << Keys{key(Qt::Key_Right)} << 1 << 100 << false << true << true;
        QTest::newRow("larger than the window, Down scrolls")
            << 1 << false << Keys{key(Qt::Key_Down)} << 1 << 100 << false << true << true;
        QTest::newRow("Ctrl+0: fit") << 0 << false << Keys{key(Qt::Key_0, Qt::ControlModifier)} << 0 << 0 << false
                                     << true << false;
        QTest::newRow("F then Ctrl+1: actual size")
            << 0 << false << Keys{key(Qt::Key_F), key(Qt::Key_1, Qt::ControlModifier)} << 0 << 100 << false << true
            << false;
        QTest::newRow("+: 150%") << 0 << false << Keys{plus} << 0 << 150 << false << true << true;
        QTest::newRow("+ twice: 200%") << 0 << false << Keys{plus, key(Qt::Key_Equal)} << 0 << 200 << false << true
                                       << true;
        QTest::newRow("+ past the last step: 400%")
            << 0 << false << Keys{plus, plus, plus, plus, plus, plus} << 0 << 400 << false << true << true;
        QTest::newRow("-: 67%") << 0 << false << Keys{minus} << 0 << 67 << false << true << false;
        QTest::newRow("- past the first step: 25%")
            << 0 << false << Keys{minus, minus, minus, minus, minus, minus} << 0 << 25 << false << true << false;
        // The small picture fitted shows at about 200%, not on a step.
        QTest::newRow("fitted, +: the step above the fitted scale")
            << 0 << true << Keys{key(Qt::Key_F), plus} << 0 << 300 << false << true << true;
        QTest::newRow("fitted, -: the step below the fitted scale")
            << 0 << true << Keys{key(Qt::Key_F), minus} << 0 << 200 << false << true << false;
        QTest::newRow("F11: full screen") << 0 << false << Keys{f11} << 0 << 100 << true << true << false;
        QTest::newRow("F11, Esc: out of full screen")
            << 0 << false << Keys{f11, esc} << 0 << 100 << false << true << false;
        QTest::newRow("F11, Esc, Esc: closed")
            << 0 << false << Keys{f11, esc, esc} << 0 << 100 << false << false << false;
        QTest::newRow("F11 twice: out of full screen")
            << 0 << false << Keys{f11, f11} << 0 << 100 << false << true << false;
    }

    void keys()
    {
        QFETCH(int, start);
        QFETCH(bool, small);
        QFETCH(Keys, keys);
        QFETCH(int, entry);
        QFETCH(int, zoom);
        QFETCH(bool, fullScreen);
        QFETCH(bool, open);
        QFETCH(bool, scrolled);
        SteppingWindow window({QStringLiteral("a.kdc"), QStringLiteral("b.kdc"), QStringLiteral("c.kdc")}, start,
                              small ? QSize(160, 120) : QSize());
        QVERIFY(QTest::qWaitForWindowExposed(&window.form));
        window.queue.finishAll();
        for (int combined : keys) {
            const QKeyCombination k = QKeyCombination::fromCombined(combined);
            QTest::keyClick(&window.form, k.key(), k.keyboardModifiers());
            window.queue.finishAll();
        }
        if (!small || entry != start) QCOMPARE(window.shownEntry(), entry);
        QCOMPARE(window.pictures->Current(), entry);
        QCOMPARE(window.form.windowTitle(), QStringLiteral("P%1 - %2.kdc").arg(entry + 1).arg(QChar(u'a' + entry)));
        QCOMPARE(window.form.ZoomPercent(), zoom);
        QCOMPARE(window.form.isFullScreen(), fullScreen);
        QCOMPARE(window.form.isVisible(), open);
        QCOMPARE(window.form.StatusBar1->isHidden(), fullScreen);
        const QSize shown = window.form.Image1->size();
        const int width = ManualQueue::WidthOf(entry);
        if (zoom != 0 && !small) QCOMPARE(shown, QSize(width, width * 3 / 4) * (zoom / 100.0));
        const QScrollArea &box = *window.form.ScrollBox1;
        QCOMPARE(box.horizontalScrollBar()->value() + box.verticalScrollBar()->value() > 0, scrolled);
        // The list's current row followed every step (rows start at 10).
        std::vector<int> expectedRows;
        const int way = entry > start ? 1 : -1;
        for (int at = start; at != entry; at += way) expectedRows.push_back(10 + at + way);
        QCOMPARE(window.rows, expectedRows);
    }

    // The next picture is developed before it is asked for, in the direction
    // of travel; a result that comes back for a picture no longer shown is
    // never put in the window, nor one that was stopped.
    void resultsForPicturesLeftAreDropped()
    {
        SteppingWindow window(
            {QStringLiteral("a.kdc"), QStringLiteral("b.kdc"), QStringLiteral("c.kdc"), QStringLiteral("d.kdc")}, 0);
        ManualQueue &queue = window.queue;
        QCOMPARE(queue.asked.size(), size_t(1));
        QCOMPARE(queue.asked[0].index, 1); // ahead, before any key

        QTest::keyClick(&window.form, Qt::Key_Space); // to b: developing already
        QCOMPARE(queue.asked.size(), size_t(1));
        QCOMPARE(window.shownEntry(), -1);
        QCOMPARE(window.form.LabelMessage->text(), QStringLiteral("現像中..."));
        QVERIFY(window.form.LabelMessage->isVisible());

        QTest::keyClick(&window.form, Qt::Key_Space); // to c, before b came back
        QTest::keyClick(&window.form, Qt::Key_Space); // to d
        QCOMPARE(queue.asked.size(), size_t(3));
        QCOMPARE(queue.asked[1].index, 2);
        QCOMPARE(queue.asked[2].index, 3);

        queue.finish(0);       // b, long passed
        queue.finish(1, true); // c, stopped
        QCOMPARE(window.shownEntry(), -1);
        QCOMPARE(window.form.windowTitle(), QStringLiteral("P4 - d.kdc"));
        QCOMPARE(queue.asked.size(), size_t(3)); // d is still coming

        queue.finish(2);
        QCOMPARE(window.shownEntry(), 3);
        QVERIFY(!window.form.LabelMessage->isVisible());
        QCOMPARE(window.form.StatusBar1->currentMessage(), sizeText(QSize(1030, 772)));
        QCOMPARE(queue.asked.size(), size_t(3)); // nothing ahead of the last

        QTest::keyClick(&window.form, Qt::Key_Backspace); // back to c, which was stopped
        QCOMPARE(queue.asked.size(), size_t(4));
        QCOMPARE(queue.asked[3].index, 2);
        queue.finish(3);
        QCOMPARE(window.shownEntry(), 2);
        QCOMPARE(queue.asked.size(), size_t(5)); // ahead, backwards now
        QCOMPARE(queue.asked[4].index, 1);
    }

    // A picture that cannot be developed says so in the window, without a
    // box; stepping goes on past it, and back to it.
    void failureShownInTheWindow()
    {
        testsupport::MessageAnswers answers;
        SteppingWindow window({QStringLiteral("a.kdc"), QStringLiteral("bad.kdc"), QStringLiteral("c.kdc")}, 0);
        window.queue.finishAll();
        QTest::keyClick(&window.form, Qt::Key_Space);
        window.queue.finishAll();
        QCOMPARE(window.form.windowTitle(), QStringLiteral("P2 - bad.kdc"));
        QVERIFY(window.form.LabelMessage->isVisible());
        QVERIFY(!window.form.ScrollBox1->isVisible());
        QCOMPARE(window.form.LabelMessage->text(),
                 QStringLiteral("この画像は表示できません\n/pics/bad.kdc\nDC120の画像として読めません"));
        QTest::keyClick(&window.form, Qt::Key_Space);
        window.queue.finishAll();
        QCOMPARE(window.shownEntry(), 2);
        QVERIFY(window.form.ScrollBox1->isVisible());
        QTest::keyClick(&window.form, Qt::Key_Backspace);
        QVERIFY(window.form.LabelMessage->isVisible());
        QVERIFY(answers.asked().empty());
    }

    // Size, position and display mode come back in the next window; settings
    // that hold none, or only the placement, open it as designed.
    void placementReadBack_data()
    {
        QTest::addColumn<bool>("placement");
        QTest::addColumn<int>("storedZoom"); // -1: none stored
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<int>("zoom");
        const QRect moved(40, 50, 500, 400);
        QTest::newRow("nothing stored") << false << -1 << QRect() << 100;
        QTest::newRow("placement only, as older settings") << true << -1 << moved << 100;
        QTest::newRow("placement and fit") << true << 0 << moved << 0;
        QTest::newRow("placement and 200%") << true << 200 << moved << 200;
        QTest::newRow("a zoom the window does not take") << true << 7 << moved << 100;
    }

    void placementReadBack()
    {
        QFETCH(bool, placement);
        QFETCH(int, storedZoom);
        QFETCH(QRect, frame);
        QFETCH(int, zoom);
        QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      QStringLiteral("/Orvane/registry.reg"));
        if (placement) {
            TPreForm first;
            first.SetPicture(picture(1280, 960));
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            first.setGeometry(frame); // offscreen: no frame around it
            if (storedZoom < 0) {
                // Settings from before the display mode was kept: the placement alone.
                PreviewPlacement target(first);
                SaveWindowPlacement(target);
            } else {
                first.SetZoom(storedZoom);
                SavePreviewWindow(first);
            }
        }
        TPreForm next;
        LoadPreviewWindow(next);
        next.SetPicture(picture(1280, 960));
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        if (frame.isNull()) {
            QCOMPARE(next.frameGeometry().size(), QSize(332, 290)); // frame included, as designed
        } else {
            QCOMPARE(next.geometry(), frame);
        }
        QCOMPARE(next.ZoomPercent(), zoom);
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
