// Converting 100 selected pictures to 1280-wide high-quality JPEG through the
// conversion command (destination and questions answered by hooks), against
// the bare work of developing and writing the same pictures one by one, as
// the command-line converter does (compare with `kdctool convert --size 1280
// --format jpeg-high -o OUT FILE...` on the same files). The peak resident size is reported for 20
// and for 100 pictures: one picture is held at a time, so it stays flat.
//   QT_QPA_PLATFORM=offscreen bench_conversion
#include "app/MainSrc.h"
#include "app/MainWindows.h"
#include "benchmarks/support/PictureFolder.h"
#include "conversion/OutputFile.h"
#include "files/FolderSrc.h"
#include "picture/DCLibSrc.h"
#include "picture/DCSubSrc.h"
#include "base/MessageBox.h"
#include "settings/RegUnit.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

QStringList PicturePaths(const QString &folder)
{
    QStringList paths;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.kdc")}, QDir::Files, QDir::Name))
        paths << folder + QLatin1Char('/') + name;
    return paths;
}

UDefSub JpegProfile()
{
    return UDefSub{1280, 0, 0, 1.0, 1.0, 1.0, 1, QStringLiteral("$f")};
}

double PeakResidentMegabytes()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Goes on always, as the command-line converter's progress does without a terminal.
int32_t GoOn(int32_t, int32_t, int32_t, int32_t) { return -1; }

void AnswerEverything()
{
    SetMessageDlgHandler([](const MessageRequest &request) {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return int(request.buttons & mbYes ? mrYes : mrOk);
    });
}

// The command: every row selected, all four profiles 1280-wide JPEG.
void ConvertThroughCommand(benchmark::State &state)
{
    const int count = int(state.range(0));
    auto folder = MakePictureFolder(count);
    if (!folder) {
        state.SkipWithError("samples absent");
        return;
    }
    AnswerEverything();
    QDir::setCurrent(folder->path());
    TFormMain form;
    FormMain = &form;
    form.FormCreate();
    CreateLongLivedWindows(&form);
    if (form.RowCount() != count) {
        state.SkipWithError("listing incomplete");
        return;
    }
    for (int row = 0; row < count; ++row) form.ListViewAll->SelectRow(row);
    ConvProfiles = {JpegProfile(), JpegProfile(), JpegProfile(), JpegProfile()};
    SaveConvProfiles();

    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir out;
        const QString outPath = out.path();
        TFolderDlg::SetExecHook([outPath](TFolderDlg &dlg) {
            dlg.EditFld->setText(outPath);
            dlg.OKBtn->click();
            return dlg.result();
        });
        state.ResumeTiming();
        form.MenuConvClick();
        state.PauseTiming();
        if (QDir(outPath).entryList(QDir::Files).size() != count) state.SkipWithError("not every picture written");
        qint64 bytes = 0;
        for (const QFileInfo &file : QDir(outPath).entryInfoList(QDir::Files)) bytes += file.size();
        state.counters["kB_per_picture"] = double(bytes) / count / 1024;
        state.ResumeTiming();
    }
    TFolderDlg::SetExecHook({});
    state.counters["pictures"] = count;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    FormMain = nullptr;
}

// The bare work: develop each picture to JPEG and write it.
void ConvertDirectly(benchmark::State &state)
{
    const int count = int(state.range(0));
    auto folder = MakePictureFolder(count);
    if (!folder) {
        state.SkipWithError("samples absent");
        return;
    }
    AnswerEverything();
    // The camera library opened as start-up opens it.
    DriverInfo = DCDriverInfo{};
    const uint16_t version = DC_INTERFACE_VERSION;
    CameraInfo = DCCameraInfo{};
    CameraInfo.Driver = &DriverInfo;
    if (DCOpenDriver(&version, &DriverInfo) != 0 || DCOpenCamera(&CameraInfo) != 0) {
        state.SkipWithError("camera library not opened");
        return;
    }
    const QStringList paths = PicturePaths(folder->path());
    double bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir out;
        state.ResumeTiming();
        for (const QString &path : paths) {
            DCPictInfo info{};
            DCShotInfo shot{};
            uint32_t size = 0;
            auto jpeg = DevelopToJpeg(path, JpegProfile(), info, shot, size, GoOn);
            if (!jpeg || size == 0) {
                state.SkipWithError("development failed");
                return;
            }
            bytes += size;
            WriteFileAtomically(out.path() + QLatin1Char('/') + QFileInfo(path).fileName() + QStringLiteral(".jpg"),
                                {std::span<const uint8_t>(jpeg.get(), size)});
        }
    }
    state.counters["pictures"] = count;
    state.counters["kB_per_picture"] = bytes / count / 1024;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    DCCloseCamera(&CameraInfo);
    DCCloseDriver(&DriverInfo);
}

} // namespace

// The command first, so its peak resident size is not the direct run's.
BENCHMARK(ConvertThroughCommand)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ConvertDirectly)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);
