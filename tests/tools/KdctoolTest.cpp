// kdctool as a user runs it: output files, JSON lines, exit statuses.
#include "SdkTestSupport.h"

#include "KdcPicture.h"
#include "KdcSynth.h"
#include "OutputPath.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sdktest;

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

class Kdctool : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        kdcsynth::SynthOptions o;
        o.name = "SYNTH0001";
        o.dateTime = "1999:12:31 23:59:59";
        o.flash = 9;
        o.focalLengthTenthsMm = kdcsynth::ZoomStepTenthsMm(5);
        write("pic.kdc", kdcsynth::SynthesizeKdc(o));
        write("other.kdc", {'n', 'o', 't', ' ', 'K', 'D', 'C'});
    }

    std::string path(const char *name) const { return dir.filePath(name).toStdString(); }

    void write(const char *name, const std::vector<uint8_t> &bytes)
    {
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Runs kdctool with args, or args as the whole command line.
    ToolRun run(const std::string &args, bool addTool = true)
    {
        const std::string err = path("stderr.txt");
        const std::string command = (addTool ? std::string(KDCTOOL_PATH) + " " : std::string()) + args + " 2>" + err;
        ToolRun result{};
        FILE *pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
        const int status = ::pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(err);
        result.err.assign(std::istreambuf_iterator<char>(in), {});
        return result;
    }

    QTemporaryDir dir;
};

TEST_F(Kdctool, InfoJsonReportsTheShootingDataAndTypeOfOtherFiles)
{
    const ToolRun r = run("info --json " + path("pic.kdc") + " " + path("other.kdc"));
    EXPECT_EQ(r.status, 1) << r.err; // the other file counts as failed
    EXPECT_EQ(r.out, "{\"file\": \"" + path("pic.kdc") +
                         "\", \"camera_type\": 104, \"name\": \"SYNTH0001\", \"shot\": \"1999/12/31 23:59:59\", "
                         "\"quality\": 0, \"shutter_us\": 4490, \"aperture_x10\": 25, \"flash_fired\": 1, "
                         "\"flash_mode\": 1, \"zoom_position\": 5, \"exposure_mode\": 0, \"self_timer\": 0, "
                         "\"battery\": 0, \"focus_mode\": -1, \"focus_mm\": 4500, \"brightness_mv\": -32768}\n"
                         "{\"file\": \"" +
                         path("other.kdc") +
                         "\", \"camera_type\": 0, \"error\": \"not a DC120 picture (not a big-endian TIFF file)\"}\n");
}

