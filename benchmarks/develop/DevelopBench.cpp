// Developing one picture per size and format: DCProcNativePicture (bitmap)
// and DCProcNativePictureAsJPEG (high, standard, snap).
#include "CameraSession.h"

#include <dc120.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads the whole sample into memory. A missing file yields an empty vector, which BM_Develop
// reports as absent.
std::vector<uint8_t> ReadSample(const char *name)
{
    std::ifstream in(std::string(PICTARN_SAMPLES_DIR) + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The progress callback: returning -1 lets the development go on each time it is called.
int32_t GoOn(int32_t, int32_t, int32_t, int32_t) { return -1; }

// args: sample (0 uncompressed, 1 JPEG-packed), width, format (-1 bitmap, 0-2 JPEG quality)
void BM_Develop(benchmark::State &state)
{
    // Static, so each sample is read once for every argument set, outside the timed loop.
    static const std::vector<uint8_t> samples[2] = {ReadSample("DC120-flash-raw.kdc"),
                                                    ReadSample("DC120-flash-high.kdc")};
    const std::vector<uint8_t> &file = samples[state.range(0)];
    if (file.empty()) {
        state.SkipWithError("sample pictures absent");
        return;
    }
    // Height is three quarters of the width, e.g. 640 gives 480.
    const uint16_t width = uint16_t(state.range(1)), height = uint16_t(width * 3 / 4);
    const int format = int(state.range(2));

    CameraSession session(width, height);
    DCNativePicture picture{file.data(), uint32_t(file.size()), 0, 0};
    // Three bytes per pixel of the window, e.g. 1280 x 960 x 3 = 3,686,400 bytes. The JPEG runs
    // use the same buffer.
    std::vector<uint8_t> out(size_t(width) * height * 3);
    DCOutputBuffer buffer{out.data(), uint32_t(out.size()), {}};
    DCProgress progress{GoOn, 10};
    DCPictInfo info{};
    for (auto _ : state) {
        DCStatus status;
        if (format < 0) {
            status = DCProcNativePicture(session.camera(), &info, &picture, &buffer, &progress);
        } else {
            // Passed by pointer with the capacity and read back afterwards as the JPEG size.
            uint32_t length = buffer.Capacity;
            status = DCProcNativePictureAsJPEG(session.camera(), &info, format, &length, &picture, &buffer, &progress);
            state.counters["jpeg_bytes"] = double(length);
        }
        if (status != DC_OK) state.SkipWithError("development failed");
    }
}

void Args(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"packed", "width", "format"});
    // Each sample, size and bitmap or high-quality JPEG makes 16 runs. The two lower JPEG
    // qualities add 2 more, for the uncompressed sample at 1280 only.
    for (int sample : {0, 1})
        for (int width : {1280, 960, 640, 320})
            for (int format : {-1, 0}) b->Args({sample, width, format});
    for (int format : {1, 2}) b->Args({0, 1280, format});
}

BENCHMARK(BM_Develop)->Apply(Args)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
