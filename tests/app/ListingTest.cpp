// Listing a folder: which files become rows, the row texts and their order,
// pending input every fifth file, the busy guard, failures, the views.
#include "AppTestSupport.h"
#include "KdcPicture.h"
#include "KdcSynth.h"
#include "files/FolderSrc.h"
#include "platform/FailureText.h"
#include "platform/FileNameBytes.h"
#include "platform/FolderTreeViewEx.h"
#include "settings/RegUnit.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <set>
#include <unistd.h>

class ListingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { testsupport::ClearSettings(); }

    void listsDc120PicturesSortedWithExactTexts();
    void listsSyntheticPicturesWithExactTexts();
    void nameThatIsNotUtf8IsListedAndEveryCommandWorksOnIt_data();
    void nameThatIsNotUtf8IsListedAndEveryCommandWorksOnIt();
    void captionOrderComparesLettersWithoutCaseFirst();
    void equalCaptionsStaySideBySide();
    void pendingInputIsHandledAfterEveryFifthFile();
    void rowsShowWhileTheListingRunsInEveryView_data();
    void rowsShowWhileTheListingRunsInEveryView();
    void commandsAndSecondListingWaitForTheListing();
    void commandHoldingTheGuardListsAtItsEnd();
    void closingWhileBusyWaitsForTheEnd();
    void unreadableFileEndsTheListingKeepingTheRows();
    void missingFolderGivesAnEmptyList();
    void viewsKeepRowsOrderAndSelection();
    void treeSelectionListsOnlyOnEnterReleaseOrDoubleClick();

private:
    QTemporaryDir *dir_ = nullptr;
    std::unique_ptr<QTemporaryDir> holder_;
};

void ListingTest::init()
{
    testsupport::ClearSettings();
    holder_ = std::make_unique<QTemporaryDir>();
    dir_ = holder_.get();
}

namespace {

QImage Rgb32(const QImage &image) { return image.convertToFormat(QImage::Format_RGB32); }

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
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    const auto parsed = dc120::ParseKdc(std::span(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())));
    return parsed ? RgbThumbnail(parsed->thumbnailRgb.data()) : QImage();
}

} // namespace

