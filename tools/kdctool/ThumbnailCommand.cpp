// kdctool thumbnail [-s SIZE] FILE OUT.png: a PNG whose longest side is SIZE,
// for file managers (the freedesktop thumbnailer runs this, once per file).
// Developed straight at that size, never larger than the picture's
// 1280 x 960: the small sizes from the half-resolution cells, with no
// larger picture made first and shrunk.
#include "Arguments.h"
#include "PngFile.h"
#include "Subcommands.h"
#include "ToolSupport.h"

#include "disk/FileError.h"
#include "disk/FileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kdctool {
namespace {

constexpr int kDefaultSize = 256;
constexpr int kPictureWidth = 1280, kPictureHeight = 960;

bool ParseSize(const std::string &text, int &size)
{
    char *end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || v < 1 || v > 100000) return false;
    size = int(v);
    return true;
}

// The picture's quick preview at width x height from the library; empty
// after printing why.
TopDownRgb Develop(const std::string &path, int width, int height)
{
    const auto image = ReadFileImage(path);
    if (!image) return {};
    Library library;
    if (!library.ok()) return {};
    TopDownRgb out{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 3)};
    const DCNativePicture picture = NativePicture(*image);
    DCOutputWindow size{};
    size.Width = uint16_t(width);
    size.Height = uint16_t(height);
    DCOutputBuffer output{};
    output.Data = out.rgb.data();
    output.Capacity = uint32_t(out.rgb.size());
    const DCStatus status = DCProcNativePictureAsPreview(library.camera(), &picture, &size, &output);
    if (status == DC_OK) return out;
    // The status says only that it failed; the samples say why when they
    // cannot be read, else the development itself failed.
    std::string reason = DCStatusText(status);
    if (status == DC_ERR_NOT_A_PICTURE && ReadSensorSamples(*image, library, reason))
        reason = "cannot develop the picture";
    PrintError(path, reason);
    return {};
}

// A thumbnail service may hand over an empty file that it made and keeps
// open, and read the PNG back through that descriptor (tumbler does): that
// file is filled in place. Any other output is replaced atomically.
bool WritePng(const std::string &path, const std::vector<uint8_t> &png)
{
    try {
        if (disk::FillEmptyFile(path, {png})) return true;
    } catch (const FileError &error) {
        PrintError(error.path(), error.systemText());
        return false;
    }
    return WriteFileReportingErrors(path, {png});
}

} // namespace

int RunThumbnail(const Args &args)
{
    int size = kDefaultSize;
    bool usable = true;
    std::vector<std::string> files;
    ArgumentWalker walker(args);
    while (walker.next()) {
        std::string value;
        if (!walker.isOption())
            files.push_back(walker.current());
        else if (walker.current() == "-s" && walker.takeValue(value))
            usable = ParseSize(value, size) && usable;
        else
            usable = false;
    }
    if (!usable || files.size() != 2) {
        std::fprintf(stderr, "usage: kdctool thumbnail [-s SIZE] [--] FILE OUT.png\n");
        return kExitUsage;
    }
    const std::string &input = files[0], &output = files[1];
    if (OutputIsInput(input, output)) return kExitFailed;

    // Longest side = size, the other in proportion (at least one pixel).
    const int width = std::min(size, kPictureWidth);
    const int height = std::max(1, int(std::lround(double(kPictureHeight) * width / kPictureWidth)));
    TopDownRgb developed;
    RunReportingErrors(input, [&] { developed = Develop(input, width, height); });
    if (developed.rgb.empty()) return kExitFailed;

    const std::vector<uint8_t> png = EncodePng(developed);
    if (png.empty()) {
        PrintError(output, "cannot encode the PNG picture");
        return kExitFailed;
    }
    return WritePng(output, png) ? kExitOk : kExitFailed;
}

} // namespace kdctool
