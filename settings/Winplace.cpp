// Placeholder until the settings store lands.
#include "settings/Winplace.h"

#include <QCoreApplication>
#include <QFileInfo>

QString PlacementKeyName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void LoadWindowPlacement(PlacementTarget &form) { form.setPlacement(form.getPlacement()); }
void SaveWindowPlacement(PlacementTarget &) {}
