// Hints (tooltips): shown after a 500 ms pause, 50 ms when moving from one
// hint to the next, hidden after 4000 ms; balloon-shaped, in the system's
// standard hint colours.
#pragma once

#include <QString>

class QApplication;
class QWidget;

inline constexpr int kHintPause = 500;
inline constexpr int kHintShortPause = 50;
inline constexpr int kHintHidePause = 4000;

// Installs the timing and the balloon look for the whole application.
void InstallHintStyle(QApplication &app);
// Gives the widget its hint with our display time.
void SetHint(QWidget *widget, const QString &hint);
