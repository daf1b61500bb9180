#include "develop/DevelopPipeline.h"

#include "develop/BandDeveloper.h"
#include "develop/BitmapWriter.h"
#include "develop/DefectRepair.h"
#include "develop/HalfBandDeveloper.h"
#include "develop/Rotation.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace dc120 {
namespace {

// Stages in running order.
enum Stage { kUnpack, kRepair, kCells, kBalance, kBands, kEncode, kStageCount };

constexpr int kMaxSide = 4096;
constexpr int kPictureJpegBands = 24;

// Output rows per band: small enough for a band's buffers to stay in cache
// and for about 15 bands or more (each a progress step), a multiple of 16
// so a band is also a band of the JPEG file at every quality. Where the
// height shrinks, each band also works out the column filter's reach, so
// those bands are taller. (Measured: at full height 16 rows beat 32 and
// 48.) At 240 rows, from the half-resolution cells, the column filter
// reaches over 13 cell rows: eight-row bands worked out 3.5 cell rows per
// output row, 16-row ones 2.75 (a seventh of a 320 x 240 JPEG process's
// instructions less, and half the JPEG bands). Below 240 rows (thumbnails
// for file managers, not one of the program's sizes) the reach is longer
// still; 32 rows halve that waste.
int RowsPerBand(int height)
{
    if (height >= 960) return 16;
    return height >= 720 ? 32 : height >= 240 ? 16 : 32;
}

// Where the developed rows go.
enum class Sink {
    Bitmap,      // turned, straight into the caller's bitmap pixels
    JpegBands,   // unturned: each band encoded as a band of the JPEG file
    Picture,     // turned, into a picture (then encoded, or handed back)
};

// The relative cost of each stage (measured), for progress.
std::vector<double> Weights(const DevelopRequest &s, Sink sink, bool half, double sourceRowsPerCropRow)
{
    const double outPixels = double(s.width) * s.height / (1280.0 * 960.0);
    std::vector<double> w(kStageCount);
    w[kUnpack] = 2;
    w[kRepair] = 6;
    w[kCells] = 3.5;
    w[kBalance] = 0.4;
    // Demosaicking dominates the full development. Half-resolution cells
    // cost less, but each output row draws on several of them (2.75 at 240
    // rows). Their weight keeps both the unpacking, one step when it runs
    // serially, and each of the 15 bands of 240 rows within 5 % of the
    // progress.
    w[kBands] = (half ? 8 * sourceRowsPerCropRow : 21 * sourceRowsPerCropRow) + 12 * outPixels + (half ? 0 : 6) +
                (s.height == 960 ? 0 : 10 * outPixels) + (sink == Sink::JpegBands ? 30 * outPixels : 2 * outPixels);
    w[kEncode] = sink == Sink::Picture ? 30 * outPixels : 0.1;
    return w;
}

bool ValidRequest(const DevelopRequest &s)
{
    return s.width > 0 && s.height > 0 && s.width <= kMaxSide && s.height <= kMaxSide && ValidRotation(s.rotation) &&
           s.whiteBalance.mode >= 0 && s.whiteBalance.mode <= 5;
}

bool Plausible(const CfaImage &raw)
{
    const Region frame = FrameOf(raw);
    return frame.width >= 2 * kDemosaicMargin && frame.height >= 2 * kDemosaicMargin &&
           raw.samples.size() == size_t(raw.width) * size_t(raw.height) && raw.maxValue > 0;
}

// Band buffers kept from one development to the next: a batch's later
// pictures reuse the memory of earlier ones instead of mapping and faulting
// in fresh pages (a batch of 20 conversions: 10,000 page faults against
// 5,500, an eighth more processor time). One development holds them at a
// time; another meanwhile makes its own.
class KeptScratch {
public:
    explicit KeptScratch(size_t threads)
    {
        std::lock_guard lock(Mutex());
        std::swap(scratch_, Kept());
        scratch_.resize(threads);
    }
    ~KeptScratch()
    {
        std::lock_guard lock(Mutex());
        if (Kept().size() < scratch_.size()) std::swap(scratch_, Kept());
    }
    KeptScratch(const KeptScratch &) = delete;
    KeptScratch &operator=(const KeptScratch &) = delete;
    BandScratch &operator[](size_t thread) { return scratch_[thread]; }

private:
    static std::mutex &Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<BandScratch> &Kept()
    {
        static std::vector<BandScratch> kept;
        return kept;
    }
    std::vector<BandScratch> scratch_;
};

// One development, its stages run through `runner`.
class Development {
public:
    Development(const DevelopInput &input, const DevelopRequest &request, StageRunner &runner)
        : input_(input), request_(request), runner_(runner)
    {
    }
    ~Development()
    {
        if (input_.giveBack) input_.giveBack(std::move(repaired_));
    }
    Development(const Development &) = delete;
    Development &operator=(const Development &) = delete;

