#include "app/AppIdentity.h"

#include "platform/AppInfo.h"

#include <QGuiApplication>

void SetApplicationIdentity()
{
    QGuiApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    QGuiApplication::setDesktopFileName(QStringLiteral("pictarn"));
}
