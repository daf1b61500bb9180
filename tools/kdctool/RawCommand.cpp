// kdctool raw FILE OUT.pgm: the 848 x 976 sensor samples, unscaled.
#include "RawPgm.h"
#include "Subcommands.h"
#include "ToolSupport.h"

#include <cstdio>

namespace kdctool {

int RunRaw(const Args &args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kdctool raw FILE OUT.pgm\n");
        return kExitUsage;
    }
    const std::string &path = args[0];
    if (OutputIsInput(path, args[1])) return kExitFailed;
    const auto image = ReadFileImage(path);
    if (!image) return kExitFailed;
    Library library;
    if (!library.ok()) return kExitFailed;
    const std::optional<SensorSamples> sensor = ReadSensorSamples(path, *image, library);
    if (!sensor) return kExitFailed;
    const std::vector<uint8_t> pgm = RawPgm(*sensor);
    return WriteFileAtomically(args[1], {pgm}) ? kExitOk : kExitFailed;
}

} // namespace kdctool