    // Unpacks, repairs and balances; false when stopped or unreadable
    // (unreadable() tells which).
    bool prepare()
    {
        // Unpacked and repaired in place.
        CfaImage &raw = repaired_;
        // Rows stored one by one are unpacked in parallel bands (their fresh
        // memory is faulted in on both processors).
        const bool unpacked = input_.unpack(raw, [&](int rows, const std::function<void(int, int)> &fn) {
            return runner_.parallelRows(kUnpack, rows, [&](int begin, int end, int) { fn(begin, end); });
        });
        if (runner_.stopped() || !runner_.serialSteps(kUnpack, 1, [](int) {})) return false;
        if (!unpacked || !Plausible(raw)) {
            unreadable_ = true;
            return false;
        }
        crop_ = FrameOf(raw);
        // Samples prepared ahead come with their defects repaired.
        if (raw.defectsRepaired) {
            if (!runner_.serialSteps(kRepair, 1, [](int) {})) return false;
        } else if (!repair(raw)) {
            return false;
        }
        // Automatic white balance compares the picture's cell means with
        // the thumbnail: they are measured in parallel bands of cell rows.
        CellMeans cells;
        if (request_.whiteBalance.mode == 0 && input_.cellsAhead &&
            input_.cellsAhead->size() == size_t(kCellColumns) * kCellRows) {
            cells = *input_.cellsAhead;
            if (!runner_.serialSteps(kCells, 1, [](int) {})) return false;
        } else if (request_.whiteBalance.mode == 0) {
            cells.resize(size_t(kCellColumns) * kCellRows);
            if (!runner_.parallelRows(kCells, kCellRows,
                                      [&](int j0, int j1, int) { MeasureCells(repaired_, crop_, j0, j1, cells); }))
                return false;
        } else if (!runner_.serialSteps(kCells, 1, [](int) {})) {
            return false;
        }
        // Samples stored with mixed colours (JPEG-packed) keep the full
        // development: unmixing a cell's red, blue and averaged greens, which
        // sit at different places, brings their edges a level further from
        // the camera's rendering than unmixing demosaicked pixels does.
        const bool sensorColours = repaired_.storedToSensor == kSensorColours;
        const bool half = request_.variant != DevelopVariant::Full &&
                          (sensorColours || request_.variant == DevelopVariant::QuickPreview) &&
                          HalfBandDeveloper::Serves(crop_, request_.width, request_.height);
        const bool binned = request_.variant == DevelopVariant::QuickPreview;
        if (!half && repaired_.halfHeight) {
            unreadable_ = true; // only the half-resolution development takes samples held at half height
            return false;
        }
        if (!runner_.serialSteps(kBalance, 1, [&](int) {
                gains_ = GainsForMode(request_.whiteBalance, repaired_, crop_, input_.matrix, ToneCurve::Camera(),
                                      cells.empty() ? nullptr : &cells);
            }))
            return false;
        // Both developers take gains on the stored samples and the matrix
        // that follows.
        const SampleColour colour = ColourForSamples(gains_, input_.matrix, repaired_.storedToSensor);
        if (half)
            half_.emplace(repaired_, colour.sampleGains, crop_, colour.matrix, request_.width, request_.height,
                          binned);
        else
            full_.emplace(repaired_, colour.sampleGains, crop_, colour.matrix, request_.width, request_.height);
        return true;
    }
    bool unreadable() const { return unreadable_; }

    // Defects found in parallel bands on the unrepaired samples, then the
    // few repairs made in place; false when stopped.
    bool repair(CfaImage &raw)
    {
        const int bands = runner_.bandsFor(kRepair, raw.height);
        std::vector<std::vector<SampleRepair>> repairs(static_cast<size_t>(bands));
        if (!runner_.parallelRows(kRepair, bands, [&](int b0, int b1, int) {
                for (int b = b0; b < b1; ++b)
                    FindDefects(raw, int(int64_t(raw.height) * b / bands), int(int64_t(raw.height) * (b + 1) / bands),
                                repairs[size_t(b)]);
            }))
            return false;
        for (const auto &band : repairs) ApplyRepairs(raw, band);
        return true;
    }
    // The white-balance gains prepare() settled on.
    const Gains &gains() const { return gains_; }

