// Listing a folder: which files become rows, the row texts and their order,
// pending input every fifth file, the busy guard, stopping and replacing a
// listing, files and folders that cannot be shown, the views.
#include "AppTestSupport.h"
#include "KdcPicture.h"
#include "KdcSynth.h"
#include "app/LeftOutSrc.h"
#include "app/ListingNotice.h"
#include "app/OpenPaths.h"
#include "files/FileTransfers.h"
#include "files/FolderSrc.h"
#include "picture/LibraryStatusText.h"
#include "disk/FailureText.h"
#include "disk/FileNameBytes.h"
#include "widgets/FolderTreeViewEx.h"
#include "settings/RegUnit.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <set>
#include <unistd.h>

// Qt Test fixture for listing a folder in the main window. init clears the settings and makes a
// fresh temporary folder for each test function. Helpers below fill that folder with pictures and
// with files that must be left out; the tests then start a window on it and compare rows,
// thumbnails, notices and states.
class ListingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Only the settings are cleared here; the folder goes when init replaces holder_ or when the
    // fixture is destroyed.
    void cleanup() { testsupport::ClearSettings(); }

    void listsPicturesSortedWithExactTexts_data();
    void listsPicturesSortedWithExactTexts();
    void nameThatIsNotUtf8IsListedAndEveryCommandWorksOnIt_data();
    void nameThatIsNotUtf8IsListedAndEveryCommandWorksOnIt();
    void captionOrderComparesLettersWithoutCaseFirst();
    void equalCaptionsStaySideBySide();
    void pendingInputIsHandledAfterEveryFifthFile();
    void rowsShowWhileTheListingRunsInEveryView_data();
    void rowsShowWhileTheListingRunsInEveryView();
    void commandsWaitForTheListing();
    void listingStoppedMidwayLeavesTreeTitleAndListOnOneFolder_data();
    void listingStoppedMidwayLeavesTreeTitleAndListOnOneFolder();
    void commandHoldingTheGuardListsAtItsEnd();
    void closingWhileBusyWaitsForTheEnd();
    void fileThatIsNoReadablePictureIsLeftOutWithItsReason_data();
    void fileThatIsNoReadablePictureIsLeftOutWithItsReason();
    void leftOutFilesAreNamedOneClickAway();
    void unreadableFolderSaysSo_data();
    void unreadableFolderSaysSo();
    void viewsKeepRowsOrderAndSelection();
    void treeSelectionListsOnlyOnEnterReleaseOrDoubleClick();

private:
    // Points at the folder that holder_ owns; tests use it but never delete it.
    QTemporaryDir *dir_ = nullptr;
    std::unique_ptr<QTemporaryDir> holder_;
};

void ListingTest::init()
{
    testsupport::ClearSettings();
    // Assigning a new directory deletes the previous test's folder and everything in it.
    holder_ = std::make_unique<QTemporaryDir>();
    dir_ = holder_.get();
}

namespace {

// Brings a row's thumbnail into the RGB32 format that RgbThumbnail builds, so the comparisons
// below are of pixels and not of formats.
QImage Rgb32(const QImage &image) { return image.convertToFormat(QImage::Format_RGB32); }

// The file names of the files the last listing left out.
QSet<QString> LeftOutNames(const TFormMain &form)
{
    // A set, so the order in which the listing met the left-out files does not matter.
    QSet<QString> names;
    for (const LeftOutFile &file : form.LeftOutFiles()) names << QFileInfo(file.path).fileName();
    return names;
}

// Reads 80 x 60 pixels of three bytes each (red, green, blue), top row first. Pixel (x, y) comes
// from offset 3 × (y × 80 + x), so (1, 0) uses bytes 3 to 5, and the buffer must hold at least
// 14400 bytes.
QImage RgbThumbnail(const uint8_t *rgb)
{
    QImage image(80, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x, rgb += 3) image.setPixel(x, y, qRgb(rgb[0], rgb[1], rgb[2]));
    return image;
}

// The thumbnail stored in the KDC file at path (top row first), or a null image.
QImage StoredThumbnail(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives a null image, which no row's thumbnail equals.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    // The whole file is handed to the parser as one span of bytes.
    const auto parsed = dc120::ParseKdc(std::span(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())));
    // A file that ParseKdc rejects also gives a null image.
    return parsed ? RgbThumbnail(parsed->thumbnailRgb.data()) : QImage();
}

} // namespace

