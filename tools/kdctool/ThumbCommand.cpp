// kdctool thumb FILE OUT.bmp: the 14454-byte thumbnail BMP, as Pictarn's
// picture list shows it.
#include "Subcommands.h"
#include "ToolSupport.h"

#include "picture/NativeHead.h"

#include "picture/ThumbnailHeaders.h"

#include <cstdio>

namespace kdctool {

int RunThumb(const Args &args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kdctool thumb FILE OUT.bmp\n");
        return kExitUsage;
    }
    const std::string &path = args[0];
    if (OutputIsInput(path, args[1])) return kExitFailed;
    Library library;
    if (!library.ok()) return kExitFailed;
    auto head = ReadFileHead(path, library);
    if (!head) return kExitFailed;
    DCNativePicture picture = NativeHead(*head);
    int32_t type = 0;
    if (DCGetNativeCameraType(library.camera(), &picture, &type) != DC_OK || type != DC_CAMERA_DC120) {
        PrintError(path, "not a DC120 picture");
        return kExitFailed;
    }
    std::vector<uint8_t> pixels(DC_THUMB_BYTES, 0);
    DCPictInfo pictInfo{};
    DCShotInfo shotInfo{};
    pictInfo.Thumbnail = pixels.data();
    if (DCStatus status = DCGetNativePictInfo(library.camera(), &picture, 1, &pictInfo, &shotInfo)) {
        PrintError(path, "cannot read the picture information (status " + std::to_string(status) + ")");
        return kExitFailed;
    }
    BitmapFileHeader fileHeader;
    BitmapInfoHeader infoHeader;
    FillThumbnailHeaders(fileHeader, infoHeader);
    const auto headers = BmpHeaderBytes(fileHeader, infoHeader);
    return WriteFileAtomically(args[1], {headers, pixels}) ? kExitOk : kExitFailed;
}

} // namespace kdctool
