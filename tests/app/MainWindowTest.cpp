// The main window: start-up choices, menus and shortcuts, placement, help,
// and the failure of start-up itself.
#include "AppTestSupport.h"
#include "app/AboutSrc.h"
#include "settings/OptionSrc.h"
#include "disk/FailureText.h"
#include "widgets/FolderTreeViewEx.h"
#include "widgets/HelpService.h"
#include "widgets/OuterFrame.h"
#include "registry/RegistryFile.h"
#include "registry/RegistryStore.h"
#include "settings/RegUnit.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include <KdcSynth.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Drives the main window through start-up, menus, keyboard shortcuts, window placement, help, the
// about box and closing during a run. Most tests write settings with apptest::WriteSetting, start
// a window over a temporary folder with apptest::StartMainWindow, and then read results back from
// the window's actions and list view. Stored results are read after FormDestroy, and
// testsupport::MessageAnswers records every message the window asks. Settings are cleared before
// and after every test, so no test sees another's placement or options. Each data-driven test
// takes its rows from the _data function of the same name through QFETCH columns.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Clearing on both sides means a test sees only the settings it writes itself and leaves none
    // behind for the next one.
    void init() { testsupport::ClearSettings(); }
    void cleanup() { testsupport::ClearSettings(); }

    void viewMenuFollowsThumbOption_data();
    void viewMenuFollowsThumbOption();
    void shortcutsActWhereverTheFocusIs_data();
    void shortcutsActWhereverTheFocusIs();
    void startupViewFollowsMenuThumbAndThumb_data();
    void startupViewFollowsMenuThumbAndThumb();
    void placementRoundTripsMaximisedAndThumbView();
    void firstRunStoresAllTwelvePlacementValues();
    void restoredPlacementKeepsItsTitleBarOnScreen_data();
    void restoredPlacementKeepsItsTitleBarOnScreen();
    void failureInStartupSkipsTheRestButOpensTheWindow();
    void unreadableStoreIsReportedOnceAndLeftAlone_data();
    void unreadableStoreIsReportedOnceAndLeftAlone();
    void helpRequestsReachTheirTopics();
    void helpFileHoldsTheContextTopics();
    void aboutBoxShowsProductAndVersion();
    void closingDuringARunAsksWhetherToStop_data();
    void closingDuringARunAsksWhetherToStop();
};

