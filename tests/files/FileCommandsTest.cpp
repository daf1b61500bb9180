// Copy, move and delete as the main window runs them: the folder chooser
// first, the rows selected at the start in list order whatever is clicked
// meanwhile, replace questions naming the file, the account of what failed
// or was skipped, and the list re-read after a move or a delete (also after a
// declined delete) but not after a copy.
#include "app/MainWindows.h"
#include "files/FileTransfers.h"
#include "files/FolderSrc.h"
#include "files/ReplaceQuestion.h"
#include "files/RunAccount.h"
#include "settings/RegUnit.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The replace question's text; the tests expect each question to be this text, a newline, then the
// full destination path.
const QString kReplaceQuestion = QStringLiteral("ファイルが既にあります。置き換えますか？");

// Answers the folder chooser: OK with folder, or Cancel when folder is empty.
class ChooserAnswer {
public:
    // Installs an exec hook on TFolderDlg for as long as this object lives. Each showing
    // increments shown. An empty folder returns Cancel without touching the edit field; otherwise
    // the folder is typed into EditFld and OK is returned.
    explicit ChooserAnswer(const QString &folder)
        : hook_([this, folder](TFolderDlg &dialog) {
            ++shown;
            if (folder.isEmpty()) return int(mrCancel);
            dialog.EditFld->setText(folder);
            return int(mrOk);
        })
    {
    }
    // Lets tests prove that the chooser appears even when nothing is selected or the answer is
    // Cancel.
    int shown = 0;

private:
    ScopedExecHook<TFolderDlg> hook_;
};

// Records the accounts the runs show while in scope.
class ShownAccounts {
public:
    // Swaps in a handler that stores each account and keeps the previous handler for the
    // destructor to put back. An empty shown vector means the run displayed no account at all.
    ShownAccounts() : previous_(SetRunAccountHandler([this](const RunAccount &account) { shown.push_back(account); })) {}
    ~ShownAccounts() { SetRunAccountHandler(previous_); }
    std::vector<RunAccount> shown;

private:
    RunAccountHandler previous_;
};

// A missing or unreadable file reads as an empty array.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copyReplacesSilentlyWithExistOffAndKeepsTheList();
    void moveAnsweredNoYesNoMovesOnlyTheSecond();
    void copyOntoItselfKeepsTheFile();
    void deleteAskedOnceAndReReadsWhateverTheAnswer_data();
    void deleteAskedOnceAndReReadsWhateverTheAnswer();
    void cancelledChooserTouchesNothing();
    void noSelectionStillChoosesAndMoveReReads();
    void folderAtDestinationIsAccountedFor();
    void jobIsTheSelectionAtTheStart();
    void permanentDeleteSaysSo();

private:
    // Lists a.kdc, b.kdc, c.kdc (captions P002032 < P002033 < P002034) and
    // selects the rows given.
    void startWithThreePictures(std::initializer_list<int> selectedRows);
    // A picture added behind the list's back: it shows only after a re-read.
    void addUnlistedPicture();
    bool unlistedPictureListed() const;
    QString listed(const QString &name) const { return listedDir->path() + QLatin1Char('/') + name; }
    QString target(const QString &name) const { return targetDir->path() + QLatin1Char('/') + name; }

    // Recreated in init, so each test starts with an empty listed folder and an empty target
    // folder.
    std::unique_ptr<QTemporaryDir> listedDir, targetDir;
    std::unique_ptr<TFormMain> form;
};

void FileCommandsTest::init()
{
    // Deletes the settings store, so options saved by an earlier test are not read back by this
    // one.
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  QStringLiteral("/Orvane/registry.reg"));
    listedDir = std::make_unique<QTemporaryDir>();
    targetDir = std::make_unique<QTemporaryDir>();
}

void FileCommandsTest::cleanup()
{
    // The window goes first, then the global pointer to it, and only then the folders it was
    // showing.
    form.reset();
    FormMain = nullptr;
    listedDir.reset();
    targetDir.reset();
}

