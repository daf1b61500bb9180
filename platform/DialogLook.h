// The common look of Pictarn's dialogs.
#pragma once

class QWidget;

// "ＭＳ Ｐゴシック" at 12 pixels, with the Japanese fallbacks of this platform.
void ApplyPictarnFont(QWidget *widget);
// A fixed-size dialog frame with the given client area.
void SetFixedClientSize(QWidget *dialog, int width, int height);
// Centres the window on the screen it is on (or the primary one).
void CentreOnScreen(QWidget *window);
