// A developer's tool, not a test: starts the main window in a folder and
// saves pictures of its views, menus and dialogs, to look at the program as
// a user sees it (run under a real X server), in the locale's language.
//   app_screenshot_tour <folder> <output-folder>
#include "app/AboutSrc.h"
#include "app/LeftOutSrc.h"
#include "app/MainSrc.h"
#include "app/MainWindows.h"
#include "base/Language.h"
#include "widgets/AppFont.h"
#include "widgets/FolderTreeViewEx.h"
#include "widgets/HelpService.h"
#include "widgets/HintStyle.h"
#include "base/MessageBox.h"
#include "widgets/MessageBoxDialog.h"
#include "settings/OptionSrc.h"
#include "tests/support/ScreenTour.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QToolTip>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Translations go in before any window is built, so every window is made in the environment's
    // language.
    InstallTranslations(LanguageOfEnvironment()); // LANG=en_US.UTF-8 for the English windows
    // Both the folder to list and the output folder are required; without them the tool exits with
    // 2.
    if (argc < 3) return 2;
    InstallMessageBoxDialog();
    InstallHintStyle(app);
    ApplyApplicationFont();
    OpenTourMainWindow(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    // The tour begins 300 ms after the event loop starts and runs its steps in order inside this
    // callback.
    QTimer::singleShot(300, [] {
        SaveScreen(QStringLiteral("1-report"));
        FormMain->MenuThumbClick();
        SaveScreen(QStringLiteral("2-thumbnails"));
        FormMain->MenuListClick();
        SaveScreen(QStringLiteral("3-thumbnails-details"));
        FormMain->MenuShow->popup(FormMain->mapToGlobal(QPoint(120, 20)));
        SaveScreen(QStringLiteral("4-view-menu"));
        FormMain->MenuShow->hide();
        FormMain->PopupMenuSingle->popup(FormMain->mapToGlobal(QPoint(300, 120)));
        SaveScreen(QStringLiteral("5-popup-menu"));
        FormMain->PopupMenuSingle->hide();
        // This timer is set before ShowModal, which does not return until the dialog closes; the
        // callback takes the picture from inside that modal loop, then cancels so the tour can go
        // on.
        QTimer::singleShot(300, [] {
            SaveScreen(QStringLiteral("6-options"));
            OptionDlg->CancelBtn->click();
        });
        OptionDlg->ShowModal();
        // The same pattern for the About box: the timer's callback captures it and accepts it,
        // which ends exec.
        QTimer::singleShot(300, [] {
            SaveScreen(QStringLiteral("7-about"));
            AboutBox->accept();
        });
        AboutBox->exec();
        QToolTip::showText(FormMain->FolderTreeViewEx1->mapToGlobal(QPoint(40, 60)),
                           FormMain->FolderTreeViewEx1->toolTip(), FormMain->FolderTreeViewEx1);
        SaveScreen(QStringLiteral("6b-hint"));
        // An error box naming a long path: it wraps inside the box.
        QTimer::singleShot(300, [] {
            SaveScreen(QStringLiteral("7b-long-error"));
            // Return closes the modal error box if one is open; if none is open, no key is sent.
            if (QWidget *box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
        });
        QString path = QDir::tempPath();
        // Eight nested long folder names, used only to make the path long enough to test wrapping.
        for (int i = 0; i < 8; ++i) path += QStringLiteral("/a-rather-long-folder-name-%1").arg(i);
        MessageDlg(QStringLiteral("%1/P0000001.kdc: そのようなファイルやディレクトリはありません.").arg(path),
                   MsgType::Application, mbOK);
        // The help file is set before HelpContext asks for a topic in it.
        SetApplicationHelpFile(DefaultHelpFilePath());
        HelpContext(10016);
        QTimer::singleShot(300, [] {
            SaveScreen(QStringLiteral("8-help"));
            // A folder with files the list cannot show: the notice under the
            // list and the window naming them.
            static QTemporaryDir mixed;
            const QStringList pictures = QDir(FormMain->ListedFolder).entryList({QStringLiteral("*.kdc")}, QDir::Files);
            // Up to three real pictures are copied, or fewer when the listed folder holds fewer.
            for (int i = 0; i < qMin(3, int(pictures.size())); ++i)
                QFile::copy(FormMain->ListedFolder + QLatin1Char('/') + pictures[i], mixed.filePath(pictures[i]));
            // Three files that cannot be listed as pictures: one empty, one plain text, and one
            // holding only the first 3000 bytes of a real picture, written only when one exists.
            for (const char *name : {"empty.kdc", "junk.kdc", "cut.kdc"}) {
                QFile file(mixed.filePath(QLatin1String(name)));
                if (!file.open(QIODevice::WriteOnly)) continue;
                if (QLatin1String(name) == QLatin1String("junk.kdc")) file.write("no picture at all");
                if (QLatin1String(name) == QLatin1String("cut.kdc") && !pictures.isEmpty()) {
                    QFile source(FormMain->ListedFolder + QLatin1Char('/') + pictures[0]);
                    if (source.open(QIODevice::ReadOnly)) file.write(source.read(3000));
                }
            }
            // Closes the active window if it is not the main window, so the following pictures
            // show the main window.
            if (QWidget *help = QApplication::activeWindow(); help && help != FormMain) help->close();
            FormMain->FolderTreeViewEx1->SelectPath(mixed.path());
            FormMain->FolderTreeViewEx1DblClick(mixed.path());
            SaveScreen(QStringLiteral("9-left-out-notice"));
            QTimer::singleShot(300, [] {
                SaveScreen(QStringLiteral("9b-left-out-list"));
                if (QWidget *box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
                // Quitting ends app.exec, after which main deletes FormMain.
                QCoreApplication::quit();
            });
            // The timer above is started first because this call opens the window that the
            // callback captures and then closes.
            FormMain->ShowLeftOutFiles();
        });
    });
    const int result = app.exec();
    delete FormMain;
    return result;
}
