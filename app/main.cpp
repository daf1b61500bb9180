// Pictarn: start-up (application title, main window, the long-lived windows)
// and shutdown.
#include "app/AppIdentity.h"
#include "app/MainSrc.h"
#include "app/MainWindows.h"
#include "platform/AppFont.h"
#include "platform/HintStyle.h"
#include "platform/MessageBoxDialog.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetApplicationIdentity();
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
