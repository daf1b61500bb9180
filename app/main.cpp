// Pictarn: start-up (application title, main window, the long-lived windows)
// and shutdown.
#include "app/MainSrc.h"
#include "app/MainWindows.h"
#include "platform/AppFont.h"
#include "platform/AppInfo.h"
#include "platform/HintStyle.h"
#include "platform/MessageBoxDialog.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    QApplication::setApplicationDisplayName(QString::fromUtf8(kApplicationTitle));
    QApplication::setDesktopFileName(QStringLiteral("pictarn"));
    // The help window may stay open: the run ends when the main window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallMessageBoxDialog();
    InstallHintStyle(app);
    ApplyApplicationFont();

    FormMain = new TFormMain;
    QObject::connect(FormMain, &TFormMain::Closed, &app, &QCoreApplication::quit);
    FormMain->FormCreate();
    CreateLongLivedWindows(FormMain);
    FormMain->show();

    const int result = app.exec();
    FormMain->FormDestroy();
    delete FormMain;
    FormMain = nullptr;
    return result;
}
