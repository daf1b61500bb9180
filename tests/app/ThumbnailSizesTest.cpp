// The thumbnail view's larger sizes: made in the background through the
// desktop's shared thumbnail cache (used, written, replaced when stale,
// skipped when it cannot be written), the size kept in the options, and the
// bounded set of decoded thumbnails staying right for the rows in view.
#include "AppTestSupport.h"

#include "app/ImageList.h"
#include "app/ThumbnailCache.h"
#include "app/ThumbnailLoader.h"
#include "app/ThumbnailSizeMenu.h"
#include "disk/FileNameBytes.h"
#include "picture/ThumbnailDevelop.h"

#include <QAction>
#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

class ThumbnailSizesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cachedThumbnailIsUsedOnlyWhileCurrent_data();
    void cachedThumbnailIsUsedOnlyWhileCurrent();
    void madeThumbnailIsStoredUnderTheDesktopsRules_data();
    void madeThumbnailIsStoredUnderTheDesktopsRules();
    void unwritableCacheStillShowsThumbnails();
    void sizeIsReadFromTheOptions_data();
    void sizeIsReadFromTheOptions();
    void chosenSizeIsKeptForTheNextStart();
    void rowsInViewStayRightWhileScrolling();

private:
    // Each test gets new temporary folders from init; the cache folder is made XDG_CACHE_HOME, so
    // thumbnails are written there and not to the user's cache.
    std::unique_ptr<QTemporaryDir> pictures_;
    std::unique_ptr<QTemporaryDir> cache_;
};

