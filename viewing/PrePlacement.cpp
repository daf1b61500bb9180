/*
 * Adapts the preview dialog to the placement store. getPlacement reads its frame and reduces the
 * show state to normal or maximised. setPlacement applies a stored frame, kept reachable on the
 * current screens, and the maximised state. The load and save functions carry the zoom percentage
 * along with the placement.
 */
#include "viewing/PrePlacement.h"

#include "settings/PreviewPlacement.h"
#include "viewing/PreSrc.h"
#include "widgets/OuterFrame.h"
#include "widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace {
// Show-command values for WindowPlacementRecord.ShowCmd; getPlacement writes only these two.
constexpr int32_t kShowNormal = 1;
constexpr int32_t kShowMaximised = 3;
} // namespace

WindowPlacementRecord PreviewPlacement::getPlacement() const
{
    WindowPlacementRecord placement = GetWindowPlacement(form_);
    // In full screen, the recorded state is the one from before full screen, taken from the form's
    // remembered maximised flag.
    if (form_.isFullScreen()) placement.ShowCmd = form_.MaximisedUnderFullScreen() ? kShowMaximised : kShowNormal;
    // A minimised preview reopens normal: it is shown modally, to be seen.
    if (placement.ShowCmd != kShowMaximised) placement.ShowCmd = kShowNormal;
    return placement;
}

void PreviewPlacement::setPlacement(const WindowPlacementRecord &placement)
{
    // Stored values are whatever the store holds: sizes in 64 bits, bounded
    // so that the right and bottom edges fit an int.
    const auto extent = [](int32_t from, int32_t to) {
        // Limits the size so that the origin plus the size stays within int; a negative origin
        // allows the full int range. Example: left 100 and right 300 give 200, while a right below
        // the left gives a negative size, which the check below rejects.
        const int64_t most = int64_t(std::numeric_limits<int>::max()) - std::max<int64_t>(from, 0);
        return int(std::min<int64_t>(int64_t(to) - from, most));
    };
    const QRect stored(placement.NormalLeft, placement.NormalTop, extent(placement.NormalLeft, placement.NormalRight),
                       extent(placement.NormalTop, placement.NormalBottom));
    // A zero or negative stored size keeps the current frame and only sets the state.
    if (stored.width() > 0 && stored.height() > 0) {
        QList<QRect> screens;
        for (const QScreen *screen : QGuiApplication::screens()) screens << screen->geometry();
        const QScreen *primary = QGuiApplication::primaryScreen();
        // When there is no primary screen, an empty rectangle is passed as the available area.
        PlaceOuterFrame(form_, ReachableOuterRect(stored, screens, primary ? primary->availableGeometry() : QRect()));
    }
    form_.setWindowState(placement.ShowCmd == kShowMaximised ? Qt::WindowMaximized : Qt::WindowNoState);
}

void LoadPreviewWindow(TPreForm &form)
{
    PreviewPlacement placement(form);
    form.SetZoom(LoadPreviewPlacement(placement));
}

void SavePreviewWindow(TPreForm &form)
{
    PreviewPlacement placement(form);
    SavePreviewPlacement(placement, form.ZoomPercent());
}
