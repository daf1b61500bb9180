#include "widgets/OuterFrame.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// The height of a title bar as far as reaching it is concerned: the frame's
// top margin is not known before the window is shown.
constexpr int kTitleBarHeight = 20;

// How long after showing a window its frame margins are waited for.
constexpr qint64 kWaitForMargins = 5000; // ms
// How often they are asked for meanwhile.
constexpr int kRecheckInterval = 20; // ms

QMargins FrameMargins(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QRect InnerRect(const QRect &outer, const QMargins &margins)
{
    return outer.marginsRemoved(margins);
}

// Follows a window's frame: until the window manager has reported the frame
// margins, it sets the inner geometry again whenever they change, so the
// outer frame has the asked position (or centring) and size; all along it
// remembers the last margins reported, which a hidden window no longer has.
class OuterFrameKeeper : public QObject {
public:
    explicit OuterFrameKeeper(QWidget &window) : QObject(&window), window_(window)
    {
        setObjectName(QStringLiteral("OuterFrameKeeper"));
        window.installEventFilter(this);
        // No event says that the window manager has reported the margins:
        // while they are awaited, they are asked for again now and then.
        recheck_.setSingleShot(true);
        recheck_.setInterval(kRecheckInterval);
        connect(&recheck_, &QTimer::timeout, this, [this] { check(); });
    }

    void place(const QRect &outer, bool centre)
    {
        outer_ = outer;
        centre_ = centre;
        pending_ = true;
        apply();
    }

    // Where the normal outer frame is meant to be while the real margins are
    // still to come (the window may be maximised meanwhile).
    bool pendingPlacement() const { return pending_ && !centre_; }
    QRect intended() const { return outer_; }
    QMargins knownMargins() const { return known_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &window_) {
            switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowStateChange:
            case QEvent::Expose:
                check();
                break;
            case QEvent::UpdateRequest:
                if (pending_) check();
                break;
            default: break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        applied_ = FrameMargins(window_);
        QRect outer = outer_;
        if (centre_) {
            const QScreen *screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
            if (screen) outer.moveCenter(screen->availableGeometry().center());
        }
        window_.setGeometry(InnerRect(outer, applied_));
    }

    void check()
    {
        if (checking_ || !window_.isVisible()) return;
        if (!shown_.isValid()) shown_.start();
        const QMargins margins = FrameMargins(window_);
        if (!margins.isNull()) known_ = margins;
        // Without a window manager no margins ever come: stop asking.
        if (pending_ && margins.isNull() && shown_.elapsed() > kWaitForMargins) pending_ = false;
        if (pending_ && margins.isNull()) recheck_.start();
        if (!pending_ || margins == applied_) return;
        if (window_.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
        checking_ = true;
        apply();
        checking_ = false;
        if (!margins.isNull()) pending_ = false;
    }

    QWidget &window_;
    QRect outer_;
    bool centre_ = false;
    bool pending_ = false;
    QMargins applied_;
    QMargins known_;
    QElapsedTimer shown_;
    QTimer recheck_;
    bool checking_ = false;
};

OuterFrameKeeper *KeeperOf(const QWidget &window)
{
    for (QObject *child : window.children())
        if (child->objectName() == QLatin1String("OuterFrameKeeper")) return static_cast<OuterFrameKeeper *>(child);
    return nullptr;
}

void Keep(QWidget &window, const QRect &outer, bool centre)
{
    OuterFrameKeeper *keeper = KeeperOf(window);
    if (!keeper) keeper = new OuterFrameKeeper(window);
    keeper->place(outer, centre);
}

} // namespace

QRect OuterNormalRect(const QWidget &window)
{
    const bool normal = !(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    const OuterFrameKeeper *keeper = KeeperOf(window);
    if (keeper && keeper->pendingPlacement() && !normal) return keeper->intended();
    QMargins margins = FrameMargins(window);
    if (margins.isNull() && keeper) margins = keeper->knownMargins(); // hidden: the frame is gone
    return (normal ? window.geometry() : window.normalGeometry()).marginsAdded(margins);
}

void PlaceOuterFrame(QWidget &window, const QRect &outer)
{
    Keep(window, outer, false);
}

void CentreOuterFrame(QWidget &window, const QSize &outer)
{
    Keep(window, QRect(QPoint(0, 0), outer), true);
}

QRect ReachableOuterRect(const QRect &outer, const QList<QRect> &screens, const QRect &primaryAvailable)
{
    QRect desktop;
    for (const QRect &screen : screens) desktop |= screen;
    const QRect titleBar(outer.left(), outer.top(), outer.width(), kTitleBarHeight);
    const bool titleReachable =
        std::any_of(screens.begin(), screens.end(), [&](const QRect &s) { return s.intersects(titleBar); });
    if (titleReachable && outer.width() <= desktop.width() && outer.height() <= desktop.height()) return outer;
    if (primaryAvailable.isEmpty()) return outer;

    QRect moved = outer;
    if (moved.width() > primaryAvailable.width()) moved.setWidth(primaryAvailable.width());
    if (moved.height() > primaryAvailable.height()) moved.setHeight(primaryAvailable.height());
    // 64-bit: a stored left of -2^31 must not wrap while it is clamped.
    const auto clamp = [](qint64 value, qint64 low, qint64 high) { return int(std::clamp(value, low, high)); };
    moved.moveTo(clamp(moved.left(), primaryAvailable.left(), qint64(primaryAvailable.right()) - moved.width() + 1),
                 clamp(moved.top(), primaryAvailable.top(), qint64(primaryAvailable.bottom()) - moved.height() + 1));
    return moved;
}
