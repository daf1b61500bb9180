// Opening what is handed to Pictarn from outside: the command-line argument
// (folder, KDC file, bad paths, none) and folders or KDC files dropped on the
// main window.
#include "AppTestSupport.h"
#include "KdcSynth.h"
#include "app/MainDrops.h"
#include "app/OpenPaths.h"
#include "app/StartArguments.h"
#include "disk/FileNameBytes.h"
#include "widgets/FolderTreeViewEx.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QProcess>
#include <QTreeView>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

// Qt Test runs init before each test function and cleanup after it, so every test starts from a
// fresh folder tree and current directory.
class OpenPathsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void argumentListsItsFolderAndSelectsItsPicture_data();
    void argumentListsItsFolderAndSelectsItsPicture();
    void dropsListTheFolderAndSelectTheFiles_data();
    void dropsListTheFolderAndSelectTheFiles();
    void dropsAnywhereOnTheWindowReachIt();
    void versionAndHelpAnswerWithoutADisplay();

private:
    void writePicture(const QString &relativePath, const char *name);
    // Joins a relative path onto the temporary folder made by the latest init.
    QString path(const QString &relative) const { return dir_->filePath(relative); }

    // Replaced in each init; the QTemporaryDir it replaces deletes its folder when destroyed.
    std::unique_ptr<QTemporaryDir> dir_;
    // The current directory before init moved into start/, restored by cleanup.
    QString previousDirectory_;
};

namespace {

// File names of the selected rows, in list order.
QStringList SelectedFiles(const TFormMain &form)
{
    QStringList names;
    for (int row = 0; row < form.RowCount(); ++row)
        if (form.RowSelected(row)) names << QFileInfo(form.RowSubItem(row, 0)).fileName();
    return names;
}

QString LastFolderName(const QString &folder)
{
    // The last part only, so results compare the same whatever the temporary folder's path is.
    return QFileInfo(folder).fileName();
}

} // namespace

