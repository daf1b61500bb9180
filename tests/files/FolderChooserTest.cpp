// The folder chooser: its layout, the existence check, the folder text
// following double-click and Enter only, and ChooseDestinationFolder.
#include "files/FolderSrc.h"
#include "platform/FileListBox.h"
#include "platform/FolderTreeViewEx.h"
#include "platform/MessageBox.h"
#include "platform/RegIniFile.h"
#include "settings/RegUnit.h"
#include "tests/support/TestSupport.h"

#include <QDir>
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
    QWidget *next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
    return next;
}
} // namespace

class FolderChooserTest : public QObject {
    Q_OBJECT

    QTemporaryDir *dir_ = nullptr;
    QString first_, second_;

private slots:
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
    void cleanup()
    {
        TFolderDlg::SetExecHook({});
        delete FolderDlg;
        FolderDlg = nullptr;
        delete dir_;
    }

    void layout()
    {
        TFolderDlg &dlg = *FolderDlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("ﾌｫﾙﾀﾞ選択"));
        QCOMPARE(dlg.size(), QSize(439, 314));
        QVERIFY(dlg.EditFld->isReadOnly());
        QVERIFY(!dlg.OKBtn->isDefault());
        QCOMPARE(dlg.OKBtn->text(), QStringLiteral("OK(&O)"));
        QVERIFY(!(dlg.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(nextTabStop(dlg.EditFld), dlg.OKBtn);
        QCOMPARE(nextTabStop(dlg.OKBtn), dlg.CancelBtn);
        QCOMPARE(nextTabStop(dlg.CancelBtn), static_cast<QWidget *>(dlg.FolderTreeViewEx1));
        QCOMPARE(dlg.FileListBox1->focusPolicy(), Qt::ClickFocus);
    }

    void existenceCheck_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("result");
        const QString question = QStringLiteral("ディレクトリが存在しません。作成しますか？");
        QTest::newRow("existing folder closes") << true << 0 << QStringList{} << int(mrOk);
        QTest::newRow("No stays open") << false << int(mrNo) << QStringList{question} << int(mrCancel);
        QTest::newRow("Yes: not supported, stays open")
            << false << int(mrYes) << QStringList{question, QStringLiteral("すみません。まだ、未サポートです")}
            << int(mrCancel);
    }
    void existenceCheck()
    {
        QFETCH(bool, exists);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(int, result);
        TFolderDlg &dlg = *FolderDlg;
        const QString folder = exists ? first_ : dir_->filePath(QStringLiteral("gone"));
        dlg.EditFld->setText(folder);
        testsupport::MessageAnswers answers({answer});
        bool stayedOpen = false;
        QTimer::singleShot(0, &dlg, [&] {
            dlg.OKBtn->click();
            stayedOpen = dlg.isVisible();
            if (stayedOpen) dlg.CancelBtn->click();
        });
        QCOMPARE(dlg.exec(), result);
        QCOMPARE(stayedOpen, !exists);
        QCOMPARE(answers.texts(), boxes);
        if (boxes.size() == 2) {
            QCOMPARE(answers.asked().at(1).caption, QStringLiteral("情報"));
            QCOMPARE(answers.asked().at(1).buttons, int(mbYes));
        }
        QCOMPARE(dlg.EditFld->text(), folder);
        QVERIFY(!QFileInfo::exists(dir_->filePath(QStringLiteral("gone"))));
    }

