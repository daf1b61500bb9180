#include "app/MainWindows.h"

#include "app/AboutSrc.h"
#include "settings/OptionSrc.h"

// Start-up order: About box, conversion settings, folder chooser, options,
// per-file conversion settings.
void CreateLongLivedWindows(QWidget *mainWindow)
{
    AboutBox = new TAboutBox(mainWindow);
    OptionDlg = new TOptionDlg(mainWindow);
}
