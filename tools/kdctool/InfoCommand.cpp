// kdctool info [--json] FILE...: one line of shooting data per file.
#include "InfoFormat.h"
#include "Subcommands.h"
#include "ToolSupport.h"

#include "picture/NativeHead.h"

#include <cstdio>

namespace kdctool {

int RunInfo(const Args &args)
{
    bool json = false;
    std::vector<std::string> files;
    for (const std::string &arg : args) {
        if (arg == "--json")
            json = true;
        else if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "kdctool info: unknown option %s\n", arg.c_str());
            return kExitUsage;
        } else
            files.push_back(arg);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: kdctool info [--json] FILE...\n");
        return kExitUsage;
    }
    Library library;
    if (!library.ok()) return kExitFailed;

    int status = kExitOk;
    for (const std::string &path : files) {
        auto head = ReadFileHead(path, library);
        if (!head) {
            status = kExitFailed;
            continue;
        }
        DCNativePicture picture = NativeHead(*head);
        PictureReport report;
        report.file = path;
        if (DCGetNativeCameraType(library.camera(), &picture, &report.cameraType) != DC_OK) {
            PrintError(path, "cannot determine the camera type");
            status = kExitFailed;
            continue;
        }
        if (report.cameraType == DC_CAMERA_DC120) {
            report.readable = true;
            if (DCStatus s = DCGetNativePictInfo(library.camera(), &picture, 0, &report.pictInfo, &report.shotInfo)) {
                PrintError(path, "cannot read the picture information (status " + std::to_string(s) + ")");
                status = kExitFailed;
                continue;
            }
        } else {
            status = kExitFailed; // other files get their line too, but count as failed
        }
        const std::string line = json ? InfoJsonLine(report) : InfoTextLine(report);
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
    return status;
}

} // namespace kdctool
