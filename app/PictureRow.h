// One row of the picture list: caption, sub-items 0..5 (full path, date and
// time, quality, shutter speed, aperture, flash), image index into ImageListThumb.
#pragma once

#include <QString>
#include <array>

struct PictureRow {
    QString caption;
    std::array<QString, 6> subItems;
    int imageIndex = -1;
};
