/*
 * Draws a progress gauge: a framed button-face box, a bar filled in proportion to the percentage,
 * and the percentage text centred over it.
 */
#include "widgets/Gauge.h"

#include <QPainter>
#include <QStyleOptionFrame>
#include <algorithm>

TGauge::TGauge(QWidget *parent) : QWidget(parent)
{
    // The paint event fills every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGauge::SetProgress(int value)
{
    value = std::clamp(value, minValue_, maxValue_);
    if (value == progress_) return;
    progress_ = value;
    update();
}

int TGauge::PercentDone() const
{
    const int range = maxValue_ - minValue_;
    // Integer percentage, truncated: progress 33 in 0..200 gives 3300/200 = 16. An empty range
    // gives 0 instead of a division by zero.
    return range > 0 ? (progress_ - minValue_) * 100 / range : 0;
}

void TGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame = rect();
    const QRect inside = frame.adjusted(1, 1, -1, -1);
    const QColor face = palette().color(QPalette::Button);

    painter.fillRect(frame, face);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));

    // The bar width follows the truncated percentage: a 102-pixel gauge has 100 inner pixels, so
    // 16% fills 16 of them.
    const int filled = inside.width() * PercentDone() / 100;
    const QRect bar(inside.left(), inside.top(), filled, inside.height());
    painter.fillRect(bar, foreColor_);

    // The text is drawn twice: dark over the empty part, face-coloured over
    // the bar, so it stays readable wherever the bar ends.
    const QString text = QString::number(PercentDone()) + QLatin1Char('%');
    painter.setFont(font());
    painter.setClipRect(inside.adjusted(filled, 0, 0, 0));
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(inside, Qt::AlignCenter, text);
    painter.setClipRect(bar);
    painter.setPen(face);
    painter.drawText(inside, Qt::AlignCenter, text);
}
