/*
 * Sets tooltip timing through a proxy style that wraps the current style, styles the tooltip
 * balloon with a style sheet, and gives each widget its hint along with a display duration.
 */
#include "platform/HintStyle.h"

#include <QApplication>
#include <QProxyStyle>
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

} // namespace

void InstallHintStyle(QApplication &app)
{
    // The proxy is created from the current style's name, so every other style hint keeps that
    // style's answer. The balloon rule is appended to any existing style sheet.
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
    // The display duration is set per widget, while the wake-up and fall-asleep delays come from
    // the style.
    widget->setToolTipDuration(kHintHidePause);
}