namespace {

// If a shown or stored thumbnail has this colour, the file manager's cached file was used rather
// than developed again.
const QColor kFileManagersColour(250, 0, 250); // no development makes this

int Mode(const QString &path)
{
    struct stat info{};
    // Returns only the permission bits, since 07777 masks off the file type, or -1 when stat
    // fails.
    return ::stat(FileNameBytes(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The larger thumbnail of row 0 once it has arrived (the placeholder until then).
QImage LargeThumbnailOfFirstRow(TFormMain &form)
{
    TImageList &images = *form.ImageListThumb;
    const int index = form.RowImageIndex(0);
    // The spy is set up before the request so no LargeArrived signal is missed; after 20 s without
    // one the function returns a null image, which then fails the callers' checks.
    QSignalSpy arrived(&images, &TImageList::LargeArrived);
    images.LargePixmap(index); // asks for it
    if (!arrived.wait(20000)) return {};
    // Asked for again after arrival; converting to RGB32 lets the result compare equal to images
    // built in other formats.
    return images.LargePixmap(index).toImage().convertToFormat(QImage::Format_RGB32);
}

// A thumbnail as a file manager writes it, for the picture at path.
void WriteFileManagersThumbnail(const QString &path, int width, int64_t mtime)
{
    // Height is three quarters of the width: 128 gives 96 and 256 gives 192.
    QImage image(width, width * 3 / 4, QImage::Format_RGB32);
    image.fill(kFileManagersColour);
    // The URI and the modification time are stored as PNG text keys, where the freshness check
    // reads them.
    image.setText(QStringLiteral("Thumb::URI"), QString::fromLatin1(thumbnailcache::FileUri(path)));
    image.setText(QStringLiteral("Thumb::MTime"), QString::number(mtime));
    QVERIFY(QDir().mkpath(thumbnailcache::Folder(width)));
    QVERIFY(image.save(thumbnailcache::CachePath(path, width), "PNG"));
}

} // namespace

void ThumbnailSizesTest::init()
{
    testsupport::ClearSettings();
    pictures_ = std::make_unique<QTemporaryDir>();
    cache_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CACHE_HOME", cache_->path().toLocal8Bit());
}

void ThumbnailSizesTest::cleanup()
{
    // Restores the environment so the temporary cache folder, deleted with cache_, is not used
    // afterwards.
    qunsetenv("XDG_CACHE_HOME");
    testsupport::ClearSettings();
}

void ThumbnailSizesTest::cachedThumbnailIsUsedOnlyWhileCurrent_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("mtimeOffset");
    QTest::addColumn<bool>("used");
    // The offset is added to the picture's real time: 0 matches and the cached file is used; -60
    // (older) and +3600 (ahead) both mismatch, so any difference causes a replacement, not only an
    // older time.
    QTest::newRow("128, current: used") << 128 << 0 << true;
    QTest::newRow("256, current: used") << 256 << 0 << true;
    QTest::newRow("256, picture changed since: replaced") << 256 << -60 << false;
    QTest::newRow("128, time in the future: replaced") << 128 << 3600 << false;
}

void ThumbnailSizesTest::cachedThumbnailIsUsedOnlyWhileCurrent()
{
    QFETCH(int, width);
    QFETCH(int, mtimeOffset);
    QFETCH(bool, used);
    const QString d = pictures_->path();
    QVERIFY(apptest::WritePicture(d, QStringLiteral("a.kdc"), "P0000001", 3));
    const QString picture = d + QStringLiteral("/a.kdc");
    // The picture's modification time in seconds; the cached file's time is built from this value.
    const int64_t mtime = *thumbnailcache::ModifiedTime(picture);
    WriteFileManagersThumbnail(picture, width, mtime + mtimeOffset);

    apptest::WriteSetting(QStringLiteral("Pictarn"), QStringLiteral("Option"), QStringLiteral("ThumbSize"),
                          QString::number(width));
    auto form = apptest::StartMainWindow(d);
    QCOMPARE(form->RowCount(), 1);
    const QImage shown = LargeThumbnailOfFirstRow(*form);
    QCOMPARE(shown.size(), QSize(width, width * 3 / 4));
    // With the window showing the file manager's colour only when the cached file was used, this
    // sample tells the two cases apart.
    QCOMPARE(shown.pixelColor(width / 2, width / 4) == kFileManagersColour, used);

    // The stale one is replaced by the developed picture, carrying the
    // picture's own time.
    // (QImageReader::text cuts keys at their first colon: the keys are read with the pixels.)
    const QImage stored(thumbnailcache::CachePath(picture, width), "png");
    // A cached file that was used keeps its offset time; a replaced file carries the picture's own
    // time.
    QCOMPARE(stored.text(QStringLiteral("Thumb::MTime")), QString::number(used ? mtime + mtimeOffset : mtime));
    const QImage storedImage = stored.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(storedImage.pixelColor(width / 2, width / 4) == kFileManagersColour, used);
    // A replaced file holds exactly the pixels that were shown.
    if (!used) QCOMPARE(storedImage, shown);
}

void ThumbnailSizesTest::madeThumbnailIsStoredUnderTheDesktopsRules_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName"); // odd characters are escaped in the URI
    QTest::newRow("128 in normal") << 128 << QStringLiteral("normal") << QStringLiteral("pic 1.kdc");
    // 128 goes to the "normal" folder and 256 to "large"; the space, '#' and the non-ASCII name
    // test escaping in the URI.
    QTest::newRow("256 in large") << 256 << QStringLiteral("large") << QStringLiteral("写真#2.kdc");
}

void ThumbnailSizesTest::madeThumbnailIsStoredUnderTheDesktopsRules()
{
    QFETCH(int, width);
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    const QString d = pictures_->path();
    QVERIFY(apptest::WritePicture(d, fileName, "P0000001", 5));
    const QString picture = d + QLatin1Char('/') + fileName;
    apptest::WriteSetting(QStringLiteral("Pictarn"), QStringLiteral("Option"), QStringLiteral("ThumbSize"),
                          QString::number(width));
    auto form = apptest::StartMainWindow(d);
    const QImage shown = LargeThumbnailOfFirstRow(*form);
    QVERIFY(!shown.isNull());

    // Named by the MD5 of the escaped file URI, written by a desktop library's rule.
    const QByteArray uri = "file://" + FileNameBytes(picture).toPercentEncoding("!$&'()*+,;=:@/");
    // Proves that the space in "pic 1.kdc" was escaped.
    QVERIFY(!uri.contains(' '));
    const QString base = cache_->path() + QStringLiteral("/thumbnails");
    const QString stored = base + QLatin1Char('/') + folder + QLatin1Char('/') +
                           QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) +
                           QStringLiteral(".png");
    QVERIFY2(QFile::exists(stored), qPrintable(stored));
    const QImage read(stored, "png");
    QCOMPARE(read.text(QStringLiteral("Thumb::URI")).toUtf8(), uri);
    // The stored time equals the picture's modification time in whole seconds since the epoch.
    QCOMPARE(read.text(QStringLiteral("Thumb::MTime")), QString::number(QFileInfo(picture).lastModified().toSecsSinceEpoch()));
    QCOMPARE(read.convertToFormat(QImage::Format_RGB32), shown);
    // The thumbnail file is 0600 and both cache folders are 0700.
    QCOMPARE(Mode(stored), 0600);
    QCOMPARE(Mode(base), 0700);
    QCOMPARE(Mode(base + QLatin1Char('/') + folder), 0700);
    // Only the thumbnail: no temporary file left beside it.
    QCOMPARE(QDir(base + QLatin1Char('/') + folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void ThumbnailSizesTest::unwritableCacheStillShowsThumbnails()
{
    // The cache's place is taken by a file: no folder can be made there.
    QFile blocker(cache_->path() + QStringLiteral("/thumbnails"));
    // An empty file where the thumbnails folder should be, so neither the folder nor anything
    // under it can be created.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString d = pictures_->path();
    QVERIFY(apptest::WritePicture(d, QStringLiteral("a.kdc"), "P0000001", 2));
    apptest::WriteSetting(QStringLiteral("Pictarn"), QStringLiteral("Option"), QStringLiteral("ThumbSize"),
                          QStringLiteral("256"));
    // Collects any message boxes; the empty list at the end shows that the failed cache write
    // raised none.
    testsupport::MessageAnswers answers;
    auto form = apptest::StartMainWindow(d);
    const QImage shown = LargeThumbnailOfFirstRow(*form);
    // The developed picture, not the placeholder nor the camera's thumbnail
    // scaled up.
    QCOMPARE(shown.size(), QSize(256, 192));
    const QImage camera = form->RowThumbnail(0).scaled(256, 192, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    QVERIFY(shown != camera);
    // Fails only if both sample points are the grey 0xe8e8e8, the colour the scrolling test also
    // waits to leave.
    QVERIFY(shown.pixelColor(10, 10) != QColor(0xe8, 0xe8, 0xe8) || shown.pixelColor(200, 150) != QColor(0xe8, 0xe8, 0xe8));
    QCOMPARE(answers.texts(), QStringList());
}

void ThumbnailSizesTest::sizeIsReadFromTheOptions_data()
{
    QTest::addColumn<QString>("stored"); // "<missing>": settings of an earlier version
    QTest::addColumn<int>("width");
    QTest::newRow("missing") << QStringLiteral("<missing>") << 80;
    QTest::newRow("80") << QStringLiteral("80") << 80;
    QTest::newRow("128") << QStringLiteral("128") << 128;
    QTest::newRow("256") << QStringLiteral("256") << 256;
    // Only 80, 128 and 256 are accepted; any other number, or text that is not a number, falls
    // back to 80.
    QTest::newRow("a width not offered") << QStringLiteral("200") << 80;
    QTest::newRow("not a number") << QStringLiteral("large") << 80;
}

void ThumbnailSizesTest::sizeIsReadFromTheOptions()
{
    QFETCH(QString, stored);
    QFETCH(int, width);
    if (stored != QStringLiteral("<missing>"))
        apptest::WriteSetting(QStringLiteral("Pictarn"), QStringLiteral("Option"), QStringLiteral("ThumbSize"), stored);
    auto form = apptest::StartMainWindow(pictures_->path());
    QCOMPARE(form->MenuThumbSize->Width(), width);
    QVERIFY(form->MenuThumbSize->ItemFor(width)->isChecked());
    // The icon size follows the width at a 4:3 shape, so 128 gives 128 by 96.
    QCOMPARE(form->ListViewAll->IconView()->iconSize(), QSize(width, width * 3 / 4));
}

void ThumbnailSizesTest::chosenSizeIsKeptForTheNextStart()
{
    {
        // The first window exists only inside this block and is gone before the setting is read
        // and a second window starts.
        auto form = apptest::StartMainWindow(pictures_->path());
        form->MenuThumbSize->ItemFor(128)->trigger();
        QCOMPARE(form->ListViewAll->IconView()->iconSize(), QSize(128, 96));
    }
    QCOMPARE(apptest::ReadSetting(QStringLiteral("Pictarn"), QStringLiteral("Option"), QStringLiteral("ThumbSize")),
             QStringLiteral("128"));
    auto form = apptest::StartMainWindow(pictures_->path());
    QCOMPARE(form->MenuThumbSize->Width(), 128);
}

void ThumbnailSizesTest::rowsInViewStayRightWhileScrolling()
{
    // More pictures than the decoded thumbnails held, each its own scene.
    constexpr int kPictures = 24;
    const QString d = pictures_->path();
    // Files p00 to p23 with captions P000000 to P000023, so name order matches file order and row
    // r shows scene r % 8.
    for (int i = 0; i < kPictures; ++i)
        QVERIFY(apptest::WritePicture(d, QStringLiteral("p%1.kdc").arg(i, 2, 10, QLatin1Char('0')),
                                      qPrintable(QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'))), i % 8));
    auto form = apptest::StartMainWindow(d);
    TImageList &images = *form->ImageListThumb;
    // Trace: 12 × 80 × 60 × 4 = 230400 bytes holds twelve small thumbnails and 8 × 128 × 96 × 4 =
    // 393216 bytes holds eight large ones; 24 pictures exceed both, so scrolling forces thumbnails
    // to be dropped and made again.
    images.SetHeldBytes(12 * 80 * 60 * 4, 8 * 128 * 96 * 4);
    // Small enough that not all rows fit, so the scroll bar has a range, as checked below.
    form->resize(500, 300);
    form->show();
    form->MenuThumbClick();
    QListView *view = form->ListViewAll->IconView();
    QCOMPARE(form->RowCount(), kPictures);

    ThumbnailDeveloper developer;
    const auto checkRowsInView = [&](int width) {
        QCoreApplication::processEvents();
        int checked = 0;
        for (int row = 0; row < kPictures; ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            // Only rows whose rectangle meets the viewport are checked; rows out of view may have
            // had their thumbnails dropped.
            if (!view->viewport()->rect().intersects(view->visualRect(index))) continue;
            const int scene = row % 8; // captions in the order of the files
            const QImage camera = apptest::SceneThumbnail(scene).convertToFormat(QImage::Format_RGB32);
            // The small decoration must be the camera's own thumbnail for this row's scene, even
            // after it has been dropped and reloaded.
            const QImage small = index.data(Qt::DecorationRole).value<QPixmap>().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(small, camera);
            if (width != 80) {
                QImage large;
                // Waits up to 20 s until pixel (1, 1) is no longer the placeholder grey.
                QTRY_VERIFY_WITH_TIMEOUT(
                    (large = images.LargePixmap(form->RowImageIndex(row)).toImage()).pixelColor(1, 1) !=
                        QColor(0xe8, 0xe8, 0xe8),
                    20000);
                // This row's own picture, developed at that size.
                const QString path = form->RowSubItem(row, 0);
                // Develops the file again at the requested size; the buffer is RGB888 with rows of
                // width × 3 bytes.
                std::vector<uint8_t> rgb = developer.Develop(FileNameBytes(path).toStdString(), width, width * 3 / 4);
                QVERIFY(!rgb.empty());
                const QImage want = QImage(rgb.data(), width, width * 3 / 4, width * 3, QImage::Format_RGB888)
                                        .convertToFormat(QImage::Format_RGB32);
                QVERIFY2(large.convertToFormat(QImage::Format_RGB32) == want, qPrintable(QStringLiteral("row %1").arg(row)));
            }
            ++checked;
        }
        QVERIFY(checked > 0);
        // However far the view scrolls, no more than twelve small and eight large thumbnails are
        // held.
        QVERIFY(images.HeldCount() <= 12 + 8);
    };
    for (int width : {80, 128}) {
        form->MenuThumbSize->Apply(width);
        QScrollBar *bar = view->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // Jumps to the end, back to the start and to the middle, so rows come back into view after
        // their thumbnails have been dropped.
        for (int value : {bar->maximum(), bar->minimum(), bar->maximum() / 2}) {
            bar->setValue(value);
            checkRowsInView(width);
            // QCOMPARE inside the lambda returns only from the lambda, so the loop checks for
            // failure and stops here.
            if (QTest::currentTestFailed()) return;
        }
    }
}

QTEST_MAIN(ThumbnailSizesTest)
#include "ThumbnailSizesTest.moc"