namespace {

void WriteFile(const QString &path, const std::vector<uint8_t> &bytes)
{
    QFile file(path);
    // A failed QVERIFY returns from this helper only; callers learn of it through
    // QTest::currentTestFailed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
}

// The camera's own pictures under names unrelated to the picture names, and
// what is not listed: a hidden one is, another camera's picture, a file
// without the extension, a folder named like a picture, junk and an empty
// file are not.
void MakeSampleFolder(const QString &d)
{
    QVERIFY(apptest::CopySample(QStringLiteral("DC120-flash-raw.kdc"), d, QStringLiteral("a.kdc")));
    QVERIFY(apptest::CopySample(QStringLiteral("DC120-flash-high.kdc"), d, QStringLiteral("B.KDC")));
    QVERIFY(apptest::CopySample(QStringLiteral("DC120-flash-medium.kdc"), d, QStringLiteral("c.Kdc")));
    QVERIFY(apptest::CopySample(QStringLiteral("DC120-flash-low.kdc"), d, QStringLiteral(".hidden.kdc")));
    // z.kdc is a copy of the same sample as wrong-ext.kdcx. Only the extension keeps the second
    // one out of the list, and it is not counted as left out either.
    QVERIFY(apptest::CopySample(QStringLiteral("DC120_2.KDC"), d, QStringLiteral("z.kdc")));
    QVERIFY(apptest::CopySample(QStringLiteral("DC50-1.kdc"), d, QStringLiteral("dc50.kdc")));
    QVERIFY(apptest::CopySample(QStringLiteral("DC120_2.KDC"), d, QStringLiteral("wrong-ext.kdcx")));
    // A folder that carries the picture extension is neither a row nor a left-out file.
    QVERIFY(QDir(d).mkdir(QStringLiteral("folder.kdc")));
    // The junk file, the empty file and dc50.kdc are the three files the notice must count.
    WriteFile(d + QStringLiteral("/junk.kdc"), {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
    WriteFile(d + QStringLiteral("/empty.kdc"), {});
}

// Synthetic pictures of both storages and every quality, and what is not
// listed: another camera's picture, a folder named like a picture (and a link
// to one), a picture without the extension, junk, an empty file.
void MakeSyntheticFolder(const QString &d)
{
    // Exposure is in units of 1/100000 s: 800 shows as 1/125, and 449 shows as 1/222 because
    // 100000/449 is about 222.7 and is cut down. fNumber 28 shows as f2.8 and 110 as f11.0. The
    // colons in the date become slashes in the row.
    struct Picture {
        const char *file;
        kdcsynth::Storage storage;
        int quality;
        const char *name;
        const char *dateTime;
        int flash;
        uint32_t exposure; // 1/100000 s
        uint32_t fNumber;  // tenths
        int scene;
    };
    using kdcsynth::Storage;
    // The captions differ in letter case and one file is hidden, so the order test covers both.
    // Scenes 1 to 4 let each row's thumbnail be checked against apptest::SceneThumbnail.
    const Picture pictures[] = {
        {"m.kdc", Storage::JpegPacked, 2, "P0000012", "1998:03:05 09:07:02", 31, 800, 28, 1},
        {"A.KDC", Storage::Uncompressed, 0, "P0000003", "1999:12:31 23:59:59", 16, 300, 110, 2},
        {"z.Kdc", Storage::JpegPacked, 3, "p0000004", "2000:01:01 00:00:00", 9, 100000, 40, 3},
        {".b.kdc", Storage::JpegPacked, 1, "P0000010", "1998:07:14 10:30:00", 24, 449, 25, 4}, // hidden
    };
    for (const Picture &p : pictures) {
        kdcsynth::SynthOptions options;
        options.storage = p.storage;
        options.quality = p.quality;
        options.name = p.name;
        options.dateTime = p.dateTime;
        options.flash = p.flash;
        options.exposureHundredThousandths = p.exposure;
        options.fNumberTenths = p.fNumber;
        options.scene = p.scene;
        WriteFile(d + QLatin1Char('/') + QLatin1String(p.file), kdcsynth::SynthesizeKdc(options));
    }
    kdcsynth::SynthOptions other;
    // Only the model string differs from a default picture, which is enough for the listing to
    // leave the file out with a reason.
    other.model = "Kodak DC50 Zoom Digital Camera";
    other.name = "P0000001";
    WriteFile(d + QStringLiteral("/other.kdc"), kdcsynth::SynthesizeKdc(other));
    QVERIFY(QDir(d).mkdir(QStringLiteral("x.kdc")));
    // A link to a folder counts as neither a row nor a left-out file.
    QVERIFY(QFile::link(d + QStringLiteral("/x.kdc"), d + QStringLiteral("/folder-link.kdc")));
    // A real picture under another extension must not be listed.
    QVERIFY(apptest::WritePicture(d, QStringLiteral("wrong-ext.kdcx"), "P0000001"));
    WriteFile(d + QStringLiteral("/junk.kdc"), {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
    WriteFile(d + QStringLiteral("/empty.kdc"), {});
}

// A folder to list and the rows it must give.
struct ListedFolderCase {
    // Serves as the data tag of the case.
    const char *name;
    // When set, the case is skipped if the sample folder cannot be found.
    bool needsSamples;
    // Fills the given folder with the case's files.
    void (*make)(const QString &folder);
    QStringList rows;                   // caption|date|quality|shutter|aperture|flash
    std::vector<QString> files;         // each row's file name, as the file system has it
    std::vector<int> scenes;            // each row's synthetic scene; empty: the camera's own
    // Only file names, compared as a set.
    QSet<QString> leftOut;              // files that are no DC120 picture
};

// In the sample case, rows follow captions, so z.kdc (P002011) comes first and a.kdc last, and the
// hidden file is a row. In both cases the notice counts three files.
const ListedFolderCase kListedFolders[] = {
    {"DC120 samples", true, MakeSampleFolder,
     {QStringLiteral("P002011|1994/01/01 00:43:39|最高画質|1/377|f9.7|OFF"),
      QStringLiteral("P002032|1994/01/03 14:32:31|ｽﾅｯﾌﾟ画質|1/187|f2.5|ON"),
      QStringLiteral("P002033|1994/01/03 14:33:04|標準|1/204|f2.5|ON"),
      QStringLiteral("P002034|1994/01/03 14:33:35|高画質|1/222|f2.5|ON"),
      QStringLiteral("P002035|1994/01/03 14:34:05|最高画質|1/222|f2.5|ON")},
     {QStringLiteral("z.kdc"), QStringLiteral(".hidden.kdc"), QStringLiteral("c.Kdc"), QStringLiteral("B.KDC"),
      QStringLiteral("a.kdc")},
     {},
     {"dc50.kdc", "junk.kdc", "empty.kdc"}},
    // Caption order compares letters without regard to case (the user's locale).
    {"synthetic pictures", false, MakeSyntheticFolder,
     {QStringLiteral("P0000003|1999/12/31 23:59:59|最高画質|1/333|f11.0|OFF"),
      QStringLiteral("p0000004|2000/01/01 00:00:00|ｽﾅｯﾌﾟ画質|1/1|f4.0|ON"),
      QStringLiteral("P0000010|1998/07/14 10:30:00|高画質|1/222|f2.5|OFF"),
      QStringLiteral("P0000012|1998/03/05 09:07:02|標準|1/125|f2.8|ON")},
     {QStringLiteral("A.KDC"), QStringLiteral("z.Kdc"), QStringLiteral(".b.kdc"), QStringLiteral("m.kdc")},
     {2, 3, 4, 1},
     {"other.kdc", "junk.kdc", "empty.kdc"}},
};

} // namespace

void ListingTest::listsPicturesSortedWithExactTexts_data()
{
    QTest::addColumn<int>("index");
    // One data row per case, named after the case.
    for (int i = 0; i < int(std::size(kListedFolders)); ++i) QTest::newRow(kListedFolders[i].name) << i;
}

void ListingTest::listsPicturesSortedWithExactTexts()
{
    QFETCH(int, index);
    const ListedFolderCase &c = kListedFolders[index];
    // The skip message names where the samples were looked for.
    if (c.needsSamples && testsupport::SamplesDir().isEmpty())
        QSKIP(qPrintable(QStringLiteral("samples absent (%1)").arg(testsupport::SamplesDirSearched())));
    const QString d = dir_->path();
    c.make(d);
    // Stops here when a QVERIFY inside the make helper failed, since that failure could not leave
    // this function.
    if (QTest::currentTestFailed()) return;

    // Records every message box; an empty list at the end shows that none was raised.
    testsupport::MessageAnswers answers;
    auto form = apptest::StartMainWindow(d);
    // Each row text joins the caption, date, quality, shutter, aperture and flash with "|".
    QCOMPARE(apptest::RowTexts(*form), c.rows);
    // Sub-item 0: the folder, "/", the file name as the file system has it.
    for (int row = 0; row < form->RowCount(); ++row)
        QCOMPARE(form->RowSubItem(row, 0), d + QLatin1Char('/') + c.files[size_t(row)]);
    // One thumbnail per row, reached through the row's image index: the
    // 80 x 60 picture the camera stored in that file, right side up.
    QCOMPARE(form->ImageListThumb->Count(), int(c.rows.size()));
    // The thumbnail stored in the file is the reference. For synthetic files the scene image is
    // checked as well, which ties the thumbnail to what was synthesized and not only to the
    // parser's reading of the file.
    for (int row = 0; row < form->RowCount(); ++row) {
        QCOMPARE(Rgb32(form->RowThumbnail(row)), StoredThumbnail(form->RowSubItem(row, 0)));
        if (!c.scenes.empty()) QCOMPARE(Rgb32(form->RowThumbnail(row)), apptest::SceneThumbnail(c.scenes[size_t(row)]));
    }
    // The title is a fixed prefix followed by the listed folder's path.
    QCOMPARE(form->windowTitle(), QStringLiteral("Pictarn - ") + d);
    QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
    // No busy cursor may be left behind.
    QVERIFY(!QApplication::overrideCursor());
    // Files that are no DC120 picture are counted under the list, without a
    // box; folders and links to them are no files.
    QCOMPARE(LeftOutNames(*form), c.leftOut);
    // The number in the notice is the number of left-out files, three in both cases.
    QCOMPARE(form->ListingNotice->LabelNotice->text(), QStringLiteral("%1 ﾌｧｲﾙを表示できません").arg(c.leftOut.size()));
    QCOMPARE(answers.texts(), QStringList());
}

void ListingTest::captionOrderComparesLettersWithoutCaseFirst()
{
    // The model is tested on its own, with an empty image list and no window.
    TImageList images;
    TPictureListModel model(images);
    // Rows are added in scrambled order, and the model places each one by its caption.
    for (const char *caption : {"b1", "A2", "c3", "B4", "a10"}) model.AddRow(PictureRow{QLatin1String(caption), {}, -1});
    // Letters compare without case, so b1 and B4 meet and are ordered by their next character. The
    // comparison goes character by character, not by number, so a10 comes before A2 because "1"
    // comes before "2".
    QStringList order;
    for (int row = 0; row < model.rowCount(); ++row) order << model.Row(row).caption;
    // Not code-point order (which would put every capital first).
    QCOMPARE(order, (QStringList{"a10", "A2", "b1", "B4", "c3"}));
}

void ListingTest::equalCaptionsStaySideBySide()
{
    // Two files share the caption P002032.
    const QString d = dir_->path();
    QVERIFY(apptest::WritePicture(d, QStringLiteral("1.kdc"), "P002032", 1));
    QVERIFY(apptest::WritePicture(d, QStringLiteral("2.kdc"), "P002011", 2));
    QVERIFY(apptest::WritePicture(d, QStringLiteral("3.kdc"), "P002032", 3));
    QVERIFY(apptest::WritePicture(d, QStringLiteral("4.kdc"), "P002034", 4));
    auto form = apptest::StartMainWindow(d);
    QStringList captions, files;
    for (int row = 0; row < form->RowCount(); ++row) {
        captions << form->RowCaption(row);
        files << QFileInfo(form->RowSubItem(row, 0)).fileName();
    }
    // Equal captions must be neighbours. Which of 1.kdc and 3.kdc comes first is not checked,
    // hence the set over rows 1 and 2.
    QCOMPARE(captions, (QStringList{"P002011", "P002032", "P002032", "P002034"}));
    QCOMPARE(QSet<QString>(files.begin() + 1, files.begin() + 3), (QSet<QString>{"1.kdc", "3.kdc"}));
}

void ListingTest::pendingInputIsHandledAfterEveryFifthFile()
{
    // Twelve pictures give pending-input points after the fifth and the tenth file, and none for
    // the last two.
    for (int i = 0; i < 12; ++i)
        QVERIFY(apptest::WritePicture(dir_->path(), QStringLiteral("p%1.kdc").arg(i, 2, 10, QLatin1Char('0')), "P0000001"));
    // The window starts on an empty folder, so its own first listing adds no rows before the probe
    // begins.
    QTemporaryDir empty;
    auto form = apptest::StartMainWindow(empty.path());

    // A probe that re-posts itself records the row count each time the
    // window handles its pending input.
    std::set<int> seenAt;
    bool listing = true;
    // Runs once per round of event handling and reposts itself while listing is true. The set
    // keeps each row count only once.
    std::function<void()> probe = [&] {
        if (!listing) return;
        seenAt.insert(form->RowCount());
        QMetaObject::invokeMethod(form.get(), probe, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(form.get(), probe, Qt::QueuedConnection);
    // DirectoryInChange lists ListedFolder, so the folder must be set first.
    form->ListedFolder = dir_->path();
    form->DirectoryInChange();
    // Stops further reposts; a probe still in the queue returns without recording.
    listing = false;
    QCOMPARE(form->RowCount(), 12);
    // No round of event handling may happen before five files are listed, nor after the last
    // pending point.
    QCOMPARE(seenAt, (std::set<int>{5, 10}));
}

void ListingTest::rowsShowWhileTheListingRunsInEveryView_data()
{
    QTest::addColumn<QString>("view");
    QTest::newRow("thumbnails") << QStringLiteral("thumb");
    QTest::newRow("details") << QStringLiteral("report");
    QTest::newRow("thumbnails+details") << QStringLiteral("list");
}

void ListingTest::rowsShowWhileTheListingRunsInEveryView()
{
    QFETCH(QString, view);
    // More rows than the thumbnail view lays out in one batch: 260 links to
    // one picture, so the folder is cheap to make and to read.
    constexpr int kPictures = 260;
    kdcsynth::SynthOptions options;
    options.storage = kdcsynth::Storage::JpegPacked;
    QTemporaryDir store;
    const QString picture = store.filePath(QStringLiteral("picture.kdc"));
    WriteFile(picture, kdcsynth::SynthesizeKdc(options));
    // The links give 260 directory entries that all read the same file.
    for (int i = 0; i < kPictures; ++i)
        QVERIFY(QFile::link(picture, dir_->path() + QStringLiteral("/p%1.kdc").arg(i, 3, 10, QLatin1Char('0'))));
    QTemporaryDir empty;
    testsupport::MessageAnswers answers;
    // The window starts on an empty folder, so all 260 rows arrive during the listing under test.
    auto form = apptest::StartMainWindow(empty.path());
    if (view == QLatin1String("thumb")) form->MenuThumbClick();
    if (view == QLatin1String("report")) form->MenuReportClick();
    if (view == QLatin1String("list")) form->MenuListClick();
    // A real, exposed window is needed for the view to paint at all.
    form->resize(700, 500);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The thumbnail view is the icon view; the two report-based views both show in the report
    // view.
    QAbstractItemView *shown = view == QLatin1String("thumb")
                                   ? static_cast<QAbstractItemView *>(form->ListViewAll->IconView())
                                   : static_cast<QAbstractItemView *>(form->ListViewAll->ReportView());

    // Paints of the shown view while rows are there and the listing runs.
    bool listing = true;
    int paintsWithRows = 0;
    // Sees the viewport's paint events and returns false, so painting still happens.
    struct PaintCounter : QObject {
        std::function<void()> onPaint;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) onPaint();
            return false;
        }
    } counter;
    counter.onPaint = [&] {
        // Only paints made during the listing, with at least one row present, are counted.
        if (listing && form->RowCount() > 0) ++paintsWithRows;
    };
    shown->viewport()->installEventFilter(&counter);

    // At each pending input where the view paints (between those it holds
    // its last picture): does it paint rows (a picture of it holds more than
    // its background), and is the date column as wide as the dates so far?
    struct Seen {
        int rows;
        bool rowsPainted;
        int dateWidth;
    };
    // True as soon as any pixel differs from the background. A viewport that shows only its Base
    // colour has painted no rows.
    const auto holdsMoreThanBackground = [](const QImage &image, QRgb background) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != background) return true;
        return false;
    };
    std::vector<Seen> seen;
    std::function<void()> probe = [&] {
        if (!listing) return;
        // Reposted before any early return, so the probe keeps running through stretches when
        // updates are off.
        QMetaObject::invokeMethod(form.get(), probe, Qt::QueuedConnection);
        // While updates are disabled the viewport keeps its last picture, so grabbing it would
        // show nothing new.
        if (!shown->viewport()->updatesEnabled()) return;
        const QImage picture = shown->viewport()->grab().toImage();
        const QRgb background = shown->viewport()->palette().color(QPalette::Base).rgb();
        // Column 2 of the report view holds the date, which is sub-item 1.
        seen.push_back({form->RowCount(), holdsMoreThanBackground(picture, background),
                        form->ListViewAll->ReportView()->columnWidth(2)});
    };
    QMetaObject::invokeMethod(form.get(), probe, Qt::QueuedConnection);
    form->ListedFolder = dir_->path();
    form->DirectoryInChange();
    listing = false;
    shown->viewport()->removeEventFilter(&counter);

    QCOMPARE(form->RowCount(), kPictures);
    QVERIFY(!seen.empty());
    // The first round of pending input comes after the fifth file, with those five rows.
    QCOMPARE(seen.front().rows, 5); // the first rows show at once
    for (const Seen &at : seen) QVERIFY2(at.rowsPainted, qPrintable(QStringLiteral("with %1 rows").arg(at.rows)));
    QVERIFY(paintsWithRows > 0);
    // The width the first row's date needs in the report view's font. A date column narrower than
    // that at the first pending point fails the check.
    const int dateText = form->ListViewAll->ReportView()->fontMetrics().horizontalAdvance(
        form->RowSubItem(0, 1));
    // Only views built on the report view have a date column to measure.
    if (view != QLatin1String("thumb")) QVERIFY2(seen.front().dateWidth >= dateText, qPrintable(QString::number(seen.front().dateWidth)));
}

void ListingTest::commandsWaitForTheListing()
{
    // Six files put one pending point after the fifth file, before the listing ends.
    for (int i = 0; i < 6; ++i)
        QVERIFY(apptest::WritePicture(dir_->path(), QStringLiteral("p%1.kdc").arg(i), "P0000001"));
    QTemporaryDir empty;
    auto form = apptest::StartMainWindow(empty.path());

    QStringList disabledDuring;
    QString statusDuring;
    bool cursorDuring = false;
    bool escDuring = false;
    // Runs once, at that first pending point, and records what the window shows during the
    // listing.
    QMetaObject::invokeMethod(
        form.get(),
        [&] {
            for (QAction *a : form->findChildren<QAction *>())
                if (!a->isEnabled() && a->isVisible() && !a->isSeparator()) disabledDuring << a->objectName();
            statusDuring = form->StatusText();
            cursorDuring = QApplication::overrideCursor() != nullptr;
            escDuring = form->StopListingAction->isEnabled();
        },
        Qt::QueuedConnection);
    // Before and after a listing the stop action is off; escDuring checks that it was on while the
    // listing ran.
    QVERIFY(!form->StopListingAction->isEnabled());
    form->ListedFolder = dir_->path();
    form->DirectoryInChange();

    disabledDuring.sort();
    QStringList commands = {"MenuConv", "MenuConvS", "MenuCopy1", "MenuCopyS", "MenuDelete1", "MenuDeleteS",
                            "MenuDetail", "MenuDetail1", "MenuMove1", "MenuMoveS", "MenuPreview", "MenuPreview1"};
    QCOMPARE(disabledDuring, commands);
    QCOMPARE(statusDuring, QStringLiteral("ファイル一覧読み込み中"));
    QVERIFY(cursorDuring);
    QVERIFY(escDuring);
    QCOMPARE(form->RowCount(), 6);
    // Each command must be back on once the listing has ended.
    for (const QString &name : commands) QVERIFY2(form->findChild<QAction *>(name)->isEnabled(), qPrintable(name));
    QVERIFY(!form->StopListingAction->isEnabled());
    QVERIFY(!form->IsBusy());
    QVERIFY(!QApplication::overrideCursor());
}

void ListingTest::listingStoppedMidwayLeavesTreeTitleAndListOnOneFolder_data()
{
    // What the user does once ten rows are in; the folder all then show; how
    // many rows: -1 all of that folder's.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("endsInOther");
    QTest::addColumn<int>("rows");
    // Esc and closing stop the listing at ten rows. Double-click, Enter and a drop give way to the
    // other folder's three rows. F5 lists the same folder again in full.
    QTest::newRow("Esc") << QStringLiteral("esc") << false << 10;
    QTest::newRow("double-click on another folder") << QStringLiteral("double-click") << true << -1;
    QTest::newRow("Enter on another folder") << QStringLiteral("enter") << true << -1;
    QTest::newRow("another folder dropped") << QStringLiteral("drop") << true << -1;
    QTest::newRow("F5") << QStringLiteral("f5") << false << -1;
    QTest::newRow("closing the window") << QStringLiteral("close") << false << 10;
}

// A listing of 40 pictures is interrupted at its second pending input (after
// the tenth file). It ends there, or gives way to the new listing; either
// way the tree's selection, the title and the rows name one folder, and the
// interrupted listing adds nothing afterwards.
void ListingTest::listingStoppedMidwayLeavesTreeTitleAndListOnOneFolder()
{
    QFETCH(QString, action);
    QFETCH(bool, endsInOther);
    QFETCH(int, rows);
    constexpr int kPictures = 40;
    QTemporaryDir store;
    const QString picture = store.filePath(QStringLiteral("picture.kdc"));
    // One written picture, which all 40 links point to.
    QVERIFY(apptest::WritePicture(store.path(), QStringLiteral("picture.kdc"), "P0000001"));
    const QString d = dir_->path();
    for (int i = 0; i < kPictures; ++i)
        QVERIFY(QFile::link(picture, d + QStringLiteral("/p%1.kdc").arg(i, 2, 10, QLatin1Char('0'))));
    QTemporaryDir other;
    // The other folder's captions are P0000100 to P0000102.
    for (int i = 0; i < 3; ++i)
        QVERIFY(apptest::WritePicture(other.path(), QStringLiteral("o%1.kdc").arg(i), qPrintable(QStringLiteral("P000010%1").arg(i))));

    testsupport::MessageAnswers answers;
    auto form = apptest::StartMainWindow(d);
    QCOMPARE(form->RowCount(), kPictures);
    QVERIFY(apptest::ShowActive(*form));
    TFolderTreeViewEx *tree = form->FolderTreeViewEx1;
    QCOMPARE(tree->SelectedPath(), d);
    // Counts Closed, so the close case can check that the window goes only after the listing
    // stops.
    QSignalSpy closed(form.get(), &TFormMain::Closed);

    bool done = false;
    bool acted = false;
    std::function<void()> probe = [&] {
        if (done) return;
        // The tenth row arrives at the second pending point. The probe acts there once and does
        // not repost, leaving the rest of the listing to run or stop on its own.
        if (!acted && form->RowCount() >= 10) {
            acted = true;
            if (action == QLatin1String("esc")) QTest::keyClick(form->ListViewAll->currentWidget(), Qt::Key_Escape);
            if (action == QLatin1String("double-click")) {
                QVERIFY(tree->SelectPath(other.path()));
                // Emits the tree's own signals, as a double-click or an Enter release would after
                // the selection has moved.
                emit tree->DblClick(other.path());
            }
            if (action == QLatin1String("enter")) {
                QVERIFY(tree->SelectPath(other.path()));
                emit tree->KeyUp(Qt::Key_Return, {});
            }
            // Takes the same path as a dropped folder.
            if (action == QLatin1String("drop")) OpenInMainWindow(*form, OpenRequest{other.path(), {}, {}});
            if (action == QLatin1String("f5")) QTest::keyClick(tree, Qt::Key_F5);
            // close is refused while the listing runs.
            if (action == QLatin1String("close")) QVERIFY(!form->close());
            return;
        }
        QMetaObject::invokeMethod(form.get(), probe, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(form.get(), probe, Qt::QueuedConnection);
    // Lists the original folder of forty files again, with the probe running inside this call.
    form->DirectoryInChange();
    done = true;
    QVERIFY(acted);

    const QString folder = endsInOther ? other.path() : d;
    // rows -1 means every row of the folder that ends listed. Esc gives 10, double-click gives 3
    // and F5 gives 40.
    const int expectedRows = rows >= 0 ? rows : endsInOther ? 3 : kPictures;
    QCOMPARE(form->RowCount(), expectedRows);
    QCOMPARE(form->ImageListThumb->Count(), expectedRows);
    // Every row's path lies in one folder, so the interrupted listing added no rows after the
    // switch.
    for (int row = 0; row < form->RowCount(); ++row) QCOMPARE(QFileInfo(form->RowSubItem(row, 0)).path(), folder);
    QCOMPARE(form->ListedFolder, folder);
    QCOMPARE(form->SelectedFolder, folder);
    QCOMPARE(tree->SelectedPath(), folder);
    QCOMPARE(form->windowTitle(), QStringLiteral("Pictarn - ") + folder);
    QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
    // Only a listing that ended without a replacement counts as stopped and shows the notice.
    const bool stopped = rows >= 0;
    QCOMPARE(form->ListingStopped(), stopped);
    QCOMPARE(form->ListingNotice->isVisibleTo(form.get()), stopped);
    if (stopped) QCOMPARE(form->ListingNotice->LabelNotice->text(), QStringLiteral("読み込みを中止しました(F5 で読み直します)"));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!form->IsBusy());
    QVERIFY(!form->StopListingAction->isEnabled());
    // Closing asks nothing during a mere listing; the window goes once it has stopped.
    QCOMPARE(answers.texts(), QStringList());
    if (action == QLatin1String("close")) {
        // Polled, because the window closes only once the listing has returned.
        QTRY_COMPARE(closed.count(), 1);
        QVERIFY(!form->isVisible());
    } else {
        QCOMPARE(closed.count(), 0);
    }
}

void ListingTest::commandHoldingTheGuardListsAtItsEnd()
{
    QVERIFY(apptest::WritePicture(dir_->path(), QStringLiteral("x.kdc"), "P0000001"));
    QTemporaryDir empty;
    auto form = apptest::StartMainWindow(empty.path());
    {
        // As a move or delete does: the command re-reads the folder at its end.
        TFormMain::BusyGuard busy(*form);
        QVERIFY(!form->MenuDelete1->isEnabled());
        form->ListedFolder = dir_->path();
        // Passing the form itself lets this listing run although the guard is held. The listing
        // does not release the guard: the form stays busy and the commands stay off.
        form->DirectoryInChange(form.get());
        QCOMPARE(form->RowCount(), 1);
        QVERIFY(form->IsBusy());
        QVERIFY(!form->MenuDelete1->isEnabled());
        // The user cannot start a listing from the tree meanwhile, nor by
        // F5; the tree goes back to the listed folder.
        QVERIFY(form->FolderTreeViewEx1->SelectPath(empty.path()));
        // A double-click while busy must not list anything; the tree is put back on the listed
        // folder.
        form->FolderTreeViewEx1DblClick(empty.path());
        QCOMPARE(form->ListedFolder, dir_->path());
        QCOMPARE(form->FolderTreeViewEx1->SelectedPath(), dir_->path());
        QCOMPARE(form->SelectedFolder, dir_->path());
        // F5 during the command must leave the rows as they are.
        form->RefreshClick();
        QCOMPARE(form->RowCount(), 1);
        QVERIFY(!form->CanChangeFolder());
    }
    // Ending the guard releases the busy state and the commands.
    QVERIFY(!form->IsBusy());
    QVERIFY(form->MenuDelete1->isEnabled());
}

void ListingTest::closingWhileBusyWaitsForTheEnd()
{
    QTemporaryDir empty;
    auto form = apptest::StartMainWindow(empty.path());
    QSignalSpy closed(form.get(), &TFormMain::Closed);
    {
        TFormMain::BusyGuard busy(*form);
        // Refused while the guard is held: the window stays and Closed is not yet emitted.
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        QCOMPARE(closed.count(), 0);
    }
    // When the guard goes, the close that was put off happens; it is polled for.
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(!form->isVisible());
}

void ListingTest::fileThatIsNoReadablePictureIsLeftOutWithItsReason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Damaged and truncated files share the library's not-a-picture text. An unreadable file gives
    // the system's text for EACCES.
    const QString damaged = LibraryStatusText(DC_ERR_NOT_A_PICTURE);
    QTest::newRow("damaged") << QStringLiteral("damaged") << damaged;
    QTest::newRow("cut short in its head") << QStringLiteral("truncated") << damaged;
    QTest::newRow("empty") << QStringLiteral("empty") << QStringLiteral("ﾌｧｲﾙが空です(0 ﾊﾞｲﾄ)");
    QTest::newRow("another camera's") << QStringLiteral("dc50")
                                       << QStringLiteral("DC50で撮影された画像です(DC120の画像ではありません)");
    QTest::newRow("unreadable") << QStringLiteral("unreadable") << SystemErrorText(EACCES);
}

// One bad file among eight pictures: every picture is listed, whatever the
// order the folder gives; the file is counted with its reason, under the
// list, and no box is shown.
void ListingTest::fileThatIsNoReadablePictureIsLeftOutWithItsReason()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString d = dir_->path();
    const QString bad = d + QStringLiteral("/bad.kdc");
    kdcsynth::SynthOptions options;
    options.storage = kdcsynth::Storage::JpegPacked;
    std::vector<uint8_t> picture = kdcsynth::SynthesizeKdc(options);
    if (kind == QLatin1String("damaged")) {
        // The directory of the file overwritten, the rest as a picture.
        std::fill(picture.begin() + 4, picture.begin() + 64, uint8_t(0xee));
        WriteFile(bad, picture);
    }
    if (kind == QLatin1String("truncated")) {
        picture.resize(4000);
        WriteFile(bad, picture);
    }
    if (kind == QLatin1String("empty")) WriteFile(bad, {});
    if (kind == QLatin1String("dc50")) {
        kdcsynth::SynthOptions dc50;
        dc50.model = "Kodak DC50 Zoom Digital Camera";
        WriteFile(bad, kdcsynth::SynthesizeKdc(dc50));
    }
    if (kind == QLatin1String("unreadable")) {
        // With an effective user id of 0, file permissions do not stop reading, so a write-only
        // file cannot serve here.
        if (geteuid() == 0) {
            // Root reads every file: a kernel file without a read operation
            // is one that no one can open for reading.
            const QString sysfs = QStringLiteral("/sys/bus/pci/rescan");
            if (!QFileInfo::exists(sysfs)) QSKIP("running as root, and no file root cannot read is available");
            // bad.kdc becomes a link to that file.
            QVERIFY(QFile::link(sysfs, bad));
        } else {
            QVERIFY(apptest::WritePicture(d, QStringLiteral("bad.kdc"), "P0000099"));
            // The owner may write but not read, so opening it for reading fails with EACCES.
            QVERIFY(QFile::setPermissions(bad, QFileDevice::WriteOwner));
        }
    }
    QStringList expected;
    // Eight good pictures, a.kdc to h.kdc, are captioned P0000000 to P0000007. Caption order then
    // equals the expected list whether bad.kdc is met first, last or in between.
    for (int i = 0; i < 8; ++i) {
        const QString name = QStringLiteral("P000000%1").arg(i);
        // QChar(u'a' + i) gives a for 0 through h for 7.
        QVERIFY(apptest::WritePicture(d, QStringLiteral("%1.kdc").arg(QChar(u'a' + i)), qPrintable(name)));
        expected << name;
    }

    testsupport::MessageAnswers answers;
    auto form = apptest::StartMainWindow(d);
    QStringList captions;
    for (int row = 0; row < form->RowCount(); ++row) captions << form->RowCaption(row);
    QCOMPARE(captions, expected);
    // Exactly one file is left out, and its path and reason are checked.
    QCOMPARE(form->LeftOutFiles().size(), size_t(1));
    QCOMPARE(form->LeftOutFiles()[0].path, bad);
    QCOMPARE(form->LeftOutFiles()[0].reason, reason);
    QVERIFY(form->ListingNotice->isVisibleTo(form.get()));
    QCOMPARE(form->ListingNotice->LabelNotice->text(), QStringLiteral("1 ﾌｧｲﾙを表示できません"));
    // The button to the list of names is shown whenever files were left out.
    QVERIFY(form->ListingNotice->ButtonLeftOut->isVisibleTo(form.get()));
    QCOMPARE(answers.texts(), QStringList());
    QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!form->IsBusy());
}

