// Viewing commands of the main window: preview and shot details of the
// selected pictures.
#include "app/MainSrc.h"

#include "app/MainRowsSource.h"
#include "base/MessageBox.h"
#include "viewing/DetailsRun.h"
#include "viewing/PreviewRun.h"

#include <exception>

// "ﾌﾟﾚﾋﾞｭｰ(&P)": develops each selected picture and shows it in a preview window.
void TFormMain::MenuPreviewClick()
{
    if (IsBusy()) return; // the run reads the list by position; nothing else may change it
    BusyGuard busy(*this);
    try {
        MainWindowRows rows(*this);
        RunPreview(rows);
    } catch (const std::exception &error) {
        ShowException(error);
    }
}

// "詳細情報(&D)" / "撮影情報(&D)": the shooting data of each selected picture.
void TFormMain::MenuDetailClick()
{
    if (IsBusy()) return;
    BusyGuard busy(*this);
    try {
        MainWindowRows rows(*this);
        RunDetails(rows);
    } catch (const std::exception &error) {
        ShowException(error);
    }
}
