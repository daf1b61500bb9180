#include "develop/JpegWriter.h"

#include "JpegCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dc120 {

bool JpegSettingFor(int qualitySetting, JpegSetting &out)
{
    switch (qualitySetting) {
    case 0: out = {95, true}; return true;
    case 1: out = {85, false}; return true;
    case 2: out = {70, false}; return true;
    default: return false;
    }
}

// A heap buffer that doubles when full; sized for the usual case first, so
// a band's memory stays small and is touched once.
struct GrowingBuffer {
    uint8_t *data = nullptr;
    size_t capacity = 0;
    size_t size = 0;
    GrowingBuffer() = default;
    GrowingBuffer(const GrowingBuffer &) = delete;
    GrowingBuffer &operator=(const GrowingBuffer &) = delete;
    ~GrowingBuffer() { std::free(data); }
    bool reserve(size_t n)
    {
        auto *p = static_cast<uint8_t *>(std::realloc(data, n));
        if (!p) return false;
        data = p;
        capacity = n;
        return true;
    }
};

// One band as a small JPEG file of its own; only its entropy-coded data
// (and, for the first band, its headers) go into the joined file.
struct JpegBandWriter::Band {
    GrowingBuffer file;
    bool ok = false;
};

namespace {

// Output into a buffer sized for the worst case; overflow fails the band.
struct BufferDestination {
    jpeg_destination_mgr base;
    GrowingBuffer *buffer;
};

// One compressor per band: keeping one per thread for later bands and
// pictures saved under half a percent of a 1280 x 960 JPEG's instructions.
// libjpeg reports errors through longjmp: this function holds no object with
// a destructor between setjmp and the calls that may jump.
bool Compress(JpegCompressor &codec, BufferDestination &dest, const Rgb8Image &image, int rowBegin, int rowEnd,
              const JpegSetting &setting, const std::vector<uint8_t> *exif)
{
    jpeg_compress_struct &cinfo = codec.info;
    if (setjmp(codec.error.jump)) return false;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, setting.quality, TRUE);
    cinfo.optimize_coding = FALSE; // every band must use the same (standard) tables
    // Chroma components: full resolution, or halved both ways.
    const int h = JpegMcuHeight(setting) / 8;
    cinfo.comp_info[0].h_samp_factor = h;
    cinfo.comp_info[0].v_samp_factor = h;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.write_JFIF_header = FALSE; // EXIF takes the JFIF segment's place
    cinfo.dest = &dest.base;
    cinfo.image_width = JDIMENSION(image.width);
    cinfo.image_height = JDIMENSION(rowEnd - rowBegin);
    jpeg_start_compress(&cinfo, TRUE);
    if (exif && !exif->empty()) jpeg_write_marker(&cinfo, JPEG_APP0 + 1, exif->data(), unsigned(exif->size()));
    constexpr int kBatch = 16;
    JSAMPROW rows[kBatch];
    for (int y = rowBegin; y < rowEnd;) {
        const int n = std::min(kBatch, rowEnd - y);
        for (int i = 0; i < n; ++i) rows[i] = const_cast<JSAMPROW>(image.row(y + i));
        y += int(jpeg_write_scanlines(&cinfo, rows, JDIMENSION(n)));
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

// Offset just past the SOS segment (where entropy-coded data starts), and
// the offsets of the SOF height field; 0 when the headers are malformed.
struct Layout {
    size_t sofHeight = 0;
    size_t sos = 0;         // where the SOS marker starts
    size_t dataStart = 0;   // after the SOS segment
};

Layout Parse(const uint8_t *f, size_t size)
{
    Layout l;
    size_t p = 2; // after SOI
    while (p + 4 <= size && f[p] == 0xFF) {
        const uint8_t marker = f[p + 1];
        const size_t length = size_t(f[p + 2]) << 8 | f[p + 3];
        if (marker == 0xC0 || marker == 0xC1) l.sofHeight = p + 5;
        if (marker == 0xDA) {
            l.sos = p;
            l.dataStart = p + 2 + length;
            break;
        }
        p += 2 + length;
    }
    if (l.dataStart + 2 > size || !l.sofHeight) return Layout{};
    return l;
}

} // namespace

int JpegMcuHeight(const JpegSetting &setting) { return setting.fullChroma ? 8 : 16; }

JpegBandWriter::JpegBandWriter(int width, int height, const JpegSetting &setting, int maxBands)
    : width_(width), height_(height), bandRows_(0), bands_(0), mcusPerBand_(0), setting_(setting)
{
    if (width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) return;
    const int mcu = JpegMcuHeight(setting);
    const int mcuRows = (height + mcu - 1) / mcu;
    plan((mcuRows + std::max(maxBands, 1) - 1) / std::max(maxBands, 1));
}

JpegBandWriter::JpegBandWriter(int width, int height, const JpegSetting &setting, BandRows bandRows)
    : width_(width), height_(height), bandRows_(0), bands_(0), mcusPerBand_(0), setting_(setting)
{
    if (width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) return;
    const int mcu = JpegMcuHeight(setting);
    if (bandRows.rows <= 0 || bandRows.rows % mcu != 0) return;
    const int mcuCols = (width + mcu - 1) / mcu;
    // The restart interval (in MCUs) is a 16-bit field.
    if (int64_t(bandRows.rows / mcu) * mcuCols > 65535) return;
    plan(bandRows.rows / mcu);
}

void JpegBandWriter::plan(int rowsPerBand)
{
    const int mcu = JpegMcuHeight(setting_);
    const int mcuCols = (width_ + mcu - 1) / mcu;
    // The restart interval (in MCUs) is a 16-bit field.
    rowsPerBand = std::max(1, std::min(rowsPerBand, 65535 / mcuCols));
    bandRows_ = rowsPerBand * mcu;
    bands_ = (height_ + bandRows_ - 1) / bandRows_;
    mcusPerBand_ = rowsPerBand * mcuCols;
    encoded_.resize(size_t(bands_));
}

JpegBandWriter::~JpegBandWriter() = default;

bool JpegBandWriter::valid() const { return bands_ > 0; }
int JpegBandWriter::bands() const { return bands_; }

bool JpegBandWriter::encodeBand(const Rgb8Image &image, int band, const std::vector<uint8_t> &exifPayload)
{
    if (band < 0 || band >= bands_ || image.width != width_ || image.height != height_) return false;
    if (band == 0 && exifPayload.size() > 65533) return false;
    const int rowBegin = band * bandRows_, rowEnd = std::min(height_, rowBegin + bandRows_);
    if (rowBegin < image.firstRow || rowEnd > image.firstRow + image.rows) return false;
    auto result = std::make_unique<Band>();
    // About a byte a pixel is plenty at every quality on camera pictures.
    if (!result->file.reserve(size_t(width_) * size_t(rowEnd - rowBegin) + 4096 + exifPayload.size())) return false;
    BufferDestination dest{};
    dest.buffer = &result->file;
    dest.base.init_destination = [](j_compress_ptr cinfo) {
        GrowingBuffer *b = reinterpret_cast<BufferDestination *>(cinfo->dest)->buffer;
        cinfo->dest->next_output_byte = b->data;
        cinfo->dest->free_in_buffer = b->capacity;
    };
    dest.base.empty_output_buffer = [](j_compress_ptr cinfo) -> boolean {
        GrowingBuffer *b = reinterpret_cast<BufferDestination *>(cinfo->dest)->buffer;
        const size_t used = b->capacity; // libjpeg asks only when the buffer is full
        if (!b->reserve(used * 2)) cinfo->err->error_exit(reinterpret_cast<j_common_ptr>(cinfo));
        cinfo->dest->next_output_byte = b->data + used;
        cinfo->dest->free_in_buffer = b->capacity - used;
        return TRUE;
    };
    dest.base.term_destination = [](j_compress_ptr cinfo) {
        GrowingBuffer *b = reinterpret_cast<BufferDestination *>(cinfo->dest)->buffer;
        b->size = b->capacity - cinfo->dest->free_in_buffer;
    };
    JpegCompressor compressor;
    result->ok = compressor.made() &&
                 Compress(compressor, dest, image, rowBegin, rowEnd, setting_, band == 0 ? &exifPayload : nullptr);
    encoded_[size_t(band)] = std::move(result);
    return encoded_[size_t(band)]->ok;
}

JpegBandWriter::Joined JpegBandWriter::join(uint8_t *out, size_t capacity, size_t &length) const
{
    length = 0;
    if (!valid()) return Joined::Failed;
    std::vector<Layout> layouts;
    for (const auto &band : encoded_) {
        if (!band || !band->ok) return Joined::Failed;
        layouts.push_back(Parse(band->file.data, band->file.size));
        if (!layouts.back().dataStart) return Joined::Failed;
    }
    size_t at = 0;
    bool fits = true;
    auto put = [&](const uint8_t *bytes, size_t n) {
        if (!fits || n > capacity - at) {
            fits = false;
            return;
        }
        std::memcpy(out + at, bytes, n);
        at += n;
    };
    // Headers of the first band, with the whole picture's height and the
    // restart interval before the scan.
    const uint8_t *first = encoded_[0]->file.data;
    const Layout &l0 = layouts[0];
    std::vector<uint8_t> head(first, first + l0.sos);
    head[l0.sofHeight] = uint8_t(height_ >> 8);
    head[l0.sofHeight + 1] = uint8_t(height_ & 0xFF);
    put(head.data(), head.size());
    if (bands_ > 1) {
        const uint8_t dri[6] = {0xFF, 0xDD, 0x00, 0x04, uint8_t(mcusPerBand_ >> 8), uint8_t(mcusPerBand_ & 0xFF)};
        put(dri, sizeof dri);
    }
    put(first + l0.sos, l0.dataStart - l0.sos);
    for (int b = 0; b < bands_; ++b) {
        const GrowingBuffer &f = encoded_[size_t(b)]->file;
        if (b > 0) {
            const uint8_t rst[2] = {0xFF, uint8_t(0xD0 + (b - 1) % 8)};
            put(rst, sizeof rst);
        }
        // The scan's data, without the band's own EOI.
        put(f.data + layouts[size_t(b)].dataStart, f.size - 2 - layouts[size_t(b)].dataStart);
    }
    const uint8_t eoi[2] = {0xFF, 0xD9};
    put(eoi, sizeof eoi);
    if (!fits) return Joined::TooSmall;
    length = at;
    return Joined::Done;
}

} // namespace dc120
