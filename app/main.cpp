// Pictarn: start-up (application title, main window, the long-lived windows)
// and shutdown.
#include "app/AppIdentity.h"
#include "app/MainDrops.h"
#include "app/MainSrc.h"
#include "app/MainWindows.h"
#include "app/OpenPaths.h"
#include "app/StartArguments.h"
#include "base/Language.h"
#include "files/RunDialogs.h"
#include "widgets/AppFont.h"
#include "widgets/HintStyle.h"
#include "widgets/MessageBoxDialog.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // --version and --help answer without a display.
    if (const std::optional<int> status = AnswerInformationArguments(argc, argv)) return *status;
    QApplication app(argc, argv);
    SetApplicationIdentity();
    // Japanese under Japanese and plain C locales, English under the others.
    InstallTranslations(LanguageOfEnvironment());
    // The help window may stay open: the run ends when the main window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallMessageBoxDialog();
    InstallRunDialogs();
    InstallHintStyle(app);
    ApplyApplicationFont();

    // A folder or KDC file to open (a file manager's "open with"); none:
    // the current directory, as always.
    // (QApplication has taken its own options out of argc and argv.)
    OpenRequest request = ResolveOpenPaths(PathArguments(ArgumentsFromBytes(argc, argv)));
    EnterStartFolder(request);

    FormMain = new TFormMain;
    QObject::connect(FormMain, &TFormMain::Closed, &app, &QCoreApplication::quit);
    FormMain->FormCreate();
    CreateLongLivedWindows(FormMain);
    AcceptDropsOn(*FormMain);
    FormMain->show();
    FinishStartOpen(*FormMain, request);

    const int result = app.exec();
    FormMain->FormDestroy();
    delete FormMain;
    FormMain = nullptr;
    return result;
}