// The notice's button opens the list of names and reasons, copyable.
void ListingTest::leftOutFilesAreNamedOneClickAway()
{
    const QString d = dir_->path();
    // One good picture and two files to leave out.
    QVERIFY(apptest::WritePicture(d, QStringLiteral("good.kdc"), "P0000001"));
    WriteFile(d + QStringLiteral("/empty.kdc"), {});
    WriteFile(d + QStringLiteral("/junk.kdc"), {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
    auto form = apptest::StartMainWindow(d);
    QCOMPARE(form->RowCount(), 1);
    QCOMPARE(form->ListingNotice->LabelNotice->text(), QStringLiteral("2 ﾌｧｲﾙを表示できません"));

    QString head, list;
    int shown = 0;
    // Reads the heading and the list, presses Copy, then closes with OK and returns the dialog's
    // result.
    ScopedExecHook<TLeftOutDlg> hook([&](TLeftOutDlg &dlg) {
        ++shown;
        head = dlg.LabelHead->text();
        list = dlg.MemoFiles->toPlainText();
        dlg.ButtonCopy->click();
        dlg.OKBtn->click();
        return dlg.result();
    });
    form->ListingNotice->ButtonLeftOut->click();
    QCOMPARE(shown, 1);
    // The heading names the folder and the count.
    QVERIFY2(head.contains(d) && head.contains(QStringLiteral("2 ﾌｧｲﾙ")), qPrintable(head));
    QStringList lines = list.split(QLatin1Char('\n'));
    // The order of the lines is not fixed. Each line is a file name, a tab, then the reason.
    lines.sort();
    QCOMPARE(lines, (QStringList{QStringLiteral("empty.kdc\tﾌｧｲﾙが空です(0 ﾊﾞｲﾄ)"),
                                 QStringLiteral("junk.kdc\t") + LibraryStatusText(DC_ERR_NOT_A_PICTURE)}));
    // Copy puts the heading, a newline, the list and a trailing newline on the clipboard.
    QCOMPARE(QGuiApplication::clipboard()->text(), head + QLatin1Char('\n') + list + QLatin1Char('\n'));
}

void ListingTest::unreadableFolderSaysSo_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("notice");
    // The notice joins a fixed prefix to the system's text for the error number.
    QTest::newRow("vanished") << QStringLiteral("missing")
                              << QStringLiteral("ﾌｫﾙﾀﾞを読めません: ") + SystemErrorText(ENOENT);
    QTest::newRow("no permission") << QStringLiteral("locked")
                                   << QStringLiteral("ﾌｫﾙﾀﾞを読めません: ") + SystemErrorText(EACCES);
    QTest::newRow("a file, not a folder") << QStringLiteral("file")
                                          << QStringLiteral("ﾌｫﾙﾀﾞを読めません: ") + SystemErrorText(ENOTDIR);
}

// A folder that cannot be read lists as empty and says why, without a box.
void ListingTest::unreadableFolderSaysSo()
{
    QFETCH(QString, kind);
    QFETCH(QString, notice);
    QTemporaryDir empty;
    auto form = apptest::StartMainWindow(empty.path());
    // A listing that read its folder shows no notice.
    QVERIFY(!form->ListingNotice->isVisibleTo(form.get()));
    // In the missing case this path is never created, which gives ENOENT.
    QString folder = dir_->path() + QStringLiteral("/folder");
    if (kind == QLatin1String("locked")) {
        if (geteuid() == 0) QSKIP("running as root, which reads every folder");
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder")));
        QVERIFY(apptest::WritePicture(folder, QStringLiteral("x.kdc"), "P0000001"));
        // Write-only for the owner, so the folder cannot be read and listing it fails with EACCES.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::WriteOwner));
    }
    // A plain file in the folder's place gives ENOTDIR.
    if (kind == QLatin1String("file")) WriteFile(folder, {'x'});
    testsupport::MessageAnswers answers;
    form->ListedFolder = folder;
    form->DirectoryInChange();
    // Permissions are restored so the temporary folder can be deleted.
    if (kind == QLatin1String("locked")) QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(form->RowCount(), 0);
    QCOMPARE(form->windowTitle(), QStringLiteral("Pictarn - ") + folder);
    QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
    // FolderProblem holds the reason the folder could not be read.
    QCOMPARE(form->FolderProblem().isEmpty(), false);
    QVERIFY(form->ListingNotice->isVisibleTo(form.get()));
    QCOMPARE(form->ListingNotice->LabelNotice->text(), notice);
    // A folder problem has no list of files, so there is no button to one.
    QVERIFY(!form->ListingNotice->ButtonLeftOut->isVisibleTo(form.get()));
    QVERIFY(answers.asked().empty());
    // The next listing that reads its folder says nothing.
    form->ListedFolder = empty.path();
    form->DirectoryInChange();
    QVERIFY(!form->ListingNotice->isVisibleTo(form.get()));
}

void ListingTest::viewsKeepRowsOrderAndSelection()
{
    const QString d = dir_->path();
    QVERIFY(apptest::WritePicture(d, QStringLiteral("1.kdc"), "P0000002"));
    QVERIFY(apptest::WritePicture(d, QStringLiteral("2.kdc"), "P0000001"));
    QVERIFY(apptest::WritePicture(d, QStringLiteral("3.kdc"), "P0000003"));
    auto form = apptest::StartMainWindow(d);
    const QStringList rows = apptest::RowTexts(*form);
    // Rows 0 and 2 are selected before any view switch.
    form->ListViewAll->SelectRow(0);
    form->ListViewAll->SelectRow(2);
    auto selected = [&] {
        QList<int> out;
        for (int row = 0; row < form->RowCount(); ++row)
            if (form->RowSelected(row)) out << row;
        return out;
    };
    const QList<int> expected{0, 2};
    // Every switch, including the one back to thumbnails, must leave the rows, their order and the
    // selection as they were.
    for (auto view : {&TFormMain::MenuThumbClick, &TFormMain::MenuListClick, &TFormMain::MenuReportClick,
                      &TFormMain::MenuThumbClick}) {
        (form.get()->*view)();
        QCOMPARE(apptest::RowTexts(*form), rows);
        QCOMPARE(selected(), expected);
    }
    // A selection made in the icon view is the rows' selection in the report view.
    form->ListViewAll->Selection()->clearSelection();
    // A click on row 1 in the icon view makes it the only selected row.
    QTest::mouseClick(form->ListViewAll->IconView()->viewport(), Qt::LeftButton, {},
                      form->ListViewAll->IconView()->visualRect(form->ListViewAll->Model()->index(1, 0)).center());
    form->MenuReportClick();
    QCOMPARE(selected(), QList<int>{1});
}

void ListingTest::treeSelectionListsOnlyOnEnterReleaseOrDoubleClick()
{
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("one")));
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("two")));
    QVERIFY(apptest::WritePicture(root.path() + QStringLiteral("/two"), QStringLiteral("x.kdc"), "P0000001"));
    // The window starts on "one", which is empty.
    auto form = apptest::StartMainWindow(root.path() + QStringLiteral("/one"));
    QCOMPARE(form->SelectedFolder, root.path() + QStringLiteral("/one"));
    QVERIFY(apptest::ShowActive(*form));
    TFolderTreeViewEx *tree = form->FolderTreeViewEx1;
    tree->setFocus();

    // Moving the selection with the arrow keys changes SelectedFolder only.
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(form->SelectedFolder, root.path() + QStringLiteral("/two"));
    QCOMPARE(form->ListedFolder, root.path() + QStringLiteral("/one"));
    QCOMPARE(form->RowCount(), 0);

    // Enter: the press is swallowed, the release lists.
    int pressed = -1;
    // The key is passed by reference; reading 0 here shows that a handler has already cleared it.
    connect(tree, &TFolderTreeViewEx::KeyPress, this, [&](int &key) { pressed = key; }, Qt::DirectConnection);
    QTest::keyPress(tree, Qt::Key_Return);
    QCOMPARE(pressed, 0);
    QCOMPARE(form->RowCount(), 0);
    // The release lists "two", which holds one picture.
    QTest::keyRelease(tree, Qt::Key_Return);
    QCOMPARE(form->ListedFolder, root.path() + QStringLiteral("/two"));
    QCOMPARE(form->RowCount(), 1);

    // Double-click on a folder lists it.
    QVERIFY(tree->SelectPath(root.path() + QStringLiteral("/one")));
    QCOMPARE(form->RowCount(), 1);
    const QRect cell = tree->visualRect(tree->currentIndex());
    // A double-click on the current folder's cell lists it.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(form->ListedFolder, root.path() + QStringLiteral("/one"));
    QCOMPARE(form->RowCount(), 0);

    // A folder the tree does not have leaves its selection as it was.
    QVERIFY(!tree->SelectPath(root.path() + QStringLiteral("/missing")));
    QCOMPARE(form->SelectedFolder, root.path() + QStringLiteral("/one"));
}

