// What the progress dialog and the status line say about a run's progress.
#pragma once

#include <QString>
#include <QtGlobal>

// "3 / 12": the picture being worked on, counted from 1, and the job's size.
QString ProgressCountText(int current, int total);

// The time left, from the time the done pictures took on average:
// "残り約 40 秒", "残り約 1 分 20 秒", "残り約 2 時間 5 分". Empty before the
// first picture is done (nothing to go by) and when none remain.
QString TimeLeftText(qint64 elapsedMilliseconds, int done, int remaining);