// start/         the current directory: one picture
// pics/          two pictures, a text file, a KDC file that is no DC120
//                picture (another camera's, a damaged one), a folder named
//                like a picture
// odd\xff/       two pictures, in a folder whose name is not valid UTF-8
void OpenPathsTest::init()
{
    // Cleared here and in cleanup, so no stored setting carries over from one test to the next.
    testsupport::ClearSettings();
    dir_ = std::make_unique<QTemporaryDir>();
    QDir(dir_->path()).mkpath("start");
    // One call makes pics and, inside it, a folder whose name ends in .kdc.
    QDir(dir_->path()).mkpath("pics/folder.kdc");
    writePicture("start/here.kdc", "HERE");
    writePicture("pics/one.kdc", "ONE");
    writePicture("pics/TWO.KDC", "TWO");
    QFile notes(path("pics/notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture\n");
    QFile notDc120(path("pics/not-dc120.kdc"));
    QVERIFY(notDc120.open(QIODevice::WriteOnly));
    notDc120.write("II*\0 not a DC120 picture\n");
    // Made with the raw byte path and mkdir, since a QString path cannot carry a byte that is not
    // valid UTF-8.
    const QByteArray odd = FileNameBytes(dir_->path()) + "/odd\xff";
    QVERIFY(::mkdir(odd.constData(), 0700) == 0);
    for (const char *name : {"/a.kdc", "/b.kdc"}) {
        const std::vector<uint8_t> bytes = kdcsynth::SynthesizeKdc({});
        std::ofstream(std::string(odd.constData()) + name, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }
    previousDirectory_ = QDir::currentPath();
    // Relative arguments such as ../pics resolve from start/, and start is what gets listed when
    // no argument or a bad one is given.
    QDir::setCurrent(path("start"));
}

void OpenPathsTest::cleanup()
{
    // Restored first, so the current directory is not left inside a folder that is about to be
    // removed.
    QDir::setCurrent(previousDirectory_);
    // QTemporaryDir cannot remove what Qt cannot name.
    const QByteArray odd = FileNameBytes(dir_->path()) + "/odd\xff";
    ::unlink((odd + "/a.kdc").constData());
    ::unlink((odd + "/b.kdc").constData());
    ::rmdir(odd.constData());
    testsupport::ClearSettings();
}

void OpenPathsTest::writePicture(const QString &relativePath, const char *name)
{
    kdcsynth::SynthOptions options;
    options.name = name;
    const std::vector<uint8_t> bytes = kdcsynth::SynthesizeKdc(options);
    QFile file(path(relativePath));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
}

void OpenPathsTest::argumentListsItsFolderAndSelectsItsPicture_data()
{
    QTest::addColumn<QByteArrayList>("arguments"); // after the program name, relative to the current directory
    QTest::addColumn<QString>("listedFolder");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("message");       // part of the one error box, or empty: no box

    // With start listed the list has its one picture; pics lists one.kdc and TWO.KDC but none of
    // the text file, the non-DC120 file or the folder, and the odd folder lists a.kdc and b.kdc,
    // which is why the test expects 1 or 2 rows.
    QTest::newRow("no argument") << QByteArrayList{} << "start" << QStringList{} << "";
    QTest::newRow("folder") << QByteArrayList{"../pics"} << "pics" << QStringList{} << "";
    QTest::newRow("folder with a trailing slash") << QByteArrayList{"../pics/"} << "pics" << QStringList{} << "";
    QTest::newRow("KDC file") << QByteArrayList{"../pics/TWO.KDC"} << "pics" << QStringList{"TWO.KDC"} << "";
    QTest::newRow("file in a folder named with bytes that are not UTF-8")
        << QByteArrayList{"../odd\xff/b.kdc"} << FileNameFromBytes("odd\xff") << QStringList{"b.kdc"} << "";
    // The double dash ends options, so the path after it is taken as a path.
    QTest::newRow("after --") << QByteArrayList{"--", "../pics/one.kdc"} << "pics" << QStringList{"one.kdc"} << "";
    QTest::newRow("missing path") << QByteArrayList{"../nowhere"} << "start" << QStringList{}
                                  << "「../nowhere」が見つかりません。\n現在のフォルダを表示します。";
    QTest::newRow("not a picture") << QByteArrayList{"../pics/notes.txt"} << "start" << QStringList{}
                                   << "「../pics/notes.txt」はフォルダでも KDC ファイルでもありません。\n"
                                      "現在のフォルダを表示します。";
    // Listed without it: without a word the user would not know why.
    QTest::newRow("KDC file that is no DC120 picture")
        << QByteArrayList{"../pics/not-dc120.kdc"} << "pics" << QStringList{}
        << "「not-dc120.kdc」は DC120 の画像として読めないため、一覧にありません。";
    // Two problems give a single box with both reasons, and pics is still listed because the
    // second argument names a file there.
    QTest::newRow("missing path and a KDC file that is no DC120 picture")
        << QByteArrayList{"../nowhere", "../pics/not-dc120.kdc"} << "pics" << QStringList{}
        << "「../nowhere」が見つかりません。\n「not-dc120.kdc」は DC120 の画像として読めないため、一覧にありません。";
}

// As main() does it: the request, the start folder entered before start-up,
// the selection and any box once the window shows.
void OpenPathsTest::argumentListsItsFolderAndSelectsItsPicture()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QString, listedFolder);
    QFETCH(QStringList, selected);
    QFETCH(QString, message);

    testsupport::MessageAnswers boxes;
    // argumentBytes owns the strings and is not resized once the pointers are taken, so argv stays
    // valid; the program name comes first as in main.
    std::vector<QByteArray> argumentBytes{QByteArray("pictarn")};
    argumentBytes.insert(argumentBytes.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (QByteArray &argument : argumentBytes) argv.push_back(argument.data());
    OpenRequest request = ResolveOpenPaths(PathArguments(ArgumentsFromBytes(int(argv.size()), argv.data())));
    // Moves the current directory before the window starts, so CurrentFolderPath gives the folder
    // to open; the selection and any boxes follow once the window exists.
    QVERIFY(EnterStartFolder(request));
    auto form = apptest::StartMainWindow(CurrentFolderPath());
    FinishStartOpen(*form, request);

    QCOMPARE(LastFolderName(form->ListedFolder), listedFolder);
    QCOMPARE(form->RowCount(), listedFolder == "start" ? 1 : 2);
    QCOMPARE(SelectedFiles(*form), selected);
    // MessageAnswers gathers the text of each box shown; an empty message column means no box at
    // all.
    QCOMPARE(boxes.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
}

void OpenPathsTest::dropsListTheFolderAndSelectTheFiles_data()
{
    QTest::addColumn<QStringList>("dropped"); // relative to the test folder
    QTest::addColumn<bool>("busy");           // a command runs meanwhile
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("listedFolder");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("message"); // the one box, or empty: no box

    QTest::newRow("folder") << QStringList{"pics"} << false << true << "pics" << QStringList{} << "";
    QTest::newRow("folder named like a picture")
        << QStringList{"pics/folder.kdc"} << false << true << "folder.kdc" << QStringList{} << "";
    QTest::newRow("two KDC files") << QStringList{"pics/TWO.KDC", "pics/one.kdc"} << false << true << "pics"
                                   << QStringList{"one.kdc", "TWO.KDC"} << "";
    QTest::newRow("KDC file and a text file") << QStringList{"pics/notes.txt", "pics/one.kdc"} << false << true
                                              << "pics" << QStringList{"one.kdc"} << "";
    QTest::newRow("KDC file and one that is no DC120 picture")
        << QStringList{"pics/not-dc120.kdc", "pics/one.kdc"} << false << true << "pics" << QStringList{"one.kdc"}
        << "「not-dc120.kdc」は DC120 の画像として読めないため、一覧にありません。";
    QTest::newRow("text file") << QStringList{"pics/notes.txt"} << false << false << "start" << QStringList{} << "";
    QTest::newRow("while busy") << QStringList{"pics"} << true << false << "start" << QStringList{} << "";
}

void OpenPathsTest::dropsListTheFolderAndSelectTheFiles()
{
    QFETCH(QStringList, dropped);
    QFETCH(bool, busy);
    QFETCH(bool, accepted);
    QFETCH(QString, listedFolder);
    QFETCH(QStringList, selected);
    QFETCH(QString, message);

    testsupport::MessageAnswers boxes;
    auto form = apptest::StartMainWindow(QDir::currentPath());
    // Drops are enabled on the form before it is shown and exposed, so the events below reach a
    // window ready to take them.
    AcceptDropsOn(*form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    QMimeData data;
    QList<QUrl> urls;
    for (const QString &relative : dropped) urls << QUrl::fromLocalFile(path(relative));
    data.setUrls(urls);
    const QPoint centre = form->rect().center();
    // The guard exists only in busy rows, and reset ends the busy state once both events are sent.
    std::optional<TFormMain::BusyGuard> guard;
    if (busy) guard.emplace(*form);

    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);
    QCOMPARE(drop.isAccepted(), accepted);
    guard.reset();

    // Listing happens later from the event loop, so accepted drops wait for it; every row then
    // waits 50 ms and checks again, so a refused drop that acts late, or a second listing, still
    // fails.
    if (accepted) QTRY_COMPARE(LastFolderName(form->ListedFolder), listedFolder);
    QTest::qWait(50);
    QCOMPARE(LastFolderName(form->ListedFolder), listedFolder);
    QCOMPARE(SelectedFiles(*form), selected);
    QCOMPARE(boxes.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
}

// Qt offers a drag to the innermost widget under it that takes drops, then
// to its parents while they refuse it: a folder dropped on the tree, either
// list view or the status line still reaches the window.
void OpenPathsTest::dropsAnywhereOnTheWindowReachIt()
{
    auto form = apptest::StartMainWindow(QDir::currentPath());
    AcceptDropsOn(*form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("pics"))});
    const std::pair<const char *, QWidget *> targets[] = {
        {"tree", form->FolderTreeViewEx1->viewport()},
        {"report view", form->ListViewAll->ReportView()->viewport()},
        {"icon view", form->ListViewAll->IconView()->viewport()},
        {"status line", form->StatusPanel0},
    };
    for (const auto &[name, target] : targets) {
        // Set back to start for each target, so the wait below proves that this target's drop
        // listed pics.
        form->ListedFolder = path("start");
        const QPoint centre = target->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY2(enter.isAccepted(), name);
        QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QVERIFY2(drop.isAccepted(), name);
        QTRY_COMPARE(LastFolderName(form->ListedFolder), QStringLiteral("pics"));
    }
}

// A package check or a script asks for the version where no display is.
void OpenPathsTest::versionAndHelpAnswerWithoutADisplay()
{
    // The literals are joined at compile time into one expected line that carries the version.
    for (const auto &[argument, expected] : {std::pair{"--version", "pictarn " PICTARN_VERSION "\n"},
                                             std::pair{"--help", "usage: pictarn [FOLDER | FILE.kdc...]\n"}}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With no display variables and no platform forced, the program has no display to connect
        // to, so the answer must be printed and the process must exit 0 without one.
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        process.setProcessEnvironment(environment);
        process.start(PICTARN_PATH, {argument});
        // Waits at most 30000 ms; a program that hangs for want of a display fails here.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        // Only the start of standard output is checked, so text after the expected line is
        // allowed.
        QVERIFY2(process.readAllStandardOutput().startsWith(expected), argument);
    }
}

QTEST_MAIN(OpenPathsTest)
#include "OpenPathsTest.moc"
