/*
 * Builds the EXIF APP1 payload that goes into a developed JPEG. Each tag becomes an Entry holding
 * its value as little-endian bytes, and WriteIfd lays out a list of entries as one IFD followed by
 * the values too long to sit inline. BuildExifPayload pushes the tags in ascending order, as TIFF
 * asks. It writes IFD0 once to learn where the EXIF IFD can start, rewrites IFD0 with that offset,
 * appends the EXIF IFD, and puts the "Exif\0\0" header in front.
 */
#include "develop/ExifBlock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace dc120 {
namespace {

enum Type : uint16_t { kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kUndefined = 7 };

struct Entry {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    std::vector<uint8_t> value; // little-endian bytes
};

void Put16(std::vector<uint8_t> &out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t> &out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

Entry Ascii(uint16_t tag, std::string text)
{
    // Texts come from the picture file: bounded so the segment always fits.
    if (text.size() > 255) text.resize(255);
    // The count includes the terminating NUL: "abc" gives count 4 and four bytes, which then fit
    // inline in the entry.
    Entry e{tag, kAscii, uint32_t(text.size() + 1), {}};
    e.value.assign(text.begin(), text.end());
    e.value.push_back(0);
    return e;
}

Entry Short(uint16_t tag, uint16_t v)
{
    Entry e{tag, kShort, 1, {}};
    Put16(e.value, v);
    return e;
}

Entry Long(uint16_t tag, uint32_t v)
{
    Entry e{tag, kLong, 1, {}};
    Put32(e.value, v);
    return e;
}

Entry Rational(uint16_t tag, uint32_t num, uint32_t den)
{
    // Reduced by the greatest common divisor, so an f-number of 2.8 stored as 28/10 becomes 14/5.
    // A zero numerator gives g = den, so 0/1. g is zero only when both are zero, and then the pair
    // is written unchanged.
    const uint32_t g = std::gcd(num, den);
    Entry e{tag, kRational, 1, {}};
    Put32(e.value, g ? num / g : num);
    Put32(e.value, g ? den / g : den);
    return e;
}

// Writes one IFD at `at` (offset from the TIFF header) with its values
// after it; returns the offset just past them.
uint32_t WriteIfd(std::vector<uint8_t> &tiff, uint32_t at, const std::vector<Entry> &entries, uint32_t next)
{
    // Truncating to `at` discards anything past it, so the second call for IFD0 replaces the first
    // one's bytes instead of appending.
    tiff.resize(at);
    // Values start after the count (2 bytes), 12 bytes per entry and the next-IFD pointer (4
    // bytes). For example, 9 entries at offset 8 put the first value at 8 + 2 + 108 + 4 = 122.
    uint32_t data = at + 2 + uint32_t(entries.size()) * 12 + 4;
    std::vector<uint8_t> values;
    Put16(tiff, uint16_t(entries.size()));
    for (const Entry &e : entries) {
        Put16(tiff, e.tag);
        Put16(tiff, e.type);
        Put32(tiff, e.count);
        // Values of up to four bytes go in the entry's own value field, zero-padded; longer ones
        // are replaced by an offset into the value area.
        if (e.value.size() <= 4) {
            std::vector<uint8_t> inline4 = e.value;
            inline4.resize(4, 0);
            tiff.insert(tiff.end(), inline4.begin(), inline4.end());
        } else {
            Put32(tiff, data + uint32_t(values.size()));
            values.insert(values.end(), e.value.begin(), e.value.end());
            // Padding each value to an even length keeps every later value offset even.
            if (values.size() % 2) values.push_back(0); // word alignment
        }
    }
    Put32(tiff, next);
    tiff.insert(tiff.end(), values.begin(), values.end());
    return uint32_t(tiff.size());
}

} // namespace

std::vector<uint8_t> BuildExifPayload(const ExifFields &f)
{
    std::vector<Entry> ifd0;
    if (!f.description.empty()) ifd0.push_back(Ascii(270, f.description));
    if (!f.make.empty()) ifd0.push_back(Ascii(271, f.make));
    if (!f.model.empty()) ifd0.push_back(Ascii(272, f.model));
    ifd0.push_back(Short(274, 1));
    ifd0.push_back(Rational(282, 72, 1)); // XResolution
    ifd0.push_back(Rational(283, 72, 1)); // YResolution
    ifd0.push_back(Short(296, 2));        // ResolutionUnit: inches
    ifd0.push_back(Short(531, 1));        // YCbCrPositioning: centred
    ifd0.push_back(Entry{34665, kLong, 1, {0, 0, 0, 0}}); // patched below

    std::vector<Entry> exif;
    if (f.exposureSeconds > 0 && std::isfinite(f.exposureSeconds))
        exif.push_back(Rational(33434, uint32_t(std::lround(std::min(f.exposureSeconds, 4000.0) * 1e6)), 1000000));
    if (f.fNumber > 0 && std::isfinite(f.fNumber))
        exif.push_back(Rational(33437, uint32_t(std::lround(std::min(f.fNumber, 1000.0) * 10)), 10));
    exif.push_back(Entry{36864, kUndefined, 4, {'0', '2', '2', '0'}});
    if (f.original) {
        char text[64];
        std::snprintf(text, sizeof text, "%04d:%02d:%02d %02d:%02d:%02d", f.original->year, f.original->month,
                      f.original->day, f.original->hour, f.original->minute, f.original->second);
        exif.push_back(Ascii(36867, text));
    }
    exif.push_back(Entry{37121, kUndefined, 4, {1, 2, 3, 0}}); // ComponentsConfiguration: Y Cb Cr
    // The -1 default, meaning not recorded, falls outside the range, so the tag is left out.
    if (f.flash >= 0 && f.flash <= 0xFFFF) exif.push_back(Short(37385, uint16_t(f.flash)));
    if (f.focalLengthMm > 0 && std::isfinite(f.focalLengthMm))
        exif.push_back(Rational(37386, uint32_t(std::lround(std::min(f.focalLengthMm, 10000.0) * 10)), 10));
    exif.push_back(Entry{40960, kUndefined, 4, {'0', '1', '0', '0'}}); // FlashpixVersion
    exif.push_back(Short(40961, 1));                                   // ColorSpace: sRGB
    // A negative size is written as 0 rather than wrapping around.
    exif.push_back(Long(40962, uint32_t(std::max(f.pixelWidth, 0))));  // PixelXDimension
    exif.push_back(Long(40963, uint32_t(std::max(f.pixelHeight, 0)))); // PixelYDimension

    // Little-endian ("II") TIFF header: the magic number 42, then IFD0's offset, 8.
    std::vector<uint8_t> tiff{'I', 'I', 42, 0, 8, 0, 0, 0};
    // IFD0 first to learn where the EXIF IFD can start, then again with the
    // pointer filled in (the layout does not change).
    const uint32_t exifAt = WriteIfd(tiff, 8, ifd0, 0);
    // The patched value is still four bytes, so IFD0's size and therefore exifAt stay the same on
    // the rewrite.
    ifd0.back().value = {uint8_t(exifAt), uint8_t(exifAt >> 8), uint8_t(exifAt >> 16), uint8_t(exifAt >> 24)};
    WriteIfd(tiff, 8, ifd0, 0);
    // tiff already ends at exifAt here, so the resize inside WriteIfd keeps all of IFD0.
    WriteIfd(tiff, exifAt, exif, 0);

    static constexpr uint8_t kHeader[6] = {'E', 'x', 'i', 'f', 0, 0};
    std::vector<uint8_t> payload(sizeof kHeader + tiff.size());
    std::copy(std::begin(kHeader), std::end(kHeader), payload.begin());
    std::copy(tiff.begin(), tiff.end(), payload.begin() + sizeof kHeader);
    return payload;
}

} // namespace dc120
