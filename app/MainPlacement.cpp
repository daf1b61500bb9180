#include "app/MainPlacement.h"

#include "app/MainSrc.h"
#include "widgets/WindowPlacement.h"

#include <QAction>

WindowPlacementRecord MainWindowPlacement::getPlacement() const { return GetWindowPlacement(form_); }
void MainWindowPlacement::setPlacement(const WindowPlacementRecord &placement)
{
    // A window closed while minimised would come back as nothing but a task
    // bar button; it starts in its normal state instead.
    WindowPlacementRecord shown = placement;
    if (shown.ShowCmd == 2) shown.ShowCmd = 1;
    SetWindowPlacement(form_, shown);
}
int32_t MainWindowPlacement::treePaneWidth() const { return form_.Panel1Width(); }
void MainWindowPlacement::setTreePaneWidth(int32_t width) { form_.SetPanel1Width(width); }
bool MainWindowPlacement::thumbViewChecked() const { return form_.MenuThumb->isChecked(); }
void MainWindowPlacement::setThumbViewChecked(bool checked) { form_.MenuThumb->setChecked(checked); }
