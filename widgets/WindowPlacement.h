// The platform's window placement over a top-level widget: show command
// (1 normal, 2 minimised, 3 maximised), the normal rectangle as left, top,
// right, bottom of the window's outer frame in its normal state, minimised
// and maximised positions -1, -1 (the window system does not report them),
// flags 0.
#pragma once

#include "widgets/WindowPlacementRecord.h"

class QWidget;

WindowPlacementRecord GetWindowPlacement(const QWidget &window);
// Applies the normal rectangle as the outer frame (moved onto the primary
// screen when none of its title bar would be on a screen), then puts the
// window into the show state (which shows it).
void SetWindowPlacement(QWidget &window, const WindowPlacementRecord &placement);
