#include "platform/DialogLook.h"

#include "platform/AppFont.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
