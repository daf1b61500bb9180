// The folder chooser: its layout, the existence check that makes a missing
// folder, the new-folder button, the folder text following double-click and
// Enter only, ChooseDestinationFolder, and the chooser in each language.
#include "files/FolderSrc.h"
#include "widgets/FileListBox.h"
#include "widgets/FolderTreeViewEx.h"
#include "base/MessageBox.h"
#include "registry/RegIniFile.h"
#include "settings/RegUnit.h"
#include "tests/support/TestSupport.h"
#include "support/JapaneseLeft.h"
#include "support/Languages.h"
#include "support/TextFit.h"

#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The next control that Tab reaches.
QWidget *nextTabStop(QWidget *widget)
{
    // Walks the focus chain forward and skips every widget whose policy lacks Tab focus. If the
    // walk comes back round to the widget itself, that widget is returned, so a chain with a
    // single Tab stop answers with its own start.
    QWidget *next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
    return next;
}

// Answers the new folder's name once the name dialog is up (a null name: cancels it).
void answerFolderName(const QString &name)
{
    // The clicked button opens the name dialog modally, so this zero-delay timer fires inside that
    // dialog's own event loop. Call it before the click, never after.
    QTimer::singleShot(0, [name] {
        // If no QInputDialog is the active modal widget, only a warning is given and nothing is
        // answered.
        auto *ask = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!ask) {
            qWarning("no name dialog");
            return;
        }
        // A null QString cancels, but an empty non-null one is typed in and accepted. The row "an
        // empty name is refused" depends on that difference.
        if (name.isNull()) {
            ask->reject();
            return;
        }
        ask->setTextValue(name);
        ask->accept();
    });
}
} // namespace

// Each test function and each data row gets a fresh temporary folder holding "first" (with an
// empty picture.jpg) and "second", and a freshly built global FolderDlg.
class FolderChooserTest : public QObject {
    Q_OBJECT

