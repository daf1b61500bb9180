// kdctool convert: develops pictures to BMP or JPEG files through the same
// DevelopToBitmap / DevelopToJpeg that Pictarn's conversion uses, with a
// profile made of the options.
#include "OutputPath.h"
#include "Subcommands.h"
#include "ToolSupport.h"

#include "picture/DCLibSrc.h"
#include "picture/DevelopKdc.h"
#include "picture/PictureReadAhead.h"
#include "platform/OutputSizes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace kdctool {
namespace {

struct ConvertOptions {
    DevelopSettings profile;
    std::string output;
    std::vector<std::string> files;
};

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
    return ParseInt(text, {kOutputSizes[0].width, kOutputSizes[1].width, kOutputSizes[2].width, kOutputSizes[3].width},
                    out);
}

bool ParseGains(const std::string &text, DevelopSettings &p)
{
    double g[3];
    int used = 0;
    if (std::sscanf(text.c_str(), "%lf,%lf,%lf%n", &g[0], &g[1], &g[2], &used) != 3 || size_t(used) != text.size())
        return false;
    p.WBManualR = g[0];
    p.WBManualG = g[1];
    p.WBManualB = g[2];
    return true;
}

bool ParseFormat(const std::string &text, int &mode)
{
    static const char *const kFormats[] = {"bmp", "jpeg-high", "jpeg-standard", "jpeg-snap"};
    for (int i = 0; i < 4; ++i)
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
    o.profile.OutPutWidth = kOutputSizes[0].width;
    o.profile.WBManualR = o.profile.WBManualG = o.profile.WBManualB = 1.0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == "--size" && hasValue) ok = ParseWidth(args[++i], o.profile.OutPutWidth);
        else if (a == "--rotate" && hasValue) ok = ParseInt(args[++i], {0, 1, 2, 3}, o.profile.RotateAngle);
        else if (a == "--wb" && hasValue) ok = ParseInt(args[++i], {0, 1, 2, 3, 4, 5}, o.profile.WhiteBalance);
        else if (a == "--gains" && hasValue) ok = ParseGains(args[++i], o.profile);
        else if (a == "--format" && hasValue) ok = ParseFormat(args[++i], o.profile.OutPutMode);
        else if (a == "-o" && hasValue) o.output = args[++i];
        else if (a.size() > 1 && a[0] == '-') ok = false;
        else o.files.push_back(a);
        if (!ok) {
            std::fprintf(stderr, "kdctool convert: bad option or value: %s%s%s\n", a.c_str(), hasValue ? " " : "",
                         hasValue ? args[i].c_str() : "");
            return std::nullopt;
        }
    }
    if (o.files.empty()) return std::nullopt;
    return o;
}

// Progress on standard error when it is a terminal.
std::string progressName;
int32_t ShowProgress(int32_t, int32_t percent, int32_t, int32_t)
{
    std::fprintf(stderr, "\r%s: %3d%%", progressName.c_str(), int(percent & 0xFFFF));
    std::fflush(stderr);
    return -1;
}
int32_t Quiet(int32_t, int32_t, int32_t, int32_t) { return -1; }

bool ConvertOne(const ConvertOptions &o, const std::string &input, DCProgressProc progress)
{
    // A library failure shows as a box in Pictarn; here it is an error line
    // and the file counts as failed.
    int failures = 0;
    const LibraryFailureHandler failed = [&](const char *operation, DCStatus status) {
        PrintError(input, std::string(operation) + "[" + std::to_string(status) + "]");
        ++failures;
    };
    const bool bitmap = o.profile.OutPutMode == 0;
    const std::string output = ConvertOutputPath(input, o.output, bitmap);
    if (OutputIsInput(input, output)) return false;
    DevelopedBytes developed;
    uint32_t size = 0;
    BitmapFileHeader fileHeader;
    BitmapInfoHeader infoHeader;
    if (!RunReportingErrors(input, [&] {
            DCPictInfo pictInfo{};
            DCShotInfo shotInfo{};
            progressName = Printable(input);
            developed = bitmap ? DevelopKdcToBitmap(input, o.profile, pictInfo, shotInfo, fileHeader, infoHeader,
                                                    size, progress, failed)
                               : DevelopKdcToJpeg(input, o.profile, pictInfo, shotInfo, size, progress, failed);
        }))
        ++failures;
    if (progress == ShowProgress) std::fprintf(stderr, "\n");
    if (failures) ExplainFailedDevelopment(input);
    if (failures || !developed || (!bitmap && size == 0)) return false;
    // Written straight from the developed buffer.
    const std::span<const uint8_t> data(developed.get(), size);
    if (!bitmap) return WriteFileAtomically(output, {data});
    const auto headers = BmpHeaderBytes(fileHeader, infoHeader);
    return WriteFileAtomically(output, {headers, data});
}

} // namespace

int RunConvert(const Args &args)
{
    const std::optional<ConvertOptions> options = Parse(args);
    if (!options) {
        std::fprintf(stderr, "usage: kdctool convert [--size 1280|960|640|320] [--rotate 0-3] [--wb 0-5] "
                             "[--gains R,G,B] [--format bmp|jpeg-high|jpeg-standard|jpeg-snap] [-o OUT] FILE...\n");
        return kExitUsage;
    }
    if (options->files.size() > 1 && !options->output.empty() && !IsFolder(options->output)) {
        std::fprintf(stderr, "kdctool convert: -o must name a folder when converting several files\n");
        return kExitUsage;
    }
    if (!OpenProgramCamera()) return kExitFailed;
    const DCProgressProc progress = isatty(STDERR_FILENO) ? ShowProgress : Quiet;
    int status = kExitOk;
    {
        // Several files: each next one is read and unpacked while the
        // current one is developed and written.
        std::optional<PictureReadAhead> ahead;
        if (options->files.size() > 1) ahead.emplace(CameraInfo);
        for (size_t i = 0; i < options->files.size(); ++i) {
            if (ahead && i + 1 < options->files.size()) ahead->Expect(options->files[i + 1]);
            if (!ConvertOne(*options, options->files[i], progress)) status = kExitFailed;
        }
    }
    CloseProgramCamera();
    return status;
}

} // namespace kdctool