namespace {

// Whether a file of these exact bytes exists.
bool BytesExist(const QByteArray &path)
{
    return ::access(path.constData(), F_OK) == 0;
}

} // namespace

void ListingTest::nameThatIsNotUtf8IsListedAndEveryCommandWorksOnIt_data()
{
    QTest::addColumn<QString>("command");
    // The conversion profile names its output with "$f", so the made file must carry the source
    // name's bytes.
    QTest::newRow("convert, named by $f") << QStringLiteral("convert");
    QTest::newRow("copy") << QStringLiteral("copy");
    QTest::newRow("move") << QStringLiteral("move");
    QTest::newRow("delete") << QStringLiteral("delete");
}

// "bad\xff.kdc": the row keeps the file-system bytes of its path, so every
// command reaches the file, and what it makes carries the same bytes.
void ListingTest::nameThatIsNotUtf8IsListedAndEveryCommandWorksOnIt()
{
    QFETCH(QString, command);
    // encodeName gives the file-system bytes of the path.
    const QByteArray folder = QFile::encodeName(dir_->path());
    const QByteArray badName = "bad\xff.kdc";
    {
        kdcsynth::SynthOptions options;
        options.storage = kdcsynth::Storage::JpegPacked;
        const std::vector<uint8_t> bytes = kdcsynth::SynthesizeKdc(options);
        // Created with its raw bytes through open(); O_EXCL makes sure the file is new.
        const int fd = ::open((folder + '/' + badName).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        ::close(fd);
    }
    QTemporaryDir target;
    const QByteArray targetFolder = QFile::encodeName(target.path());
    // Profile 1 is set to width 320 and name "$f" and saved before the window starts. The output
    // expected below is the source name with ".bmp" appended.
    LoadConvProfiles();
    ConvProfiles[1].OutPutWidth = 320;
    ConvProfiles[1].Fname = QStringLiteral("$f");
    SaveConvProfiles();

    testsupport::MessageAnswers answers;
    auto form = apptest::StartMainWindow(dir_->path());
    QCOMPARE(form->RowCount(), 1);
    // FileNameBytes of sub-item 0 must give back the exact bytes, \xff included.
    QCOMPARE(FileNameBytes(form->RowSubItem(0, 0)), folder + '/' + badName);
    form->ListViewAll->SelectRow(0);
    // Every folder dialog the command opens gets the target folder and OK.
    TFolderDlg::SetExecHook([&](TFolderDlg &dlg) {
        dlg.EditFld->setText(target.path());
        dlg.OKBtn->click();
        return dlg.result();
    });
    if (command == QLatin1String("convert")) form->MenuConvClick();
    if (command == QLatin1String("copy")) form->MenuCopyClick();
    if (command == QLatin1String("move")) form->MenuMoveClick();
    if (command == QLatin1String("delete")) form->MenuDeleteClick();
    // Removing the hook keeps it from reaching later tests.
    TFolderDlg::SetExecHook({});

    // Convert and copy leave the source in place; move and delete remove it.
    const bool sourceStays = command == QLatin1String("convert") || command == QLatin1String("copy");
    QCOMPARE(BytesExist(folder + '/' + badName), sourceStays);
    const QByteArray made = command == QLatin1String("convert") ? badName + ".bmp" : badName;
    // Every command except delete makes a file in the target carrying the source's bytes.
    QCOMPARE(BytesExist(targetFolder + '/' + made), command != QLatin1String("delete"));
    QCOMPARE(form->RowCount(), sourceStays ? 1 : 0); // move and delete list the folder again
    // Delete asks one question, about one file going to the trash; the other commands raise no
    // box.
    const QStringList expectedBoxes =
        command == QLatin1String("delete") ? QStringList{DeleteQuestionText(1, DeleteMode::ToTrash)} : QStringList();
    QCOMPARE(answers.texts(), expectedBoxes);
    // QTemporaryDir cannot remove names that are not UTF-8.
    ::unlink((folder + '/' + badName).constData());
    ::unlink((targetFolder + '/' + made).constData());
}

QTEST_MAIN(ListingTest)
#include "ListingTest.moc"
