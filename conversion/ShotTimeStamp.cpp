/*
 * Converts a picture's recorded shooting time to a local date and time, packs it into the two
 * 16-bit file-system fields and back, and sets the output file's modified time from the result.
 */
#include "conversion/ShotTimeStamp.h"

#include "base/Errors.h"
#include "disk/FileNameBytes.h"
#include "disk/FileSystem.h"

#include <QCoreApplication>
#include <ctime>

std::optional<PackedDateTime> PackDateTime(const QDate &date, const QTime &time)
{
    if (date.year() < 1980 || date.year() > 2099) return std::nullopt;
    PackedDateTime packed;
    // E.g. 2001-07-15 packs to (21 << 9) | (7 << 5) | 15 = 10991.
    packed.date = static_cast<uint16_t>(((date.year() - 1980) << 9) | (date.month() << 5) | date.day());
    // Halving drops odd seconds: 13:45:37 stores 18 and unpacks as 13:45:36.
    packed.time = static_cast<uint16_t>((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
    return packed;
}

QDateTime UnpackDateTime(PackedDateTime packed)
{
    const QDate date(1980 + (packed.date >> 9), (packed.date >> 5) & 0x0f, packed.date & 0x1f);
    const QTime time(packed.time >> 11, (packed.time >> 5) & 0x3f, (packed.time & 0x1f) * 2);
    return QDateTime(date, time, Qt::LocalTime);
}

QDateTime ShootingTime(const DCPictInfo &pictInfo)
{
    // The picture's year counts from 1900 and its month from 0, as in struct tm.
    const int year = pictInfo.ShotYear + 1900;
    const int month = pictInfo.ShotMonth + 1;
    const int day = pictInfo.ShotDay;
    // Years the calendar of the file times can hold at all.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        throw ConvertError(QCoreApplication::translate("ShotTimeStamp", "日付に変換できない値が渡されました"));
    if (!QTime::isValid(pictInfo.ShotHour, pictInfo.ShotMinute, pictInfo.ShotSecond))
        throw ConvertError(QCoreApplication::translate("ShotTimeStamp", "時刻に変換できない値が渡されました"));
    return QDateTime(QDate(year, month, day), QTime(pictInfo.ShotHour, pictInfo.ShotMinute, pictInfo.ShotSecond),
                     Qt::LocalTime);
}

void StampShootingTime(const QString &path, const DCPictInfo &pictInfo)
{
    const QDateTime shot = ShootingTime(pictInfo);
    const std::optional<PackedDateTime> packed = PackDateTime(shot.date(), shot.time());
    if (!packed) return;
    // The round trip through the packed form is what rounds the second down to even.
    const QDateTime local = UnpackDateTime(*packed);

    std::tm fields{};
    fields.tm_year = local.date().year() - 1900;
    fields.tm_mon = local.date().month() - 1;
    fields.tm_mday = local.date().day();
    fields.tm_hour = local.time().hour();
    fields.tm_min = local.time().minute();
    fields.tm_sec = local.time().second();
    // -1 lets mktime decide whether daylight saving applies at that local time.
    fields.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&fields);
    // mktime's -1 marks a time it cannot represent; the file then keeps its time.
    if (seconds == static_cast<std::time_t>(-1)) return;

    try {
        disk::SetModifiedTime(FileNameBytes(path).toStdString(), seconds);
    } catch (const FileError &) {
        // The picture is written; a time the file system refuses is not worth a box.
    }
}
