// kdctool info [--json] FILE...: one line of shooting data per file.
#include "Arguments.h"
#include "InfoFormat.h"
#include "Subcommands.h"
#include "ToolSupport.h"

#include "picture/NativeHead.h"

#include <cstdio>

namespace kdctool {
namespace {

// The file's report; false when it is not a DC120 picture whose information
// was read (report.error says why). A failure to read the file or the
// information is also printed as an error line.
bool ReadReport(const std::string &path, Library &library, PictureReport &report)
{
    report.file = path;
    auto head = ReadFileHead(path, library, report.error);
    if (!head) {
        PrintError(path, report.error);
        return false;
    }
    DCNativePicture picture = NativeHead(*head);
    if (DCStatus s = DCGetNativeCameraType(library.camera(), &picture, &report.cameraType)) {
        report.error = DCStatusText(s);
        PrintError(path, report.error);
        return false;
    }
    report.typeKnown = true;
    if (report.cameraType != DC_CAMERA_DC120) {
        // Said on the file's own line, as a picture's data is.
        report.error = NotAPictureReason(picture, library);
        return false;
    }
    if (DCStatus s = DCGetNativePictInfo(library.camera(), &picture, 0, &report.pictInfo, &report.shotInfo)) {
        report.error = DCStatusText(s);
        PrintError(path, report.error);
        return false;
    }
    report.readable = true;
    return true;
}

} // namespace

int RunInfo(const Args &args)
{
    bool json = false;
    std::vector<std::string> files;
    ArgumentWalker walker(args);
    while (walker.next()) {
        if (!walker.isOption()) {
            files.push_back(walker.current());
        } else if (walker.current() == "--json") {
            json = true;
        } else {
            std::fprintf(stderr, "kdctool info: unknown option %s\n", Printable(walker.current()).c_str());
            return kExitUsage;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: kdctool info [--json] [--] FILE...\n");
        return kExitUsage;
    }
    Library library;
    if (!library.ok()) return kExitFailed;

    int status = kExitOk;
    for (const std::string &path : files) {
        PictureReport report;
        if (!ReadReport(path, library, report)) status = kExitFailed;
        // Text lines for pictures and other files (the error lines say the
        // rest); JSON objects for every file.
        const bool otherFile = report.typeKnown && report.cameraType != DC_CAMERA_DC120;
        if (!json && !report.readable && !otherFile) continue;
        const std::string line = json ? InfoJsonLine(report) : InfoTextLine(report);
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
    return status;
}

} // namespace kdctool
