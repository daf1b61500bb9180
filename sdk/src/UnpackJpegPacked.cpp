#include "Unpackers.h"

#include "JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <vector>

namespace dc120 {
namespace {

// Scans allowed in one stream: bounds the work a crafted progressive stream
// can ask (the camera writes one).
constexpr int kMaxScans = 500;

// A decompressor and what its callbacks keep (through client_data).
struct Decoder {
    JpegDecompressor codec;
    jpeg_progress_mgr progress{};
    const char *stage = "picture data is not a JPEG stream: "; // what a failure now means
    bool stopOnWarning = false; // only once the header is read
    char warning[JMSG_LENGTH_MAX] = ""; // the header's first warning
};

Decoder &DecoderOf(j_common_ptr info) { return *static_cast<Decoder *>(info->client_data); }

// A warning (such as a stream cut short) rejects the picture rather than
// developing grey filler. While the header is read a warning is kept and the
// reading goes on, so a header that then fails says why it failed (a cut
// scan header: the fake end marker libjpeg inserts is no component).
void OnMessage(j_common_ptr info, int level)
{
    if (level >= 0) return;
    Decoder &decoder = DecoderOf(info);
    if (decoder.stopOnWarning) info->err->error_exit(info);
    if (!decoder.warning[0]) info->err->format_message(info, decoder.warning);
}

void OnProgress(j_common_ptr info)
{
    Decoder &decoder = DecoderOf(info);
    if (decoder.codec.info.input_scan_number <= kMaxScans) return;
    JpegErrorJump &error = decoder.codec.error;
    std::snprintf(error.message, sizeof error.message, "the stream has more than %d scans", kMaxScans);
    std::longjmp(error.jump, 1);
}

bool fail(std::string *error, const std::string &text)
{
    if (error) *error = text;
    return false;
}

// JPEG row i carries sensor rows 2i (G R) and 2i + 1 (B G): green is
// doubled, red and blue are the sums of the pixel pair.
void PlaceRow(const uint8_t *pixel, int i, CfaImage &out)
{
    uint16_t *even = &out.at(2 * i, 0), *odd = &out.at(2 * i + 1, 0);
    for (int c = 0; c < kJpegPackedWidth; c += 2) {
        const uint8_t *p0 = pixel + size_t(c) * 3;
        const uint8_t *p1 = p0 + 3;
        even[c] = uint16_t(p0[1] * 2);
        odd[c + 1] = uint16_t(p1[1] * 2);
        even[c + 1] = uint16_t(p0[0] + p1[0]);
        odd[c] = uint16_t(p0[2] + p1[2]);
    }
}

// Row i of a stream decoded at half scale (red, green, blue and a filler
// byte a pixel): each pixel is the mean of JPEG rows 2i and 2i + 1 and of a
// pixel pair, so the mean of two cells one above the other (sensor rows 4i
// to 4i + 3), held once as the cell of rows 2i and 2i + 1 of a half-height
// image; a mean's colours are twice its red, green and blue, as PlaceRow's
// pairs are.
void PlaceHalvedRow(const uint8_t *__restrict pixel, int i, CfaImage &out)
{
    uint16_t *__restrict even = &out.at(2 * i, 0);
    uint16_t *__restrict odd = &out.at(2 * i + 1, 0);
    for (int k = 0; k < kJpegPackedWidth / 2; ++k) {
        const auto red = uint16_t(pixel[4 * k] * 2), green = uint16_t(pixel[4 * k + 1] * 2),
                   blue = uint16_t(pixel[4 * k + 2] * 2);
        even[2 * k] = green;
        even[2 * k + 1] = red;
        odd[2 * k] = blue;
        odd[2 * k + 1] = green;
    }
}

// The decoding itself. libjpeg reports errors by longjmp: nothing here has a
// destructor between setjmp and the end; the caller owns every buffer and
// the decompressor, which frees what an error leaves.
bool Decode(Decoder &d, std::span<const uint8_t> jpeg, std::vector<uint8_t> &row, CfaImage &out, JpegDetail detail,
            std::string *error)
{
    JpegErrorJump &e = d.codec.error;
    if (!d.codec.made()) return fail(error, std::string(d.stage) + e.message);
    jpeg_decompress_struct &info = d.codec.info;
    if (setjmp(e.jump)) return fail(error, std::string(d.stage) + e.message);
    info.client_data = &d;
    e.manager.emit_message = OnMessage;
    d.progress.progress_monitor = OnProgress;
    info.progress = &d.progress;
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    // Only a three-component 848 x 488 stream carries the sensor samples.
    if (info.image_width != JDIMENSION(kJpegPackedWidth) || info.image_height != JDIMENSION(kJpegPackedHeight) ||
        info.num_components != 3 || (info.jpeg_color_space != JCS_YCbCr && info.jpeg_color_space != JCS_RGB))
        return fail(error, "JPEG stream is not 848 x 488 with 3 components");
    d.stage = "JPEG stream cannot be decoded: ";
    if (d.warning[0]) return fail(error, std::string(d.stage) + d.warning);
    d.stopOnWarning = true;
    out.storedToSensor = info.jpeg_color_space == JCS_YCbCr ? kJpegPackedToSensor : kSensorColours;
    info.out_color_space = JCS_RGB;
    const bool halved = detail == JpegDetail::Halved;
    if (halved) {
        // Scaled in the DCT: a quarter of the pixels, most of the inverse
        // transform and of the chroma upsampling skipped. Four bytes a
        // pixel (the same colours), so that placing them vectorises.
        info.scale_num = 1;
        info.scale_denom = 2;
        info.out_color_space = JCS_EXT_RGBX;
    }
    jpeg_start_decompress(&info);
    if (info.output_width * (halved ? 2 : 1) != JDIMENSION(kJpegPackedWidth) ||
        info.output_height * (halved ? 2 : 1) != JDIMENSION(kJpegPackedHeight) ||
        info.output_components != (halved ? 4 : 3)) {
        std::snprintf(e.message, sizeof e.message, "decoded at %u x %u", unsigned(info.output_width),
                      unsigned(info.output_height));
        std::longjmp(e.jump, 1);
    }
    // Row by row into the samples: no picture-sized buffer of decoded pixels.
    JSAMPROW rows[1] = {row.data()};
    while (info.output_scanline < info.output_height) {
        const int i = int(info.output_scanline);
        if (jpeg_read_scanlines(&info, rows, 1) != 1) {
            std::snprintf(e.message, sizeof e.message, "no row %d", i);
            std::longjmp(e.jump, 1);
        }
        (halved ? PlaceHalvedRow : PlaceRow)(row.data(), i, out);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

void SwapWordBytes(std::span<const uint8_t> in, std::span<uint8_t> out)
{
    const size_t n = std::min(in.size(), out.size());
    // Word by word through unaligned copies: a loop the compiler vectorises.
    const uint8_t *__restrict from = in.data();
    uint8_t *__restrict to = out.data();
    for (size_t i = 0; i + 1 < n; i += 2) {
        uint16_t word;
        std::memcpy(&word, from + i, 2);
        word = uint16_t(word << 8 | word >> 8);
        std::memcpy(to + i, &word, 2);
    }
    if (n % 2) to[n - 1] = from[n - 1];
}

bool UnpackJpegPacked(std::span<const uint8_t> data, CfaImage &out, std::string *error, JpegDetail detail)
{
    // Uninitialised: every byte is written by the swap.
    BigVector<uint8_t> jpeg(data.size());
    SwapWordBytes(data, jpeg);
    // A decoded row: 848 pixels of 3 bytes, or 424 of 4 at half scale.
    std::vector<uint8_t> row(size_t(kJpegPackedWidth) * 3);
    out.width = kSensorWidth;
    out.halfHeight = detail == JpegDetail::Halved;
    out.height = out.halfHeight ? kSensorHeight / 2 : kSensorHeight;
    out.maxValue = 510;
    // Every sample is written below: no zeroing first.
    out.samples.resize(size_t(out.width) * size_t(out.height));
    Decoder decoder;
    return Decode(decoder, jpeg, row, out, detail, error);
}

} // namespace dc120
