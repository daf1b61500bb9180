/*
 * Loads and saves the preview window's placement and its zoom value in the window class's section
 * of the placement key; a missing zoom reads as actual size, 100.
 */
#include "settings/PreviewPlacement.h"

#include "registry/RegIniFile.h"

namespace {
const QString kZoomValue = QStringLiteral("PreviewZoom");
} // namespace

int32_t LoadPreviewPlacement(PlacementTarget &form)
{
    LoadWindowPlacement(form);
    TRegIniFile reg(OrvaneKeyPath(PlacementKeyName()));
    const int32_t zoom = reg.ReadInteger(form.className(), kZoomValue, kPreviewActualSize);
    reg.CloseKey();
    return zoom;
}

void SavePreviewPlacement(PlacementTarget &form, int32_t zoom)
{
    SaveWindowPlacement(form);
    TRegIniFile reg(OrvaneKeyPath(PlacementKeyName()));
    reg.WriteInteger(form.className(), kZoomValue, zoom);
    reg.CloseKey();
}
