// The font of every window: "ＭＳ Ｐゴシック" 12 pixels high, falling back to
// the proportional Japanese Gothic faces found on Linux.
#pragma once

#include <QFont>

QFont PictarnFont();
// Makes PictarnFont the application's font.
void ApplyApplicationFont();
