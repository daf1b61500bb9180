// A path shown in a label of fixed width: it may break after every "/" (and
// inside long runs without one), and a path too long for the lines given
// loses its middle, so a dialog never grows past the screen for a long name.
#pragma once

#include <QString>

class QFontMetrics;

// The text with zero-width spaces where a line may break: after each "/" and
// after every 40 characters without a space.
QString WithBreakPoints(const QString &text);

// WithBreakPoints(path) when it wraps into at most maxLines lines of width
// pixels; otherwise the path with its middle replaced by "…", as much of both
// ends kept as fits.
QString PathInLines(const QString &path, const QFontMetrics &metrics, int width, int maxLines);
