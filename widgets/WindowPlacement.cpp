#include "widgets/WindowPlacement.h"

#include "widgets/OuterFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>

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
    const QRect normal = OuterNormalRect(window);
    placement.NormalLeft = normal.left();
    placement.NormalTop = normal.top();
    placement.NormalRight = normal.left() + normal.width();
    placement.NormalBottom = normal.top() + normal.height();
    return placement;
}

namespace {

// The stored normal rectangle; an empty one keeps the window where it is.
// Sizes are worked out in 64 bits: stored values are whatever the store holds.
QRect StoredOuterRect(const QWidget &window, const WindowPlacementRecord &placement)
{
    // Bounded so that the rectangle's right and bottom edges fit an int.
    const auto extent = [](int32_t from, int32_t to) {
        const int64_t most = int64_t(std::numeric_limits<int>::max()) - std::max<int64_t>(from, 0);
        return int(std::min<int64_t>(int64_t(to) - from, most));
    };
    const QRect outer(placement.NormalLeft, placement.NormalTop, extent(placement.NormalLeft, placement.NormalRight),
                extent(placement.NormalTop, placement.NormalBottom));
    return outer.width() > 0 && outer.height() > 0 ? outer : OuterNormalRect(window);
}

} // namespace

void SetWindowPlacement(QWidget &window, const WindowPlacementRecord &placement)
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens()) screens << screen->geometry();
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QRect outer =
        ReachableOuterRect(StoredOuterRect(window, placement), screens, primary ? primary->availableGeometry() : QRect());
    if (window.isMinimized() || window.isMaximized()) window.showNormal();
    PlaceOuterFrame(window, outer);
    switch (placement.ShowCmd) {
    case SW_SHOWMINIMIZED: window.showMinimized(); break;
    case SW_SHOWMAXIMIZED: window.showMaximized(); break;
    case 0: break; // SW_HIDE: leave it as it is
    default: window.show(); break;
    }
}
