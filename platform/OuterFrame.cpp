#include "platform/OuterFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// The height of a title bar as far as reaching it is concerned: the frame's
// top margin is not known before the window is shown.
constexpr int kTitleBarHeight = 20;

QMargins FrameMargins(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QRect InnerRect(const QRect &outer, const QMargins &margins)
{
    return outer.marginsRemoved(margins);
}

// Watches a window until its frame margins are known and then sets the inner
// geometry again, so the outer frame has the asked position (or centring)
// and size. Ends itself once it has applied real margins.
class OuterFrameKeeper : public QObject {
public:
    OuterFrameKeeper(QWidget &window, const QRect &outer, bool centre)
        : QObject(&window), window_(window), outer_(outer), centre_(centre)
    {
        setObjectName(QStringLiteral("OuterFrameKeeper"));
        window.installEventFilter(this);
    }

    // Where the window's normal outer frame is meant to be while the real
    // margins are still to come (or while it is maximised meanwhile).
    QRect intended() const { return outer_; }
    bool centred() const { return centre_; }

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
            case QEvent::UpdateRequest:
                check();
                break;
            default: break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void check()
    {
        if (checking_ || !window_.isVisible()) return;
        if (window_.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
        const QMargins margins = FrameMargins(window_);
        if (margins == applied_) return;
        checking_ = true;
        apply();
        checking_ = false;
        if (!margins.isNull()) {
            window_.removeEventFilter(this);
            setParent(nullptr);
            deleteLater();
        }
    }

    QWidget &window_;
    QRect outer_;
    bool centre_;
    QMargins applied_;
    bool checking_ = false;
};

OuterFrameKeeper *PendingKeeper(const QWidget &window)
{
    for (QObject *child : window.children())
        if (child->objectName() == QLatin1String("OuterFrameKeeper")) return static_cast<OuterFrameKeeper *>(child);
    return nullptr;
}

void Keep(QWidget &window, const QRect &outer, bool centre)
{
    // A later placement replaces an earlier one still waiting.
    if (OuterFrameKeeper *earlier = PendingKeeper(window)) {
        window.removeEventFilter(earlier);
        earlier->setParent(nullptr);
        earlier->deleteLater();
    }
    auto *keeper = new OuterFrameKeeper(window, outer, centre);
    keeper->apply();
}

} // namespace

QRect OuterNormalRect(const QWidget &window)
{
    const bool normal = !(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    // Not yet corrected for the real margins (maximised since): as meant.
    if (const OuterFrameKeeper *keeper = PendingKeeper(window); keeper && !keeper->centred() && !normal)
        return keeper->intended();
    const QRect inner = normal ? window.geometry() : window.normalGeometry();
    return inner.marginsAdded(FrameMargins(window));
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
