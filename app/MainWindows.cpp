#include "app/MainWindows.h"

#include "app/AboutSrc.h"
#include "conversion/ConvSSrc.h"
#include "conversion/SetCnvSrc.h"
#include "files/FolderSrc.h"
#include "settings/OptionSrc.h"

// Start-up order: About box, conversion settings, folder chooser, options,
// per-file conversion settings.
void CreateLongLivedWindows(QWidget *mainWindow)
{
    AboutBox = new TAboutBox(mainWindow);
    SetCnvDlg = new TSetCnvDlg(mainWindow);
    FolderDlg = new TFolderDlg(mainWindow);
    OptionDlg = new TOptionDlg(mainWindow);
    SetCnvSDlg = new TSetCnvSDlg(mainWindow);
}
