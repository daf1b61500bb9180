/*
 * Builds a whole DNG in memory from one Dc120DngInput. WriteDng checks the input, opens a
 * TiffMemoryWriter capped at kDngMaxBytes and writes three directories in a fixed order: the EXIF
 * IFD first so its offset is known, then IFD0 with the 80 x 60 preview, the DNG and colour tags
 * and pointers to EXIF and one SubIFD, then that SubIFD with the raw CFA samples, linearization,
 * levels and crop. After finish hands over the bytes, the SubIFDs entry of IFD0 is retyped from
 * IFD to LONG in place. Any refused libtiff call yields nothing, with libtiff's first message or a
 * generic text as the error.
 */
#include "dng/DngWriter.h"

#include "dc120.h"
#include "dng/DngColour.h"
#include "dng/TiffMemory.h"
#include "develop/DevelopPipeline.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

// A buffer sized by the public header's bound must hold any file this writer can produce, or
// callers would get too-small for a valid picture.
static_assert(DC_DNG_MAX_BYTES >= dc120::kDngMaxBytes, "the header's DNG bound must hold every DNG");

namespace dc120 {
namespace {

constexpr int kPreviewWidth = 80, kPreviewHeight = 60;
// Keeps each text tag small enough for the 64 KiB tag allowance in kDngMaxBytes.
constexpr size_t kMaxText = 255; // texts come from the picture file

// Keeps the first kMaxText bytes; e.g. a 300-byte name keeps bytes 0 to 254.
std::string Bounded(std::string text)
{
    if (text.size() > kMaxText) text.resize(kMaxText);
    return text;
}

// Sets an array tag whether or not libtiff wants its count passed.
template <typename T> bool SetArray(TIFF *tif, uint32_t tag, const T *values, int count)
{
    const TIFFField *field = TIFFFieldWithTag(tif, tag);
    // A tag libtiff has no definition for fails the caller's whole chain rather than being
    // skipped.
    if (!field) return false;
    return TIFFFieldPassCount(field) ? TIFFSetField(tif, tag, count, values) : TIFFSetField(tif, tag, values);
}

// Null data gives an empty string whatever length says; the text need not be terminated, so only
// length bounds it.
std::string Text(const Dc120DngText &text) { return text.data ? std::string(text.data, text.length) : std::string(); }

bool SetText(TIFF *tif, uint32_t tag, const Dc120DngText &text)
{
    const std::string value = Text(text);
    // An empty text writes no tag yet counts as success, so a missing name only leaves its tag
    // out.
    return value.empty() || TIFFSetField(tif, tag, Bounded(value).c_str());
}

// year, month, day, hour, minute, second as EXIF writes a time.
std::string TimeText(const int32_t (&t)[6])
{
    char text[64];
    // Values are not range-checked; each is printed zero-padded to at least the width shown, in
    // EXIF's colon form.
    std::snprintf(text, sizeof text, "%04d:%02d:%02d %02d:%02d:%02d", t[0], t[1], t[2], t[3], t[4], t[5]);
    return text;
}

ColourMatrix Matrix(const double (&m)[9])
{
    ColourMatrix matrix;
    std::copy(m, m + 9, matrix.begin());
    return matrix;
}

// Zero, negatives, NaN and infinities all mean not recorded, so such a value writes no tag.
bool Positive(double v) { return v > 0 && std::isfinite(v); }

// The EXIF IFD, written first so IFD0 can point at it; its offset.
std::optional<uint64_t> WriteExif(TIFF *tif, const Dc120DngInput &in)
{
    // From here the handle's fields belong to an EXIF custom directory until
    // TIFFWriteCustomDirectory writes it.
    if (TIFFCreateEXIFDirectory(tif) != 0) return std::nullopt;
    static const uint8_t kExifVersion[4] = {'0', '2', '3', '1'};
    bool ok = SetArray(tif, EXIFTAG_EXIFVERSION, kExifVersion, 4);
    // Each recorded value is clamped to an upper bound before it is set; an unrecorded one leaves
    // its tag out.
    if (Positive(in.exposureSeconds))
        ok = ok && TIFFSetField(tif, EXIFTAG_EXPOSURETIME, std::min(in.exposureSeconds, 4000.0));
    if (Positive(in.fNumber)) ok = ok && TIFFSetField(tif, EXIFTAG_FNUMBER, std::min(in.fNumber, 1000.0));
    if (in.hasOriginal) ok = ok && TIFFSetField(tif, EXIFTAG_DATETIMEORIGINAL, TimeText(in.original).c_str());
    // Flash is a 16-bit value, so only 0..65535 is written; -1 and anything else outside that
    // range leave the tag out.
    if (in.flash >= 0 && in.flash <= 0xFFFF) ok = ok && TIFFSetField(tif, EXIFTAG_FLASH, uint16_t(in.flash));
    if (Positive(in.focalLengthMm))
        ok = ok && TIFFSetField(tif, EXIFTAG_FOCALLENGTH, std::min(in.focalLengthMm, 10000.0));
    uint64_t offset = 0;
    // Any earlier refusal skips writing the directory; otherwise the offset libtiff placed it at
    // is returned for IFD0's EXIFIFD tag.
    if (!ok || !TIFFWriteCustomDirectory(tif, &offset)) return std::nullopt;
    return offset;
}

bool SetResolution(TIFF *tif)
{
    // 72 per inch both ways; both image directories use it.
    return TIFFSetField(tif, TIFFTAG_XRESOLUTION, 72.0) && TIFFSetField(tif, TIFFTAG_YRESOLUTION, 72.0) &&
           TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH));
}

