// Damaged and hostile files: every one gives a clean answer (not a DC120
// picture, or a status from the unpacker), never a crash or a hang.
#include "SdkTestSupport.h"

#include "KdcPicture.h"
#include "KdcSynth.h"
#include "Unpackers.h"
#include "picture/NativeHead.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstring>
#include <fstream>
#include <random>

using namespace sdktest;

namespace {

using Bytes = std::vector<uint8_t>;

// Big-endian reads matching the "MM" byte order of the synthesized files; offsets must lie inside
// f, since there is no bounds check.
uint32_t get32(const Bytes &f, size_t at) { return uint32_t(f[at]) << 24 | f[at + 1] << 16 | f[at + 2] << 8 | f[at + 3]; }
uint16_t get16(const Bytes &f, size_t at) { return uint16_t(f[at] << 8 | f[at + 1]); }
// Most significant byte first, the inverse of get32 and get16.
void put32(Bytes &f, size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) f[at + i] = uint8_t(v >> (24 - 8 * i)); }
void put16(Bytes &f, size_t at, uint16_t v) { f[at] = uint8_t(v >> 8); f[at + 1] = uint8_t(v); }

// Offset of the 12-byte entry of tag in the directory at ifd (our own files only).
size_t entryAt(const Bytes &f, size_t ifd, uint16_t tag)
{
    // A directory is a 16-bit entry count followed by 12-byte entries whose first two bytes are
    // the tag; a missing tag is reported and gives 0.
    for (size_t i = 0, n = get16(f, ifd); i < n; ++i)
        if (get16(f, ifd + 2 + 12 * i) == tag) return ifd + 2 + 12 * i;
    ADD_FAILURE() << "no tag " << tag;
    return 0;
}

// The synthesized files place their first directory right after the 8-byte header; "IFD0 past the
// end" moves it by rewriting the offset stored at bytes 4..7.
constexpr size_t kIfd0 = 8;
// The entry's value field, 8 bytes into it, holds the offset of the directory describing the
// picture data; the "SubIFD" row below edits the same field.
size_t subIfd(const Bytes &f) { return get32(f, entryAt(f, kIfd0, 330) + 8); }

Bytes synth(kdcsynth::Storage storage, const char *model = nullptr)
{
    kdcsynth::SynthOptions o;
    o.storage = storage;
    o.quality = 3;
    if (model) o.model = model;
    return kdcsynth::SynthesizeKdc(o);
}

// Built once and copied by each row that edits or cuts them.
const Bytes kUncompressed = synth(kdcsynth::Storage::Uncompressed);
const Bytes kJpeg = synth(kdcsynth::Storage::JpegPacked);

Bytes truncated(Bytes f, size_t size)
{
    // min() leaves the file whole when size exceeds it.
    f.resize(std::min(f.size(), size));
    return f;
}

Bytes randomBytes(size_t size, uint32_t seed, Bytes prefix = {})
{
    // Seeded, so a row gives the same bytes on every run; the prefix is kept and filled up to
    // size.
    std::mt19937 random(seed);
    Bytes f = std::move(prefix);
    while (f.size() < size) f.push_back(uint8_t(random()));
    return f;
}

template <typename Edit> Bytes edited(Bytes f, Edit edit)
{
    edit(f);
    return f;
}

// The JPEG-packed stream's SOF0 height, patched (the stream is word-swapped).
Bytes jpegWithHeight(uint16_t height)
{
    Bytes f = kJpeg;
    // Offset and length of the picture stream come from the picture directory's entries 273 and
    // 279, the fields the "picture offset" and "picture byte count" rows damage.
    const size_t start = get32(f, entryAt(f, subIfd(f), 273) + 8);
    const size_t length = get32(f, entryAt(f, subIfd(f), 279) + 8);
    Bytes stream(length);
    dc120::SwapWordBytes({f.data() + start, length}, stream);
    // Starting at 2 skips the start-of-image marker; i + 7 < size keeps the height bytes inside.
    // An FF C0 marker at 100 is followed by the two-byte length and the one-byte precision, so the
    // height sits at 105 and 106.
    for (size_t i = 2; i + 7 < stream.size(); ++i)
        if (stream[i] == 0xFF && stream[i + 1] == 0xC0) {
            put16(stream, i + 5, height);
            break;
        }
    // Swapped back, so only the height differs from kJpeg.
    dc120::SwapWordBytes(stream, {f.data() + start, length});
    return f;
}

