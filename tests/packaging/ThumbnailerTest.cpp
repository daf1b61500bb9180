// The thumbnailer as a file manager runs it: the installed .thumbnailer file
// is read, its Exec line split into words, %i %o %s %u substituted, and the
// program started from the installed bin folder. The PNG it writes must have
// the asked longest side, the picture's 4:3 shape, and the camera's colours.
#include "AreaShrink.h"
#include "KdcPicture.h"
#include "KdcSynth.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <cmath>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Mean absolute difference per channel, in levels, between the picture
// shrunk to 80 x 60 by area averaging and the camera's own thumbnail.
double DistanceToCameraThumbnail(const QImage &png, const QByteArray &kdc)
{
    const auto picture =
        dc120::ParseKdc(std::span(reinterpret_cast<const uint8_t *>(kdc.constData()), size_t(kdc.size())));
    if (!picture || picture->thumbnailRgb.size() != 80 * 60 * 3) return 1e9;
    const QImage rgb = png.convertToFormat(QImage::Format_RGB888);
    kdctool::TopDownRgb image{rgb.width(), rgb.height(), {}};
    for (int y = 0; y < rgb.height(); ++y)
        image.rgb.insert(image.rgb.end(), rgb.constScanLine(y), rgb.constScanLine(y) + rgb.width() * 3);
    const kdctool::TopDownRgb shrunk = kdctool::AreaShrink(image, 80, 60);
    double total = 0;
    for (size_t i = 0; i < shrunk.rgb.size(); ++i) total += std::abs(int(shrunk.rgb[i]) - int(picture->thumbnailRgb[i]));
    return total / double(shrunk.rgb.size());
}

class Thumbnailer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefix = new QTemporaryDir;
        QProcess install;
        install.start(QStringLiteral("cmake"), {"--install", PICTARN_BUILD_DIR, "--prefix", prefix->path()});
        ASSERT_TRUE(install.waitForFinished(120000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete prefix;
        prefix = nullptr;
    }

    // A key of the entry, as written after "key=".
    static QString EntryValue(const char *key)
    {
        const QString text = QString::fromUtf8(ReadAll(prefix->filePath("share/thumbnailers/pictarn.thumbnailer")));
        const QStringList lines = text.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.value(0), "[Thumbnailer Entry]");
        for (const QString &line : lines)
            if (line.startsWith(QLatin1String(key) + QLatin1Char('='))) return line.mid(int(qstrlen(key)) + 1);
        return {};
    }

    // Runs the entry's Exec for input at size; the exit code.
    int RunEntry(const QString &input, const QString &output, int size)
    {
        QStringList words = EntryValue("Exec").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString &word : words) {
            word.replace(QStringLiteral("%i"), input)
                .replace(QStringLiteral("%o"), output)
                .replace(QStringLiteral("%s"), QString::number(size))
                .replace(QStringLiteral("%u"), QUrl::fromLocalFile(input).toString(QUrl::FullyEncoded));
        }
        // A file manager finds the program on its PATH: the installed bin first.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString bin = prefix->filePath("bin");
        environment.insert("PATH", bin + ":" + environment.value("PATH"));
        process.setProcessEnvironment(environment);
        process.start(bin + "/" + words.takeFirst(), words);
        if (!process.waitForFinished(60000)) return -1;
        lastError = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QString WriteFixture(const QString &name, const std::vector<uint8_t> &bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
        return file.fileName();
    }

    static QTemporaryDir *prefix;
    QTemporaryDir dir;
    QByteArray lastError;
};

QTemporaryDir *Thumbnailer::prefix = nullptr;

// The type the shared MIME database gives *.kdc files, when it is installed.
QString SystemKdcType()
{
    for (const QByteArray &line : ReadAll(QStringLiteral("/usr/share/mime/globs2")).split('\n')) {
        const QList<QByteArray> fields = line.split(':'); // weight:type:glob
        if (fields.size() >= 3 && fields[2] == "*.kdc") return QString::fromUtf8(fields[1]);
    }
    return QStringLiteral("image/x-kodak-kdc");
}

TEST_F(Thumbnailer, EntriesClaimTheSystemsKdcTypeAndRunTheInstalledPrograms)
{
    const QString kdcType = SystemKdcType();
    EXPECT_EQ(EntryValue("MimeType"), kdcType + ";");
    EXPECT_EQ(EntryValue("TryExec"), "kdctool");
    EXPECT_TRUE(QFile::exists(prefix->filePath("bin/" + EntryValue("TryExec"))));

    // The desktop entry: a file manager's "open with" for KDC files, several
    // at once into one window; folders are not claimed (a desktop without
    // its own default list would open every folder with Pictarn).
    const QString desktop = QString::fromUtf8(ReadAll(prefix->filePath("share/applications/pictarn.desktop")));
    EXPECT_TRUE(desktop.contains("\nExec=pictarn %F\n"));
    EXPECT_TRUE(desktop.contains("\nMimeType=" + kdcType + ";\n"));
    EXPECT_FALSE(desktop.contains("inode/directory"));
}