// IFD0: the preview and the tags that describe the whole file.
bool WritePreviewIfd(TIFF *tif, const Dc120DngInput &in, uint64_t exifOffset)
{
    // The reader's camera space is that of the samples as stored.
    const Gains gains{in.asShotGains[0], in.asShotGains[1], in.asShotGains[2]};
    // Nothing here fails the whole file; the tags describe the samples in their stored colours,
    // not the sensor's.
    const auto colour = ColourTagsForSamples(Matrix(in.cameraToSrgb), gains, Matrix(in.storedToSensor));
    if (!colour) return false;
    float colourMatrix[9];
    // ColorMatrix1 is stored as float, so each of the nine entries is narrowed.
    for (int i = 0; i < 9; ++i) colourMatrix[i] = float(colour->xyzToCamera[size_t(i)]);
    // The neutral in the linear light of the LinearizationTable, which a
    // reader applies before balancing.
    const std::array<double, 3> neutral = LinearColour(colour->asShotNeutral);
    const float asShotNeutral[3] = {float(neutral[0]), float(neutral[1]), float(neutral[2])};
    static const uint8_t kDngVersion[4] = {1, 4, 0, 0};
    static const uint8_t kDngBackwardVersion[4] = {1, 1, 0, 0};
    const std::string make = Text(in.make), model = Text(in.model);
    // Make and model joined by a space, or the model alone without a make, cut to 255 bytes; with
    // both empty the fixed name below is written.
    const std::string camera = Bounded(make.empty() ? model : make + " " + model);

    // The && chain stops at the first refused set and fails the directory; SUBFILETYPE marks IFD0
    // as the reduced image, the full raw being in the SubIFD.
    bool ok = TIFFSetField(tif, TIFFTAG_SUBFILETYPE, uint32_t(FILETYPE_REDUCEDIMAGE)) &&
              TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(kPreviewWidth)) &&
              TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(kPreviewHeight)) &&
              TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8)) &&
              TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3)) &&
              TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB)) &&
              TIFFSetField(tif, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_NONE)) &&
              TIFFSetField(tif, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG)) &&
              TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(kPreviewHeight)) &&
              TIFFSetField(tif, TIFFTAG_ORIENTATION, uint16_t(ORIENTATION_TOPLEFT)) && SetResolution(tif) &&
              SetText(tif, TIFFTAG_IMAGEDESCRIPTION, in.description) && SetText(tif, TIFFTAG_MAKE, in.make) &&
              SetText(tif, TIFFTAG_MODEL, in.model) && TIFFSetField(tif, TIFFTAG_SOFTWARE, "Pictarn") &&
              SetArray(tif, TIFFTAG_DNGVERSION, kDngVersion, 4) &&
              SetArray(tif, TIFFTAG_DNGBACKWARDVERSION, kDngBackwardVersion, 4) &&
              TIFFSetField(tif, TIFFTAG_UNIQUECAMERAMODEL, camera.empty() ? "DC120" : camera.c_str()) &&
              SetArray(tif, TIFFTAG_COLORMATRIX1, colourMatrix, 9) &&
              TIFFSetField(tif, TIFFTAG_CALIBRATIONILLUMINANT1, uint16_t(kColourMatrixIlluminantD65)) &&
              SetArray(tif, TIFFTAG_ASSHOTNEUTRAL, asShotNeutral, 3);
    // DateTime appears only when the shooting time is recorded, in the same text as
    // DateTimeOriginal.
    if (in.hasOriginal) ok = ok && TIFFSetField(tif, TIFFTAG_DATETIME, TimeText(in.original).c_str());
    // The raw samples follow as the one SubIFD; libtiff fills in its offset.
    uint64_t subIfd = 0;
    // With SUBIFD set to a count of 1, libtiff treats the next directory written as that SubIFD,
    // so WriteRawIfd must come straight after this one.
    ok = ok && TIFFSetField(tif, TIFFTAG_SUBIFD, uint16_t(1), &subIfd) &&
         TIFFSetField(tif, TIFFTAG_EXIFIFD, exifOffset);
    if (!ok) return false;
    // Sixty rows of 80 RGB triples, 240 bytes each; WriteDng has already checked the buffer holds
    // 14400 bytes.
    for (int y = 0; y < kPreviewHeight; ++y) {
        // TIFFWriteScanline takes a non-const buffer, hence the cast.
        auto *row = const_cast<uint8_t *>(in.previewRgb + size_t(y) * kPreviewWidth * 3);
        if (TIFFWriteScanline(tif, row, uint32_t(y), 0) < 0) return false;
    }
    return TIFFWriteDirectory(tif);
}