// A JPEG-packed picture whose stream ends early, the directory saying so.
Bytes jpegCutShort(size_t keep)
{
    Bytes f = kJpeg;
    const size_t start = get32(f, entryAt(f, subIfd(f), 273) + 8);
    // The directory's byte count and the file's end agree, so the damage lies only inside the
    // stream itself and the parser still accepts the picture.
    put32(f, entryAt(f, subIfd(f), 279) + 8, uint32_t(keep));
    f.resize(start + keep);
    return f;
}

struct BadInput {
    std::string label;
    Bytes bytes;
    // -1 for fixture rows: their type is not checked, only that the answers agree with each other.
    int type;        // what DCGetNativeCameraType reports
    bool unpackable; // for type 104: whether the sensor data unpacks
    std::string unpackError = {}; // for type 104 when it does not: why
};

std::vector<BadInput> badInputs()
{
    using S = kdcsynth::Storage;
    std::vector<BadInput> rows = {
        {"empty", {}, 0, false},
        {"TIFF header only", {'M', 'M', 0, 42}, 0, false},
        {"little-endian TIFF", {'I', 'I', 42, 0, 8, 0, 0, 0}, 0, false},
        {"cut after header", truncated(kUncompressed, 8), 0, false},
        {"cut inside IFD0", truncated(kUncompressed, 100), 0, false},
        {"cut inside the values", truncated(kUncompressed, 600), 0, false},
        {"cut inside the thumbnail", truncated(kUncompressed, 1280 + 7200), 0, false},
        {"cut inside the picture data", truncated(kUncompressed, 15680 + 1000), 0, false},
        {"one byte short", truncated(kUncompressed, kUncompressed.size() - 1), 0, false},
        {"JPEG-packed cut inside the picture data", truncated(kJpeg, kJpeg.size() - 100), 0, false},
        {"random bytes", randomBytes(4096, 1), 0, false},
        {"random after a TIFF header", randomBytes(20000, 2, {'M', 'M', 0, 42, 0, 0, 0, 8}), 0, false},
        {"SubIFD pointing at IFD0", edited(kUncompressed, [](Bytes &f) { put32(f, entryAt(f, kIfd0, 330) + 8, kIfd0); }),
         0, false},
        {"IFD0 chained to itself", edited(kUncompressed, [](Bytes &f) {
             // The next-directory offset follows the n entries; pointing it back at IFD0 must not
             // make the reader loop, and the picture is still expected to read as type 104 and
             // unpack.
             put32(f, kIfd0 + 2 + 12 * get16(f, kIfd0), kIfd0);
         }), 104, true},
        {"IFD0 past the end", edited(kUncompressed, [](Bytes &f) { put32(f, 4, 0xFFFFFFF0); }), 0, false},
        {"entry count past the end", edited(kUncompressed, [](Bytes &f) { put16(f, kIfd0, 0xFFFF); }), 0, false},
        {"value count past the end", edited(kUncompressed, [](Bytes &f) { put32(f, entryAt(f, kIfd0, 270) + 4, 0xFFFFFFFF); }),
         0, false},
        {"rational count overflowing", edited(kUncompressed, [](Bytes &f) { put32(f, entryAt(f, kIfd0, 33434) + 4, 0x20000000); }),
         0, false},
        {"picture byte count past the end",
         edited(kUncompressed, [](Bytes &f) { put32(f, entryAt(f, subIfd(f), 279) + 8, 0xFFFFFFFF); }), 0, false},
        {"picture offset past the end",
         edited(kUncompressed, [](Bytes &f) { put32(f, entryAt(f, subIfd(f), 273) + 8, 0xFFFFFFF0); }), 0, false},
        {"thumbnail offset past the end",
         edited(kUncompressed, [](Bytes &f) { put32(f, entryAt(f, kIfd0, 273) + 8, uint32_t(f.size() - 100)); }), 0, false},
        {"unknown storage", edited(kUncompressed, [](Bytes &f) { put16(f, entryAt(f, subIfd(f), 259) + 8, 6); }), 0, false},
        {"zero denominators", edited(kUncompressed, [](Bytes &f) {
             // The entry's value field points at its rational: numerator at at, denominator at at
             // + 4; a zero there still leaves a readable picture.
             const size_t at = get32(f, entryAt(f, kIfd0, 33434) + 8);
             put32(f, at + 4, 0);
         }), 104, true},
        {"another camera's model", synth(S::Uncompressed, "Kodak DC40"), 0, false},
        {"the DC50's model", synth(S::Uncompressed, "Kodak Digital Science DC50 Zoom Camera"), 50, false},
        {"JPEG-packed stream cut short", jpegCutShort(kJpeg.size() / 3), 104, false,
         "JPEG stream cannot be decoded: Premature end of JPEG file"},
        {"JPEG-packed stream of headers only", jpegCutShort(600), 104, false,
         "picture data is not a JPEG stream: Invalid component ID 255 in SOS"}, // its scan header cut
        {"JPEG-packed stream of the wrong height", jpegWithHeight(244), 104, false,
         "JPEG stream is not 848 x 488 with 3 components"},
        {"JPEG-packed stream zeroed", edited(kJpeg, [](Bytes &f) {
             // Every byte from offset 15680 to the end is zeroed, so the directories stay intact
             // and only the data after them is lost.
             std::fill(f.begin() + 15680, f.end(), 0);
         }), 104, false, "picture data is not a JPEG stream: Not a JPEG file: starts with 0x00 0x00"},
    };
    // Crashers found by fuzzing, kept as files named after the fault.
    const QDir fixtures(QStringLiteral(PICTARN_SOURCE_DIR "/tests/sdk/fixtures"));
    for (const QString &name : fixtures.entryList({"*.kdc"}, QDir::Files))
        rows.push_back({"fixture " + name.toStdString(), ReadBytes(fixtures.filePath(name)), -1, false});
    return rows;
}

