// kdctool convert: develops pictures to BMP, JPEG or DNG files through the
// same developments that Pictarn's conversion uses, with a profile made of
// the options.
#include "Arguments.h"
#include "OutputPath.h"
#include "Subcommands.h"
#include "ToolSupport.h"

#include "picture/DCLibSrc.h"
#include "picture/DevelopKdc.h"
#include "picture/PictureReadAhead.h"
#include "base/OutputSizes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <unistd.h>

namespace kdctool {
namespace {

// profile collects the settings handed to the develop calls. formatGiven records a successful
// --format, so the output name's extension is consulted only when it is false.
struct ConvertOptions {
    DevelopSettings profile;
    bool formatGiven = false;
    std::string output;
    std::vector<std::string> files;
};

// This accepts only text that is wholly a decimal number equal to one of the allowed values, so ""
// and "2x" fail. On failure out is left unchanged.
bool ParseInt(const std::string &text, std::initializer_list<int> allowed, int &out)
{
    char *end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end) return false;
    for (int a : allowed)
        if (v == a) {
            out = a;
            return true;
        }
    return false;
}

bool ParseWidth(const std::string &text, int &out)
{
    // The accepted widths are the first four entries of kOutputSizes, which the usage text lists
    // as 1280, 960, 640 and 320.
    return ParseInt(text, {kOutputSizes[0].width, kOutputSizes[1].width, kOutputSizes[2].width, kOutputSizes[3].width},
                    out);
}

bool ParseGains(const std::string &text, DevelopSettings &p)
{
    double g[3];
    int used = 0;
    // %n records how many characters were consumed, so trailing text such as "1,1,1x" is rejected.
    if (std::sscanf(text.c_str(), "%lf,%lf,%lf%n", &g[0], &g[1], &g[2], &used) != 3 || size_t(used) != text.size())
        return false;
    p.WBManualR = g[0];
    p.WBManualG = g[1];
    p.WBManualB = g[2];
    return true;
}

bool ParseFormat(const std::string &text, int &mode)
{
    // The position in this list is stored as OutPutMode; "bmp" at position 0 is the value
    // ConvertOne treats as a bitmap.
    static const char *const kFormats[] = {"bmp", "jpeg-high", "jpeg-standard", "jpeg-snap", "dng"};
    for (int i = 0; i < 5; ++i)
        if (text == kFormats[i]) {
            mode = i;
            return true;
        }
    return false;
}

// Nothing after printing the usage.
std::optional<ConvertOptions> Parse(const Args &args)
{
    ConvertOptions o;
    // The defaults are the first listed output width and gains of 1 for all three channels.
    o.profile.OutPutWidth = kOutputSizes[0].width;
    o.profile.WBManualR = o.profile.WBManualG = o.profile.WBManualB = 1.0;
    ArgumentWalker walker(args);
    while (walker.next()) {
        if (!walker.isOption()) {
            o.files.push_back(walker.current());
            continue;
        }
        const std::string a = walker.current();
        static const std::string kTakingValues[] = {"--size", "--rotate", "--wb", "--gains", "--format", "-o"};
        // No value is taken for an unknown option, so hasValue stays false, ok fails, and the
        // error line names only the option.
        const bool known = std::find(std::begin(kTakingValues), std::end(kTakingValues), a) != std::end(kTakingValues);
        std::string value;
        const bool hasValue = known && walker.takeValue(value);
        bool ok = hasValue;
        if (a == "--size")
            ok = ok && ParseWidth(value, o.profile.OutPutWidth);
        else if (a == "--rotate")
            ok = ok && ParseInt(value, {0, 1, 2, 3}, o.profile.RotateAngle);
        else if (a == "--wb")
            ok = ok && ParseInt(value, {0, 1, 2, 3, 4, 5}, o.profile.WhiteBalance);
        else if (a == "--gains")
            ok = ok && ParseGains(value, o.profile);
        else if (a == "--format")
            ok = ok && (o.formatGiven = ParseFormat(value, o.profile.OutPutMode));
        else if (a == "-o")
            o.output = value;
        if (!ok) {
            std::fprintf(stderr, "kdctool convert: bad option or value: %s%s%s\n", Printable(a).c_str(),
                         hasValue ? " " : "", hasValue ? Printable(value).c_str() : "");
            return std::nullopt;
        }
    }
    // Without files the result is nothing, and the caller prints the usage with no other message.
    if (o.files.empty()) return std::nullopt;
    return o;
}

// Progress on standard error when it is a terminal.
std::string progressName;
// The callback receives no context, so ConvertOne sets progressName before each development. Only
// the low 16 bits of percent are shown, and the carriage return rewrites the same line.
int32_t ShowProgress(int32_t, int32_t percent, int32_t, int32_t)
{
    std::fprintf(stderr, "\r%s: %3d%%", progressName.c_str(), int(percent & 0xFFFF));
    std::fflush(stderr);
    return -1;
}
int32_t Quiet(int32_t, int32_t, int32_t, int32_t) { return -1; }

// ahead: where the batch reads its next pictures, or null.
bool ConvertOne(const ConvertOptions &o, const std::string &input, DCProgressProc progress, PictureReadAhead *ahead)
{
    // A library failure shows as a box in Pictarn; here it is one error line
    // with its reason, and the file counts as failed.
    FirstFailure failure;
    // Library failure reports land in failure by reference and are examined after the development
    // returns.
    const LibraryFailureHandler failed = std::ref(failure);
    const int format = o.profile.OutPutMode;
    const std::string output = OutputPathFor(input, o.output, ExtensionOf(format));
    // An output that would replace its own input counts the file as failed.
    if (OutputIsInput(input, output)) return false;
    DevelopedBytes developed;
    uint32_t size = 0;
    BitmapFileHeader fileHeader;
    BitmapInfoHeader infoHeader;
    const bool ran = RunReportingErrors(input, [&] {
        DCPictInfo pictInfo{};
        DCShotInfo shotInfo{};
        progressName = Printable(input);
        // With read-ahead, Take returns the picture that an earlier Start began reading; otherwise
        // the file is read now.
        ReadPicture picture = ahead ? ahead->Take(input) : ReadPictureFile(input);
        // Format 0 goes to the bitmap development, which also fills the BMP headers; kFormatDng
        // goes to DNG, and every other format goes to JPEG.
        developed = format == 0 ? DevelopKdcToBitmap(std::move(picture), o.profile, pictInfo, shotInfo, fileHeader,
                                                     infoHeader, size, progress, failed)
                    : format == kFormatDng
                        ? DevelopKdcToDng(std::move(picture), o.profile, pictInfo, shotInfo, size, progress, failed)
                        : DevelopKdcToJpeg(std::move(picture), o.profile, pictInfo, shotInfo, size, progress, failed);
    });
    // The progress line is ended only when progress lines were being printed.
    if (progress == ShowProgress) std::fprintf(stderr, "\n");
    if (!ran) return false; // it printed why
    if (failure.status != DC_OK) {
        PrintError(input, LibraryFailureReason(input, failure.status));
        return false;
    }
    // A missing or empty buffer counts as failed without a further message here.
    if (!developed || size == 0) return false;
    // Written straight from the developed buffer.
    const std::span<const uint8_t> data(developed.get(), size);
    if (format != 0) return WriteFileReportingErrors(output, {data});
    // For BMP, the header bytes go before the pixel data in the same write.
    const auto headers = BmpHeaderBytes(fileHeader, infoHeader);
    return WriteFileReportingErrors(output, {headers, data});
}

constexpr const char
    *kUsage = "usage: kdctool convert [--size 1280|960|640|320] [--rotate 0-3] [--wb 0-5] [--gains R,G,B]\n"
              "                       [--format bmp|jpeg-high|jpeg-standard|jpeg-snap|dng] [-o OUT] [--] FILE...\n";

} // namespace

