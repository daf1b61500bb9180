// A form's placement in the key named after the executable, section = the
// form's class name; all values integers stored as decimal text.
#include "settings/Winplace.h"

#include "registry/RegIniFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

constexpr int32_t kPlacementLength = 44; // the platform record's size in bytes

// The ten placement values in stored order, with the record field each holds.
struct PlacementField {
    const char *name;
    int32_t WindowPlacementRecord::*field;
};

constexpr PlacementField kPlacementFields[] = {
    {"PlaceFlags", &WindowPlacementRecord::Flags},
    {"PlaceShowCmd", &WindowPlacementRecord::ShowCmd},
    {"PlaceMinPos.X", &WindowPlacementRecord::MinPosX},
    {"PlaceMinPos.Y", &WindowPlacementRecord::MinPosY},
    {"PlaceMaxPos.X", &WindowPlacementRecord::MaxPosX},
    {"PlaceMaxPos.Y", &WindowPlacementRecord::MaxPosY},
    {"PlaceNormalPos.Left", &WindowPlacementRecord::NormalLeft},
    {"PlaceNormalPos.Top", &WindowPlacementRecord::NormalTop},
    {"PlaceNormalPos.Right", &WindowPlacementRecord::NormalRight},
    {"PlaceNormalPos.Bottom", &WindowPlacementRecord::NormalBottom},
};

const QString kPanel1Value = QStringLiteral("PlaceNormalPos.Panel1");
const QString kMenuThumbValue = QStringLiteral("MenuThumb");

// The form's present placement, with its Length field always set to 44 for loading and saving
// alike.
WindowPlacementRecord CurrentPlacement(const PlacementTarget &form)
{
    WindowPlacementRecord placement = form.getPlacement();
    placement.Length = kPlacementLength;
    return placement;
}

} // namespace

QString PlacementKeyName()
{
    // completeBaseName drops only the last suffix, so "pictarn.exe" gives "pictarn" and "a.b.exe"
    // gives "a.b".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void LoadWindowPlacement(PlacementTarget &form)
{
    TRegIniFile reg(OrvaneKeyPath(PlacementKeyName()));
    const QString section = form.className();
    // Starting from the current placement means each value missing from the store keeps what the
    // form has now.
    WindowPlacementRecord placement = CurrentPlacement(form);
    for (const PlacementField &f : kPlacementFields)
        placement.*f.field = reg.ReadInteger(section, QLatin1String(f.name), placement.*f.field);
    form.setPlacement(placement);
    if (form.isMainWindow()) {
        // A missing pane width likewise leaves the pane as it is. A missing MenuThumb reads as 1,
        // which leaves the thumbnail view unchecked.
        form.setTreePaneWidth(reg.ReadInteger(section, kPanel1Value, form.treePaneWidth()));
        // Stored inverted: 0 means the thumbnail view was selected.
        form.setThumbViewChecked(reg.ReadInteger(section, kMenuThumbValue, 1) == 0);
    }
    reg.CloseKey();
}

void SaveWindowPlacement(PlacementTarget &form)
{
    TRegIniFile reg(OrvaneKeyPath(PlacementKeyName()));
    const QString section = form.className();
    // Length is part of the record but is not among the stored values.
    const WindowPlacementRecord placement = CurrentPlacement(form);
    for (const PlacementField &f : kPlacementFields)
        reg.WriteInteger(section, QLatin1String(f.name), placement.*f.field);
    if (form.isMainWindow()) {
        reg.WriteInteger(section, kPanel1Value, form.treePaneWidth());
        // Checked is stored as 0 and unchecked as 1, the inverse that LoadWindowPlacement reads.
        reg.WriteInteger(section, kMenuThumbValue, form.thumbViewChecked() ? 0 : 1);
    }
    reg.CloseKey();
}
