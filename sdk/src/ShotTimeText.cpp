/*
 * Parses the fixed-width TIFF date-time text into a ShotTime. The separators are checked at fixed
 * positions first, then each field is read as decimal digits; a field with any non-digit, or a
 * part out of range, rejects the whole text.
 */
#include "ShotTimeText.h"

namespace dc120 {
namespace {

// The decimal number of text[at, at + width), or -1 unless all are digits.
int digits(std::string_view text, size_t at, size_t width)
{
    int value = 0;
    for (size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::optional<ShotTime> ParseShotTime(std::string_view text)
{
    if (text.size() < 19 || text[4] != ':' || text[7] != ':' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    ShotTime t;
    t.year = digits(text, 0, 4);
    t.month = digits(text, 5, 2);
    t.day = digits(text, 8, 2);
    t.hour = digits(text, 11, 2);
    t.minute = digits(text, 14, 2);
    t.second = digits(text, 17, 2);
    // A field that holds a non-digit comes back as -1 and so fails its lower bound, e.g. a blank
    // month "  " is rejected here.
    if (t.year < 1900 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 ||
        t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    return t;
}

} // namespace dc120
