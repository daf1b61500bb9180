#include "Unpackers.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dc120 {
namespace {

// dst[i] = src[i] for n samples. Written with SSE2 (part of every x86-64)
// because this file is built at the library's -O2, which leaves such a
// loop with a remainder unvectorised.
void WidenBytes(const uint8_t *src, uint16_t *dst, int n)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i < n; ++i) dst[i] = src[i];
}

} // namespace

bool UnpackUncompressed(std::span<const uint8_t> data, CfaImage &out, std::string *error, const RowBands &bands)
{
    if (data.size() < kUncompressedBytes) {
        if (error) *error = "uncompressed picture data too short";
        return false;
    }
    out.width = kSensorWidth;
    out.height = kSensorHeight;
    out.maxValue = 255;
    out.storedToSensor = kSensorColours;
    out.samples.resize(kUncompressedBytes); // every sample is written below
    const auto unpackRows = [&](int rowBegin, int rowEnd) {
        for (int row = rowBegin; row < rowEnd; ++row) {
            const uint8_t *stored = data.data() + size_t(row) * kSensorWidth;
            const int shift = RowRotation(row) % kSensorWidth;
            uint16_t *sensor = out.samples.data() + size_t(row) * kSensorWidth;
            // The stored row is the sensor row turned left by `shift`: two
            // straight runs.
            const int firstRun = kSensorWidth - shift;
            WidenBytes(stored + shift, sensor, firstRun);
            WidenBytes(stored, sensor + firstRun, shift);
        }
    };
    if (!bands) {
        unpackRows(0, kSensorHeight);
        return true;
    }
    if (bands(kSensorHeight, unpackRows)) return true;
    if (error) *error = "stopped";
    return false;
}

} // namespace dc120