namespace {

// The view that shows: "thumb", "report" or "list" (report with thumbnails).
QString ShownView(const TFormMain &form)
{
    // Icon style is the thumbnail view whatever the small images are; otherwise the small-image
    // list tells the plain report view from the one with thumbnails.
    if (form.ListViewAll->ViewStyle() == ListViewStyle::Icon) return QStringLiteral("thumb");
    return form.ListViewAll->SmallImages() ? QStringLiteral("list") : QStringLiteral("report");
}

QString CheckedViewItem(const TFormMain &form)
{
    // Names of all checked view items, joined by commas, so the comparison also fails when two
    // items are checked or when none is, which gives an empty string.
    QStringList checked;
    for (QAction *a : {form.MenuThumb, form.MenuReport, form.MenuList})
        if (a->isChecked()) checked << a->objectName();
    return checked.join(QLatin1Char(','));
}

void WriteSyntheticPicture(const QString &path)
{
    // With empty options the synthetic picture is still enough to give the folder one row to list.
    const std::vector<uint8_t> bytes = kdcsynth::SynthesizeKdc({});
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
}

// Whether another open file description (another instance) could take the
// store's lock now.
bool StoreLockIsFree(const QString &storePath)
{
    // A fresh open makes a separate open file description, and flock locks conflict between
    // descriptions even inside one process, so this detects a lock the window still holds. A
    // failed open counts as not free.
    const int fd = ::open(QFile::encodeName(storePath + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT, 0600);
    if (fd < 0) return false;
    // Non-blocking, so it returns at once instead of waiting; closing the descriptor drops the
    // lock again if it was taken.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

} // namespace

void MainWindowTest::viewMenuFollowsThumbOption_data()
{
    // thumb is the stored Thumb option, offered is the report action that must be visible, enabled
    // and checked, and view is what ShownView must then report.
    QTest::addColumn<QString>("thumb");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("view");
    QTest::newRow("Thumb off: 詳細") << "0" << "MenuReport" << "report";
    QTest::newRow("Thumb on: ｻﾑﾈｲﾙ+詳細") << "1" << "MenuList" << "list";
    // Any nonzero value counts as on: 2 gives the same menu as 1.
    QTest::newRow("Thumb 2 counts as on") << "2" << "MenuList" << "list";
}

void MainWindowTest::viewMenuFollowsThumbOption()
{
    QFETCH(QString, thumb);
    QFETCH(QString, offered);
    QFETCH(QString, view);
    apptest::WriteSetting(QStringLiteral("Pictarn"), QStringLiteral("Option"), QStringLiteral("Thumb"), thumb);
    QTemporaryDir dir;
    auto form = apptest::StartMainWindow(dir.path());

    QAction *shown = form->findChild<QAction *>(offered);
    // The hidden item is the other of the two report actions, so each row checks one shown item
    // and one hidden item.
    QAction *hidden = shown == form->MenuReport ? form->MenuList : form->MenuReport;
    QVERIFY(shown->isVisible() && shown->isEnabled());
    QVERIFY(!hidden->isVisible() && !hidden->isEnabled());
    QVERIFY(form->MenuThumb->isVisible());
    QCOMPARE(CheckedViewItem(*form), offered);
    QCOMPARE(ShownView(*form), view);

    // From the thumbnail view, Ctrl+D goes to the offered report view.
    QVERIFY(apptest::ShowActive(*form));
    form->MenuThumbClick();
    QCOMPARE(ShownView(*form), QStringLiteral("thumb"));
    // The key goes to the folder tree, not the list, so the shortcut must work without focus in
    // the list view.
    QTest::keyClick(form->FolderTreeViewEx1, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(CheckedViewItem(*form), offered);
    QCOMPARE(ShownView(*form), view);
}

void MainWindowTest::shortcutsActWhereverTheFocusIs_data()
{
    // Key and modifiers are stored as plain int and are turned back into Qt types before the key
    // press.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("action");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+C conversion") << int(Qt::Key_C) << ctrl << "MenuConv";
    QTest::newRow("Ctrl+S conversion settings") << int(Qt::Key_S) << ctrl << "MenuSetup";
    QTest::newRow("Ctrl+V copy") << int(Qt::Key_V) << ctrl << "MenuCopy1";
    QTest::newRow("Ctrl+X move") << int(Qt::Key_X) << ctrl << "MenuMove1";
    QTest::newRow("Del delete") << int(Qt::Key_Delete) << 0 << "MenuDelete1";
    QTest::newRow("Ctrl+T thumbnails") << int(Qt::Key_T) << ctrl << "MenuThumb";
    QTest::newRow("Ctrl+D details") << int(Qt::Key_D) << ctrl << "MenuReport";
    QTest::newRow("Ctrl+P preview") << int(Qt::Key_P) << ctrl << "MenuPreview1";
    QTest::newRow("Ctrl+L shot details") << int(Qt::Key_L) << ctrl << "MenuDetail1";
    QTest::newRow("F1 help") << int(Qt::Key_F1) << 0 << "mnHelpRun";
    QTest::newRow("F5 refresh") << int(Qt::Key_F5) << 0 << "RefreshAction";
}

void MainWindowTest::shortcutsActWhereverTheFocusIs()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, action);
    QTemporaryDir dir;
    auto form = apptest::StartMainWindow(dir.path());
    QVERIFY(apptest::ShowActive(*form));
    QAction *item = form->findChild<QAction *>(action);
    QVERIFY(item);
    // Count the triggers only; the commands themselves are tested elsewhere.
    QObject::disconnect(item, &QAction::triggered, form.get(), nullptr);
    QSignalSpy triggered(item, &QAction::triggered);

    const auto keyCode = Qt::Key(key);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    // Three presses, each with focus in a different widget: the folder tree, the report view and,
    // after switching to thumbnails, the icon view. The count must rise by exactly one each time.
    form->FolderTreeViewEx1->setFocus();
    QTest::keyClick(form->FolderTreeViewEx1, keyCode, mods);
    QCOMPARE(triggered.count(), 1);
    QTest::keyClick(form->ListViewAll->ReportView(), keyCode, mods);
    QCOMPARE(triggered.count(), 2);
    form->MenuThumbClick();
    QTest::keyClick(form->ListViewAll->IconView(), keyCode, mods);
    QCOMPARE(triggered.count(), 3);
}

void MainWindowTest::startupViewFollowsMenuThumbAndThumb_data()
{
    QTest::addColumn<QString>("menuThumb"); // stored text, empty: missing
    QTest::addColumn<QString>("thumb");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("view");
    QTest::newRow("first run, Thumb off") << "" << "0" << "MenuReport" << "report";
    QTest::newRow("first run, Thumb on") << "" << "1" << "MenuList" << "list";
    // Stored MenuThumb 0 means the window was closed in thumbnails, and that wins over the Thumb
    // option; any other stored value, such as 1 or 2 in the following rows, falls back to the
    // report view that Thumb picks.
    QTest::newRow("closed in thumbnails, Thumb off") << "0" << "0" << "MenuThumb" << "thumb";
    QTest::newRow("closed in thumbnails, Thumb on") << "0" << "1" << "MenuThumb" << "thumb";
    QTest::newRow("closed in a report view, Thumb on") << "1" << "1" << "MenuList" << "list";
    QTest::newRow("stored 2 means not thumbnails") << "2" << "0" << "MenuReport" << "report";
}

void MainWindowTest::startupViewFollowsMenuThumbAndThumb()
{
    QFETCH(QString, menuThumb);
    QFETCH(QString, thumb);
    QFETCH(QString, checked);
    QFETCH(QString, view);
    apptest::WriteSetting(QStringLiteral("Pictarn"), QStringLiteral("Option"), QStringLiteral("Thumb"), thumb);
    // Only a non-empty value is written, so the first-run rows start with no MenuThumb key at all.
    if (!menuThumb.isEmpty())
        apptest::WriteSetting(apptest::PlacementKey(), QStringLiteral("TFormMain"), QStringLiteral("MenuThumb"),
                              menuThumb);
    QTemporaryDir dir;
    auto form = apptest::StartMainWindow(dir.path());
    QCOMPARE(CheckedViewItem(*form), checked);
    QCOMPARE(ShownView(*form), view);
    // The status bar must read Ready after start-up in every row.
    QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
}

void MainWindowTest::placementRoundTripsMaximisedAndThumbView()
{
    // This is kept for the whole test so that any message shown during either run is recorded; the
    // last check needs none to have been asked.
    testsupport::MessageAnswers answers;
    QTemporaryDir dir;
    {
        auto form = apptest::StartMainWindow(dir.path());
        // The normal bounds 40, 50, 600 x 400 are set before maximising, so that rectangle is
        // stored as the normal position even though the window was maximised when it closed.
        PlaceOuterFrame(*form, QRect(40, 50, 600, 400));
        form->SetPanel1Width(180);
        form->MenuThumbClick();
        form->showMaximized();
        QCoreApplication::processEvents();
        form->FormDestroy();
    }
    const QString key = apptest::PlacementKey();
    const QString section = QStringLiteral("TFormMain");
    // The test expects 3 stored for a maximised window; the first-run test expects 1 for a
    // normally shown one.
    QCOMPARE(apptest::ReadSetting(key, section, QStringLiteral("PlaceShowCmd")), QStringLiteral("3"));
    // MenuThumb 0 records the thumbnail view, matching the start-up rows where 0 restores
    // thumbnails.
    QCOMPARE(apptest::ReadSetting(key, section, QStringLiteral("MenuThumb")), QStringLiteral("0"));
    QCOMPARE(apptest::ReadSetting(key, section, QStringLiteral("PlaceNormalPos.Left")), QStringLiteral("40"));
    // Right and bottom are stored as left plus width and top plus height: 40 + 600 = 640 and 50 +
    // 400 = 450.
    QCOMPARE(apptest::ReadSetting(key, section, QStringLiteral("PlaceNormalPos.Right")), QStringLiteral("640"));
    QCOMPARE(apptest::ReadSetting(key, section, QStringLiteral("PlaceNormalPos.Bottom")), QStringLiteral("450"));
    QCOMPARE(apptest::ReadSetting(key, section, QStringLiteral("PlaceNormalPos.Panel1")), QStringLiteral("180"));

    auto again = apptest::StartMainWindow(dir.path());
    QVERIFY(again->isMaximized());
    // The restored window is maximised yet still keeps its normal rectangle for when it is
    // restored down.
    QCOMPARE(OuterNormalRect(*again), QRect(40, 50, 600, 400));
    QCOMPARE(CheckedViewItem(*again), QStringLiteral("MenuThumb"));
    QCOMPARE(ShownView(*again), QStringLiteral("thumb"));
    QCOMPARE(again->Panel1Width(), 180);
    QVERIFY(answers.asked().empty());
}

void MainWindowTest::firstRunStoresAllTwelvePlacementValues()
{
    QTemporaryDir dir;
    auto form = apptest::StartMainWindow(dir.path());
    QVERIFY(form->isVisible()); // the placement shows the window
    // 145 is the panel width the window opens with when nothing is stored.
    QCOMPARE(form->Panel1Width(), 145);
    // The designed bounds are the outer frame's (the title bar's too).
    QCOMPARE(form->frameGeometry(), QRect(2, 3, 760, 440));
    form->FormDestroy();
    const char *names[] = {"PlaceFlags", "PlaceShowCmd", "PlaceMinPos.X", "PlaceMinPos.Y", "PlaceMaxPos.X",
                           "PlaceMaxPos.Y", "PlaceNormalPos.Left", "PlaceNormalPos.Top", "PlaceNormalPos.Right",
                           "PlaceNormalPos.Bottom", "PlaceNormalPos.Panel1", "MenuThumb"};
    // Every name must be present after the first exit; the test treats the text <missing> from
    // ReadSetting as an absent value.
    for (const char *name : names)
        QVERIFY2(apptest::ReadSetting(apptest::PlacementKey(), QStringLiteral("TFormMain"), QLatin1String(name)) !=
                     QStringLiteral("<missing>"),
                 name);
    // A first run in the report view stores 1, not the thumbnail value 0.
    QCOMPARE(apptest::ReadSetting(apptest::PlacementKey(), QStringLiteral("TFormMain"), QStringLiteral("MenuThumb")),
             QStringLiteral("1"));
    QCOMPARE(apptest::ReadSetting(apptest::PlacementKey(), QStringLiteral("TFormMain"), QStringLiteral("PlaceShowCmd")),
             QStringLiteral("1"));
    QStringList bounds;
    for (const char *name : {"PlaceNormalPos.Left", "PlaceNormalPos.Top", "PlaceNormalPos.Right", "PlaceNormalPos.Bottom"})
        bounds << apptest::ReadSetting(apptest::PlacementKey(), QStringLiteral("TFormMain"), QLatin1String(name));
    // The designed frame 2, 3, 760 x 440 gives 2 + 760 = 762 and 3 + 440 = 443.
    QCOMPARE(bounds, (QStringList{"2", "3", "762", "443"}));
}

void MainWindowTest::restoredPlacementKeepsItsTitleBarOnScreen_data()
{
    // Stored left, top, right, bottom -> the outer frame it opens with, on
    // the test platform's one screen of 800 x 800.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QRect>("frame");
    // 640 - 40 = 600 wide and 450 - 50 = 400 high; the window is fully on screen, so it is kept as
    // stored.
    QTest::newRow("on the screen: as stored") << QStringList{"40", "50", "640", "450"} << QRect(40, 50, 600, 400);
    // Width 243 - (-300) = 543; the window stays partly off the left edge because its title bar
    // can still be reached.
    QTest::newRow("partly left of the screen, title bar reachable")
        << QStringList{"-300", "10", "243", "391"} << QRect(-300, 10, 543, 381);
    // The width would run far past the screen, so it is cut to 800 and left moves from 2 to 0 to
    // fit; height 384 - 3 = 381 is kept.
    QTest::newRow("right edge at the largest number: width cut to the screen")
        << QStringList{"2", "3", "2147483647", "384"} << QRect(0, 3, 800, 381);
    // Extreme values on every side, where right minus left does not fit an int, end as the whole
    // 800 x 800 screen.
    QTest::newRow("whole range of numbers") << QStringList{"-2147483648", "-2147483648", "2147483647", "2147483647"}
                                            << QRect(0, 0, 800, 800);
    // A window 543 wide at x 5000 is moved in until its right edge meets the screen's: 800 - 543 =
    // 257.
    QTest::newRow("far right: moved in, size kept") << QStringList{"5000", "100", "5543", "481"}
                                                    << QRect(257, 100, 543, 381);
    // Top -30 puts the title bar above the screen, so the window moves down to top 0 and keeps its
    // 543 x 381 size.
    QTest::newRow("title bar above the screen, body on it: moved down")
        << QStringList{"10", "-30", "553", "351"} << QRect(10, 0, 543, 381);
    // Top 900 is below the 800-high screen; the window moves up until its bottom meets the edge:
    // 800 - 381 = 419.
    QTest::newRow("below the screen") << QStringList{"10", "900", "553", "1281"} << QRect(10, 419, 543, 381);
    // Zero width and height: the stored rectangle is ignored and the designed 2, 3, 760 x 440 is
    // used.
    QTest::newRow("empty rectangle keeps the designed bounds")
        << QStringList{"300", "300", "300", "300"} << QRect(2, 3, 760, 440);
}

void MainWindowTest::restoredPlacementKeepsItsTitleBarOnScreen()
{
    QFETCH(QStringList, stored);
    QFETCH(QRect, frame);
    // The expected frames assume this screen, so the test fails here first if the platform gives
    // another size.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
    const char *names[] = {"PlaceNormalPos.Left", "PlaceNormalPos.Top", "PlaceNormalPos.Right", "PlaceNormalPos.Bottom"};
    // Only the four normal bounds are written; every other placement value stays missing.
    for (int i = 0; i < 4; ++i)
        apptest::WriteSetting(apptest::PlacementKey(), QStringLiteral("TFormMain"), QLatin1String(names[i]), stored[i]);
    QTemporaryDir dir;
    auto form = apptest::StartMainWindow(dir.path());
    QCOMPARE(form->frameGeometry(), frame);
    // What is saved is where the window is, so the next start is the same.
    form->FormDestroy();
    QStringList saved;
    for (const char *name : names)
        saved << apptest::ReadSetting(apptest::PlacementKey(), QStringLiteral("TFormMain"), QLatin1String(name));
    // Saved right and bottom are left + width and top + height, not QRect::right() and bottom(),
    // which are one less; for the far-right row that is 257 + 543 = 800.
    QCOMPARE(saved, (QStringList{QString::number(frame.left()), QString::number(frame.top()),
                                 QString::number(frame.left() + frame.width()),
                                 QString::number(frame.top() + frame.height())}));
}

void MainWindowTest::failureInStartupSkipsTheRestButOpensTheWindow()
{
    QTemporaryDir dir;
    // One picture in the folder, so a skipped listing shows as zero rows rather than as an empty
    // folder.
    WriteSyntheticPicture(dir.filePath(QStringLiteral("a.kdc")));
    // A stored factor that is not a number: loading the profiles fails.
    apptest::WriteSetting(QStringLiteral("Pictarn"), QStringLiteral("SetCnv0"), QStringLiteral("WBManualR"),
                          QStringLiteral("abc"));

    testsupport::MessageAnswers answers;
    auto form = apptest::StartMainWindow(dir.path());
    // Exactly one message is shown, the number-conversion error for the stored text, with the same
    // caption as the window title.
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("'abc' は浮動小数点数ではありません.")});
    QCOMPARE(answers.asked()[0].caption, QStringLiteral("Pictarn"));
    // The failure stops the rest of start-up: the folder holding a.kdc is not listed and the title
    // stays the bare name.
    QCOMPARE(form->RowCount(), 0);                         // no folder listed
    QCOMPARE(form->windowTitle(), QStringLiteral("Pictarn"));
    QVERIFY(form->ListedFolder.isEmpty());
    // AboutBox and OptionDlg are globals, and both must still have been created despite the
    // failure.
    QVERIFY(AboutBox && OptionDlg);                        // the other windows exist
}

