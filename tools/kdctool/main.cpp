// kdctool: reads DC120 pictures (KDC files) from the command line through the
// same camera library Pictarn uses.
#include "Arguments.h"
#include "Subcommands.h"

#include "base/AppInfo.h"

#include <cstdio>
#include <cstring>

namespace {

// A command word, the usage text printed after "kdctool ", and the function that runs with the
// words that follow the command word.
struct Subcommand {
    const char *name;
    const char *usage;
    int (*run)(const kdctool::Args &);
};

// One row per subcommand.
constexpr Subcommand kSubcommands[] = {
    {"info", "info [--json] FILE...   shooting data, one line per file", kdctool::RunInfo},
    {"thumb", "thumb FILE OUT.bmp      the 80 x 60 thumbnail as a BMP file", kdctool::RunThumb},
    {"thumbnail",
     "thumbnail [-s SIZE] FILE OUT.png\n"
     "                          a PNG whose longest side is SIZE (256), for file managers",
     kdctool::RunThumbnail},
    {"raw", "raw FILE OUT.pgm        the 848 x 976 sensor samples as a 16-bit PGM", kdctool::RunRaw},
    {"convert",
     "convert [--size 1280|960|640|320] [--rotate 0-3] [--wb 0-5] [--gains R,G,B]\n"
     "                  [--format bmp|jpeg-high|jpeg-standard|jpeg-snap|dng] [-o OUT] FILE...\n"
     "                          develop pictures to BMP, JPEG or DNG files (the format of\n"
     "                          OUT's extension when --format is not given)",
     kdctool::RunConvert},
    {"dng", "dng [-o OUT] FILE...    the sensor samples as DNG files for raw editors", kdctool::RunDng},
};

// Prints every row of kSubcommands, so a row added to the table shows up here and is dispatched by
// main with no other change. Callers choose stdout for asked-for help and stderr after a usage
// error.
void printUsage(FILE *out)
{
    std::fprintf(out, "usage: kdctool COMMAND ARGS...\n\ncommands:\n");
    for (const Subcommand &command : kSubcommands) std::fprintf(out, "  kdctool %s\n", command.usage);
    std::fprintf(out, "\n\"--\" ends the options: the names after it may begin with \"-\".\n"
                      "Exit status: 0 when every file succeeded, 1 when any failed, 2 for a usage error.\n");
}

} // namespace

// Help and version words are recognised only in the first position. After that the first word must
// exactly match a command name, case included, and the run function's return value becomes the
// exit status.
int main(int argc, char **argv)
{
    if (argc < 2) {
        printUsage(stderr);
        return kdctool::kExitUsage;
    }
    if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "help")) {
        printUsage(stdout);
        return kdctool::kExitOk;
    }
    if (!std::strcmp(argv[1], "--version")) {
        std::printf("kdctool %s\n", kApplicationVersion);
        return kdctool::kExitOk;
    }
    for (const Subcommand &command : kSubcommands) {
        if (std::strcmp(argv[1], command.name) != 0) continue;
        // Args covers argv[2] onward, the words after the command name.
        kdctool::Args args(argv + 2, argv + argc);
        // Per-command help prints only that command's usage and exits 0 without running the
        // command.
        if (kdctool::AsksForHelp(args)) {
            std::printf("usage: kdctool %s\n", command.usage);
            return kdctool::kExitOk;
        }
        return command.run(args);
    }
    // A first word that is not in the table ends with the full usage on stderr and the usage exit
    // status.
    std::fprintf(stderr, "kdctool: unknown command '%s'\n", argv[1]);
    printUsage(stderr);
    return kdctool::kExitUsage;
}
