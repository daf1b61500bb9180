// The texts of a picture row, from the picture's information and shooting data.
#pragma once

#include <dc120.h>

#include <QString>

// The picture name: the 9-character field up to its first NUL.
QString PictureCaption(const DCShotInfo &shotInfo);
// "%4.4d/%2.2d/%2.2d %2.2d:%2.2d:%2.2d" of the shooting time.
QString ShotDateTimeText(const DCPictInfo &pictInfo);
// "最高画質", "高画質", "標準", "ｽﾅｯﾌﾟ画質"; another class is "不明(n)". The row
// keeps this text in every language: the commands read the class back from it.
QString QualityText(int32_t quality);
// A QualityText as the list shows it, in the interface language; any other
// text as it is.
QString QualityShown(const QString &qualityText);
// "1/%d" of 1000000 / ShutterSpeed (integer division); "-" for 0.
QString ShutterSpeedText(int32_t shutterSpeed);
// "f%.1f" of Aperture / 10.
QString ApertureText(int16_t aperture);
// "ON" when the flash fired, else "OFF".
QString FlashText(int32_t flashFired);
