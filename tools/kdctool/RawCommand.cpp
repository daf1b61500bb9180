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
    auto image = ReadFileImage(path);
    if (!image) return kExitFailed;
    dc120::CfaImage cfa;
    if (!UnpackPicture(path, *image, cfa)) return kExitFailed;
    const std::vector<uint8_t> pgm = RawPgm(cfa);
    return WriteFileAtomically(args[1], {pgm}) ? kExitOk : kExitFailed;
}

} // namespace kdctool
