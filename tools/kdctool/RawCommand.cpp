// kdctool raw FILE OUT.pgm: the 848 x 976 sensor samples, unscaled.
#include "RawPgm.h"
#include "Subcommands.h"
#include "ToolSupport.h"

#include "KdcPicture.h"

#include <cstdio>

namespace kdctool {

int RunRaw(const Args &args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kdctool raw FILE OUT.pgm\n");
        return kExitUsage;
    }
    const std::string &path = args[0];
    auto image = ReadFileImage(path);
    if (!image) return kExitFailed;
    std::string error;
    auto picture = dc120::ParseKdc(*image, &error);
    if (!picture) {
        PrintError(path, "not a DC120 picture (" + error + ")");
        return kExitFailed;
    }
    dc120::CfaImage cfa;
    if (!dc120::UnpackCfa(*picture, cfa, &error)) {
        PrintError(path, "cannot unpack the picture data (" + error + ")");
        return kExitFailed;
    }
    const std::vector<uint8_t> pgm = RawPgm(cfa);
    return WriteFileAtomically(args[1], {pgm}) ? kExitOk : kExitFailed;
}

} // namespace kdctool