// The SubIFD: the samples with their pattern, levels and geometry. The
// samples are stored as the camera encoded them; the LinearizationTable
// takes them to linear light, and the levels are those of linear light.
bool WriteRawIfd(TIFF *tif, const Dc120DngInput &in)
{
    // Stored values above 255 need 16-bit samples; e.g. maxValue 510 gives 16 bits, 255 gives 8.
    const bool wide = in.maxValue > 255;
    static const uint16_t kPatternDim[2] = {2, 2};
    static const uint8_t kPattern[4] = {1, 0, 2, 1}; // G R / B G
    // CFAPattern values index these planes: 0 red, 1 green, 2 blue.
    static const uint8_t kPlaneColours[3] = {0, 1, 2};
    static const uint16_t kBlackRepeat[2] = {1, 1};
    const float black[1] = {0.0f};
    const uint32_t white[1] = {kLinearWhite};
    const std::vector<uint16_t> linearization = LinearizationTable(in.maxValue);
    const Region crop = DngCrop(in.width, in.height);
    // Only the width is stretched: DngHorizontalScale widens each pixel so the crop shows as 4:3
    // with its rows unchanged.
    const float scale[2] = {float(DngHorizontalScale(crop)), 1.0f};
    const float cropOrigin[2] = {float(crop.x), float(crop.y)};
    const float cropSize[2] = {float(crop.width), float(crop.height)};

    // ROWSPERSTRIP 64 splits the raw into 64-row strips, the last shorter; CFALAYOUT 1 is the
    // rectangular layout.
    const bool ok = TIFFSetField(tif, TIFFTAG_SUBFILETYPE, uint32_t(0)) &&
                    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(in.width)) &&
                    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(in.height)) &&
                    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(wide ? 16 : 8)) &&
                    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1)) &&
                    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_CFA)) &&
                    TIFFSetField(tif, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_NONE)) &&
                    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG)) &&
                    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(64)) && SetResolution(tif) &&
                    SetArray(tif, TIFFTAG_CFAREPEATPATTERNDIM, kPatternDim, 2) &&
                    SetArray(tif, TIFFTAG_CFAPATTERN, kPattern, 4) &&
                    SetArray(tif, TIFFTAG_CFAPLANECOLOR, kPlaneColours, 3) &&
                    TIFFSetField(tif, TIFFTAG_CFALAYOUT, uint16_t(1)) &&
                    SetArray(tif, TIFFTAG_LINEARIZATIONTABLE, linearization.data(), int(linearization.size())) &&
                    SetArray(tif, TIFFTAG_BLACKLEVELREPEATDIM, kBlackRepeat, 2) &&
                    SetArray(tif, TIFFTAG_BLACKLEVEL, black, 1) && SetArray(tif, TIFFTAG_WHITELEVEL, white, 1) &&
                    SetArray(tif, TIFFTAG_DEFAULTSCALE, scale, 2) &&
                    SetArray(tif, TIFFTAG_DEFAULTCROPORIGIN, cropOrigin, 2) &&
                    SetArray(tif, TIFFTAG_DEFAULTCROPSIZE, cropSize, 2);
    if (!ok) return false;
    std::vector<uint8_t> bytes(size_t(in.width) * (wide ? 2 : 1));
    // words holds a row only in the 16-bit case and stays empty otherwise.
    std::vector<uint16_t> words(wide ? size_t(in.width) : 0);
    for (int y = 0; y < in.height; ++y) {
        // WriteDng has checked that sampleCount equals width * height, so every row read here lies
        // inside samples.
        const uint16_t *row = in.samples + size_t(y) * size_t(in.width);
        void *line = nullptr;
        if (wide) {
            std::copy(row, row + in.width, words.begin());
            line = words.data();
        } else {
            // Here maxValue is at most 255, so a sample within its documented range keeps its
            // value when narrowed.
            for (int x = 0; x < in.width; ++x) bytes[size_t(x)] = uint8_t(row[x]);
            line = bytes.data();
        }
        if (TIFFWriteScanline(tif, line, uint32_t(y), 0) < 0) return false;
    }
    return TIFFWriteDirectory(tif);
}

