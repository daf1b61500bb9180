/*
 * Small helpers shared by dialogs: font, fixed size, centring, staying above stay-on-top windows,
 * and a confirm-button runner that turns handler exceptions into an error box.
 */
#include "widgets/DialogLook.h"

#include "widgets/AppFont.h"
#include "base/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <exception>

void ApplyPictarnFont(QWidget *widget)
{
    widget->setFont(PictarnFont());
}

void SetFixedClientSize(QWidget *dialog, int width, int height)
{
    dialog->setFixedSize(width, height);
}

void CentreOnScreen(QWidget *window)
{
    // A window not yet on a screen falls back to the primary screen; with neither, it stays where
    // it is.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void KeepAboveStayOnTopWindows(QWidget *window)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool above = std::any_of(windows.begin(), windows.end(), [window](const QWidget *other) {
        return other != window && other->isVisible() && other->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
    // The flag is only set when it differs, because setWindowFlag re-parents the widget and hides
    // it if it is shown.
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != above)
        window->setWindowFlag(Qt::WindowStaysOnTopHint, above);
}

void RunConfirmButton(QDialog *dialog, int result, const std::function<void()> &handler)
{
    dialog->setResult(result);
    try {
        handler();
    } catch (const std::exception &error) {
        ShowException(error);
    }
    // An exception still closes the dialog, with the result set before the handler ran.
    if (dialog->result() != mrNone) dialog->done(dialog->result());
}