int RunConvert(const Args &args)
{
    std::optional<ConvertOptions> options = Parse(args);
    if (!options) {
        std::fprintf(stderr, "%s", kUsage);
        return kExitUsage;
    }
    // With no -o, or with -o naming an existing folder, OutputPathFor makes one output name per
    // input.
    const bool toFolder = options->output.empty() || IsFolder(options->output);
    if (options->files.size() > 1 && !toFolder) {
        std::fprintf(stderr, "kdctool convert: -o must name a folder when converting several files\n");
        return kExitUsage;
    }
    // An output file's extension gives the format --format does not.
    if (!toFolder && !options->formatGiven) {
        // A name with no extension keeps the profile's format; an extension that names no format
        // is a usage error.
        const int named = FormatOfName(options->output);
        if (named == kUnknownExtension) {
            std::fprintf(stderr, "kdctool convert: cannot tell the format from the name %s; give --format\n",
                         Printable(options->output).c_str());
            return kExitUsage;
        }
        if (named != kNoExtension) options->profile.OutPutMode = named;
    }
    // The camera library is opened once for the whole batch and closed after the last file.
    if (!OpenProgramCamera()) return kExitFailed;
    // Progress lines are shown only when standard error is a terminal; otherwise Quiet prints
    // nothing.
    const DCProgressProc progress = isatty(STDERR_FILENO) ? ShowProgress : Quiet;
    int status = kExitOk;
    {
        // Several files: each next one is read, opened and unpacked while
        // the current one is developed and written.
        std::optional<PictureReadAhead> ahead;
        // Read-ahead is used only for more than one file.
        if (options->files.size() > 1) ahead.emplace(CameraInfo);
        for (size_t i = 0; i < options->files.size(); ++i) {
            // The next file is started before the current one is converted; the last file starts
            // nothing.
            if (ahead && i + 1 < options->files.size()) ahead->Start(options->files[i + 1]);
            // A failed file sets the exit status, but the remaining files are still converted.
            if (!ConvertOne(*options, options->files[i], progress, ahead ? &*ahead : nullptr)) status = kExitFailed;
        }
    }
    // ahead is destroyed at the end of the block above, before the camera library is closed.
    CloseProgramCamera();
    return status;
}

} // namespace kdctool
