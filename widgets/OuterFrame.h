// Placing a top-level window by its outer frame (title bar and borders
// included), as the window system on which the designed positions and sizes
// were measured does. A window manager reports the frame's size only after it
// has decorated the window, so the inner geometry is set with the margins
// known now and corrected once the real margins arrive.
#pragma once

#include <QList>
#include <QRect>

class QWidget;

// The outer rectangle of the window's normal (restored) state.
QRect OuterNormalRect(const QWidget &window);

// Puts the window's outer frame at outer: now, and again as soon as the
// window manager has told its frame margins (a window that is maximised
// meanwhile gets it when it is restored).
void PlaceOuterFrame(QWidget &window, const QRect &outer);

// Gives the window the outer size, centred on its screen, now and again once
// the frame margins are known.
void CentreOuterFrame(QWidget &window, const QSize &outer);

// Where a stored outer rectangle can be used. Unchanged when some of its title
// bar lies on one of the screens and it is no larger than all screens
// together; otherwise it is shrunk to the primary screen's available area
// when larger, and moved the least distance that puts it wholly inside it.
QRect ReachableOuterRect(const QRect &outer, const QList<QRect> &screens, const QRect &primaryAvailable);