// libtiff gives the SubIFDs entry the type IFD (13); the DNG and EXIF
// validators expect LONG (4), which every reader also takes. IFD0 of our own
// little-endian file is patched in place.
void SubIfdsAsLong(std::vector<uint8_t> &file)
{
    // Reads a little-endian 16-bit value at a byte offset.
    const auto u16 = [&](size_t at) { return uint16_t(file[at] | file[at + 1] << 8); };
    if (file.size() < 8) return;
    // IFD0's offset is the 32-bit little-endian value in bytes 4 to 7 of the header.
    const size_t ifd = size_t(file[4]) | size_t(file[5]) << 8 | size_t(file[6]) << 16 | size_t(file[7]) << 24;
    // Each bound check returns quietly and leaves the file unchanged when the directory would not
    // fit in the bytes.
    if (ifd > file.size() - 2) return;
    const size_t entries = u16(ifd);
    // Each entry is 12 bytes after the 2-byte count; e.g. 30 entries at offset 8 need bytes up to
    // 8 + 2 + 360.
    if (entries * 12 > file.size() - ifd - 2) return;
    for (size_t i = 0; i < entries; ++i) {
        const size_t entry = ifd + 2 + i * 12;
        // Only the low byte of the type field changes: 13 and 4 both fit in it, and the high byte
        // is already 0.
        if (u16(entry) == TIFFTAG_SUBIFD && u16(entry + 2) == TIFF_IFD) file[entry + 2] = uint8_t(TIFF_LONG);
    }
}

// Sets *error when one is given and returns false.
bool Fail(std::string *error, const std::string &text)
{
    if (error) *error = text;
    return false;
}

} // namespace

// The crop is the developed picture's frame, so a raw reader frames the picture the same way.
Region DngCrop(int sensorWidth, int sensorHeight) { return PictureFrame(sensorWidth, sensorHeight); }

// Stretch that makes the crop 4:3, height * 4 / 3 / width; e.g. an 800 x 600 crop gives 1.0 and a
// 600 x 600 crop about 1.333.
double DngHorizontalScale(const Region &crop) { return crop.height * 4.0 / 3.0 / crop.width; }

std::optional<std::vector<uint8_t>> WriteDng(const Dc120DngInput &in, std::string *error)
{
    const Region crop = DngCrop(in.width, in.height);
    // Before anything is written: samples present, a nonempty crop, maxValue in 1..65535 and
    // exactly width * height samples.
    if (!in.samples || crop.width <= 0 || crop.height <= 0 || in.maxValue <= 0 || in.maxValue > 0xFFFF ||
        in.sampleCount != size_t(in.width) * size_t(in.height)) {
        Fail(error, "no sensor samples");
        return std::nullopt;
    }
    // A longer preview buffer is accepted; only its first 80 * 60 * 3 = 14400 bytes are read.
    if (!in.previewRgb || in.previewLength < size_t(kPreviewWidth) * kPreviewHeight * 3) {
        Fail(error, "no preview");
        return std::nullopt;
    }
    TiffMemoryWriter writer(kDngMaxBytes);
    TIFF *tif = writer.tiff();
    if (!tif) {
        Fail(error, "cannot start a TIFF file");
        return std::nullopt;
    }
    // When EXIF fails, no image directory is written, yet finish still runs below so the handle
    // closes and libtiff's message is kept.
    const std::optional<uint64_t> exifOffset = WriteExif(tif, in);
    bool written = false;
    if (exifOffset) {
        // Back from the EXIF fields to an image directory.
        TIFFFreeDirectory(tif);
        // The order EXIF, IFD0, SubIFD matters: IFD0 needs EXIF's offset, and its SUBIFD tag
        // claims the directory that follows.
        written = TIFFCreateDirectory(tif) == 0 && WritePreviewIfd(tif, in, *exifOffset) && WriteRawIfd(tif, in);
    }
    // finish closes the handle, flushing what libtiff still holds, and yields nothing if a write
    // overran the limit or libtiff reported an error.
    std::optional<std::vector<uint8_t>> file = writer.finish();
    if (!written || !file) {
        // A set refused without any libtiff message falls back to the generic text.
        Fail(error, writer.error().empty() ? "cannot write the DNG tags" : writer.error());
        return std::nullopt;
    }
    // Patched only after finish, once the bytes are final.
    SubIfdsAsLong(*file);
    return file;
}

} // namespace dc120
