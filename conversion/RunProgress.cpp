/*
 * Formats the progress count and a time-left estimate scaled from the average time each finished
 * picture took.
 */
#include "conversion/RunProgress.h"

#include <QCoreApplication>

QString ProgressCountText(int current, int total)
{
    return QStringLiteral("%1 / %2").arg(current).arg(total);
}

QString TimeLeftText(qint64 elapsedMilliseconds, int done, int remaining)
{
    if (done <= 0 || remaining <= 0) return {};
    // Rounded up: an estimate that says "0 秒" while work remains reads as a hang.
    const qint64 millisecondsLeft = elapsedMilliseconds * remaining / done;
    const qint64 seconds = qMax<qint64>(1, (millisecondsLeft + 999) / 1000);
    if (seconds < 60) return QCoreApplication::translate("RunProgress", "残り約 %1 秒").arg(seconds);
    if (seconds < 3600)
        return QCoreApplication::translate("RunProgress", "残り約 %1 分 %2 秒").arg(seconds / 60).arg(seconds % 60);
    // Minutes round up too: 7501 seconds gives 126 minutes, shown as 2 hours 6.
    const qint64 minutes = (seconds + 59) / 60;
    return QCoreApplication::translate("RunProgress", "残り約 %1 時間 %2 分").arg(minutes / 60).arg(minutes % 60);
}
