// Conversion commands of the main window.
#include "app/MainSrc.h"

#include "app/MainRowsSource.h"
#include "conversion/BatchConversion.h"
#include "conversion/ExecSrc.h"
#include "conversion/SetCnvSrc.h"
#include "files/FolderSrc.h"
#include "base/MessageBox.h"
#include "settings/RegUnit.h"

#include <QLineEdit>
#include <QTabWidget>
#include <exception>

// "変換(&C)": converts the selected pictures into the chosen folder.
void TFormMain::MenuConvClick()
{
    if (IsBusy()) return; // the run reads the list by position; nothing else may change it
    BusyGuard busy(*this);
    try {
        if (!ChooseDestinationFolder(&UOption::ConvDir, ListedFolder)) return;
        MainWindowRows rows(*this);
        // Closing the window during the run stops it: the picture being
        // developed is abandoned (nothing of it is written) and the run ends
        // with its account.
        RunStopRegistration stop(*this, [] {
            if (ExecDlg) ExecDlg->Running = false;
        });
        RunBatchConversion(rows, [] { return FolderDlg->EditFld->text(); }, ConversionDeveloper());
    } catch (const std::exception &error) {
        ShowException(error);
    }
}

// "変換設定(&S)...": the conversion settings dialog; confirmed settings are stored.
void TFormMain::MenuSetupClick()
{
    // A run uses the profiles it loaded; a dialog over it would only hold it up.
    if (IsBusy()) return;
    try {
        LoadConvProfiles();
        SetCnvDlg->PageControl1->setCurrentIndex(0);
        if (SetCnvDlg->exec() != mrCancel) SaveConvProfiles();
    } catch (const std::exception &error) {
        ShowException(error);
    }
}