void MainWindowTest::unreadableStoreIsReportedOnceAndLeftAlone_data()
{
    // fault chooses how the store is damaged in the test below; reason is the expected detail that
    // follows the fixed lead sentence.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason"); // %1: the store's path
    QTest::newRow("cannot be parsed") << QStringLiteral("text")
                                      << QStringLiteral("設定ファイル %1 の 5 行目を読めません: 文字列の引用符またはｴｽｹｰﾌﾟが不正です");
    QTest::newRow("nested too deep") << QStringLiteral("deep")
                                     << QStringLiteral("設定ファイル %1 の 5 行目を読めません: キーの階層が 512 段を超えています");
    // For a directory and for mode 000, the detail is the system's error text for that errno,
    // followed by the path.
    QTest::newRow("a folder in its place")
        << QStringLiteral("folder") << SystemErrorText(EISDIR) + QStringLiteral(": %1");
    QTest::newRow("mode 000") << QStringLiteral("mode000") << SystemErrorText(EACCES) + QStringLiteral(": %1");
}

// Start-up goes on with default settings in memory: the camera library opens
// (or listing would report every picture), the folder is listed, the exit
// saves nothing and shows nothing, the lock is free for the next instance,
// and the store stays exactly as it was.
void MainWindowTest::unreadableStoreIsReportedOnceAndLeftAlone()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    // Root bypasses file permissions, so the mode 000 case cannot produce the access error there.
    if (fault == QLatin1String("mode000") && ::geteuid() == 0)
        QSKIP("root reads a file of mode 000; the folder row shows the same fault");
    QTemporaryDir dir;
    WriteSyntheticPicture(dir.filePath(QStringLiteral("a.kdc")));
    // The real store path is used, so the damaged file is what start-up reads.
    const QString store = reg::RegistryFilePath();
    QDir().mkpath(QFileInfo(store).path());
    // In both text cases the fifth line is the faulty one: header, blank line, section, Exist,
    // then the unterminated string or the deep key.
    QByteArray text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Orvane\\Pictarn\\Option]\n"
                      "\"Exist\"=\"1\"\n";
    if (fault == QLatin1String("text")) text += "\"ConvDir\"=\"unterminated\n";
    // 20000 levels of \K are far past the depth limit named in the expected message.
    if (fault == QLatin1String("deep")) text += "[HKEY_CURRENT_USER" + QByteArray("\\K").repeated(20000) + "]\n";
    if (fault == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(store));
    } else {
        QFile file(store);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // Empty permissions give mode 000; they are set after writing so that the write itself
        // succeeds.
        if (fault == QLatin1String("mode000")) QVERIFY(file.setPermissions({}));
    }
    // Snapshot of the directory flag, the permission bits and the contents in hex; a file that
    // cannot be opened gives empty contents, the same before and after.
    const auto storeState = [&] {
        const QFileInfo info(store);
        QFile file(store);
        return QStringLiteral("%1 %2 %3")
            .arg(info.isDir())
            .arg(int(info.permissions()))
            .arg(QString::fromLatin1(info.isDir() || !file.open(QIODevice::ReadOnly) ? "" : file.readAll().toHex()));
    };
    const QString before = storeState();

    // Two starts in a row: each instance reports the fault again, since the first one neither
    // repaired nor saved anything.
    for (int instance = 1; instance <= 2; ++instance) {
        testsupport::MessageAnswers answers;
        auto form = apptest::StartMainWindow(dir.path());
        // One message: the fixed lead sentence, a line break, then the reason with the store's
        // path and a final full stop.
        QCOMPARE(answers.texts(),
                 QStringList{QStringLiteral("設定ファイルを使えないため、既定の設定で続けます。設定は保存されません。\n") +
                             reason.arg(store) + QLatin1Char('.')});
        QCOMPARE(form->RowCount(), 1);
        QCOMPARE(Options.Exist, 0); // defaults, not half of what was read
        // Settings live on in memory for the run.
        Options.Exist = 1;
        SaveOptions();
        Options.Exist = 0;
        LoadOptions();
        QCOMPARE(Options.Exist, 1);
        form->FormDestroy();
        // Still one message after FormDestroy, so the exit added none.
        QCOMPARE(answers.asked().size(), size_t(1));
        QVERIFY(StoreLockIsFree(store));
        QCOMPARE(storeState(), before);
        form.reset();
        // The same process plays the second instance, so the memory-only mode set by the first has
        // to be cleared by hand.
        reg::StoreSession::setMemoryOnly(false); // the next instance is a new process
    }
}

