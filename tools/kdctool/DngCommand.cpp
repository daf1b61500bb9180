// kdctool dng [-o OUT] FILE...: each picture's sensor samples as a DNG file,
// made by the same library call Pictarn's DNG conversion uses.
#include "Arguments.h"
#include "OutputPath.h"
#include "Subcommands.h"
#include "ToolSupport.h"

#include "picture/DCLibSrc.h"
#include "picture/DevelopKdc.h"

#include <cstdio>
#include <functional>

namespace kdctool {
namespace {

// Handed to DevelopKdcToDng as its callback; it ignores all four arguments and returns -1 on every
// call.
int32_t GoOn(int32_t, int32_t, int32_t, int32_t) { return -1; }

constexpr const char *kUsage = "usage: kdctool dng [-o OUT] [--] FILE...\n";

// True when the DNG was written; nothing is written otherwise.
bool WriteDngOf(const std::string &input, const std::string &output)
{
    FirstFailure failure;
    // std::ref makes the handler refer to this local failure, whose status is checked after the
    // library returns.
    const LibraryFailureHandler failed = std::ref(failure);
    const std::string path = OutputPathFor(input, output, ".dng");
    // Checked before the picture is read, so the input file is never overwritten.
    if (OutputIsInput(input, path)) return false;
    DevelopSettings settings;
    settings.OutPutMode = 4;
    DCPictInfo pictInfo{};
    DCShotInfo shotInfo{};
    uint32_t size = 0;
    DevelopedBytes dng;
    // Capture by reference lets the call fill dng, size, pictInfo and shotInfo here. A false
    // result means RunReportingErrors has already printed the error.
    if (!RunReportingErrors(input, [&] {
            dng = DevelopKdcToDng(ReadPictureFile(input), settings, pictInfo, shotInfo, size, GoOn, failed);
        }))
        return false; // it printed why
    // A failure reported through the handler is checked even when the call itself returned
    // normally.
    if (failure.status != DC_OK) {
        PrintError(input, LibraryFailureReason(input, failure.status));
        return false;
    }
    // No bytes or a zero size fails without a message and writes nothing.
    if (!dng || size == 0) return false;
    // Exactly size bytes of the buffer are written, as one span.
    return WriteFileReportingErrors(path, {std::span<const uint8_t>(dng.get(), size)});
}

} // namespace

// Names are files. Only -o with a value is accepted; any other option, or -o with no value, ends
// with a usage error.
int RunDng(const Args &args)
{
    std::string output;
    std::vector<std::string> files;
    ArgumentWalker walker(args);
    while (walker.next()) {
        if (!walker.isOption()) {
            files.push_back(walker.current());
        } else if (walker.current() != "-o" || !walker.takeValue(output)) {
            std::fprintf(stderr, "kdctool dng: unknown option: %s\n%s", Printable(walker.current()).c_str(), kUsage);
            return kExitUsage;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "%s", kUsage);
        return kExitUsage;
    }
    // Without a folder, OutputPathFor would send every file to the same path named by -o.
    if (files.size() > 1 && !output.empty() && !IsFolder(output)) {
        std::fprintf(stderr, "kdctool dng: -o must name a folder when writing several files\n");
        return kExitUsage;
    }
    // The camera is opened once for all files and closed after the last one; if it cannot be
    // opened, no file is tried.
    if (!OpenProgramCamera()) return kExitFailed;
    int status = kExitOk;
    for (const std::string &file : files)
        if (!WriteDngOf(file, output)) status = kExitFailed;
    CloseProgramCamera();
    return status;
}

} // namespace kdctool