TEST_F(Kdctool, ExitStatusesAndErrorsNamingTheFile)
{
    struct Case {
        std::string args;
        int status;
        std::string errContains;
    };
    const Case cases[] = {
        {"", 2, "usage"},
        {"--help", 0, ""},
        {"frobnicate x", 2, "unknown command"},
        {"info", 2, "usage"},
        {"info --yaml " + path("pic.kdc"), 2, "unknown option"},
        {"thumb " + path("pic.kdc"), 2, "usage"},
        {"thumbnail " + path("pic.kdc"), 2, "usage"},
        {"thumbnail -s 0 " + path("pic.kdc") + " " + path("t.png"), 2, "usage"},
        {"thumbnail --size 64 " + path("pic.kdc") + " " + path("t.png"), 2, "usage"},
        {"info " + path("missing.kdc") + " " + path("pic.kdc"), 1, path("missing.kdc")},
        {"thumb " + path("other.kdc") + " " + path("t.bmp"), 1, path("other.kdc")},
        {"raw " + path("other.kdc") + " " + path("r.pgm"), 1, path("other.kdc")},
        {"raw " + path("pic.kdc") + " " + path("no/such/dir/r.pgm"), 1, path("no/such/dir/r.pgm")},
        {"convert -o " + path("c.bmp") + " " + path("other.kdc"), 1,
         "kdctool: " + path("other.kdc") + ": not a DC120 picture ("},
        {"info " + path(""), 1, strerror(EISDIR)},
        {"dng", 2, "usage"},
        {"dng --tiff " + path("pic.kdc"), 2, "unknown option"},
        {"dng -o " + path("one.dng") + " " + path("pic.kdc") + " " + path("pic.kdc"), 2, "folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.errContains), std::string::npos) << r.err;
    }
    // info reports another file's type on its own line, as it does a picture's data.
    const ToolRun other = run("info " + path("other.kdc"));
    EXPECT_EQ(other.status, 1);
    EXPECT_EQ(other.out, path("other.kdc") + ": not a DC120 picture (not a big-endian TIFF file)\n");
    EXPECT_EQ(other.err, "");
    EXPECT_NE(run("--help").out.find("kdctool raw FILE OUT.pgm"), std::string::npos);
    EXPECT_EQ(run("--version").out, "kdctool " PICTARN_VERSION "\n");
}

TEST_F(Kdctool, ThumbAndRawWriteTheirFiles)
{
    ASSERT_EQ(run("thumb " + path("pic.kdc") + " " + path("t.bmp")).status, 0);
    const auto bmp = ReadBytes(dir.filePath("t.bmp"));
    ASSERT_EQ(bmp.size(), 14454u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // The thumbnail the picture carries: BGR, bottom row first, after the 54-byte headers.
    const std::vector<uint8_t> rgb = kdcsynth::SceneThumbnailRgb(0);
    std::vector<uint8_t> expected;
    for (int y = 59; y >= 0; --y)
        for (int x = 0; x < 80; ++x) {
            const uint8_t *p = rgb.data() + (y * 80 + x) * 3;
            expected.insert(expected.end(), {p[2], p[1], p[0]});
        }
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bmp.begin() + 54));

    ASSERT_EQ(run("raw " + path("pic.kdc") + " " + path("r.pgm")).status, 0);
    const auto pgm = ReadBytes(dir.filePath("r.pgm"));
    const std::string header = "P5\n848 976\n65535\n";
    ASSERT_EQ(pgm.size(), header.size() + 848u * 976 * 2);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), pgm.begin()));
}

// The output is never written over the input, whatever its name: the same
// path, a KDC file named like the output, a hard link to the input. The
// input stays whole and the file counts as failed.
TEST_F(Kdctool, RefusesToWriteOverItsInput)
{
    const auto original = ReadBytes(dir.filePath("pic.kdc"));
    ASSERT_EQ(::link(path("pic.kdc").c_str(), path("hardlink.pgm").c_str()), 0);
    write("named-as-output.jpg", original);
    const std::string folder = dir.path().toStdString();
    const std::string cases[] = {
        "convert --format bmp -o " + path("pic.kdc") + " " + path("pic.kdc"),
        "convert --format jpeg-snap -o " + folder + " " + path("named-as-output.jpg"),
        "thumb " + path("pic.kdc") + " " + path("pic.kdc"),
        "raw " + path("pic.kdc") + " " + path("hardlink.pgm"),
        "thumbnail -s 128 " + path("pic.kdc") + " " + path("hardlink.pgm"),
    };
    for (const std::string &args : cases) {
        SCOPED_TRACE(args);
        const ToolRun r = run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("is this input file; not written"), std::string::npos) << r.err;
        EXPECT_EQ(ReadBytes(dir.filePath("pic.kdc")), original);
        EXPECT_EQ(ReadBytes(dir.filePath("named-as-output.jpg")), original);
    }
}

// A FIFO named like a picture would block open() until a writer came: every
// command reports it at once instead (the timeout only guards the test).
TEST_F(Kdctool, FifoNamedLikeAPictureIsRefusedWithoutBlocking)
{
    ASSERT_EQ(::mkfifo(path("x.kdc").c_str(), 0600), 0);
    const std::string fifo = path("x.kdc");
    for (const std::string &args : {"info " + fifo, "info --json " + fifo, "thumb " + fifo + " " + path("t.bmp"),
                                    "raw " + fifo + " " + path("r.pgm"), "convert -o " + path("c.bmp") + " " + fifo}) {
        SCOPED_TRACE(args);
        const ToolRun r = run("timeout 20 " + std::string(KDCTOOL_PATH) + " " + args, false);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("kdctool: " + fifo + ": not a regular file"), std::string::npos) << r.err;
    }
}