void MainWindowTest::helpRequestsReachTheirTopics()
{
    std::vector<int> requests;
    // Help contexts are recorded instead of opening help; the previous handler is put back before
    // any comparison, so a failing check leaves no handler from this test behind.
    const HelpHandler previous = SetHelpHandler([&](int context) { requests.push_back(context); });
    QTemporaryDir dir;
    auto form = apptest::StartMainWindow(dir.path());
    QVERIFY(apptest::ShowActive(*form));
    QTest::keyClick(form->FolderTreeViewEx1, Qt::Key_F1);
    form->mnHelpHelp->trigger();
    OptionDlg->ButtonHelp->click();
    SetHelpHandler(previous);
    // The order matches the three requests: F1 in the folder tree, the help-on-help item sent
    // negated, then the option dialog's help button.
    QCOMPARE(requests, (std::vector<int>{10000, -HELP_HELPONHELP, 10016}));
    QVERIFY(ApplicationHelpFile().endsWith(QStringLiteral("/PICTARN.html")));
    QVERIFY(QFileInfo::exists(ApplicationHelpFile()));
}

void MainWindowTest::helpFileHoldsTheContextTopics()
{
    // The help file is read from the source tree, not from the installed path checked by the
    // previous test.
    QFile file(QStringLiteral(PICTARN_SOURCE_DIR "/app/help/PICTARN.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // Each listed anchor must appear as a named anchor, including the context numbers requested by
    // the window.
    for (const char *anchor : {"10000", "10007", "10016", "helponhelp"})
        QVERIFY2(html.contains(QStringLiteral("<a name=\"%1\">").arg(QLatin1String(anchor))), anchor);
    // Every internal link leads to an anchor of the file.
    static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
    // globalMatch walks every href that starts with #, and captured(1) is the anchor name after
    // the hash.
    for (auto it = link.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        QVERIFY2(html.contains(QStringLiteral("<a name=\"%1\">").arg(target)), qPrintable(target));
    }
}

void MainWindowTest::aboutBoxShowsProductAndVersion()
{
    QTemporaryDir dir;
    auto form = apptest::StartMainWindow(dir.path());
    QCOMPARE(AboutBox->windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    QCOMPARE(AboutBox->ProductName->text(), QStringLiteral("Pictarn"));
    QCOMPARE(AboutBox->Version->text(), QStringLiteral("Version 1.3"));
    QVERIFY(!AboutBox->ProgramIcon->pixmap().isNull());
    // The zero-delay timer fires only once MenuAboutClick is running the event loop with the box
    // open, so the click closes it and the call returns; the box must then be hidden.
    QTimer::singleShot(0, AboutBox->OKButton, &QPushButton::click);
    form->MenuAboutClick();
    QVERIFY(!AboutBox->isVisible());
}

void MainWindowTest::closingDuringARunAsksWhetherToStop_data()
{
    QTest::addColumn<int>("answer");
    // mrYes and mrNo are the answers MessageAnswers gives to the confirmation.
    QTest::newRow("yes: stop and close") << int(mrYes);
    QTest::newRow("no: the run goes on") << int(mrNo);
}

// A run that registered its stop (conversion, copy, move, delete): closing
// asks; Yes stops the run and the window closes when it has ended, No leaves
// both alone. The run ends below the close, as a real run does in its
// pending input.
void MainWindowTest::closingDuringARunAsksWhetherToStop()
{
    QFETCH(int, answer);
    QTemporaryDir empty;
    auto form = apptest::StartMainWindow(empty.path());
    form->show();
    QSignalSpy closed(form.get(), &TFormMain::Closed);
    // The one queued answer goes to the single confirmation the close raises.
    testsupport::MessageAnswers answers({answer});
    int stops = 0;
    {
        // BusyGuard and RunStopRegistration stand for a running operation until the scope ends;
        // the callback counts how often a stop is requested.
        TFormMain::BusyGuard busy(*form);
        TFormMain::RunStopRegistration run(*form, [&] { ++stops; });
        // The close is refused whatever the answer: with Yes the window waits for the run to end,
        // with No it stays open.
        QVERIFY(!form->close());
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("処理を中止して終了しますか？")});
        QCOMPARE(answers.asked()[0].caption, QStringLiteral("確認"));
        QCOMPARE(answers.asked()[0].buttons, int(mbYesNo));
        // Yes calls the stop exactly once; No never calls it.
        QCOMPARE(stops, answer == mrYes ? 1 : 0);
        QVERIFY(form->isVisible());
        // Asked once: a second close while the run winds down waits with the first.
        if (answer == mrYes) {
            QVERIFY(!form->close());
            QCOMPARE(answers.asked().size(), size_t(1));
        }
    }
    // Once the run's scope has ended, processing events lets the deferred close go through: with
    // Yes, Closed fires once and the window hides.
    QCoreApplication::processEvents();
    QCOMPARE(closed.count(), answer == mrYes ? 1 : 0);
    QCOMPARE(form->isVisible(), answer != mrYes);
    if (answer == mrNo) {
        // The run over, closing asks nothing.
        QVERIFY(form->close());
        QCOMPARE(answers.asked().size(), size_t(1));
        QCOMPARE(closed.count(), 1);
    }
}

// QTEST_MAIN builds the application object that the screen and message checks need, and runs every
// private slot in order.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
