// Stamping an output file with the picture's shooting time.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <dc120.h>
#include <optional>

// The file system's packed local date and time: seconds in steps of two,
// years 1980 to 2099.
struct PackedDateTime {
    uint16_t date = 0; // bits 15-9 year - 1980, 8-5 month, 4-0 day
    uint16_t time = 0; // bits 15-11 hour, 10-5 minute, 4-0 second / 2
};

// Packs a local date and time; none when the year is outside 1980-2099.
std::optional<PackedDateTime> PackDateTime(const QDate &date, const QTime &time);
// The local date and time a packed value stands for.
QDateTime UnpackDateTime(PackedDateTime packed);

// The shooting time of a picture as a local date and time. Throws
// ConvertError "日付に変換できない値が渡されました" for a date that is not
// on the calendar, "時刻に変換できない値が渡されました" for an invalid time.
QDateTime ShootingTime(const DCPictInfo &pictInfo);

// Sets the last-modified time of the file at path to the picture's shooting
// time, rounded down to an even second (the access time stays). Throws as
// ShootingTime for invalid values; a year outside 1980-2099 or a failure to
// set the time leaves the file's time as it was, without a message.
void StampShootingTime(const QString &path, const DCPictInfo &pictInfo);
