/*
 * Sets how hints behave across the application: a proxy style sets how long before a hint appears,
 * an event filter sets how long it stays, and SetHint does both for one widget. HintTimingStyle
 * answers the two tooltip delay hints with the header's pauses and passes every other hint on.
 * HintDurationFilter takes over ToolTip events only for widgets whose own duration is not
 * positive, so widgets set up through SetHint go through Qt's normal path.
 */
#include "widgets/HintStyle.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace {

class HintTimingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay) return kHintPause;
        if (hint == SH_ToolTip_FallAsleepDelay) return kHintShortPause;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Every hint hides after kHintHidePause, also those set without SetHint.
class HintDurationFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
        auto *widget = static_cast<QWidget *>(watched);
        // Without this check, a hint set through SetHint (positive duration) would be shown a
        // second time by the filter; an empty hint is left to Qt so nothing shows.
        if (widget->toolTip().isEmpty() || widget->toolTipDuration() > 0) return false;
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), widget->toolTip(), widget, {},
                           kHintHidePause);
        // Returning true consumes the event, so Qt does not also show the hint with its default
        // duration.
        return true;
    }
};

} // namespace

void InstallHintStyle(QApplication &app)
{
    app.installEventFilter(new HintDurationFilter(&app));
    // The proxy is built from the current style's name, so the look stays the same and only the
    // hint timings change.
    app.setStyle(new HintTimingStyle(app.style()->name()));
    // The balloon: rounded corners, padding, the palette's hint colours.
    app.setStyleSheet(app.styleSheet() +
                      QStringLiteral("QToolTip { border: 1px solid palette(shadow); border-radius: 6px;"
                                     " padding: 3px 6px; background-color: palette(tooltip-base);"
                                     " color: palette(tooltip-text); }"));
}

void SetHint(QWidget *widget, const QString &hint)
{
    widget->setToolTip(hint);
    widget->setToolTipDuration(kHintHidePause);
}