// A picture name is outside input: escape sequences, tabs and newlines in it
// reach the terminal as visible escapes, never as controls.
TEST_F(Kdctool, InfoTextEscapesControlCharactersInThePictureName)
{
    kdcsynth::SynthOptions o;
    o.name = "A\x1b]2;X\x07\n\\";
    write("controls.kdc", kdcsynth::SynthesizeKdc(o));
    const ToolRun r = run("info " + path("controls.kdc"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind(path("controls.kdc") + ": A\\x1b]2;X\\x07\\x0a\\x5c 1998/07/14 10:30:00 ", 0), 0u)
        << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
}

// Output names as Pictarn's file dialogs would make them: the name up to its
// last dot, into the folder -o names, or -o itself when it is not a folder.
TEST_F(Kdctool, ConvertOutputPathFollowsTheInputNameAndTheFolder)
{
    const std::string folder = dir.path().toStdString();
    struct Case {
        std::string input, output;
        bool bitmap;
        std::string expected;
    };
    const Case cases[] = {
        {"pic.kdc", "", true, "pic.bmp"},
        {"cards/one/DCP.0001.KDC", "", false, "DCP.0001.jpg"},
        {"noext", "", false, "noext.jpg"},
        {"cards/.kdc", "", true, ".bmp"},
        {"cards/pic.kdc", folder, false, folder + "/pic.jpg"},
        {"cards/pic.kdc", folder + "/", true, folder + "/pic.bmp"},
        {"cards/pic.kdc", path("named.jpeg"), false, path("named.jpeg")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input + " -o " + c.output);
        EXPECT_EQ(kdctool::ConvertOutputPath(c.input, c.output, c.bitmap), c.expected);
    }
    EXPECT_EQ(kdctool::OutputPathFor("cards/DCP.0001.KDC", "", ".dng"), "DCP.0001.dng");
}

// The thumbnailer develops the file itself: a file that is no picture, a
// missing one, one whose sensor data is cut short and one whose JPEG-packed
// sensor data is garbled each give an error naming the file, exit status 1,
// and no PNG.
TEST_F(Kdctool, ThumbnailOfAnUnreadableFileWritesNothing)
{
    const std::vector<uint8_t> good = ReadBytes(dir.filePath("pic.kdc"));
    write("cut-short.kdc", std::vector<uint8_t>(good.begin(), good.end() - 4096));
    kdcsynth::SynthOptions packed;
    packed.storage = kdcsynth::Storage::JpegPacked;
    std::vector<uint8_t> garbled = kdcsynth::SynthesizeKdc(packed);
    const auto picture = dc120::ParseKdc(garbled);
    ASSERT_TRUE(picture);
    const size_t start = size_t(picture->pictureData.data() - garbled.data());
    std::fill_n(garbled.begin() + ptrdiff_t(start), picture->pictureData.size(), uint8_t(0x5A));
    write("garbled-jpeg-packed.kdc", garbled);
    struct Case {
        const char *file;
        const char *errContains;
    };
    const Case cases[] = {
        {"other.kdc", "not a DC120 picture"},
        {"missing.kdc", strerror(ENOENT)},
        {"cut-short.kdc", "not a DC120 picture (picture data runs past the end of the file)"},
        {"garbled-jpeg-packed.kdc", "cannot unpack the picture data"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const ToolRun r = run("thumbnail -s 128 " + path(c.file) + " " + path("t.png"));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("kdctool: " + path(c.file) + ": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.errContains), std::string::npos) << r.err;
        EXPECT_FALSE(QFile::exists(dir.filePath("t.png")));
    }
}

// One DNG per readable picture; a damaged picture or another file gives an
// error naming it, exit status 1, and no file at all.
TEST_F(Kdctool, DngWritesGoodPicturesAndNothingForDamagedOnes)
{
    const std::vector<uint8_t> good = ReadBytes(dir.filePath("pic.kdc"));
    write("truncated.kdc", std::vector<uint8_t>(good.begin(), good.begin() + ptrdiff_t(good.size() / 2)));
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    const ToolRun r = run("dng -o " + path("out") + " " + path("pic.kdc") + " " + path("truncated.kdc") + " " +
                          path("other.kdc"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("kdctool: " + path("truncated.kdc") +
                         ": not a DC120 picture (picture data runs past the end "
                         "of the file)\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(path("other.kdc")), std::string::npos) << r.err;
    EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files), QStringList{"pic.dng"});
    const std::vector<uint8_t> dng = ReadBytes(dir.filePath("out/pic.dng"));
    ASSERT_GT(dng.size(), 848u * 976);
    EXPECT_EQ(std::vector<uint8_t>(dng.begin(), dng.begin() + 4), (std::vector<uint8_t>{'I', 'I', 42, 0}));

    // A failure leaves an earlier file of the same name as it was.
    write("out/truncated.dng", {'o', 'l', 'd'});
    EXPECT_EQ(run("dng -o " + path("out/truncated.dng") + " " + path("truncated.kdc")).status, 1);
    EXPECT_EQ(ReadBytes(dir.filePath("out/truncated.dng")), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

// The DNG writer is a module the library loads from its own folder: a
// library without it still reads and develops, and a DNG fails naming what
// is missing, writing nothing.
TEST_F(Kdctool, DngWithoutTheWriterModuleFailsSayingSo)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("lib"));
    ASSERT_TRUE(QFile::copy(DC120_LIBRARY_PATH, dir.filePath("lib/libdc120.so.1")));
    const std::string alone = "LD_LIBRARY_PATH=" + path("lib") + " " + KDCTOOL_PATH + " ";
    const ToolRun dng = run(alone + "dng -o " + path("pic.dng") + " " + path("pic.kdc"), false);
    EXPECT_EQ(dng.status, 1);
    EXPECT_EQ(dng.err, "kdctool: " + path("pic.kdc") +
                           ": the DNG writer (libdc120-dng.so beside the camera library) "
                           "cannot be loaded\n");
    EXPECT_FALSE(QFile::exists(dir.filePath("pic.dng")));
    EXPECT_EQ(run(alone + "thumbnail -s 128 " + path("pic.kdc") + " " + path("t.png"), false).status, 0);
}

// Every command says once why a file failed: one line naming the file with
// the reason, never the library's call names and statuses.
TEST_F(Kdctool, OneLinePerFailedFileWithItsReason)
{
    const std::vector<uint8_t> good = ReadBytes(dir.filePath("pic.kdc"));
    write("truncated.kdc", std::vector<uint8_t>(good.begin(), good.begin() + ptrdiff_t(good.size() / 2)));
    struct File {
        const char *name;
        std::string reason;
    };
    const File files[] = {
        {"other.kdc", "not a DC120 picture (not a big-endian TIFF file)"},
        {"truncated.kdc", "not a DC120 picture (picture data runs past the end of the file)"},
        {"missing.kdc", strerror(ENOENT)},
    };
    const std::string commands[] = {"convert -o " + path("out.bmp"), "convert --format jpeg-snap -o " + path("out.jpg"),
                                    "dng -o " + path("out.dng"), "raw", "thumbnail -s 64"};
    for (const File &file : files)
        for (const std::string &command : commands) {
            const bool outputLast = command == "raw" || command.rfind("thumbnail", 0) == 0;
            const std::string args = command + " " + path(file.name) +
                                     (outputLast ? " " + path(command == "raw" ? "r.pgm" : "t.png") : "");
            SCOPED_TRACE(args);
            const ToolRun r = run(args);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "kdctool: " + path(file.name) + ": " + file.reason + "\n");
        }
}

// "--" ends the options: every command takes names beginning with "-" (and
// an option's value may begin with one); without it such a name is an option.
TEST_F(Kdctool, DoubleDashEndsTheOptions)
{
    const std::vector<uint8_t> good = ReadBytes(dir.filePath("pic.kdc"));
    write("-pic.kdc", good);
    write("--json", good);
    struct Case {
        std::string args;
        int status;
        const char *written; // a file the command writes, or null
    };
    const Case cases[] = {
        {"info -- -pic.kdc", 0, nullptr},
        {"info --json -- --json", 0, nullptr},
        {"thumb -- -pic.kdc -t.bmp", 0, "-t.bmp"},
        {"raw -- -pic.kdc -r.pgm", 0, "-r.pgm"},
        {"thumbnail -s 64 -- -pic.kdc -t.png", 0, "-t.png"},
        {"convert --size 320 -o -c.jpg -- -pic.kdc", 0, "-c.jpg"},
        {"dng -- -pic.kdc", 0, "-pic.dng"},
        {"info -pic.kdc", 2, nullptr},
        {"thumb -pic.kdc -t2.bmp", 2, nullptr},
        {"convert -pic.kdc", 2, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun r = run("cd '" + dir.path().toStdString() + "' && " + KDCTOOL_PATH + " " + c.args, false);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.written) {
            EXPECT_TRUE(QFile::exists(dir.filePath(c.written)));
        }
    }
    const ToolRun json = run("cd '" + dir.path().toStdString() + "' && " + KDCTOOL_PATH + " info --json -- --json",
                             false);
    EXPECT_EQ(json.out.rfind("{\"file\": \"--json\", \"camera_type\": 104, \"name\": \"SYNTH0001\"", 0), 0u)
        << json.out;
}

// File names are bytes: whatever they hold, every line of info --json is a
// valid JSON object, and the name can be had back exactly ("file" when it is
// UTF-8, else "file_bytes" in hexadecimal). A file that is no picture says why.
TEST_F(Kdctool, InfoJsonIsValidForAnyFileName)
{
    const std::vector<uint8_t> good = ReadBytes(dir.filePath("pic.kdc"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("names"));
    const std::string names[] = {"caf\xe9.kdc",    "\xff\xfe.kdc",     "\xe6\x97\xa5\xe6\x9c\xac.kdc",
                                 "a\nb\"c\\d.kdc", "half\xe6\x97.kdc", "surrogate\xed\xa0\x80.kdc",
                                 "other.kdc"};
    for (const std::string &name : names) {
        const std::string full = path("names") + "/" + name;
        std::ofstream(full, std::ios::binary)
            .write(reinterpret_cast<const char *>(good.data()), name == "other.kdc" ? 3 : std::streamsize(good.size()));
    }
    const ToolRun r = run("cd '" + path("names") + "' && " + KDCTOOL_PATH + " info --json -- *", false);
    EXPECT_EQ(r.status, 1) << r.err; // other.kdc
    std::set<std::string> seen;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        SCOPED_TRACE(line);
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        const QJsonObject object = document.object();
        const std::string name = object.contains("file_bytes")
                                     ? QByteArray::fromHex(object["file_bytes"].toString().toLatin1()).toStdString()
                                     : object["file"].toString().toStdString();
        seen.insert(name);
        if (name == "other.kdc")
            EXPECT_EQ(object["error"].toString(), "not a DC120 picture (not a big-endian TIFF file)");
        else
            EXPECT_EQ(object["name"].toString(), "SYNTH0001");
    }
    EXPECT_EQ(seen, std::set<std::string>(std::begin(names), std::end(names)));
    for (const std::string &name : names) ::unlink((path("names") + "/" + name).c_str()); // QDir cannot name them all
}

// A FIFO at the output name is refused as what it is, at once, and nothing
// waits on it (the timeout only guards the test).
TEST_F(Kdctool, FifoAtTheOutputNameIsRefusedAsAFifo)
{
    struct Case {
        std::string args;
        const char *fifo;
    };
    const Case cases[] = {
        {"convert -o " + path("f.jpg") + " " + path("pic.kdc"), "f.jpg"},
        {"dng -o " + path("f.dng") + " " + path("pic.kdc"), "f.dng"},
        {"thumb " + path("pic.kdc") + " " + path("f.bmp"), "f.bmp"},
        {"raw " + path("pic.kdc") + " " + path("f.pgm"), "f.pgm"},
        {"thumbnail -s 64 " + path("pic.kdc") + " " + path("f.png"), "f.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args);
        ASSERT_EQ(::mkfifo(path(c.fifo).c_str(), 0600), 0);
        const ToolRun r = run("timeout 20 " + std::string(KDCTOOL_PATH) + " " + c.args, false);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "kdctool: " + path(c.fifo) + ": not a regular file (a FIFO)\n");
    }
}

} // namespace
