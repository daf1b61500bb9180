// The folder chooser: its layout, the existence check, the folder text
// following double-click and Enter only, and ChooseDestinationFolder.
#include "files/FolderSrc.h"
#include "platform/FileListBox.h"
#include "platform/FolderTreeViewEx.h"
#include "platform/MessageBox.h"
#include "settings/RegUnit.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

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
        QString remembered = first_;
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
        QVERIFY(ChooseDestinationFolder(remembered, QDir::tempPath()));
        QCOMPARE(remembered, takesSecond ? second_ : first_);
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

    void fileListShowsTheChosenFolderFiles()
    {
        TFolderDlg &dlg = *FolderDlg;
        QVERIFY(dlg.FolderTreeViewEx1->SelectPath(first_));
        dlg.show();
        QCOMPARE(dlg.FileListBox1->Directory(), first_);
        QTRY_COMPARE(dlg.FileListBox1->FileNames(), QStringList{QStringLiteral("picture.jpg")});
        dlg.hide();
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
        QVERIFY(!ChooseDestinationFolder(Options.ConvDir, second_));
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
        QVERIFY(ChooseDestinationFolder(Options.ConvDir, first_));
        QCOMPARE(Options.ConvDir, second_);
        LoadOptions();
        QCOMPARE(Options.ConvDir, second_);
    }
};

QTEST_MAIN(FolderChooserTest)
#include "FolderChooserTest.moc"
