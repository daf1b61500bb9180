// kdctool raw FILE OUT.pgm: the 848 x 976 sensor samples, unscaled.
#include "Arguments.h"
#include "RawPgm.h"
#include "Subcommands.h"
#include "ToolSupport.h"

#include <cstdio>

namespace kdctool {

int RunRaw(const Args &args)
{
    // Exactly two names are needed, input then output; anything else is a usage error.
    const auto names = NamesOnly(args);
    if (!names || names->size() != 2) {
        std::fprintf(stderr, "usage: kdctool raw [--] FILE OUT.pgm\n");
        return kExitUsage;
    }
    const std::string &path = (*names)[0], &output = (*names)[1];
    // Checked before reading, so the input is never overwritten.
    if (OutputIsInput(path, output)) return kExitFailed;
    const auto image = ReadFileImage(path);
    if (!image) return kExitFailed;
    Library library;
    if (!library.ok()) return kExitFailed;
    std::string reason;
    // When no samples come back, reason holds why, and nothing is written.
    const std::optional<SensorSamples> sensor = ReadSensorSamples(*image, library, reason);
    if (!sensor) {
        PrintError(path, reason);
        return kExitFailed;
    }
    const std::vector<uint8_t> pgm = RawPgm(*sensor);
    // Writes the header and samples as one block, giving exit 0 only when the file was written.
    return WriteFileReportingErrors(output, {pgm}) ? kExitOk : kExitFailed;
}

} // namespace kdctool