void ListingTest::listsDc120PicturesSortedWithExactTexts()
{
    if (testsupport::SamplesDir().isEmpty()) QSKIP(qPrintable(QStringLiteral("samples absent (%1)").arg(testsupport::SamplesDirSearched())));
    const QString d = dir_->path();
    // File names in an order unrelated to the picture names.
    QVERIFY(apptest::CopySample(QStringLiteral("DC120-flash-raw.kdc"), d, QStringLiteral("a.kdc")));
    QVERIFY(apptest::CopySample(QStringLiteral("DC120-flash-high.kdc"), d, QStringLiteral("B.KDC")));
    QVERIFY(apptest::CopySample(QStringLiteral("DC120-flash-medium.kdc"), d, QStringLiteral("c.Kdc")));
    QVERIFY(apptest::CopySample(QStringLiteral("DC120-flash-low.kdc"), d, QStringLiteral(".hidden.kdc")));
    QVERIFY(apptest::CopySample(QStringLiteral("DC120_2.KDC"), d, QStringLiteral("z.kdc")));
    QVERIFY(apptest::CopySample(QStringLiteral("DC50-1.kdc"), d, QStringLiteral("dc50.kdc")));          // another camera
    QVERIFY(apptest::CopySample(QStringLiteral("DC120_2.KDC"), d, QStringLiteral("wrong-ext.kdcx")));   // not *.kdc
    QVERIFY(QDir(d).mkdir(QStringLiteral("folder.kdc")));                                             // a folder
    QFile junk(d + QStringLiteral("/junk.kdc"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("this is no picture at all");
    junk.close();
    QFile empty(d + QStringLiteral("/empty.kdc"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();

    testsupport::MessageAnswers answers;
    auto form = apptest::StartMainWindow(d);
    const QStringList expected = {
        QStringLiteral("P002011|1994/01/01 00:43:39|最高画質|1/377|f9.7|OFF"),
        QStringLiteral("P002032|1994/01/03 14:32:31|ｽﾅｯﾌﾟ画質|1/187|f2.5|ON"),
        QStringLiteral("P002033|1994/01/03 14:33:04|標準|1/204|f2.5|ON"),
        QStringLiteral("P002034|1994/01/03 14:33:35|高画質|1/222|f2.5|ON"),
        QStringLiteral("P002035|1994/01/03 14:34:05|最高画質|1/222|f2.5|ON"),
    };
    QCOMPARE(apptest::RowTexts(*form), expected);
    // Sub-item 0: the folder, "/", the file name as the file system has it.
    QCOMPARE(form->RowSubItem(0, 0), d + QStringLiteral("/z.kdc"));
    QCOMPARE(form->RowSubItem(3, 0), d + QStringLiteral("/B.KDC"));
    // One thumbnail per row, reached through the row's image index: the
    // 80 x 60 picture the camera stored in that file, right side up.
    QCOMPARE(form->ImageListThumb->Count(), 5);
    for (int row = 0; row < form->RowCount(); ++row)
        QCOMPARE(Rgb32(form->RowThumbnail(row)), StoredThumbnail(form->RowSubItem(row, 0)));
    QCOMPARE(form->windowTitle(), QStringLiteral("Pictarn - ") + d);
    QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
    QVERIFY(!QApplication::overrideCursor());
    // Files that are no DC120 picture (another camera's, junk, empty) are passed over silently.
    QCOMPARE(answers.texts(), QStringList());
}

namespace {

void WriteFile(const QString &path, const std::vector<uint8_t> &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
}

} // namespace

void ListingTest::listsSyntheticPicturesWithExactTexts()
{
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
        WriteFile(dir_->path() + QLatin1Char('/') + QLatin1String(p.file), kdcsynth::SynthesizeKdc(options));
    }
    // Not listed: another camera's picture, a folder named like a picture (and
    // a link to one), a picture without the extension, junk, an empty file.
    const QString d = dir_->path();
    kdcsynth::SynthOptions other;
    other.model = "Kodak DC50 Zoom Digital Camera";
    other.name = "P0000001";
    WriteFile(d + QStringLiteral("/other.kdc"), kdcsynth::SynthesizeKdc(other));
    QVERIFY(QDir(d).mkdir(QStringLiteral("x.kdc")));
    QVERIFY(QFile::link(d + QStringLiteral("/x.kdc"), d + QStringLiteral("/folder-link.kdc")));
    QVERIFY(apptest::WritePicture(d, QStringLiteral("wrong-ext.kdcx"), "P0000001"));
    WriteFile(d + QStringLiteral("/junk.kdc"), {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'});
    WriteFile(d + QStringLiteral("/empty.kdc"), {});

    testsupport::MessageAnswers answers;
    auto form = apptest::StartMainWindow(d);
    // Caption order compares letters without regard to case (the user's locale).
    const QStringList expected = {
        QStringLiteral("P0000003|1999/12/31 23:59:59|最高画質|1/333|f11.0|OFF"),
        QStringLiteral("p0000004|2000/01/01 00:00:00|ｽﾅｯﾌﾟ画質|1/1|f4.0|ON"),
        QStringLiteral("P0000010|1998/07/14 10:30:00|高画質|1/222|f2.5|OFF"),
        QStringLiteral("P0000012|1998/03/05 09:07:02|標準|1/125|f2.8|ON"),
    };
    QCOMPARE(apptest::RowTexts(*form), expected);
    QCOMPARE(form->RowSubItem(0, 0), d + QStringLiteral("/A.KDC"));
    QCOMPARE(form->RowSubItem(2, 0), d + QStringLiteral("/.b.kdc"));
    // Each row's thumbnail is the one its own file carries, right side up.
    QCOMPARE(form->ImageListThumb->Count(), 4);
    const int scenes[] = {2, 3, 4, 1};
    for (int row = 0; row < 4; ++row) QCOMPARE(Rgb32(form->RowThumbnail(row)), apptest::SceneThumbnail(scenes[row]));
    QCOMPARE(answers.texts(), QStringList());
}

void ListingTest::captionOrderComparesLettersWithoutCaseFirst()
{
    TImageList images;
    TPictureListModel model(images);
    for (const char *caption : {"b1", "A2", "c3", "B4", "a10"}) model.AddRow(PictureRow{QLatin1String(caption), {}, -1});
    QStringList order;
    for (int row = 0; row < model.rowCount(); ++row) order << model.Row(row).caption;
    // Not code-point order (which would put every capital first).
    QCOMPARE(order, (QStringList{"a10", "A2", "b1", "B4", "c3"}));
}

void ListingTest::equalCaptionsStaySideBySide()
{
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
    QCOMPARE(captions, (QStringList{"P002011", "P002032", "P002032", "P002034"}));
    QCOMPARE(QSet<QString>(files.begin() + 1, files.begin() + 3), (QSet<QString>{"1.kdc", "3.kdc"}));
}

void ListingTest::pendingInputIsHandledAfterEveryFifthFile()
{
    for (int i = 0; i < 12; ++i)
        QVERIFY(apptest::WritePicture(dir_->path(), QStringLiteral("p%1.kdc").arg(i, 2, 10, QLatin1Char('0')), "P0000001"));
    QTemporaryDir empty;
    auto form = apptest::StartMainWindow(empty.path());

    // A probe that re-posts itself records the row count each time the
    // window handles its pending input.
    std::set<int> seenAt;
    bool listing = true;
    std::function<void()> probe = [&] {
        if (!listing) return;
        seenAt.insert(form->RowCount());
        QMetaObject::invokeMethod(form.get(), probe, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(form.get(), probe, Qt::QueuedConnection);
    form->ListedFolder = dir_->path();
    form->DirectoryInChange();
    listing = false;
    QCOMPARE(form->RowCount(), 12);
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
    for (int i = 0; i < kPictures; ++i)
        QVERIFY(QFile::link(picture, dir_->path() + QStringLiteral("/p%1.kdc").arg(i, 3, 10, QLatin1Char('0'))));
    QTemporaryDir empty;
    testsupport::MessageAnswers answers;
    auto form = apptest::StartMainWindow(empty.path());
    if (view == QLatin1String("thumb")) form->MenuThumbClick();
    if (view == QLatin1String("report")) form->MenuReportClick();
    if (view == QLatin1String("list")) form->MenuListClick();
    form->resize(700, 500);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QAbstractItemView *shown = view == QLatin1String("thumb")
                                   ? static_cast<QAbstractItemView *>(form->ListViewAll->IconView())
                                   : static_cast<QAbstractItemView *>(form->ListViewAll->ReportView());

    // Paints of the shown view while rows are there and the listing runs.
    bool listing = true;
    int paintsWithRows = 0;
    struct PaintCounter : QObject {
        std::function<void()> onPaint;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) onPaint();
            return false;
        }
    } counter;
    counter.onPaint = [&] {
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
    const auto holdsMoreThanBackground = [](const QImage &image, QRgb background) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != background) return true;
        return false;
    };
    std::vector<Seen> seen;
    std::function<void()> probe = [&] {
        if (!listing) return;
        QMetaObject::invokeMethod(form.get(), probe, Qt::QueuedConnection);
        if (!shown->viewport()->updatesEnabled()) return;
        const QImage picture = shown->viewport()->grab().toImage();
        const QRgb background = shown->viewport()->palette().color(QPalette::Base).rgb();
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
    QCOMPARE(seen.front().rows, 5); // the first rows show at once
    for (const Seen &at : seen) QVERIFY2(at.rowsPainted, qPrintable(QStringLiteral("with %1 rows").arg(at.rows)));
    QVERIFY(paintsWithRows > 0);
    const int dateText = form->ListViewAll->ReportView()->fontMetrics().horizontalAdvance(
        form->RowSubItem(0, 1));
    if (view != QLatin1String("thumb")) QVERIFY2(seen.front().dateWidth >= dateText, qPrintable(QString::number(seen.front().dateWidth)));
}

void ListingTest::commandsAndSecondListingWaitForTheListing()
{
    for (int i = 0; i < 6; ++i)
        QVERIFY(apptest::WritePicture(dir_->path(), QStringLiteral("p%1.kdc").arg(i), "P0000001"));
    QTemporaryDir other;
    QVERIFY(apptest::WritePicture(other.path(), QStringLiteral("x.kdc"), "P0000002"));
    QTemporaryDir empty;
    auto form = apptest::StartMainWindow(empty.path());

    QStringList disabledDuring;
    QString statusDuring;
    bool cursorDuring = false;
    QMetaObject::invokeMethod(
        form.get(),
        [&] {
            for (QAction *a : form->findChildren<QAction *>())
                if (!a->isEnabled() && a->isVisible() && !a->isSeparator()) disabledDuring << a->objectName();
            statusDuring = form->StatusText();
            cursorDuring = QApplication::overrideCursor() != nullptr;
            // A second listing (double-click, Enter, a command) is ignored meanwhile.
            form->FolderTreeViewEx1DblClick(other.path());
            form->ListedFolder = other.path();
            form->DirectoryInChange();
            form->ListedFolder = dir_->path();
        },
        Qt::QueuedConnection);
    form->ListedFolder = dir_->path();
    form->DirectoryInChange();

    disabledDuring.sort();
    QStringList commands = {"MenuConv", "MenuConvS", "MenuCopy1", "MenuCopyS", "MenuDelete1", "MenuDeleteS",
                            "MenuDetail", "MenuDetail1", "MenuMove1", "MenuMoveS", "MenuPreview", "MenuPreview1"};
    QCOMPARE(disabledDuring, commands);
    QCOMPARE(statusDuring, QStringLiteral("ファイル一覧読み込み中"));
    QVERIFY(cursorDuring);
    QCOMPARE(form->RowCount(), 6); // the first listing ran to its end, alone
    QCOMPARE(form->windowTitle(), QStringLiteral("Pictarn - ") + dir_->path());
    for (const QString &name : commands) QVERIFY2(form->findChild<QAction *>(name)->isEnabled(), qPrintable(name));
    QVERIFY(!form->IsBusy());
    QVERIFY(!QApplication::overrideCursor());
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
        form->DirectoryInChange(form.get());
        QCOMPARE(form->RowCount(), 1);
        QVERIFY(form->IsBusy());
        QVERIFY(!form->MenuDelete1->isEnabled());
        // The user cannot start a listing from the tree meanwhile.
        form->FolderTreeViewEx1DblClick(empty.path());
        QCOMPARE(form->ListedFolder, dir_->path());
    }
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
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        QCOMPARE(closed.count(), 0);
    }
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(!form->isVisible());
}

namespace {

// The folder's file names in the order the system enumerates them.
QStringList EnumerationOrder(const QString &folder)
{
    QStringList names;
    DIR *stream = ::opendir(QFile::encodeName(folder).constData());
    if (!stream) return names;
    while (const dirent *entry = ::readdir(stream)) names << QFile::decodeName(entry->d_name);
    ::closedir(stream);
    return names;
}

} // namespace

void ListingTest::unreadableFileEndsTheListingKeepingTheRows()
{
    // Root reads every file, so a file that no one can read is a kernel file
    // without a read operation (opening it for reading fails).
    const QString d = dir_->path();
    QString unreadable = d + QStringLiteral("/locked.kdc");
    if (geteuid() == 0) {
        const QString sysfs = QStringLiteral("/sys/bus/pci/rescan");
        if (!QFileInfo::exists(sysfs)) QSKIP("no unreadable file available to root");
        QVERIFY(QFile::link(sysfs, unreadable));
    } else {
        QVERIFY(apptest::WritePicture(d, QStringLiteral("locked.kdc"), "P0000099"));
        QVERIFY(QFile::setPermissions(unreadable, QFileDevice::WriteOwner));
    }
    // Enough pictures that some come before and some after the unreadable one.
    for (int i = 0; i < 8; ++i)
        QVERIFY(apptest::WritePicture(d, QStringLiteral("%1.kdc").arg(QChar(u'a' + i)), qPrintable(QStringLiteral("P000000%1").arg(i))));

    // The enumeration order is the file system's: the rows read before the
    // unreadable file stay, nothing after it is read.
    QStringList before;
    for (const QString &name : EnumerationOrder(d)) {
        if (name == QStringLiteral("locked.kdc")) break;
        if (name.endsWith(QStringLiteral(".kdc"))) before << QStringLiteral("P000000%1").arg(name.at(0).unicode() - u'a');
    }
    before.sort();
    testsupport::MessageAnswers answers;
    auto form = apptest::StartMainWindow(d);
    QCOMPARE(answers.asked().size(), size_t(1));
    QCOMPARE(answers.asked()[0].caption, QStringLiteral("Pictarn"));
    // The system's reason in Japanese, the path as listed, and the full stop of a general error.
    QCOMPARE(answers.asked()[0].text, SystemErrorText(EACCES) + QStringLiteral(": ") + unreadable + QLatin1Char('.'));
    QStringList captions;
    for (int row = 0; row < form->RowCount(); ++row) captions << form->RowCaption(row);
    QCOMPARE(captions, before);
    QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!form->IsBusy());
}

void ListingTest::missingFolderGivesAnEmptyList()
{
    QTemporaryDir empty;
    auto form = apptest::StartMainWindow(empty.path());
    testsupport::MessageAnswers answers;
    form->ListedFolder = empty.path() + QStringLiteral("/no-such-folder");
    form->DirectoryInChange();
    QCOMPARE(form->RowCount(), 0);
    QCOMPARE(form->windowTitle(), QStringLiteral("Pictarn - ") + form->ListedFolder);
    QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
    QVERIFY(answers.asked().empty());
}

void ListingTest::viewsKeepRowsOrderAndSelection()
{
    const QString d = dir_->path();
    QVERIFY(apptest::WritePicture(d, QStringLiteral("1.kdc"), "P0000002"));
    QVERIFY(apptest::WritePicture(d, QStringLiteral("2.kdc"), "P0000001"));
    QVERIFY(apptest::WritePicture(d, QStringLiteral("3.kdc"), "P0000003"));
    auto form = apptest::StartMainWindow(d);
    const QStringList rows = apptest::RowTexts(*form);
    form->ListViewAll->SelectRow(0);
    form->ListViewAll->SelectRow(2);
    auto selected = [&] {
        QList<int> out;
        for (int row = 0; row < form->RowCount(); ++row)
            if (form->RowSelected(row)) out << row;
        return out;
    };
    const QList<int> expected{0, 2};
    for (auto view : {&TFormMain::MenuThumbClick, &TFormMain::MenuListClick, &TFormMain::MenuReportClick,
                      &TFormMain::MenuThumbClick}) {
        (form.get()->*view)();
        QCOMPARE(apptest::RowTexts(*form), rows);
        QCOMPARE(selected(), expected);
    }
    // A selection made in the icon view is the rows' selection in the report view.
    form->ListViewAll->Selection()->clearSelection();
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
    connect(tree, &TFolderTreeViewEx::KeyPress, this, [&](int &key) { pressed = key; }, Qt::DirectConnection);
    QTest::keyPress(tree, Qt::Key_Return);
    QCOMPARE(pressed, 0);
    QCOMPARE(form->RowCount(), 0);
    QTest::keyRelease(tree, Qt::Key_Return);
    QCOMPARE(form->ListedFolder, root.path() + QStringLiteral("/two"));
    QCOMPARE(form->RowCount(), 1);

    // Double-click on a folder lists it.
    QVERIFY(tree->SelectPath(root.path() + QStringLiteral("/one")));
    QCOMPARE(form->RowCount(), 1);
    const QRect cell = tree->visualRect(tree->currentIndex());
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
    const QByteArray folder = QFile::encodeName(dir_->path());
    const QByteArray badName = "bad\xff.kdc";
    {
        kdcsynth::SynthOptions options;
        options.storage = kdcsynth::Storage::JpegPacked;
        const std::vector<uint8_t> bytes = kdcsynth::SynthesizeKdc(options);
        const int fd = ::open((folder + '/' + badName).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        ::close(fd);
    }
    QTemporaryDir target;
    const QByteArray targetFolder = QFile::encodeName(target.path());
    LoadConvProfiles();
    ConvProfiles[1].OutPutWidth = 320;
    ConvProfiles[1].Fname = QStringLiteral("$f");
    SaveConvProfiles();

    testsupport::MessageAnswers answers;
    auto form = apptest::StartMainWindow(dir_->path());
    QCOMPARE(form->RowCount(), 1);
    QCOMPARE(FileNameBytes(form->RowSubItem(0, 0)), folder + '/' + badName);
    form->ListViewAll->SelectRow(0);
    TFolderDlg::SetExecHook([&](TFolderDlg &dlg) {
        dlg.EditFld->setText(target.path());
        dlg.OKBtn->click();
        return dlg.result();
    });
    if (command == QLatin1String("convert")) form->MenuConvClick();
    if (command == QLatin1String("copy")) form->MenuCopyClick();
    if (command == QLatin1String("move")) form->MenuMoveClick();
    if (command == QLatin1String("delete")) form->MenuDeleteClick();
    TFolderDlg::SetExecHook({});

    const bool sourceStays = command == QLatin1String("convert") || command == QLatin1String("copy");
    QCOMPARE(BytesExist(folder + '/' + badName), sourceStays);
    const QByteArray made = command == QLatin1String("convert") ? badName + ".bmp" : badName;
    QCOMPARE(BytesExist(targetFolder + '/' + made), command != QLatin1String("delete"));
    QCOMPARE(form->RowCount(), sourceStays ? 1 : 0); // move and delete list the folder again
    const QStringList expectedBoxes =
        command == QLatin1String("delete") ? QStringList{QStringLiteral("ファイルを削除していいですか？")} : QStringList();
    QCOMPARE(answers.texts(), expectedBoxes);
}

QTEST_MAIN(ListingTest)
#include "ListingTest.moc"
