// The order the picture list shows its rows in: a column and a direction.
// Each column compares by what its text means (the date as a date, the
// quality by class, shutter speed and aperture by value); a row whose value
// is unknown follows the known ones in either direction, and equal values
// keep picture-name and then file-name order, ascending in either direction.
#pragma once

#include "app/PictureRow.h"

#include <QCollator>
#include <Qt>
#include <optional>

// The list's columns: 0 picture name, 1 file name, 2 date and time,
// 3 quality, 4 shutter speed, 5 aperture, 6 flash.
struct PictureOrder {
    static constexpr int ColumnCount = 7;
    int column = 0;
    Qt::SortOrder direction = Qt::AscendingOrder;
    bool operator==(const PictureOrder &) const = default;
};

// The file name within a row's full path (sub-item 0).
QString RowFileName(const PictureRow &row);

// The value a column sorts by, from its text: empty when the text says
// nothing known (a quality outside the four classes, a shutter speed of "-").
// Shorter exposures come first: "1/333" before "1/125"; "1/0" (a second or
// longer) last of the known ones.
std::optional<double> ColumnSortValue(int column, const QString &text);

class PictureRowLess {
public:
    explicit PictureRowLess(PictureOrder order = {});

    const PictureOrder &Order() const { return order_; }
    // Whether a is shown before b.
    bool operator()(const PictureRow &a, const PictureRow &b) const;
    // The name order on its own: the user's locale-aware comparison, letters
    // without regard to case first, case only for otherwise equal names.
    bool TextLess(const QString &a, const QString &b) const;

private:
    // <0, 0, >0 as a is before, equal to, after b in ascending order.
    int textCompare(const QString &a, const QString &b) const;
    int namesCompare(const PictureRow &a, const PictureRow &b) const;

    PictureOrder order_;
    QCollator collator_;
    QCollator caseCollator_;
};
