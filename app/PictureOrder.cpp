/*
 * Orders the picture list's rows. ColumnSortValue parses a column's text back into a number,
 * reading the formats that PictureRowText writes. PictureRowLess compares two rows by that number,
 * or by locale-aware text for the two name columns. Ties fall back to picture name and then file
 * name. The requested direction flips only the first key, never the tie-break, and a row with no
 * value stays after the valued ones.
 */
#include "app/PictureOrder.h"

#include "settings/QualityTexts.h"

#include <QDate>
#include <QTime>
#include <limits>

QString RowFileName(const PictureRow &row)
{
    // Sub-item 0 is the full path.
    const QString &path = row.subItems[0];
    // lastIndexOf gives -1 when the path has no '/', so mid(0) returns the whole path;
    // "a/b/P1.KDC" gives "P1.KDC".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

namespace {

// "%4.4d/%2.2d/%2.2d %2.2d:%2.2d:%2.2d" as seconds; empty for a date that
// does not exist (all zeros, as a picture whose data could not be read shows).
std::optional<double> DateTimeValue(const QString &text)
{
    // Only the 19-character "yyyy/MM/dd HH:mm:ss" shape is accepted, with the space at index 10;
    // any other length gives no value.
    if (text.size() != 19 || text[10] != QLatin1Char(' ')) return {};
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy/MM/dd"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid()) return {};
    // Julian days times 86400 is about 2e11, well past int but exact in a double. The seconds
    // within the day are added, with the integer division dropping nothing because the text has no
    // milliseconds.
    return double(date.toJulianDay()) * 86400.0 + time.msecsSinceStartOfDay() / 1000;
}

std::optional<double> QualityValue(const QString &text)
{
    // Only the four named classes get a value, 0 to 3; the text for an unknown class gives none,
    // so it sorts after them.
    for (int quality = 0; quality < 4; ++quality)
        if (text == QualityClassText(quality)) return quality;
    return {};
}

// "1/%d" of 1000000 / exposure microseconds: the exposure in seconds.
std::optional<double> ShutterValue(const QString &text)
{
    if (!text.startsWith(QLatin1String("1/"))) return {};
    bool ok = false;
    // "1/125" gives 0.008 and "1/333" about 0.003, so an ascending sort shows the faster shutter
    // first. "-" already failed the prefix test.
    const int denominator = text.mid(2).toInt(&ok);
    if (!ok || denominator < 0) return {};
    // "1/0": an exposure of a second or more, the integer division's zero.
    return denominator == 0 ? std::numeric_limits<double>::infinity() : 1.0 / denominator;
}

std::optional<double> ApertureValue(const QString &text)
{
    if (!text.startsWith(QLatin1Char('f'))) return {};
    bool ok = false;
    // "f2.8" gives 2.8; a text that is not a number after the 'f' gives no value.
    const double value = text.mid(1).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> FlashValue(const QString &text)
{
    if (text == QLatin1String("OFF")) return 0;
    if (text == QLatin1String("ON")) return 1;
    return {};
}

} // namespace

std::optional<double> ColumnSortValue(int column, const QString &text)
{
    // The numbers follow PictureOrder's columns. The name columns 0 and 1 have no numeric value
    // here.
    switch (column) {
    case 2: return DateTimeValue(text);
    case 3: return QualityValue(text);
    case 4: return ShutterValue(text);
    case 5: return ApertureValue(text);
    case 6: return FlashValue(text);
    default: return {};
    }
}

PictureRowLess::PictureRowLess(PictureOrder order) : order_(order)
{
    // Letters first compare without regard to case, as the platform's
    // comparison does in every locale; case only orders otherwise equal names.
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    caseCollator_.setCaseSensitivity(Qt::CaseSensitive);
}

int PictureRowLess::textCompare(const QString &a, const QString &b) const
{
    const int order = collator_.compare(a, b);
    // The case-sensitive collator only breaks ties that the case-insensitive one leaves.
    return order != 0 ? order : caseCollator_.compare(a, b);
}

bool PictureRowLess::TextLess(const QString &a, const QString &b) const
{
    return textCompare(a, b) < 0;
}

int PictureRowLess::namesCompare(const PictureRow &a, const PictureRow &b) const
{
    const int names = textCompare(a.caption, b.caption);
    // This is the tie-break for every column, and it always runs ascending whatever the direction.
    return names != 0 ? names : textCompare(RowFileName(a), RowFileName(b));
}

bool PictureRowLess::operator()(const PictureRow &a, const PictureRow &b) const
{
    // The sign multiplies only the primary comparison, so tie-breaks keep their ascending order.
    const int sign = order_.direction == Qt::DescendingOrder ? -1 : 1;
    switch (order_.column) {
    case 0: {
        const int names = textCompare(a.caption, b.caption);
        // A descending name sort reverses the captions, while rows with equal captions still
        // follow the file name ascending.
        return (names != 0 ? sign * names : textCompare(RowFileName(a), RowFileName(b))) < 0;
    }
    case 1: {
        const int files = textCompare(RowFileName(a), RowFileName(b));
        return (files != 0 ? sign * files : textCompare(a.caption, b.caption)) < 0;
    }
    default: break;
    }
    // A column out of range, such as a negative one, falls back to plain name order.
    if (order_.column < 2 || order_.column >= PictureOrder::ColumnCount) return namesCompare(a, b) < 0;
    // Column c reads sub-item c-1, because the caption takes column 0. The date, column 2, is
    // sub-item 1.
    const QString &textA = a.subItems[size_t(order_.column - 1)];
    const QString &textB = b.subItems[size_t(order_.column - 1)];
    const std::optional<double> valueA = ColumnSortValue(order_.column, textA);
    const std::optional<double> valueB = ColumnSortValue(order_.column, textB);
    // When only a has a value it comes first, and when only b has one, b does. This holds in both
    // directions because the sign is not applied. When neither has a value the rows drop to name
    // order.
    if (valueA.has_value() != valueB.has_value()) return valueA.has_value(); // known ones first
    // The infinity from "1/0" is greater than every finite exposure, so it is last of the known
    // values when ascending. Equal values go on to name order.
    if (valueA && *valueA != *valueB) return sign * (*valueA < *valueB ? -1 : 1) < 0;
    return namesCompare(a, b) < 0;
}
