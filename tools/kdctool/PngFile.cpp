#include "PngFile.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kdctool {
namespace {

// CRC-32 of the PNG chunks (polynomial 0xEDB88320), eight bytes a step
// through eight tables made when compiling.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables()
{
    CrcTables t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][n] = c;
    }
    for (size_t k = 1; k < t.size(); ++k)
        for (size_t n = 0; n < 256; ++n) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
    return t;
}

constexpr CrcTables kCrc = MakeCrcTables();

uint32_t Crc32(const uint8_t *p, size_t n)
{
    uint32_t c = 0xFFFFFFFFu;
    for (; n >= 8; n -= 8, p += 8) {
        const uint32_t lo = c ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        c = kCrc[7][lo & 0xFF] ^ kCrc[6][(lo >> 8) & 0xFF] ^ kCrc[5][(lo >> 16) & 0xFF] ^ kCrc[4][lo >> 24] ^
            kCrc[3][p[4]] ^ kCrc[2][p[5]] ^ kCrc[1][p[6]] ^ kCrc[0][p[7]];
    }
    for (; n > 0; --n, ++p) c = kCrc[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Adler-32 of the zlib stream's contents, carried across calls.
struct Adler32 {
    uint32_t a = 1, b = 0;
    void add(const uint8_t *p, size_t n)
    {
        // 5552 bytes is the most that cannot overflow b before the modulo.
        while (n > 0) {
            const size_t run = std::min<size_t>(n, 5552);
            for (size_t i = 0; i < run; ++i) {
                a += p[i];
                b += a;
            }
            a %= 65521;
            b %= 65521;
            p += run;
            n -= run;
        }
    }
    uint32_t value() const { return b << 16 | a; }
};

void PutBigEndian(std::vector<uint8_t> &out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// A chunk whose data the caller appended after `start` (where its length
// field goes): fills in the length and appends the CRC of type and data.
void CloseChunk(std::vector<uint8_t> &out, size_t start)
{
    const uint32_t length = uint32_t(out.size() - start - 8);
    for (int i = 0; i < 4; ++i) out[start + size_t(i)] = uint8_t(length >> (24 - 8 * i));
    PutBigEndian(out, Crc32(out.data() + start + 4, out.size() - start - 4));
}

size_t OpenChunk(std::vector<uint8_t> &out, const char (&type)[5])
{
    const size_t start = out.size();
    out.insert(out.end(), 4, 0);
    out.insert(out.end(), type, type + 4);
    return start;
}

} // namespace

std::vector<uint8_t> EncodePng(const TopDownRgb &image)
{
    if (image.width <= 0 || image.height <= 0 || image.rgb.size() != size_t(image.width) * image.height * 3) return {};
    const size_t rowBytes = size_t(image.width) * 3 + 1; // the filter byte, then the pixels
    const size_t raw = rowBytes * size_t(image.height);
    constexpr size_t kBlock = 65535; // the most a stored block holds
    const size_t blocks = std::max<size_t>(1, (raw + kBlock - 1) / kBlock);
    std::vector<uint8_t> out;
    // The whole file's room at once, so its pages are touched once.
    out.reserve(8 + 25 + 12 + 2 + raw + 5 * blocks + 4 + 12);
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), kSignature, kSignature + 8);

    size_t chunk = OpenChunk(out, "IHDR");
    PutBigEndian(out, uint32_t(image.width));
    PutBigEndian(out, uint32_t(image.height));
    // 8 bits a sample, red-green-blue, deflate, adaptive filters, not interlaced.
    for (uint8_t v : {8, 2, 0, 0, 0}) out.push_back(v);
    CloseChunk(out, chunk);

    // Stored, not compressed: file managers load the thumbnail and save it
    // into their cache themselves, so only its making time counts (for a
    // 256 x 192 picture Huffman coding alone took seven times the
    // instructions of storing, for 88 KB against 148 KB). One zlib stream
    // of stored blocks, every row with filter type 0 (none).
    chunk = OpenChunk(out, "IDAT");
    out.push_back(0x78); // deflate, 32 KiB window
    out.push_back(0x01); // no dictionary, fastest; the header a multiple of 31
    Adler32 adler;
    size_t row = 0, inRow = 0; // where the next byte of the raw rows comes from
    for (size_t left = raw; left > 0;) {
        const size_t n = std::min(left, kBlock);
        left -= n;
        out.push_back(left == 0 ? 1 : 0); // the final block's flag, stored
        for (uint16_t v : {uint16_t(n), uint16_t(~n)}) {
            out.push_back(uint8_t(v & 0xFF));
            out.push_back(uint8_t(v >> 8));
        }
        for (size_t done = 0; done < n;) {
            const size_t start = out.size();
            if (inRow == 0) {
                out.push_back(0);
                ++inRow;
                ++done;
            }
            const size_t take = std::min(n - done, rowBytes - inRow);
            const uint8_t *pixels = image.rgb.data() + row * (rowBytes - 1) + (inRow - 1);
            out.insert(out.end(), pixels, pixels + take);
            inRow += take;
            done += take;
            if (inRow == rowBytes) {
                inRow = 0;
                ++row;
            }
            adler.add(out.data() + start, out.size() - start);
        }
    }
    PutBigEndian(out, adler.value());
    CloseChunk(out, chunk);

    CloseChunk(out, OpenChunk(out, "IEND"));
    return out;
}

} // namespace kdctool
