// kdctool thumbnail [-s SIZE] FILE OUT.png: a PNG whose longest side is SIZE,
// for file managers (the freedesktop thumbnailer runs this). Developed by the
// camera library at the smallest of its output sizes that covers SIZE, then
// shrunk by area averaging; never larger than the picture's 1280 x 960.
#include "AreaShrink.h"
#include "PngFile.h"
#include "Subcommands.h"
#include "ToolSupport.h"

#include "picture/DCLibSrc.h"
#include "picture/DevelopKdc.h"
#include "platform/FileError.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace kdctool {
namespace {

constexpr int kDefaultSize = 256;
constexpr int kLibraryWidths[] = {320, 640, 960, 1280};

int32_t Quiet(int32_t, int32_t, int32_t, int32_t) { return -1; }

bool ParseSize(const std::string &text, int &size)
{
    char *end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || v < 1 || v > 100000) return false;
    size = int(v);
    return true;
}

// The developed picture, top-down RGB; empty after printing why.
Rgb8Image Develop(const std::string &path, int width)
{
    DevelopSettings settings;
    settings.OutPutWidth = width;
    settings.WBManualR = settings.WBManualG = settings.WBManualB = 1.0;
    bool failed = false;
    const LibraryFailureHandler onFailure = [&](const char *operation, DCStatus status) {
        PrintError(path, std::string(operation) + "[" + std::to_string(status) + "]");
        failed = true;
    };
    DCPictInfo pictInfo{};
    DCShotInfo shotInfo{};
    BitmapFileHeader fileHeader;
    BitmapInfoHeader infoHeader;
    uint32_t size = 0;
    const DevelopedBytes pixels =
        DevelopKdcToBitmap(path, settings, pictInfo, shotInfo, fileHeader, infoHeader, size, Quiet, onFailure);
    if (failed || !pixels) {
        ExplainFailedDevelopment(path);
        return {};
    }
    return FromBottomUpBgr(pixels.get(), infoHeader.biWidth, infoHeader.biHeight);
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

    int width = kLibraryWidths[3];
    for (int w : kLibraryWidths)
        if (w >= size) {
            width = w;
            break;
        }
    // The library's record that DevelopKdcToBitmap uses.
    const uint16_t version = DC_INTERFACE_VERSION;
    CameraInfo = DCCameraInfo{};
    CameraInfo.Driver = &DriverInfo;
    if (DCOpenDriver(&version, &DriverInfo) != DC_OK || DCOpenCamera(&CameraInfo) != DC_OK) {
        std::fprintf(stderr, "kdctool: cannot open the camera library\n");
        return kExitFailed;
    }
    Rgb8Image developed;
    try {
        developed = Develop(input, width);
    } catch (const FileError &error) {
        PrintError(input, error.systemText());
    } catch (const std::exception &error) {
        PrintError(input, error.what());
    }
    DCCloseCamera(&CameraInfo);
    DCCloseDriver(&DriverInfo);
    if (developed.rgb.empty()) return kExitFailed;

    // Longest side = size, the other in proportion (at least one pixel).
    const int longest = std::max(developed.width, developed.height);
    const int target = std::min(size, longest);
    const int shrunkWidth = std::max(1, int(std::lround(double(developed.width) * target / longest)));
    const int shrunkHeight = std::max(1, int(std::lround(double(developed.height) * target / longest)));
    const std::vector<uint8_t> png = EncodePng(AreaShrink(developed, shrunkWidth, shrunkHeight));
    if (png.empty()) {
        PrintError(output, "cannot encode the PNG picture");
        return kExitFailed;
    }
    return WriteFileAtomically(output, {png}) ? kExitOk : kExitFailed;
}

} // namespace kdctool
