// kdctool thumb FILE OUT.bmp: the 14454-byte thumbnail BMP, as Pictarn's
// picture list shows it.
#include "Arguments.h"
#include "Subcommands.h"
#include "ToolSupport.h"

#include "picture/NativeHead.h"

#include "picture/BmpFile.h"

#include <cstdio>

namespace kdctool {

int RunThumb(const Args &args)
{
    // Exactly two names are needed: the picture and the BMP to write.
    const auto names = NamesOnly(args);
    if (!names || names->size() != 2) {
        std::fprintf(stderr, "usage: kdctool thumb [--] FILE OUT.bmp\n");
        return kExitUsage;
    }
    const std::string &path = (*names)[0], &output = (*names)[1];
    if (OutputIsInput(path, output)) return kExitFailed;
    Library library;
    if (!library.ok()) return kExitFailed;
    auto head = ReadFileHead(path, library);
    if (!head) return kExitFailed;
    DCNativePicture picture = NativeHead(*head);
    int32_t type = 0;
    // A type that cannot be read fails here just as a camera type other than DC120 does.
    if (DCGetNativeCameraType(library.camera(), &picture, &type) != DC_OK || type != DC_CAMERA_DC120) {
        PrintError(path, NotAPictureReason(picture, library));
        return kExitFailed;
    }
    // A zeroed buffer of DC_THUMB_BYTES is handed over through pictInfo.Thumbnail. Unlike kdctool
    // info, which passes 0 and no buffer, this call passes 1 with the buffer set.
    std::vector<uint8_t> pixels(DC_THUMB_BYTES, 0);
    DCPictInfo pictInfo{};
    DCShotInfo shotInfo{};
    pictInfo.Thumbnail = pixels.data();
    if (DCStatus status = DCGetNativePictInfo(library.camera(), &picture, 1, &pictInfo, &shotInfo)) {
        PrintError(path, DCStatusText(status));
        return kExitFailed;
    }
    BitmapFileHeader fileHeader;
    BitmapInfoHeader infoHeader;
    // The BMP headers are written first and the thumbnail pixels after them, as one file.
    FillThumbnailHeaders(fileHeader, infoHeader);
    const auto headers = BmpHeaderBytes(fileHeader, infoHeader);
    return WriteFileReportingErrors(output, {headers, pixels}) ? kExitOk : kExitFailed;
}

} // namespace kdctool
