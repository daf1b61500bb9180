// The shooting-data lines of the details window, built from a picture's
// information and shot records only.
#pragma once

#include "picture/DCLibSrc.h"

#include <QString>
#include <QStringList>

// The picture name: the 9-byte field up to its first NUL (all 9 without one).
QString PictureNameText(const DCShotInfo &shotInfo);

// Up to fourteen lines, in order: name, date and time, quality, exposure mode,
// shutter speed, aperture, brightness, flash mode, flash, focus mode, focus
// position, zoom position, self-timer, battery. A line whose field holds a
// value outside its table is left out, and so is the brightness that the
// file does not record (DC_BRIGHTNESS_NOT_RECORDED). A shutter speed of 0 (no exposure
// time recorded) shows "ｼｬｯﾀｰ速度：-", as the picture list shows "-", instead
// of a division by zero.
QStringList ShotDetailLines(const DCPictInfo &pictInfo, const DCShotInfo &shotInfo);
