#include "files/RunDialogs.h"

#include "files/AccountSrc.h"
#include "files/ReplaceSrc.h"
#include "files/RunAccount.h"

#include <QApplication>

namespace {

// The window a run's dialog belongs to: the active one, but not the progress
// dialog, which a run releases while the dialog may still be open.
QWidget *ownerWindow()
{
    QWidget *active = QApplication::activeWindow();
    if (active && active->objectName() == QLatin1String("ExecDlg")) return active->parentWidget();
    return active;
}

} // namespace

void InstallRunDialogs()
{
    SetRunAccountHandler([](const RunAccount &account) {
        TAccountDlg dialog(ownerWindow());
        dialog.ShowAccount(account);
        dialog.ShowModal();
    });
    SetReplaceQuestionHandler([](const ReplaceRequest &request) {
        TReplaceDlg dialog(ownerWindow());
        dialog.SetRequest(request);
        dialog.ShowModal();
        return dialog.Answer();
    });
}
