// The common look of Pictarn's dialogs.
#pragma once

#include <functional>

class QDialog;
class QWidget;

// "ＭＳ Ｐゴシック" at 12 pixels, with the Japanese fallbacks of this platform.
void ApplyPictarnFont(QWidget *widget);
// A fixed-size dialog frame with the given client area.
void SetFixedClientSize(QWidget *dialog, int width, int height);
// Centres the window on the screen it is on (or the primary one).
void CentreOnScreen(QWidget *window);

// A modal window opened while a stay-on-top window (the progress dialog) is
// shown would open under it, hidden, and seem to hang the program: it is made
// to stay on top as well for this showing, and not when none is shown.
// Called before the window is shown.
void KeepAboveStayOnTopWindows(QWidget *window);

// A confirming button (OK and the like): sets the dialog's result, runs
// handler and closes the dialog with the result the handler left. The handler
// keeps the dialog open by resetting the result to mrNone; a failure of the
// handler goes to the general error box and still closes the dialog.
void RunConfirmButton(QDialog *dialog, int result, const std::function<void()> &handler);