    // Develops every band and hands it to sink(band, index); false when stopped.
    template <typename SinkFn>
    bool developBands(SinkFn &&sink)
    {
        const int rows = RowsPerBand(request_.height);
        const int bands = (request_.height + rows - 1) / rows;
        // Each thread's buffers serve all its bands.
        KeptScratch scratch(size_t(runner_.threads()));
        return runner_.parallelRows(kBands, bands, [&](int b0, int b1, int thread) {
            BandScratch &mine = scratch[size_t(thread)];
            for (int b = b0; b < b1; ++b) {
                const int y0 = b * rows, y1 = std::min(request_.height, y0 + rows);
                sink(half_ ? half_->developRows(y0, y1, mine) : full_->developRows(y0, y1, mine), b);
            }
        });
    }

    // The turned picture; nothing when stopped.
    std::optional<Rgb8Image> developPicture()
    {
        const bool swaps = SwapsSides(request_.rotation);
        Rgb8Image turned(swaps ? request_.height : request_.width, swaps ? request_.width : request_.height);
        if (!developPicture(turned.pixels.data())) return std::nullopt;
        return turned;
    }
    // The same into `pixels` (the turned picture's rows); false when stopped.
    bool developPicture(uint8_t *pixels)
    {
        return developBands([&](const Rgb8Image &band, int) {
            PlaceTurnedRows(band, request_.rotation, pixels, PixelLayout::RgbTopDown);
        });
    }

    static bool UsesHalfResolution(const DevelopRequest &s)
    {
        return s.variant != DevelopVariant::Full && HalfBandDeveloper::Serves(PictureFrame(kSensorWidth, kSensorHeight), s.width, s.height);
    }

    // Source rows developed per output row, counting what bands work out twice.
    static double SourceRowsPerCropRow(const DevelopRequest &s)
    {
        if (UsesHalfResolution(s)) return HalfBandDeveloper::CellRowsPerOutputRow(s.height, RowsPerBand(s.height));
        const int rows = RowsPerBand(s.height);
        const double reach = s.height == 960 ? 0 : 6.0 * 960.0 / s.height; // the column filter's taps
        return (rows * 960.0 / s.height + reach + 2) / (rows * 960.0 / s.height);
    }

private:
    const DevelopInput &input_;
    const DevelopRequest &request_;
    StageRunner &runner_;
    Region crop_;
    Gains gains_{1.0, 1.0, 1.0};
    CfaImage repaired_;
    std::optional<BandDeveloper> full_;
    std::optional<HalfBandDeveloper> half_;
    bool unreadable_ = false;
};

// The runner of a development: its stages' weights, and its threads (a
// quick preview's all on the caller's: a worker made whole thumbnail
// processes slower on a busy machine, 30 against 40 ms, not faster).
StageRunner RunnerFor(const DevelopRequest &request, Sink sink, StageRunner::ProgressFn progress)
{
    return StageRunner(std::move(progress),
                       Weights(request, sink, Development::UsesHalfResolution(request),
                               Development::SourceRowsPerCropRow(request)),
                       request.variant == DevelopVariant::QuickPreview ? 1 : 0);
}

// The joined file into the caller's buffer.
DevelopOutcome JoinJpeg(const JpegBandWriter &writer, const std::atomic<bool> &ok, DevelopOutput &output)
{
    if (!ok) return DevelopOutcome::Failed;
    size_t length = 0;
    switch (writer.join(output.data, output.capacity, length)) {
    case JpegBandWriter::Joined::Done: break;
    case JpegBandWriter::Joined::TooSmall: return DevelopOutcome::BufferTooSmall;
    case JpegBandWriter::Joined::Failed: return DevelopOutcome::Failed;
    }
    output.length = length;
    return DevelopOutcome::Done;
}

} // namespace