    void onlyDoubleClickOrEnterChangesTheFolderText_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("takesSecond");
        QTest::newRow("single click") << QStringLiteral("select") << false;
        QTest::newRow("double click") << QStringLiteral("double") << true;
        QTest::newRow("Enter released") << QStringLiteral("enter") << true;
    }
    void onlyDoubleClickOrEnterChangesTheFolderText()
    {
        QFETCH(QString, how);
        QFETCH(bool, takesSecond);
        Options.ConvDir = first_;
        TFolderDlg::SetExecHook([&](TFolderDlg &dlg) {
            dlg.show();
            TFolderTreeViewEx *tree = dlg.FolderTreeViewEx1;
            if (!tree->SelectPath(second_)) qWarning("tree did not find %s", qPrintable(second_));
            if (how == QLatin1String("double")) emit tree->DblClick(second_);
            if (how == QLatin1String("enter")) QTest::keyClick(tree, Qt::Key_Return, Qt::ShiftModifier);
            const bool open = dlg.isVisible();
            dlg.OKBtn->click();
            return open ? dlg.result() : int(mrNone);
        });
        QVERIFY(ChooseDestinationFolder(&UOption::ConvDir, QDir::tempPath()));
        QCOMPARE(Options.ConvDir, takesSecond ? second_ : first_);
        QCOMPARE(FolderDlg->ChosenFolder, second_);
        LoadOptions();
    }

    // The error box for a folder that vanished is dismissed with Enter: its
    // release reaches the tree, which must not take it for its own Enter.
    void errorBoxDismissedWithEnterIsShownOnce()
    {
        TFolderDlg &dlg = *FolderDlg;
        dlg.show();
        TFolderTreeViewEx *tree = dlg.FolderTreeViewEx1;
        QVERIFY(tree->SelectPath(second_));
        QVERIFY(QDir(second_).removeRecursively());
        int boxes = 0;
        const MessageDlgHandler previous = SetMessageDlgHandler([&](const MessageRequest &) {
            // The box took the press; the release goes to the tree after it closed.
            if (++boxes < 5) QTimer::singleShot(0, tree, [tree] { QTest::keyRelease(tree, Qt::Key_Return); });
            return int(mrOk);
        });
        emit tree->DblClick(second_);
        QTest::qWait(50);
        SetMessageDlgHandler(previous);
        dlg.hide();
        QCOMPARE(boxes, 1);
    }

    // Folders and files made while the dialog is open show after F5.
    void refreshKeyReadsTreeAndFilesAgain()
    {
        TFolderDlg &dlg = *FolderDlg;
        QVERIFY(dlg.FolderTreeViewEx1->SelectPath(first_));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("made-now"))));
        QFile file(first_ + QStringLiteral("/new.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QTest::keyClick(dlg.FolderTreeViewEx1, Qt::Key_F5);
        // The tree's node for the new folder, found without expanding anything.
        QAbstractItemModel *tree = dlg.FolderTreeViewEx1->model();
        QCOMPARE(tree->match(tree->index(0, 0), Qt::UserRole + 1, dir_->filePath(QStringLiteral("made-now")), 1,
                             Qt::MatchExactly | Qt::MatchRecursive)
                     .size(),
                 1);
        QCOMPARE(dlg.FileListBox1->FileNames(), (QStringList{"new.jpg", "picture.jpg"}));
        dlg.hide();
    }

    // The dialog is reused: folders made since its last use show at once,
    // also inside a branch it left expanded.
    void reopenedTreeShowsFoldersMadeSinceItsLastUse()
    {
        const QString inner = second_ + QStringLiteral("/inner");
        const QString madeSince = second_ + QStringLiteral("/made-since");
        QVERIFY(QDir().mkpath(inner));
        const auto hasNode = [](const QString &path) {
            QAbstractItemModel *tree = FolderDlg->FolderTreeViewEx1->model();
            return !tree->match(tree->index(0, 0), Qt::UserRole + 1, path, 1, Qt::MatchExactly | Qt::MatchRecursive)
                        .isEmpty();
        };
        bool shown = false;
        TFolderDlg::SetExecHook([&](TFolderDlg &) {
            shown = hasNode(madeSince);
            return int(mrCancel);
        });
        Options.CopyDir.clear();
        QVERIFY(!ChooseDestinationFolder(&UOption::CopyDir, inner)); // leaves "second" expanded
        QVERIFY(!shown);
        QVERIFY(QDir().mkpath(madeSince));
        Options.CopyDir.clear();
        QVERIFY(!ChooseDestinationFolder(&UOption::CopyDir, second_));
        QVERIFY(shown);
    }

    void fileListShowsTheChosenFolderFiles()
    {
        TFolderDlg &dlg = *FolderDlg;
        QVERIFY(dlg.FolderTreeViewEx1->SelectPath(first_));
        dlg.show();
        QCOMPARE(dlg.FileListBox1->Directory(), first_);
        QTRY_COMPARE(dlg.FileListBox1->FileNames(), QStringList{QStringLiteral("picture.jpg")});
        dlg.hide();
    }

    // Every file but folders, sorted without case; a name that is not valid
    // UTF-8 is shown with U+FFFD for its odd byte, never left out.
    void fileListShowsNamesThatAreNotUtf8()
    {
        const QByteArray folder = QFile::encodeName(second_);
        for (const QByteArray &name : {QByteArray("bad\xff.kdc"), QByteArray("B.txt"), QByteArray(".hidden")}) {
            const int fd = ::open((folder + '/' + name).constData(), O_WRONLY | O_CREAT, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        QVERIFY(QDir(second_).mkdir(QStringLiteral("sub")));
        FolderDlg->FileListBox1->SetDirectory(second_);
        QCOMPARE(FolderDlg->FileListBox1->FileNames(),
                 (QStringList{QStringLiteral(".hidden"), QStringLiteral("B.txt"), QStringLiteral("bad\uFFFD.kdc")}));
    }

    void confirmingSavesTheOptionCancellingDoesNot()
    {
        Options.ConvDir = QStringLiteral("/stored/before");
        SaveOptions();
        // A remembered "folder" that is a file is replaced by the listed folder.
        Options.ConvDir = first_ + QStringLiteral("/picture.jpg");
        TFolderDlg::SetExecHook([](TFolderDlg &dlg) {
            dlg.show();
            QTest::keyClick(&dlg, Qt::Key_Escape);
            return dlg.result();
        });
        QVERIFY(!ChooseDestinationFolder(&UOption::ConvDir, second_));
        QCOMPARE(Options.ConvDir, second_); // in memory only
        QCOMPARE(FolderDlg->EditFld->text(), second_);
        UOption inMemory = Options;
        LoadOptions();
        QCOMPARE(Options.ConvDir, QStringLiteral("/stored/before"));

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
        QString UOption::*const folders[] = {&UOption::ConvDir, &UOption::MoveDir, &UOption::CopyDir};
        const char *names[] = {"ConvDir", "MoveDir", "CopyDir"};
        Options = UOption{};
        SaveOptions();
        {
            TRegIniFile other(SettingsKeyPath());
            for (const char *name : names)
                other.WriteString(QStringLiteral("Option"), QLatin1String(name), QStringLiteral("/other/") + QLatin1String(name));
            other.WriteInteger(QStringLiteral("Option"), QStringLiteral("Exist"), 1);
            other.WriteInteger(QStringLiteral("Option"), QStringLiteral("ConvSingle"), 1);
            other.CloseKey();
        }
        TFolderDlg::SetExecHook([this](TFolderDlg &dlg) {
            dlg.EditFld->setText(first_);
            dlg.OKBtn->click();
            return dlg.result();
        });
        QVERIFY(ChooseDestinationFolder(folders[command], second_));

        const UOption inMemory = Options;
        LoadOptions();
        for (int i = 0; i < 3; ++i) {
            const QString expected = i == command ? first_ : QStringLiteral("/other/") + QLatin1String(names[i]);
            QCOMPARE(Options.*folders[i], expected);
            QCOMPARE(inMemory.*folders[i], expected);
        }
        QCOMPARE(Options.Exist, 1);
        QCOMPARE(inMemory.Exist, 1); // the run that follows asks before replacing
        QCOMPARE(Options.ConvSingle, 1);
        QCOMPARE(Options.Thumb, 0);
    }
};

QTEST_MAIN(FolderChooserTest)
#include "FolderChooserTest.moc"