TEST(BadInput, IsRejectedCleanly)
{
    OpenedCamera opened;
    for (const BadInput &row : badInputs()) {
        SCOPED_TRACE(row.label);
        const DCNativePicture picture = NativePicture(row.bytes);
        int32_t type = -1;
        // The call itself succeeds even for a non-picture; only type carries the verdict.
        ASSERT_EQ(DCGetNativeCameraType(&opened.camera, &picture, &type), DC_OK);
        if (row.type >= 0) {
            EXPECT_EQ(type, row.type);
        }

        DCPictInfo info{};
        DCShotInfo shot{};
        Bytes thumb(DC_THUMB_BYTES);
        info.Thumbnail = thumb.data();
        // The information call accepts exactly the files the type call names DC120.
        EXPECT_EQ(DCGetNativePictInfo(&opened.camera, &picture, 1, &info, &shot),
                  type == DC_CAMERA_DC120 ? DC_OK : DC_ERR_NOT_A_PICTURE);

        auto parsed = dc120::ParseKdc(row.bytes);
        // The parser must agree with the SDK calls on which files are DC120 pictures.
        EXPECT_EQ(parsed.has_value(), type == DC_CAMERA_DC120);
        bool unpacked = false;
        if (parsed) {
            dc120::CfaImage cfa;
            std::string error;
            unpacked = dc120::UnpackCfa(*parsed, cfa, &error);
            if (row.type >= 0) {
                EXPECT_EQ(unpacked, row.unpackable) << error;
                if (!unpacked) {
                    EXPECT_EQ(error, row.unpackError); // the library's own reason
                }
            } else if (!unpacked) {
                EXPECT_FALSE(error.empty()); // a fuzzing find: any clear reason
            }
            // Quick previews decode JPEG-packed streams at half scale: the
            // same damage is refused there for the same reason.
            dc120::CfaImage halved;
            std::string halvedError;
            // Not only the outcome but the error text must match the full-scale unpack.
            EXPECT_EQ(dc120::UnpackCfa(*parsed, halved, &halvedError, {}, dc120::JpegDetail::Halved), unpacked)
                << halvedError;
            EXPECT_EQ(halvedError, error);
        }

        // The sensor-sample call answers as the parser and the unpacker do,
        // and says which of them refused.
        const SensorAnswer answer = GetSensorSamples(picture);
        EXPECT_EQ(answer.status, unpacked ? DC_OK : DC_ERR_NOT_A_PICTURE) << answer.record.Reason;
        if (!unpacked) {
            const std::string reason = answer.record.Reason;
            // rfind with position 0 returning 0 is a prefix test: the reason must name the parser
            // or the unpacker, whichever refused.
            EXPECT_EQ(reason.rfind(parsed ? "cannot unpack the picture data (" : "not a DC120 picture (", 0), 0u)
                << reason;
        }
    }
}

// What the type and information calls answer for one picture.
struct InfoAnswer {
    int32_t type = -1;
    DCStatus status = 0;
    DCPictInfo info{};
    DCShotInfo shot{};
    Bytes thumb = Bytes(DC_THUMB_BYTES);
};

InfoAnswer AskInfo(DCCameraInfo &camera, const DCNativePicture &picture)
{
    InfoAnswer a;
    EXPECT_EQ(DCGetNativeCameraType(&camera, &picture, &a.type), DC_OK);
    // The thumbnail pointer is set only for the call and cleared after it, so the memcmp of two
    // answers compares the info values, not two different buffer addresses.
    a.info.Thumbnail = a.thumb.data();
    a.status = DCGetNativePictInfo(&camera, &picture, 1, &a.info, &a.shot);
    a.info.Thumbnail = nullptr;
    return a;
}

