/*
 * Converts a widget's state to and from a WindowPlacementRecord in the SW_SHOW* form, keeping the
 * restored rectangle as left and top plus exclusive right and bottom edges.
 */
#include "platform/WindowPlacement.h"

#include <QWidget>

namespace {
constexpr int32_t SW_SHOWNORMAL = 1;
constexpr int32_t SW_SHOWMINIMIZED = 2;
constexpr int32_t SW_SHOWMAXIMIZED = 3;
} // namespace

WindowPlacementRecord GetWindowPlacement(const QWidget &window)
{
    WindowPlacementRecord placement;
    placement.Length = 44;
    placement.Flags = 0;
    if (window.isMinimized())
        placement.ShowCmd = SW_SHOWMINIMIZED;
    else if (window.isMaximized())
        placement.ShowCmd = SW_SHOWMAXIMIZED;
    else
        placement.ShowCmd = SW_SHOWNORMAL;
    // When minimized, maximized or full-screen, geometry() is the current frame, so the restored
    // rectangle comes from normalGeometry().
    const QRect normal = window.isMinimized() || window.isMaximized() || window.isFullScreen()
                             ? window.normalGeometry()
                             : window.geometry();
    placement.NormalLeft = normal.left();
    placement.NormalTop = normal.top();
    // Right and bottom lie one past the edge: a 300x200 window at (10,20) stores 310 and 220.
    placement.NormalRight = normal.left() + normal.width();
    placement.NormalBottom = normal.top() + normal.height();
    return placement;
}

void SetWindowPlacement(QWidget &window, const WindowPlacementRecord &placement)
{
    const QRect normal(placement.NormalLeft, placement.NormalTop, placement.NormalRight - placement.NormalLeft,
                       placement.NormalBottom - placement.NormalTop);
    // Restored first so that setGeometry sets the normal rectangle. An empty or inverted rectangle
    // leaves the geometry alone.
    if (window.isMinimized() || window.isMaximized()) window.showNormal();
    if (normal.width() > 0 && normal.height() > 0) window.setGeometry(normal);
    switch (placement.ShowCmd) {
    case SW_SHOWMINIMIZED: window.showMinimized(); break;
    case SW_SHOWMAXIMIZED: window.showMaximized(); break;
    case 0: break; // SW_HIDE: leave it as it is
    default: window.show(); break;
    }
}
