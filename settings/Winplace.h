// Storage of a form's window placement, written for any form; the main
// window adds its tree pane width and the thumbnail view's check mark.
#pragma once

#include "widgets/WindowPlacementRecord.h"

#include <QString>
#include <cstdint>

// What the placement storage needs of a form. The window layer adapts a real
// widget to it; tests use a plain fake.
class PlacementTarget {
public:
    virtual ~PlacementTarget() = default;
    virtual QString className() const = 0;                 // the section name
    virtual WindowPlacementRecord getPlacement() const = 0;
    virtual void setPlacement(const WindowPlacementRecord &placement) = 0;
    virtual bool isMainWindow() const = 0;
    // Main window only:
    virtual int32_t treePaneWidth() const = 0;
    virtual void setTreePaneWidth(int32_t width) = 0;
    virtual bool thumbViewChecked() const = 0;
    virtual void setThumbViewChecked(bool checked) = 0;
};

// The placement key's name: the executable's file name without extension.
QString PlacementKeyName();

void LoadWindowPlacement(PlacementTarget &form);
void SaveWindowPlacement(PlacementTarget &form);