Bytes WriteAndReadHead(const QTemporaryDir &dir, const Bytes &bytes, DCCameraInfo &camera, uint64_t &fileSize)
{
    const std::string path = dir.filePath(QStringLiteral("picture.kdc")).toStdString();
    // The file is rewritten for each row, so ReadNativeHead sees exactly these bytes.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char *>(bytes.data()),
                                                                     std::streamsize(bytes.size()));
    std::optional<KdcFileHead> head = ReadNativeHead(path, camera);
    if (!head) {
        ADD_FAILURE() << "not read";
        return {};
    }
    // The size of the whole file, which the head's FileSize passes on to the SDK calls.
    fileSize = head->fileSize;
    return head->bytes;
}

// A DC120 picture whose name lies past the picture data, at the file's end:
// its directory points beyond any fixed head.
Bytes nameAtTheEnd()
{
    Bytes f = kUncompressed;
    const size_t at = f.size();
    // Seven characters plus a terminating zero make 8 bytes; the name entry is given count 8 and
    // the offset of the old end.
    for (char c : std::string("P999999")) f.push_back(uint8_t(c));
    f.push_back(0);
    put32(f, entryAt(f, kIfd0, 270) + 4, 8);
    put32(f, entryAt(f, kIfd0, 270) + 8, uint32_t(at));
    return f;
}

// The list reads only a file's head: for every damaged file and every real
// picture, the type, the information, the shooting data and the thumbnail
// are those of the whole file, from no more than the head, grown only where
// a directory points further.
TEST(BadInput, HeadGivesTheWholeFilesAnswers)
{
    OpenedCamera opened;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<BadInput> rows = badInputs();
    rows.push_back({"good uncompressed", kUncompressed, 104, true});
    rows.push_back({"good JPEG-packed", kJpeg, 104, true});
    rows.push_back({"name at the end", nameAtTheEnd(), 104, true});
    for (const char *name : {"DC120-flash-raw.kdc", "DC120-flash-low.kdc", "DC120_2.KDC", "DC50-1.kdc"}) {
        const QString path = testsupport::SamplePath(QLatin1String(name));
        // Sample rows are added only when a samples folder exists; their type is left unchecked.
        if (!testsupport::SamplesDir().isEmpty()) rows.push_back({std::string("sample ") + name, ReadBytes(path), -1, true});
    }
    for (const BadInput &row : rows) {
        SCOPED_TRACE(row.label);
        uint64_t fileSize = 0;
        const Bytes head = WriteAndReadHead(dir, row.bytes, opened.camera, fileSize);
        EXPECT_EQ(fileSize, row.bytes.size());
        // The head must be a prefix of the file, never more bytes or other bytes.
        ASSERT_LE(head.size(), row.bytes.size());
        ASSERT_TRUE(std::equal(head.begin(), head.end(), row.bytes.begin()));
        DCNativePicture fromHead{};
        fromHead.Data = head.data();
        fromHead.Size = uint32_t(head.size());
        // The whole file's size, so the calls can tell the data is only a head.
        fromHead.FileSize = uint32_t(fileSize);
        const InfoAnswer whole = AskInfo(opened.camera, NativePicture(row.bytes));
        const InfoAnswer partial = AskInfo(opened.camera, fromHead);
        if (row.label == "name at the end") {
            // The name is the file's last bytes, so following its entry grows the head to the
            // whole file.
            EXPECT_EQ(head.size(), row.bytes.size());
        } else if (whole.type == DC_CAMERA_DC120) {
            // Without a directory pointing further, a DC120 head stays within the fixed head size.
            EXPECT_LE(head.size(), kKdcHeadBytes);
        }
        EXPECT_EQ(partial.type, whole.type);
        EXPECT_EQ(partial.status, whole.status);
        EXPECT_EQ(std::memcmp(&partial.info, &whole.info, sizeof whole.info), 0);
        EXPECT_EQ(std::memcmp(&partial.shot, &whole.shot, sizeof whole.shot), 0);
        EXPECT_EQ(partial.thumb, whole.thumb);
        if (row.label == "name at the end") {
            EXPECT_EQ(std::string(partial.shot.PictureName, 7), "P999999");
        }

        // A head is never developed: the processing calls refuse it.
        if (head.size() < row.bytes.size()) {
            Bytes out(320 * 240 * 3);
            DCOutputBuffer buffer{out.data(), uint32_t(out.size()), {}};
            DCPictInfo info{};
            EXPECT_EQ(DCProcNativePicture(&opened.camera, &info, &fromHead, &buffer, nullptr),
                      DC_ERR_NOT_A_PICTURE);
        }
    }
}

} // namespace
