/*
 * Sets the toolkit's application name from the title and the desktop entry id.
 */
#include "app/AppIdentity.h"

#include "base/AppInfo.h"

#include <QGuiApplication>

void SetApplicationIdentity()
{
    QGuiApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("pictarn"));
}
