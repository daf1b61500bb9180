/*
 * Small helpers shared by dialogs: the font, a fixed size, centring, and running a confirm
 * button's handler with exceptions reported.
 */
#include "platform/DialogLook.h"

#include "platform/AppFont.h"
#include "platform/MessageBox.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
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
    // Falls back to the primary screen for a window not yet placed on one; with no screen at all,
    // it stays where it is.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void RunConfirmButton(QDialog *dialog, int result, const std::function<void()> &handler)
{
    // The result is set before the handler runs, so the handler can reset it to mrNone to keep the
    // dialog open. A thrown exception is shown but does not by itself keep the dialog open.
    dialog->setResult(result);
    try {
        handler();
    } catch (const std::exception &error) {
        ShowException(error);
    }
    if (dialog->result() != mrNone) dialog->done(dialog->result());
}
