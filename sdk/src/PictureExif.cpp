/*
 * Copies the parsed shooting data into ExifFields one field at a time. The original time is set
 * only when a shot time was parsed.
 */
#include "PictureExif.h"

namespace dc120 {

ExifFields ExifOf(const KdcPicture &p)
{
    ExifFields f;
    f.description = p.name;
    f.make = p.make;
    f.model = p.model;
    if (p.shotTime) {
        const ShotTime &t = *p.shotTime;
        f.original = ExifFields::Time{t.year, t.month, t.day, t.hour, t.minute, t.second};
    }
    f.exposureSeconds = p.exposureSeconds;
    f.fNumber = p.fNumber;
    f.flash = p.flash;
    f.focalLengthMm = p.focalLengthMm;
    return f;
}

} // namespace dc120