void FileCommandsTest::startWithThreePictures(std::initializer_list<int> selectedRows)
{
    // Captions rise from a to c, so rows 0, 1 and 2 are a.kdc, b.kdc and c.kdc in that order.
    QVERIFY(apptest::WritePicture(listedDir->path(), QStringLiteral("a.kdc"), "P002032", 1));
    QVERIFY(apptest::WritePicture(listedDir->path(), QStringLiteral("b.kdc"), "P002033", 2));
    QVERIFY(apptest::WritePicture(listedDir->path(), QStringLiteral("c.kdc"), "P002034", 3));
    form = apptest::StartMainWindow(listedDir->path());
    CreateLongLivedWindows(form.get()); // the folder chooser among them, as main() does
    QCOMPARE(form->RowCount(), 3);
    // Each call adds its row to the selection; an empty list leaves nothing selected.
    for (int row : selectedRows) form->ListViewAll->SelectRow(row);
}

void FileCommandsTest::addUnlistedPicture()
{
    // Written after the list was read; its caption P002011 appears only once the folder is read
    // again.
    QVERIFY(apptest::WritePicture(listedDir->path(), QStringLiteral("new.kdc"), "P002011", 4));
}

bool FileCommandsTest::unlistedPictureListed() const
{
    for (int row = 0; row < form->RowCount(); ++row)
        if (form->RowCaption(row) == QStringLiteral("P002011")) return true;
    return false;
}

