// One .kdc file the listing read but could not show as a picture.
#pragma once

#include <QString>

struct LeftOutFile {
    QString path;   // full path, as listed
    QString reason; // Japanese
};
