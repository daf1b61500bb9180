// What a 1280 x 960 high-quality JPEG costs, split in two: the development
// of the picture, and libjpeg's encoding of the developed picture alone (in
// the same 16-row bands and with the same settings the conversion uses, on
// one thread). The encoding is a floor no faster development can go below
// while the output's bytes stay the same; floor.sh sets both beside the
// reference decoder's processor time.
#include "CameraSession.h"
#include "develop/JpegWriter.h"

#include <dc120.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace dc120;

namespace {

constexpr int kWidth = 1280, kHeight = 960, kBandRows = 16;

std::vector<uint8_t> ReadSample()
{
    std::ifstream in(std::string(PICTARN_SAMPLES_DIR) + "/DC120-flash-raw.kdc", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int32_t GoOn(int32_t, int32_t, int32_t, int32_t) { return -1; }

// The sample developed through the library's interface: a bitmap (bottom-up
// BGR), or the JPEG file when quality >= 0. Empty when it cannot be.
struct Developer {
    CameraSession session{kWidth, kHeight};
    std::vector<uint8_t> file = ReadSample();
    std::vector<uint8_t> out = std::vector<uint8_t>(size_t(kWidth) * kHeight * 3);
    bool develop(int quality)
    {
        if (file.empty()) return false;
        DCNativePicture picture{file.data(), uint32_t(file.size()), 0, 0};
        DCOutputBuffer buffer{out.data(), uint32_t(out.size()), {}};
        DCProgress progress{GoOn, 10};
        DCPictInfo info{};
        if (quality < 0) return DCProcNativePicture(session.camera(), &info, &picture, &buffer, &progress) == DC_OK;
        uint32_t length = buffer.Capacity;
        return DCProcNativePictureAsJPEG(session.camera(), &info, quality, &length, &picture, &buffer, &progress) == DC_OK;
    }
};

Rgb8Image DevelopedPicture(Developer &developer)
{
    Rgb8Image image(kWidth, kHeight);
    if (!developer.develop(-1)) return Rgb8Image(0, 0);
    for (int y = 0; y < kHeight; ++y) {
        const uint8_t *bgr = developer.out.data() + size_t(kHeight - 1 - y) * kWidth * 3;
        uint8_t *rgb = image.row(y);
        for (int x = 0; x < kWidth; ++x) {
            rgb[3 * x] = bgr[3 * x + 2];
            rgb[3 * x + 1] = bgr[3 * x + 1];
            rgb[3 * x + 2] = bgr[3 * x];
        }
    }
    return image;
}

// The whole development and encoding, all threads (processor time counted).
void BM_DevelopAndEncode(benchmark::State &state)
{
    Developer developer;
    for (auto _ : state)
        if (!developer.develop(0)) state.SkipWithError("sample picture absent or not developed");
}

// The development alone, to a bitmap.
void BM_DevelopOnly(benchmark::State &state)
{
    Developer developer;
    for (auto _ : state)
        if (!developer.develop(-1)) state.SkipWithError("sample picture absent or not developed");
}

// libjpeg's encoding of the developed picture, band by band on one thread.
void BM_EncodeOnly(benchmark::State &state)
{
    Developer developer;
    const Rgb8Image picture = DevelopedPicture(developer);
    if (picture.width != kWidth) {
        state.SkipWithError("sample picture absent or not developed");
        return;
    }
    JpegSetting high{};
    JpegSettingFor(0, high);
    std::vector<uint8_t> file(size_t(kWidth) * kHeight * 3);
    const std::vector<uint8_t> noExif;
    for (auto _ : state) {
        JpegBandWriter writer(kWidth, kHeight, high, JpegBandWriter::BandRows{kBandRows});
        for (int b = 0; b < writer.bands(); ++b) writer.encodeBand(picture, b, noExif);
        size_t length = 0;
        writer.join(file.data(), file.size(), length);
        state.counters["jpeg_bytes"] = double(length);
    }
}

BENCHMARK(BM_DevelopAndEncode)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_DevelopOnly)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_EncodeOnly)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
