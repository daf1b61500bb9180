// Expansion of an output file-name pattern against one picture row.
#pragma once

#include <QString>

// The texts of a picture row that a pattern may read.
struct PictureRowTexts {
    QString caption;      // the picture name (read from the KDC file)
    QString path;         // sub-item 0: full path of the KDC file
    QString shotDateTime; // sub-item 1: "YYYY/MM/DD hh:mm:ss"
};

// Expands pattern into the base name of an output file (no folder, no
// extension). "$" + code appends a piece of the row: Y y M D h m s from the
// shooting time, p the picture name, f the KDC file name; "$n" and "$q" stay
// as they are; "$" + any other character appends that character; a trailing
// "$" appends nothing. A "/" typed in the pattern stays (a subfolder), but
// the picture name comes from the picture file, so what "$p" appends never
// holds a "/" or a control character and is never empty, "." or "..".
QString ExpandOutputName(const QString &pattern, const PictureRowTexts &row);

// The picture name made safe as one path component: "/" and control
// characters become "_", and an empty name, "." or ".." become "_" or "__".
QString PictureNameAsFileNamePart(const QString &pictureName);