void FileCommandsTest::copyReplacesSilentlyWithExistOffAndKeepsTheList()
{
    // Rows 0 and 2 select a.kdc and c.kdc, so b.kdc must not reach the target.
    startWithThreePictures({0, 2});
    // With Exist set to 0, an existing target is replaced without a question.
    Options.Exist = 0;
    SaveOptions(); // a destination confirmed later takes the other options from the store
    QFile old(target(QStringLiteral("a.kdc")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    addUnlistedPicture();

    ChooserAnswer chooser(targetDir->path());
    testsupport::MessageAnswers answers;
    form->MenuCopyClick();

    QCOMPARE(chooser.shown, 1);
    QVERIFY(answers.asked().empty());
    // The old three-byte a.kdc now holds the listed picture's bytes, and no question was asked.
    QCOMPARE(readAll(target(QStringLiteral("a.kdc"))), readAll(listed(QStringLiteral("a.kdc"))));
    QVERIFY(!QFileInfo::exists(target(QStringLiteral("b.kdc"))));
    QCOMPARE(readAll(target(QStringLiteral("c.kdc"))), readAll(listed(QStringLiteral("c.kdc"))));
    QVERIFY(QFileInfo::exists(listed(QStringLiteral("a.kdc"))));
    // The confirmed folder is remembered as the copy destination.
    QCOMPARE(Options.CopyDir, targetDir->path());
    QVERIFY(!unlistedPictureListed()); // not re-read
    QCOMPARE(form->RowCount(), 3);
}

void FileCommandsTest::moveAnsweredNoYesNoMovesOnlyTheSecond()
{
    startWithThreePictures({0, 1, 2});
    // With Exist set to 1, every existing target raises a question; the three answers are used up
    // in list order: No for a, Yes for b, No for c.
    Options.Exist = 1;
    SaveOptions(); // a destination confirmed later takes the other options from the store
    for (const char *name : {"a.kdc", "b.kdc", "c.kdc"}) {
        QFile old(target(QString::fromLatin1(name)));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // Read before the move, because the source is gone afterwards.
    const QByteArray moving = readAll(listed(QStringLiteral("b.kdc")));

    ChooserAnswer chooser(targetDir->path());
    testsupport::MessageAnswers answers({mrNo, mrYes, mrNo});
    ShownAccounts accounts;
    form->MenuMoveClick();

    QStringList expected;
    for (const char *name : {"a.kdc", "b.kdc", "c.kdc"})
        expected << kReplaceQuestion + QLatin1Char('\n') + target(QLatin1String(name));
    QCOMPARE(answers.texts(), expected);
    QCOMPARE(accounts.shown.size(), size_t(1));
    // Both declined files appear as skipped in a single account shown at the end of the run.
    QCOMPARE(accounts.shown[0].SkippedCount(), 2);
    QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
    QCOMPARE(readAll(target(QStringLiteral("a.kdc"))), QByteArray("old"));
    QCOMPARE(readAll(target(QStringLiteral("b.kdc"))), moving);
    QCOMPARE(readAll(target(QStringLiteral("c.kdc"))), QByteArray("old"));
    QVERIFY(!QFileInfo::exists(listed(QStringLiteral("b.kdc"))));
    // The re-read list has lost the moved row only.
    QCOMPARE(form->RowCount(), 2);
    QCOMPARE(form->RowCaption(0), QStringLiteral("P002032"));
    QCOMPARE(form->RowCaption(1), QStringLiteral("P002034"));
    QCOMPARE(Options.MoveDir, targetDir->path());
}

void FileCommandsTest::copyOntoItselfKeepsTheFile()
{
    startWithThreePictures({1});
    Options.Exist = 1;
    SaveOptions(); // a destination confirmed later takes the other options from the store
    const QByteArray before = readAll(listed(QStringLiteral("b.kdc")));
    // The listed folder under another spelling.
    ChooserAnswer chooser(listedDir->path() + QStringLiteral("/./"));
    testsupport::MessageAnswers answers;
    ShownAccounts accounts;
    form->MenuCopyClick();
    // Even with Exist set to 1, a file that is its own destination is skipped without asking.
    QVERIFY(answers.texts().isEmpty()); // nothing would be replaced: no question
    QCOMPARE(accounts.shown.size(), size_t(1));
    // The only row in the account is the self-copy, marked Skipped.
    QCOMPARE(accounts.shown[0].Rows().at(0).outcome, RunOutcome::Skipped);
    QCOMPARE(readAll(listed(QStringLiteral("b.kdc"))), before);
    QCOMPARE(form->RowCount(), 3);
}

void FileCommandsTest::deleteAskedOnceAndReReadsWhateverTheAnswer_data()
{
    QTest::addColumn<int>("answer");
    // One run where the delete is confirmed and one where it is declined.
    QTest::newRow("Yes") << int(mrYes);
    QTest::newRow("No") << int(mrNo);
}

void FileCommandsTest::deleteAskedOnceAndReReadsWhateverTheAnswer()
{
    QFETCH(int, answer);
    startWithThreePictures({0, 2});
    addUnlistedPicture();
    testsupport::MessageAnswers answers({answer});
    form->MenuDeleteClick();

    QCOMPARE(answers.asked().size(), size_t(1));
    // One question covers both selected pictures, worded for two moved to the trash.
    QCOMPARE(answers.asked()[0].text, DeleteQuestionText(2, DeleteMode::ToTrash));
    QCOMPARE(answers.asked()[0].caption, QStringLiteral("確認"));
    QCOMPARE(answers.asked()[0].buttons, int(mbYesNo));
    const bool deleted = answer == mrYes;
    QCOMPARE(QFileInfo::exists(listed(QStringLiteral("a.kdc"))), !deleted);
    QVERIFY(QFileInfo::exists(listed(QStringLiteral("b.kdc"))));
    QCOMPARE(QFileInfo::exists(listed(QStringLiteral("c.kdc"))), !deleted);
    QVERIFY(unlistedPictureListed()); // re-read in both cases
    // Yes: three rows minus two deleted plus the new picture gives 2. No: three plus the new
    // picture gives 4. Either count shows that the list was re-read.
    QCOMPARE(form->RowCount(), deleted ? 2 : 4);
}

void FileCommandsTest::cancelledChooserTouchesNothing()
{
    startWithThreePictures({0, 1, 2});
    // A remembered move folder must not be used when the chooser is cancelled.
    Options.MoveDir = targetDir->path();
    addUnlistedPicture();
    ChooserAnswer chooser{QString()};
    testsupport::MessageAnswers answers;
    form->MenuMoveClick();
    form->MenuCopyClick();
    // Both commands show the chooser and stop at Cancel: nothing reaches the target, and even the
    // move does not re-read the list.
    QCOMPARE(chooser.shown, 2);
    QVERIFY(QDir(targetDir->path()).isEmpty());
    QVERIFY(!unlistedPictureListed());
    QCOMPARE(form->RowCount(), 3);
}

void FileCommandsTest::noSelectionStillChoosesAndMoveReReads()
{
    // Nothing is selected, yet each command still shows the chooser and remembers its folder,
    // while moving or copying no file.
    startWithThreePictures({});
    addUnlistedPicture();
    ChooserAnswer chooser(targetDir->path());
    form->MenuCopyClick();
    QVERIFY(!unlistedPictureListed());
    form->MenuMoveClick();
    QCOMPARE(chooser.shown, 2);
    QVERIFY(QDir(targetDir->path()).isEmpty());
    // Only the move re-reads the folder; after the copy the new picture was still unlisted.
    QVERIFY(unlistedPictureListed());
    QCOMPARE(Options.CopyDir, targetDir->path());
    QCOMPARE(Options.MoveDir, targetDir->path());
}

void FileCommandsTest::folderAtDestinationIsAccountedFor()
{
    startWithThreePictures({0, 1});
    Options.Exist = 1;
    SaveOptions(); // a destination confirmed later takes the other options from the store
    // A folder takes the name a.kdc at the destination; the write refuses it instead of asking
    // whether to replace it.
    QVERIFY(QDir(targetDir->path()).mkdir(QStringLiteral("a.kdc")));
    const QByteArray a = readAll(listed(QStringLiteral("a.kdc"))), b = readAll(listed(QStringLiteral("b.kdc")));
    ChooserAnswer chooser(targetDir->path());
    testsupport::MessageAnswers answers;
    ShownAccounts accounts;
    form->MenuMoveClick();
    QVERIFY(answers.asked().empty());
    QCOMPARE(accounts.shown.size(), size_t(1));
    QCOMPARE(accounts.shown[0].FailedCount(), 1);
    // The failure names the picture by its caption, with the reason text compared exactly.
    QCOMPARE(accounts.shown[0].Rows().at(0).picture, QStringLiteral("P002032"));
    QCOMPARE(accounts.shown[0].Rows().at(0).reason, QStringLiteral("同じ名前のﾌｫﾙﾀﾞがあります"));
    QVERIFY(QFileInfo(target(QStringLiteral("a.kdc"))).isDir());
    QCOMPARE(readAll(listed(QStringLiteral("a.kdc"))), a);
    // The failure on a.kdc does not stop the run; b.kdc is still moved, and the list re-read drops
    // it.
    QVERIFY(!QFileInfo::exists(listed(QStringLiteral("b.kdc"))));
    QCOMPARE(readAll(target(QStringLiteral("b.kdc"))), b);
    QCOMPARE(form->RowCount(), 2);
}

// Clicks during the run (here: while the first replace question is open)
// change the selection, not the job.
void FileCommandsTest::jobIsTheSelectionAtTheStart()
{
    startWithThreePictures({0, 1, 2});
    Options.Exist = 1;
    SaveOptions();
    QFile old(target(QStringLiteral("a.kdc")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ChooserAnswer chooser(targetDir->path());
    // Stands in for the replace question. During the question for a.kdc it deselects rows 1 and 2
    // and answers Yes; all three files are copied anyway, because the job was fixed when the run
    // began.
    const ReplaceQuestionHandler previous = SetReplaceQuestionHandler([this](const ReplaceRequest &) {
        form->ListViewAll->SelectRow(1, false); // as a click on the first row would leave it
        form->ListViewAll->SelectRow(2, false);
        return ReplaceAnswer::Yes;
    });
    ShownAccounts accounts;
    form->MenuCopyClick();
    // Puts back the previous handler, so the next test gets the usual question again.
    SetReplaceQuestionHandler(previous);
    for (const char *name : {"a.kdc", "b.kdc", "c.kdc"})
        QCOMPARE(readAll(target(QLatin1String(name))), readAll(listed(QLatin1String(name))));
    // No account is shown when nothing failed or was skipped; the count appears only in the status
    // note.
    QVERIFY(accounts.shown.empty());
    QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
    QCOMPARE(form->StatusNote->text(), QStringLiteral("3 件複写しました"));
}

void FileCommandsTest::permanentDeleteSaysSo()
{
    startWithThreePictures({1});
    // With Trash set to 0, the question uses the permanent wording and the file is removed
    // outright; the re-read list drops to 2 rows.
    Options.Trash = 0;
    testsupport::MessageAnswers answers({mrYes});
    form->MenuDeleteClick();
    QCOMPARE(answers.texts(), QStringList{DeleteQuestionText(1, DeleteMode::Permanently)});
    QVERIFY(!QFileInfo::exists(listed(QStringLiteral("b.kdc"))));
    QCOMPARE(form->RowCount(), 2);
}

QTEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
