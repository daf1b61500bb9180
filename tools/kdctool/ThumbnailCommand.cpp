// kdctool thumbnail [-s SIZE] FILE OUT.png: a PNG whose longest side is SIZE,
// for file managers (the freedesktop thumbnailer runs this, once per file).
// Developed straight at that size, never larger than the picture's
// 1280 x 960: the small sizes from the half-resolution cells, with no
// larger picture made first and shrunk.
#include "PngFile.h"
#include "Subcommands.h"
#include "ToolSupport.h"

#include "KdcPicture.h"
#include "develop/DevelopPipeline.h"
#include "platform/FileError.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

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

// The picture developed at width x height as the program's automatic white
// balance develops it, unturned; empty after printing why.
Rgb8Image Develop(const std::string &path, int width, int height)
{
    const auto image = ReadFileImage(path);
    if (!image) return {};
    std::string error;
    const auto picture = dc120::ParseKdc(*image, &error);
    if (!picture || picture->cameraType != DC_CAMERA_DC120) {
        PrintError(path, "not a DC120 picture (" +
                             (picture ? "camera type " + std::to_string(picture->cameraType) : error) + ")");
        return {};
    }
    dc120::DevelopInput input;
    bool unpacked = false;
    input.unpack = [&](dc120::CfaImage &cfa, const dc120::RowBands &bands) {
        unpacked = dc120::UnpackCfa(*picture, cfa, nullptr, bands);
        return unpacked;
    };
    if (picture->colourMatrix) input.matrix = *picture->colourMatrix;
    input.thumbnailRgb = picture->thumbnailRgb;
    dc120::DevelopSettings settings;
    settings.width = width;
    settings.height = height;
    // A thumbnail takes the half-resolution cells whatever the storage:
    // JPEG-packed pictures then stay well within the thumbnail's colour
    // distance at a fraction of the full development's cost.
    settings.halfResolutionForMixedColours = true;
    settings.whiteBalance.mode = 0; // automatic, guided by the camera's thumbnail
    settings.whiteBalance.thumbnailRgb = picture->thumbnailRgb;
    dc120::Rgb8Image developed;
    if (!dc120::DevelopToImage(input, settings, developed)) {
        dc120::CfaImage cfa;
        if (!unpacked && !UnpackPicture(path, *image, cfa)) return {}; // it printed why
        PrintError(path, "cannot develop the picture");
        return {};
    }
    Rgb8Image out{developed.width, developed.height, {}};
    out.rgb.assign(developed.pixels.begin(), developed.pixels.end());
    return out;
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
    return WriteFileAtomically(path, {png});
}

} // namespace

int RunThumbnail(const Args &args)
{
    int size = kDefaultSize;
    bool usable = true;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-s" && i + 1 < args.size()) usable = ParseSize(args[++i], size) && usable;
        else if (args[i].size() > 1 && args[i][0] == '-') usable = false;
        else files.push_back(args[i]);
    }
    if (!usable || files.size() != 2) {
        std::fprintf(stderr, "usage: kdctool thumbnail [-s SIZE] FILE OUT.png\n");
        return kExitUsage;
    }
    const std::string &input = files[0], &output = files[1];
    if (OutputIsInput(input, output)) return kExitFailed;

    // Longest side = size, the other in proportion (at least one pixel).
    const int width = std::min(size, kPictureWidth);
    const int height = std::max(1, int(std::lround(double(kPictureHeight) * width / kPictureWidth)));
    Rgb8Image developed;
    try {
        developed = Develop(input, width, height);
    } catch (const std::bad_alloc &) {
        PrintError(input, "out of memory");
    } catch (const std::exception &error) {
        PrintError(input, error.what());
    }
    if (developed.rgb.empty()) return kExitFailed;

    const std::vector<uint8_t> png = EncodePng(developed);
    if (png.empty()) {
        PrintError(output, "cannot encode the PNG picture");
        return kExitFailed;
    }
    return WritePng(output, png) ? kExitOk : kExitFailed;
}

} // namespace kdctool
