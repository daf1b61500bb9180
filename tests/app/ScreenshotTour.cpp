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
#include "platform/MessageBoxDialog.h"
#include "settings/OptionSrc.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolTip>

namespace {

QString outFolder;

void saveScreen(const QString &name)
{
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 150) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::primaryScreen()->grabWindow(0).save(outFolder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    outFolder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(outFolder);
    InstallMessageBoxDialog();
    InstallHintStyle(app);
    ApplyApplicationFont();
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));

    FormMain = new TFormMain;
    FormMain->FormCreate();
    CreateLongLivedWindows(FormMain);
    FormMain->show();
    FormMain->resize(760, 480);
    QTimer::singleShot(300, [] {
        saveScreen(QStringLiteral("1-report"));
        FormMain->MenuThumbClick();
        saveScreen(QStringLiteral("2-thumbnails"));
        FormMain->MenuListClick();
        saveScreen(QStringLiteral("3-thumbnails-details"));
        FormMain->MenuShow->popup(FormMain->mapToGlobal(QPoint(120, 20)));
        saveScreen(QStringLiteral("4-view-menu"));
        FormMain->MenuShow->hide();
        FormMain->PopupMenuSingle->popup(FormMain->mapToGlobal(QPoint(300, 120)));
        saveScreen(QStringLiteral("5-popup-menu"));
        FormMain->PopupMenuSingle->hide();
        QTimer::singleShot(300, [] {
            saveScreen(QStringLiteral("6-options"));
            OptionDlg->CancelBtn->click();
        });
        OptionDlg->ShowModal();
        QTimer::singleShot(300, [] {
            saveScreen(QStringLiteral("7-about"));
            AboutBox->accept();
        });
        AboutBox->exec();
        QToolTip::showText(FormMain->FolderTreeViewEx1->mapToGlobal(QPoint(40, 60)),
                           FormMain->FolderTreeViewEx1->toolTip(), FormMain->FolderTreeViewEx1);
        saveScreen(QStringLiteral("6b-hint"));
        SetApplicationHelpFile(DefaultHelpFilePath());
        HelpContext(10016);
        QTimer::singleShot(300, [] {
            saveScreen(QStringLiteral("8-help"));
            QCoreApplication::quit();
        });
    });
    const int result = app.exec();
    delete FormMain;
    return result;
}
