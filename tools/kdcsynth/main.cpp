// kdcsynth: writes synthetic DC120 pictures.
//   kdcsynth [OPTIONS] OUT.kdc    one picture
//   kdcsynth --demo DIR           a handful of demo pictures
#include "KdcSynth.h"
#include "disk/FileSystem.h"

#include <cstdio>
#include <exception>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The caller picks the stream: stdout when help is asked for, stderr when usage follows an error.
void usage(FILE *out)
{
    std::fprintf(out,
                 "usage: kdcsynth [OPTIONS] OUT.kdc\n"
                 "       kdcsynth --demo DIR\n\n"
                 "options:\n"
                 "  --jpeg              JPEG-packed storage (default: uncompressed)\n"
                 "  --quality N         quality class of a JPEG-packed picture, 1-3\n"
                 "  --name TEXT         picture name\n"
                 "  --date 'YYYY:MM:DD HH:MM:SS'\n"
                 "  --flash N           EXIF flash value (31 auto fired, 24 auto, 16 off, 9 on fired)\n"
                 "  --zoom STEP         zoom step 0-6 (37 to 111 mm)\n"
                 "  --exposure N        exposure time in 1/100000 s\n"
                 "  --aperture N        f-number times ten\n"
                 "  --distance N        subject distance in 1/10 m\n"
                 "  --program N         EXIF exposure program (1 manual, 2 program)\n"
                 "  --self-timer N      self-timer mode\n"
                 "  --battery TEXT      battery level text\n"
                 "  --scene N           which scene to draw\n");
}

// Throws when a picture cannot be written, leaving the pictures before it.
int writeDemo(const std::string &dir)
{
    // Uncompressed entries carry quality 0, which SynthOptions ignores for that storage.
    struct Demo {
        const char *file;
        kdcsynth::Storage storage;
        int quality, flash, zoom, scene;
        const char *date;
    };
    // These six pictures cover both storages, all three quality classes, the four flash values
    // listed in the usage text, zoom steps 0 to 4 and 6, and six different scenes.
    const Demo demos[] = {
        {"DEMO0001.kdc", kdcsynth::Storage::Uncompressed, 0, 24, 0, 0, "1998:07:14 10:30:00"},
        {"DEMO0002.kdc", kdcsynth::Storage::JpegPacked, 1, 16, 2, 1, "1998:07:14 19:42:10"},
        {"DEMO0003.kdc", kdcsynth::Storage::JpegPacked, 2, 31, 4, 2, "1998:07:15 21:05:33"},
        {"DEMO0004.kdc", kdcsynth::Storage::JpegPacked, 3, 9, 6, 3, "1999:01:01 06:15:00"},
        {"DEMO0005.kdc", kdcsynth::Storage::Uncompressed, 0, 16, 1, 5, "2000:02:29 12:00:00"},
        {"DEMO0006.kdc", kdcsynth::Storage::JpegPacked, 1, 24, 3, 6, "2000:05:05 15:45:20"},
    };
    for (const Demo &d : demos) {
        kdcsynth::SynthOptions o;
        o.storage = d.storage;
        o.quality = d.quality;
        o.flash = d.flash;
        o.focalLengthTenthsMm = kdcsynth::ZoomStepTenthsMm(d.zoom);
        o.scene = d.scene;
        o.dateTime = d.date;
        // The name is the first eight characters of the file name, so "DEMO0001.kdc" gives
        // "DEMO0001".
        o.name = std::string(d.file, 8);
        const std::string path = dir + "/" + d.file;
        // Each picture is synthesised and written before the next is made, so only one file image
        // is held at a time.
        disk::WriteAtomically(path, {kdcsynth::SynthesizeKdc(o)});
    }
    // This always returns 0; a failure leaves the loop as an exception that main turns into status
    // 1.
    return 0;
}

int run(int argc, char **argv)
{
    kdcsynth::SynthOptions o;
    std::string out;
    // Options take effect in order, so a repeated option keeps its last value. "--help" and
    // "--demo" return at once: arguments after them are not read, and "--demo" uses its own fixed
    // options whatever came before.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // value consumes the next argument whatever it begins with. When there is none, it ends
        // the program with status 2 directly.
        auto value = [&]() -> const char * {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "kdcsynth: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        // The text is not checked. strtol stops at the first non-digit and gives 0 when there are
        // no digits, so "--quality x" sets 0 and "12ab" gives 12.
        auto number = [&]() { return int(std::strtol(value(), nullptr, 10)); };
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--demo") {
            return writeDemo(value());
        } else if (arg == "--jpeg") {
            o.storage = kdcsynth::Storage::JpegPacked;
        } else if (arg == "--quality") {
            o.quality = number();
        } else if (arg == "--name") {
            o.name = value();
        } else if (arg == "--date") {
            o.dateTime = value();
        } else if (arg == "--flash") {
            o.flash = number();
        } else if (arg == "--zoom") {
            // A step is stored as its focal length in tenths of a millimetre; the usage text gives
            // 37 mm to 111 mm for steps 0 to 6.
            o.focalLengthTenthsMm = kdcsynth::ZoomStepTenthsMm(number());
        } else if (arg == "--exposure") {
            o.exposureHundredThousandths = uint32_t(number());
        } else if (arg == "--aperture") {
            o.fNumberTenths = uint32_t(number());
        } else if (arg == "--distance") {
            o.subjectDistanceTenthsM = uint32_t(number());
        } else if (arg == "--program") {
            o.exposureProgram = number();
        } else if (arg == "--self-timer") {
            o.selfTimerMode = number();
        } else if (arg == "--battery") {
            o.batteryLevel = std::string(value());
        } else if (arg == "--scene") {
            o.scene = number();
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "kdcsynth: unknown option %s\n", arg.c_str());
            usage(stderr);
            return 2;
        } else if (out.empty()) {
            out = arg;
        } else {
            usage(stderr);
            return 2;
        }
    }
    // Without an output path nothing is written, and the exit status is 2.
    if (out.empty()) {
        usage(stderr);
        return 2;
    }
    // Exit statuses are 0 for a written picture, 2 for a usage error, and 1 for any exception that
    // main catches.
    disk::WriteAtomically(out, {kdcsynth::SynthesizeKdc(o)});
    return 0;
}

} // namespace

// Exceptions thrown by run, including those from writeDemo, end here as one message line and exit
// status 1.
int main(int argc, char **argv)
{
    // A file that cannot be written (an existing one of that name is then
    // left as it was) or a picture that cannot be made.
    try {
        return run(argc, argv);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kdcsynth: %s\n", e.what());
        return 1;
    }
}