DevelopOutcome Develop(const DevelopInput &input, const DevelopRequest &request, DevelopOutput &output,
                       const StageRunner::ProgressFn &progress)
{
    output.length = 0;
    if (!ValidRequest(request) || !input.unpack) return DevelopOutcome::BadSettings;
    JpegSetting jpeg{};
    if (output.kind == OutputKind::Jpeg && !JpegSettingFor(output.jpegQuality, jpeg))
        return DevelopOutcome::BadSettings;
    const size_t pixelBytes = BitmapBytes(request.width, request.height);
    if (output.kind == OutputKind::Bitmap && (!output.data || output.capacity < pixelBytes))
        return DevelopOutcome::BufferTooSmall;
    if (output.kind == OutputKind::Jpeg && !output.data) return DevelopOutcome::BufferTooSmall;

    const int rowsPerBand = RowsPerBand(request.height);
    const Sink sink = output.kind == OutputKind::Bitmap ? Sink::Bitmap
                      : request.rotation == 0 && rowsPerBand % JpegMcuHeight(jpeg) == 0 ? Sink::JpegBands
                                                                                            : Sink::Picture;
    try {
        StageRunner runner = RunnerFor(request, sink, progress);
        if (!runner.start()) return DevelopOutcome::Stopped;
        Development development(input, request, runner);
        if (!development.prepare())
            return development.unreadable() ? DevelopOutcome::Unreadable : DevelopOutcome::Stopped;

        if (sink == Sink::Bitmap) {
            if (!development.developBands([&](const Rgb8Image &band, int) {
                    PlaceTurnedRows(band, request.rotation, output.data, PixelLayout::BgrBottomUp);
                }))
                return DevelopOutcome::Stopped;
            if (!runner.serialSteps(kEncode, 1, [](int) {})) return DevelopOutcome::Stopped;
            output.length = pixelBytes;
        } else {
            ExifFields fields = input.exif;
            const bool swaps = SwapsSides(request.rotation);
            fields.pixelWidth = swaps ? request.height : request.width;
            fields.pixelHeight = swaps ? request.width : request.height;
            const std::vector<uint8_t> exif = BuildExifPayload(fields);
            std::atomic<bool> ok{true};
            std::optional<JpegBandWriter> writer;
            if (sink == Sink::JpegBands) {
                // Each band is encoded as soon as it is developed.
                writer.emplace(request.width, request.height, jpeg, JpegBandWriter::BandRows{rowsPerBand});
                if (!writer->valid()) return DevelopOutcome::Failed;
                if (!development.developBands([&](const Rgb8Image &band, int b) {
                        if (!writer->encodeBand(band, b, exif)) ok = false;
                    }))
                    return DevelopOutcome::Stopped;
                if (!runner.serialSteps(kEncode, 1, [](int) {})) return DevelopOutcome::Stopped;
            } else {
                std::optional<Rgb8Image> picture = development.developPicture();
                if (!picture) return DevelopOutcome::Stopped;
                writer.emplace(picture->width, picture->height, jpeg, kPictureJpegBands);
                if (!writer->valid()) return DevelopOutcome::Failed;
                if (!runner.parallelRows(kEncode, writer->bands(), [&](int b0, int b1, int) {
                        for (int b = b0; b < b1; ++b)
                            if (!writer->encodeBand(*picture, b, exif)) ok = false;
                    }))
                    return DevelopOutcome::Stopped;
            }
            const DevelopOutcome joined = JoinJpeg(*writer, ok, output);
            if (joined != DevelopOutcome::Done) return joined;
        }
        if (!runner.finish()) {
            output.length = 0;
            return DevelopOutcome::Stopped;
        }
        return DevelopOutcome::Done;
    } catch (const std::bad_alloc &) {
        output.length = 0;
        return DevelopOutcome::Failed;
    }
}

namespace {

// The picture developed into the rows destination() gives, asked for once
// the samples are unpacked and balanced.
template <typename Destination>
bool DevelopInto(const DevelopInput &input, const DevelopRequest &request, Destination &&destination)
{
    if (!ValidRequest(request) || !input.unpack) return false;
    StageRunner runner = RunnerFor(request, Sink::Picture, nullptr);
    Development development(input, request, runner);
    if (!development.prepare()) return false;
    return development.developPicture(destination());
}

} // namespace

bool DevelopToImage(const DevelopInput &input, const DevelopRequest &request, Rgb8Image &out)
{
    const bool swaps = SwapsSides(request.rotation);
    Rgb8Image picture;
    const bool done = DevelopInto(input, request, [&] {
        picture = Rgb8Image(swaps ? request.height : request.width, swaps ? request.width : request.height);
        return picture.pixels.data();
    });
    if (done) out = std::move(picture);
    return done;
}

bool DevelopToPixels(const DevelopInput &input, const DevelopRequest &request, uint8_t *rgb)
{
    return DevelopInto(input, request, [rgb] { return rgb; });
}

std::optional<Gains> DevelopmentGains(const DevelopInput &input, const WhiteBalanceRequest &whiteBalance)
{
    DevelopRequest request;
    request.whiteBalance = whiteBalance;
    if (!ValidRequest(request) || !input.unpack) return std::nullopt;
    StageRunner runner = RunnerFor(request, Sink::Picture, nullptr);
    Development development(input, request, runner);
    if (!development.prepare()) return std::nullopt;
    return development.gains();
}

} // namespace dc120