    QTemporaryDir *dir_ = nullptr;
    // Absolute paths of the two folders made by init(), inside dir_.
    QString first_, second_;

private slots:
    // Opening the file WriteOnly creates an empty picture.jpg, which the file-list tests expect.
    // LoadOptions() starts every test from the stored options rather than from the last test's
    // memory.
    void init()
    {
        dir_ = new QTemporaryDir;
        first_ = dir_->filePath(QStringLiteral("first"));
        second_ = dir_->filePath(QStringLiteral("second"));
        QDir().mkpath(first_);
        QDir().mkpath(second_);
        QFile file(first_ + QStringLiteral("/picture.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        FolderDlg = new TFolderDlg;
        LoadOptions();
    }
    // The hook is cleared before the dialog goes, because hooks capture locals of the finished
    // test by reference. Deleting dir_ removes the whole temporary tree.
    void cleanup()
    {
        TFolderDlg::SetExecHook({});
        delete FolderDlg;
        FolderDlg = nullptr;
        delete dir_;
    }

    // The expected window title, size, button texts and Tab order of the Japanese dialog.
    void layout()
    {
        TFolderDlg &dlg = *FolderDlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("ﾌｫﾙﾀﾞ選択"));
        QCOMPARE(dlg.size(), QSize(439, 314));
        QVERIFY(dlg.EditFld->isReadOnly());
        // The folder text is read-only, and OK must not be the default button.
        QVERIFY(!dlg.OKBtn->isDefault());
        QCOMPARE(dlg.OKBtn->text(), QStringLiteral("OK(&O)"));
        // The title bar offers no close button.
        QVERIFY(!(dlg.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(dlg.NewFolderBtn->text(), QStringLiteral("新しいﾌｫﾙﾀﾞ(&N)"));
        QCOMPARE(dlg.NewFolderBtn->parentWidget(), dlg.PanelOK);
        // The new-folder button sits inside PanelOK, wholly above OK.
        QVERIFY(dlg.NewFolderBtn->geometry().bottom() < dlg.OKBtn->geometry().top());
        // Tab runs EditFld → new folder → OK → Cancel → tree. The file list takes focus only by
        // click, so Tab never enters it.
        QCOMPARE(nextTabStop(dlg.EditFld), dlg.NewFolderBtn);
        QCOMPARE(nextTabStop(dlg.NewFolderBtn), dlg.OKBtn);
        QCOMPARE(nextTabStop(dlg.OKBtn), dlg.CancelBtn);
        QCOMPARE(nextTabStop(dlg.CancelBtn), static_cast<QWidget *>(dlg.FolderTreeViewEx1));
        QCOMPARE(dlg.FileListBox1->focusPolicy(), Qt::ClickFocus);
    }

    // Built in each language: its texts fit, the new folder's name dialog
    // and the existence question speak that language.
    void inEachLanguage_data()
    {
        // Adds the "language" column of type UiLanguage that inEachLanguage() fetches.
        testsupport::AddLanguageColumn();
        QTest::addColumn<QString>("proposedName");
        QTest::addColumn<QString>("question");
        QTest::newRow("ja") << UiLanguage::Japanese << QStringLiteral("新しいﾌｫﾙﾀﾞ")
                            << QStringLiteral("ディレクトリが存在しません。作成しますか？");
        QTest::newRow("en") << UiLanguage::English << QStringLiteral("New folder")
                            << QStringLiteral("The folder does not exist. Create it?");
    }
    void inEachLanguage()
    {
        QFETCH(UiLanguage, language);
        QFETCH(QString, proposedName);
        QFETCH(QString, question);
        testsupport::LanguageScope scope(language);
        // Built here, not taken from FolderDlg, because init() built that one before the language
        // scope was entered.
        TFolderDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // An empty list means no text of the dialog is cut off.
        QCOMPARE(CutTexts(&dlg), QStringList());
        const bool english = language == UiLanguage::English;
        if (english) QCOMPARE(testsupport::JapaneseLeft(&dlg), QStringList());

        QStringList nameDialogCut, nameDialogJapanese;
        QString shownName;
        // Queued before the click, this timer runs inside the name dialog's loop. It records the
        // proposed name and the dialog's texts, then rejects, so no folder is made.
        QTimer::singleShot(0, &dlg, [&] {
            auto *ask = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!ask) return;
            nameDialogCut = CutTexts(ask);
            nameDialogJapanese = testsupport::JapaneseLeft(ask);
            shownName = ask->textValue();
            ask->reject();
        });
        // The new folder would go inside ChosenFolder.
        dlg.ChosenFolder = first_;
        dlg.NewFolderBtn->click();
        QCOMPARE(shownName, proposedName);
        QCOMPARE(nameDialogCut, QStringList());
        if (english) QCOMPARE(nameDialogJapanese, QStringList());

        // Answers No to the existence question, so "gone" is not made.
        testsupport::MessageAnswers answers({int(mrNo)});
        dlg.EditFld->setText(dir_->filePath(QStringLiteral("gone")));
        dlg.OKBtn->click();
        QCOMPARE(answers.texts(), QStringList{question});
        dlg.hide();
    }

    // Each row gives a folder typed into the text, the answer to the existence question, the boxes
    // expected, exec()'s result and whether the folder exists afterwards.
    void existenceCheck_data()
    {
        QTest::addColumn<QString>("folder"); // relative to the temporary folder
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("made");
        const QString question = QStringLiteral("ディレクトリが存在しません。作成しますか？");
        // %1 is filled with the temporary folder's path by the test.
        const QString failure = QStringLiteral("ﾌｫﾙﾀﾞを作成できませんでした。\n%1/first/picture.jpg/sub\n"
                                               "ﾊﾟｽの途中がﾌｫﾙﾀﾞではありません");
        // No box appears, so the answer 0 is never used.
        QTest::newRow("existing folder closes") << "first" << 0 << QStringList{} << int(mrOk) << true;
        QTest::newRow("No stays open, makes nothing")
            << "gone/deeper" << int(mrNo) << QStringList{question} << int(mrCancel) << false;
        QTest::newRow("Yes makes it with its parents and closes")
            << "gone/deeper" << int(mrYes) << QStringList{question} << int(mrOk) << true;
        // picture.jpg is a regular file, so no folder can be made below it. The failure box
        // follows the Yes.
        QTest::newRow("Yes, a file in the way: the reason, stays open")
            << "first/picture.jpg/sub" << int(mrYes) << QStringList{question, failure} << int(mrCancel) << false;
    }
    // exec() runs the modal loop. Inside it, the timer clicks OK and then checks whether the
    // dialog is still visible. If it is, Cancel closes it, which is where mrCancel comes from in
    // the rows that stay open.
    void existenceCheck()
    {
        QFETCH(QString, folder);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(int, result);
        QFETCH(bool, made);
        TFolderDlg &dlg = *FolderDlg;
        const QString path = dir_->filePath(folder);
        dlg.EditFld->setText(path);
        // The first answer goes to the existence question. The mrOk is for the failure box of the
        // last row.
        testsupport::MessageAnswers answers({answer, int(mrOk)});
        bool stayedOpen = false;
        QTimer::singleShot(0, &dlg, [&] {
            dlg.OKBtn->click();
            stayedOpen = dlg.isVisible();
            if (stayedOpen) dlg.CancelBtn->click();
        });
        QCOMPARE(dlg.exec(), result);
        // The dialog stayed open exactly when exec() did not end with mrOk.
        QCOMPARE(stayedOpen, result != int(mrOk));
        // Fills %1 in the failure text. Texts without %1 are left unchanged by the test's
        // comparison.
        for (QString &box : boxes) box = box.arg(dir_->path());
        QCOMPARE(answers.texts(), boxes);
        // Only the last row shows a second box, and that box carries the error caption.
        if (boxes.size() == 2) QCOMPARE(answers.asked().at(1).caption, QStringLiteral("ｴﾗｰ"));
        // In no row does the check rewrite the typed text.
        QCOMPARE(dlg.EditFld->text(), path);
        QCOMPARE(QFileInfo(path).isDir(), made);
        // A folder made here also becomes ChosenFolder. The "first" row is skipped, since nothing
        // was made there.
        if (made && folder != QLatin1String("first")) QCOMPARE(dlg.ChosenFolder, path);
    }

    // "name" is typed into the name dialog, and "box" is the message expected after it.
    void newFolderButton_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box"); // empty: made without a word
        QTest::newRow("made inside the chosen folder") << QStringLiteral("写真 1998") << QString();
        QTest::newRow("a slash is refused") << QStringLiteral("a/b") << QStringLiteral("ﾌｫﾙﾀﾞ名に \"/\" は使えません");
        QTest::newRow("an empty name is refused") << QStringLiteral("") << QStringLiteral("ﾌｫﾙﾀﾞ名を入力してください");
        QTest::newRow("dot-dot is refused") << QStringLiteral("..") << QStringLiteral("\"..\" はﾌｫﾙﾀﾞ名に使えません");
        QTest::newRow("a name already there")
            << QStringLiteral("inner")
            << QStringLiteral(
                   "ﾌｫﾙﾀﾞを作成できませんでした。\n%1/second/inner\n同じ名前のﾌｧｲﾙまたはﾌｫﾙﾀﾞが既にあります");
        // A null name makes answerFolderName() reject the dialog.
        QTest::newRow("cancelled") << QString() << QString();
    }
    // "inner" is made first so that its row meets a name already in use.
    void newFolderButton()
    {
        QFETCH(QString, name);
        QFETCH(QString, box);
        QVERIFY(QDir(second_).mkdir(QStringLiteral("inner")));
        TFolderDlg &dlg = *FolderDlg;
        dlg.EditFld->setText(first_);
        dlg.show();
        // Selecting in the tree sets the chosen folder but not the text, so the new folder must
        // land in second_, not in first_ from EditFld.
        QVERIFY(dlg.FolderTreeViewEx1->SelectPath(second_)); // a single click: the chosen folder, not the text
        // A listing taken before the click, to prove that refused and cancelled names leave
        // second_ unchanged.
        const QStringList before = QDir(second_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        testsupport::MessageAnswers answers;
        // Armed before the click, because the click blocks in the modal name dialog.
        answerFolderName(name);
        dlg.NewFolderBtn->click();
        QCOMPARE(answers.texts(), box.isEmpty() ? QStringList{} : QStringList{box.arg(dir_->path())});
        // On success, the new folder exists and the text, ChosenFolder and the tree's selection
        // all move to it.
        if (box.isEmpty() && !name.isNull()) {
            const QString made = second_ + QLatin1Char('/') + name;
            QVERIFY(QFileInfo(made).isDir());
            QCOMPARE(dlg.EditFld->text(), made);
            QCOMPARE(dlg.ChosenFolder, made);
            QCOMPARE(dlg.FolderTreeViewEx1->SelectedPath(), made);
        } else {
            // When refused or cancelled, second_ keeps its listing and the text keeps first_.
            QCOMPARE(QDir(second_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
            QCOMPARE(dlg.EditFld->text(), first_);
        }
        // The chooser stays open whatever the name dialog's outcome.
        QVERIFY(dlg.isVisible());
        dlg.hide();
    }

    void onlyDoubleClickOrEnterChangesTheFolderText_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("takesSecond");
        QTest::newRow("single click") << QStringLiteral("select") << false;
        QTest::newRow("double click") << QStringLiteral("double") << true;
        QTest::newRow("Enter released") << QStringLiteral("enter") << true;
    }
    // A single click only selects second_. A double click or Enter must also put it into the
    // folder text that OK confirms.
    void onlyDoubleClickOrEnterChangesTheFolderText()
    {
        QFETCH(QString, how);
        QFETCH(bool, takesSecond);
        // The option starts at first_, so it changes only if the text took second_.
        Options.ConvDir = first_;
        // The hook stands in for exec(). It shows the dialog, selects second_, performs the row's
        // action, then clicks OK.
        TFolderDlg::SetExecHook([&](TFolderDlg &dlg) {
            dlg.show();
            TFolderTreeViewEx *tree = dlg.FolderTreeViewEx1;
            if (!tree->SelectPath(second_)) qWarning("tree did not find %s", qPrintable(second_));
            if (how == QLatin1String("double")) emit tree->DblClick(second_);
            if (how == QLatin1String("enter")) QTest::keyClick(tree, Qt::Key_Return, Qt::ShiftModifier);
            // A dialog already closed by the double click or Enter returns mrNone instead of its
            // result, so such a close is not counted as the OK.
            const bool open = dlg.isVisible();
            dlg.OKBtn->click();
            return open ? dlg.result() : int(mrNone);
        });
        QVERIFY(ChooseDestinationFolder(&UOption::ConvDir, QDir::tempPath()));
        // Only the text reaches the option: first_ after a single click, second_ otherwise.
        QCOMPARE(Options.ConvDir, takesSecond ? second_ : first_);
        // The tree's selection sets ChosenFolder in every row.
        QCOMPARE(FolderDlg->ChosenFolder, second_);
        // Reloads Options from the store, dropping this test's in-memory change.
        LoadOptions();
    }

    // The error box for a folder that vanished is dismissed with Enter: its
    // release reaches the tree, which must not take it for its own Enter.
    void errorBoxDismissedWithEnterIsShownOnce()
    {
        // A folder selected and then deleted makes the double click meet a missing folder.
        TFolderDlg &dlg = *FolderDlg;
        dlg.show();
        TFolderTreeViewEx *tree = dlg.FolderTreeViewEx1;
        QVERIFY(tree->SelectPath(second_));
        QVERIFY(QDir(second_).removeRecursively());
        int boxes = 0;
        // The handler replaces the message box and counts calls. Each call queues a Return release
        // on the tree, as a real box closed by Enter would leave. The cap of 5 ends a loop if
        // every release raised another box.
        const MessageDlgHandler previous = SetMessageDlgHandler([&](const MessageRequest &) {
            // The box took the press; the release goes to the tree after it closed.
            if (++boxes < 5) QTimer::singleShot(0, tree, [tree] { QTest::keyRelease(tree, Qt::Key_Return); });
            return int(mrOk);
        });
        // The first box comes from this double click on the vanished folder.
        emit tree->DblClick(second_);
        // Lets the queued key release reach the tree.
        QTest::qWait(50);
        // The previous handler is restored before the comparison, so a failing QCOMPARE does not
        // leave this one installed.
        SetMessageDlgHandler(previous);
        dlg.hide();
        QCOMPARE(boxes, 1);
    }

    // Folders and files made while the dialog is open show after F5.
    void refreshKeyReadsTreeAndFilesAgain()
    {
        TFolderDlg &dlg = *FolderDlg;
        // Selected before showing, so the file list starts on first_.
        QVERIFY(dlg.FolderTreeViewEx1->SelectPath(first_));
        dlg.show();
        // Waiting for activation lets the F5 below reach the tree.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // Made at the top of the temporary folder, next to first and second, after the tree was
        // read.
        QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("made-now"))));
        QFile file(first_ + QStringLiteral("/new.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QTest::keyClick(dlg.FolderTreeViewEx1, Qt::Key_F5);
        // The tree's node for the new folder, found without expanding anything.
        QAbstractItemModel *tree = dlg.FolderTreeViewEx1->model();
        // Matching on Qt::UserRole + 1 with the full path finds exactly one node.
        QCOMPARE(tree->match(tree->index(0, 0), Qt::UserRole + 1, dir_->filePath(QStringLiteral("made-now")), 1,
                             Qt::MatchExactly | Qt::MatchRecursive)
                     .size(),
                 1);
        // The list was read again: new.jpg now precedes picture.jpg.
        QCOMPARE(dlg.FileListBox1->FileNames(), (QStringList{"new.jpg", "picture.jpg"}));
        dlg.hide();
    }

    // The dialog is reused: folders made since its last use show at once,
    // also inside a branch it left expanded.
    void reopenedTreeShowsFoldersMadeSinceItsLastUse()
    {
        // "inner" gives the first call a folder whose opening expands "second".
        const QString inner = second_ + QStringLiteral("/inner");
        const QString madeSince = second_ + QStringLiteral("/made-since");
        QVERIFY(QDir().mkpath(inner));
        // Searches the whole model recursively for a node whose Qt::UserRole + 1 value is the
        // path.
        const auto hasNode = [](const QString &path) {
            QAbstractItemModel *tree = FolderDlg->FolderTreeViewEx1->model();
            return !tree->match(tree->index(0, 0), Qt::UserRole + 1, path, 1, Qt::MatchExactly | Qt::MatchRecursive)
                        .isEmpty();
        };
        bool shown = false;
        // The hook never shows the dialog. It only records whether the node exists when the
        // chooser opens, and its mrCancel makes ChooseDestinationFolder() return false.
        TFolderDlg::SetExecHook([&](TFolderDlg &) {
            shown = hasNode(madeSince);
            return int(mrCancel);
        });
        // Cleared so the folder passed as the second argument decides where the chooser opens.
        Options.CopyDir.clear();
        QVERIFY(!ChooseDestinationFolder(&UOption::CopyDir, inner)); // leaves "second" expanded
        // "made-since" does not exist yet on the first use.
        QVERIFY(!shown);
        QVERIFY(QDir().mkpath(madeSince));
        Options.CopyDir.clear();
        // The reused FolderDlg must show the new folder without F5.
        QVERIFY(!ChooseDestinationFolder(&UOption::CopyDir, second_));
        QVERIFY(shown);
    }

    // The file list follows the tree's selection.
    void fileListShowsTheChosenFolderFiles()
    {
        TFolderDlg &dlg = *FolderDlg;
        QVERIFY(dlg.FolderTreeViewEx1->SelectPath(first_));
        dlg.show();
        QCOMPARE(dlg.FileListBox1->Directory(), first_);
        // QTRY_COMPARE polls, so a listing filled in after show() still passes.
        QTRY_COMPARE(dlg.FileListBox1->FileNames(), QStringList{QStringLiteral("picture.jpg")});
        dlg.hide();
    }

    // Every file but folders, sorted without case; a name that is not valid
    // UTF-8 is shown with U+FFFD for its odd byte, never left out.
    void fileListShowsNamesThatAreNotUtf8()
    {
        // Built from bytes with open(2), because a name holding the byte 0xFF cannot be passed
        // through QString unchanged.
        const QByteArray folder = QFile::encodeName(second_);
        for (const QByteArray &name : {QByteArray("bad\xff.kdc"), QByteArray("B.txt"), QByteArray(".hidden")}) {
            const int fd = ::open((folder + '/' + name).constData(), O_WRONLY | O_CREAT, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        // A folder, which the list must leave out.
        QVERIFY(QDir(second_).mkdir(QStringLiteral("sub")));
        FolderDlg->FileListBox1->SetDirectory(second_);
        // Sorted ignoring case: '.' sorts before letters, and "b.txt" precedes "bad" because '.'
        // is below 'a'. Hidden files are listed too.
        QCOMPARE(FolderDlg->FileListBox1->FileNames(),
                 (QStringList{QStringLiteral(".hidden"), QStringLiteral("B.txt"), QStringLiteral("bad\uFFFD.kdc")}));
    }

    void confirmingSavesTheOptionCancellingDoesNot()
    {
        // Stores a known value to compare against later.
        Options.ConvDir = QStringLiteral("/stored/before");
        SaveOptions();
        // A remembered "folder" that is a file is replaced by the listed folder.
        Options.ConvDir = first_ + QStringLiteral("/picture.jpg");
        TFolderDlg::SetExecHook([](TFolderDlg &dlg) {
            dlg.show();
            // Escape cancels, so result() is a rejection and the call returns false.
            QTest::keyClick(&dlg, Qt::Key_Escape);
            return dlg.result();
        });
        QVERIFY(!ChooseDestinationFolder(&UOption::ConvDir, second_));
        // Even when cancelled, the in-memory option moves to the folder that was listed.
        QCOMPARE(Options.ConvDir, second_); // in memory only
        QCOMPARE(FolderDlg->EditFld->text(), second_);
        // Keeps the in-memory options, because LoadOptions() below overwrites them with the
        // store's values.
        UOption inMemory = Options;
        LoadOptions();
        QCOMPARE(Options.ConvDir, QStringLiteral("/stored/before"));

        // Puts ConvDir back at second_. Now a real folder, it is where the chooser opens despite
        // first_ being passed, and OK confirms it.
        Options = inMemory;
        TFolderDlg::SetExecHook([](TFolderDlg &dlg) {
            dlg.show();
            dlg.OKBtn->click();
            return dlg.result();
        });
        QVERIFY(ChooseDestinationFolder(&UOption::ConvDir, first_));
        QCOMPARE(Options.ConvDir, second_);
        LoadOptions();
        QCOMPARE(Options.ConvDir, second_);
    }

    void confirmingKeepsWhatAnotherInstanceSaved_data()
    {
        QTest::addColumn<int>("command"); // which folder option the command remembers
        QTest::newRow("conversion") << 0;
        QTest::newRow("move") << 1;
        QTest::newRow("copy") << 2;
    }
    // This instance loaded the options; another one then saved Exist 1 and its
    // own folders. Confirming a destination here changes only this command's
    // folder, in the store and in memory.
    void confirmingKeepsWhatAnotherInstanceSaved()
    {
        QFETCH(int, command);
        // Indexed by the row's "command": 0 conversion, 1 move, 2 copy. The names array follows
        // the same order.
        QString UOption::*const folders[] = {&UOption::ConvDir, &UOption::MoveDir, &UOption::CopyDir};
        const char *names[] = {"ConvDir", "MoveDir", "CopyDir"};
        // Stores defaults first, so this instance's memory and the store agree before the other
        // writer.
        Options = UOption{};
        SaveOptions();
        {
            // A second writer on the same key path, as another running instance. CloseKey() ends
            // its writes.
            TRegIniFile other(SettingsKeyPath());
            for (const char *name : names)
                other.WriteString(QStringLiteral("Option"), QLatin1String(name), QStringLiteral("/other/") + QLatin1String(name));
            other.WriteInteger(QStringLiteral("Option"), QStringLiteral("Exist"), 1);
            other.WriteInteger(QStringLiteral("Option"), QStringLiteral("ConvSingle"), 1);
            other.CloseKey();
        }
        // The hook stands in for the user: it types first_ and confirms with OK.
        TFolderDlg::SetExecHook([this](TFolderDlg &dlg) {
            dlg.EditFld->setText(first_);
            dlg.OKBtn->click();
            return dlg.result();
        });
        QVERIFY(ChooseDestinationFolder(folders[command], second_));

        // The in-memory copy is checked next to the freshly loaded store.
        const UOption inMemory = Options;
        LoadOptions();
        // Only the command's folder is first_. The other two keep the other writer's values, both
        // stored and in memory.
        for (int i = 0; i < 3; ++i) {
            const QString expected = i == command ? first_ : QStringLiteral("/other/") + QLatin1String(names[i]);
            QCOMPARE(Options.*folders[i], expected);
            QCOMPARE(inMemory.*folders[i], expected);
        }
        QCOMPARE(Options.Exist, 1);
        // Exist reaches memory from the store, not only the folder.
        QCOMPARE(inMemory.Exist, 1); // the run that follows asks before replacing
        QCOMPARE(Options.ConvSingle, 1);
        // Thumb, which the other writer never wrote, keeps its default.
        QCOMPARE(Options.Thumb, 0);
    }
};

QTEST_MAIN(FolderChooserTest)
#include "FolderChooserTest.moc"