// Sizes file managers ask for (normal, large, x-large) and past the picture,
// which is never enlarged; both storage layouts and the real pictures.
TEST_F(Thumbnailer, WritesAPngOfTheAskedSizeInTheCamerasColours)
{
    // Our synthetic writer's thumbnail is the scene itself, without the
    // camera's tone: it shows the picture is the same and the right way up,
    // while the real pictures' own renderings hold the colours to 10 levels.
    constexpr double kSynthetic = 20, kCamera = 10;
    struct Case {
        QString fixture;
        QByteArray kdc;
        int size, width, height;
        double maxDistance = kCamera;
    };
    kdcsynth::SynthOptions uncompressed;
    uncompressed.scene = 1;
    kdcsynth::SynthOptions packed;
    packed.storage = kdcsynth::Storage::JpegPacked;
    packed.scene = 2;
    const auto bytes = [](const std::vector<uint8_t> &v) { return QByteArray(reinterpret_cast<const char *>(v.data()), qsizetype(v.size())); };
    std::vector<Case> cases = {
        {"synth-uncompressed.kdc", bytes(kdcsynth::SynthesizeKdc(uncompressed)), 128, 128, 96, kSynthetic},
        {"synth-packed.kdc", bytes(kdcsynth::SynthesizeKdc(packed)), 256, 256, 192, kSynthetic},
        {"synth-packed-512.kdc", bytes(kdcsynth::SynthesizeKdc(packed)), 512, 512, 384, kSynthetic},
        {"synth-uncompressed-2000.kdc", bytes(kdcsynth::SynthesizeKdc(uncompressed)), 2000, 1280, 960, kSynthetic},
    };
    if (!testsupport::SamplesDir().isEmpty())
        for (const char *name : {"DC120-flash-raw.kdc", "DC120-flash-high.kdc", "DC120-flash-medium.kdc",
                                 "DC120-flash-low.kdc", "DC120_2.KDC"})
            cases.push_back({name, ReadAll(testsupport::SamplePath(name)), 256, 256, 192});
    else
        std::puts("../shared/samples is absent: synthetic pictures only");

    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture.toStdString());
        const QString input = WriteFixture(c.fixture, {c.kdc.begin(), c.kdc.end()});
        const QString output = dir.filePath(c.fixture + ".png");
        ASSERT_EQ(RunEntry(input, output, c.size), 0) << lastError.toStdString();
        EXPECT_EQ(ReadAll(output).left(8), QByteArray("\x89PNG\r\n\x1a\n"));
        const QImage png(output);
        EXPECT_EQ(png.size(), QSize(c.width, c.height));
        const double distance = DistanceToCameraThumbnail(png, c.kdc);
        EXPECT_LT(distance, c.maxDistance);
        EXPECT_GT(DistanceToCameraThumbnail(png.mirrored(false, true), c.kdc), distance + 10) << "upside down?";
        RecordProperty(c.fixture.toStdString() + "_distance", std::to_string(distance));
    }
}

// What is not a DC120 picture gets no thumbnail (the file manager then shows
// its generic icon), and the command says why.
TEST_F(Thumbnailer, OtherFilesFailWithoutWritingAThumbnail)
{
    struct Case {
        QString fixture;
        QByteArray bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"text.kdc", "not a picture\n", "not a DC120 picture ("},
        {"empty.kdc", "", "not a DC120 picture ("},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture.toStdString());
        const QString input = WriteFixture(c.fixture, {c.bytes.begin(), c.bytes.end()});
        const QString output = dir.filePath(c.fixture + ".png");
        EXPECT_EQ(RunEntry(input, output, 128), 1);
        EXPECT_FALSE(QFile::exists(output));
        EXPECT_NE(lastError.toStdString().find(c.reason), std::string::npos) << lastError.toStdString();
    }
}

// Tumbler (Thunar's thumbnail service) makes the output file itself, keeps
// it open and reads the PNG back through that descriptor: a PNG renamed
// over the file would never reach it ("Unrecognized image file format").
TEST_F(Thumbnailer, FillsTheOutputFileTheServiceHoldsOpen)
{
    kdcsynth::SynthOptions options;
    options.scene = 1;
    const std::vector<uint8_t> picture = kdcsynth::SynthesizeKdc(options);
    struct Case {
        QString fixture;
        std::vector<uint8_t> bytes;
        int exitCode;
        QSize size; // 0 x 0: the held file stays empty
    };
    const Case cases[] = {
        {"held-output.kdc", picture, 0, QSize(128, 96)},
        {"held-output-not-a-picture.kdc", {'n', 'o', '\n'}, 1, QSize(0, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture.toStdString());
        const QString input = WriteFixture(c.fixture, c.bytes);
        QFile held(dir.filePath(c.fixture + "-tumbler-XXXXXXX.png"));
        ASSERT_TRUE(held.open(QIODevice::ReadWrite | QIODevice::NewOnly));
        EXPECT_EQ(RunEntry(input, held.fileName(), 128), c.exitCode) << lastError.toStdString();
        const QImage png = QImage::fromData(held.readAll(), "PNG");
        EXPECT_EQ(png.size(), c.size);
    }
}

} // namespace
