// A developer's tool, not a test: starts the main window in a folder and
// saves pictures of its views, menus and dialogs, to look at the program as
// a user sees it (run under a real X server).
//   app_screenshot_tour <folder> <output-folder>
#include "app/AboutSrc.h"
#include "app/MainSrc.h"
#include "app/MainWindows.h"
#include "platform/AppFont.h"
#include "platform/FolderTreeViewEx.h"
#include "platform/HelpService.h"
#include "platform/HintStyle.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxDialog.h"
#include "settings/OptionSrc.h"
#include "tests/support/ScreenTour.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QToolTip>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    InstallMessageBoxDialog();
    InstallHintStyle(app);
    ApplyApplicationFont();
    OpenTourMainWindow(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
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
        QTimer::singleShot(300, [] {
            SaveScreen(QStringLiteral("6-options"));
            OptionDlg->CancelBtn->click();
        });
        OptionDlg->ShowModal();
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
            if (QWidget *box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
        });
        QString path = QDir::tempPath();
        for (int i = 0; i < 8; ++i) path += QStringLiteral("/a-rather-long-folder-name-%1").arg(i);
        MessageDlg(QStringLiteral("%1/P0000001.kdc: そのようなファイルやディレクトリはありません.").arg(path),
                   MsgType::Application, mbOK);
        SetApplicationHelpFile(DefaultHelpFilePath());
        HelpContext(10016);
        QTimer::singleShot(300, [] {
            SaveScreen(QStringLiteral("8-help"));
            QCoreApplication::quit();
        });
    });
    const int result = app.exec();
    delete FormMain;
    return result;
}
