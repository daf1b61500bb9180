// Listing a folder of DC120 pictures (links to the real samples, so the
// files are in the page cache after the first round) until the last row is
// painted, in the report view and in the thumbnail view, for 1,000 and
// 10,000 pictures; and the larger thumbnails of 2,000 pictures made through
// the shared thumbnail cache, cold (cache empty) and warm (cache filled),
// beside the camera's 80 x 60 ones listed in the same run.
//   QT_QPA_PLATFORM=offscreen bench_app_listing
// Each line reports the process's resident memory after the listing
// (rss_MB) and its peak so far (peak_MB); for a benchmark's own peak run it
// alone, e.g. --benchmark_filter='BM_ListThumbnailView/10000'.
#include "app/ImageList.h"
#include "app/MainSrc.h"
#include "app/ThumbnailSizeMenu.h"
#include "benchmarks/support/PictureFolder.h"
#include "base/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The main window as start-up makes it, 800 x 600, listing nothing yet.
struct Window {
    QTemporaryDir empty;
    TFormMain form;

    Window()
    {
        SetMessageDlgHandler([](const MessageRequest &request) {
            std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
            return int(mrOk);
        });
        QDir::setCurrent(empty.path());
        FormMain = &form;
        form.FormCreate(); // opens the camera library as start-up does
        form.resize(800, 600);
        form.show();
    }
    ~Window()
    {
        form.FormDestroy();
        FormMain = nullptr;
    }
};

void ListFolder(benchmark::State &state, bool thumbnails)
{
    const int pictures = int(state.range(0));
    auto folder = MakePictureFolder(pictures);
    if (!folder) {
        state.SkipWithError("samples absent");
        return;
    }
    Window window;
    TFormMain &form = window.form;
    if (thumbnails) form.MenuThumbClick(); else form.MenuReportClick();
    form.ListedFolder = folder->path();
    form.DirectoryInChange(); // warm the page cache
    for (auto _ : state) {
        form.DirectoryInChange();
        QCoreApplication::processEvents(); // the last rows are laid out and painted
    }
    if (form.RowCount() != pictures) {
        std::fprintf(stderr, "listed %d of %d\n", form.RowCount(), pictures);
        state.SkipWithError("not every picture was listed");
    }
    state.counters["rows"] = form.RowCount();
    state.counters["rss_MB"] = ResidentMegabytes();
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_ListReportView(benchmark::State &state) { ListFolder(state, false); }
void BM_ListThumbnailView(benchmark::State &state) { ListFolder(state, true); }

BENCHMARK(BM_ListReportView)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ListThumbnailView)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// 2,000 pictures in the thumbnail view at width state.range(0): from the
// start of the listing until every thumbnail is made (80: the camera's,
// listed only). The cache is a private folder, emptied before each cold
// round; a warm round finds every thumbnail in it.
void LargeThumbnails(benchmark::State &state, bool warm)
{
    constexpr int kPictures = 2000;
    const int width = int(state.range(0));
    auto folder = MakePictureFolder(kPictures);
    if (!folder) {
        state.SkipWithError("samples absent");
        return;
    }
    QTemporaryDir cache;
    const QByteArray cacheBefore = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    {
        Window window;
        TFormMain &form = window.form;
        form.MenuThumbClick();
        form.MenuThumbSize->Apply(width);
        form.ListedFolder = folder->path();
        const auto listAll = [&] {
            form.DirectoryInChange();
            while (!form.ImageListThumb->LargeIdle()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            QCoreApplication::processEvents();
        };
        if (warm) listAll(); // fills the cache (and the page cache)
        for (auto _ : state) {
            if (!warm) {
                state.PauseTiming();
                QDir(cache.path() + QStringLiteral("/thumbnails")).removeRecursively();
                state.ResumeTiming();
            }
            listAll();
        }
        state.counters["rows"] = form.RowCount();
        state.counters["rss_MB"] = ResidentMegabytes();
        state.counters["peak_MB"] = PeakMegabytes();
    }
    if (cacheBefore.isNull()) qunsetenv("XDG_CACHE_HOME"); else qputenv("XDG_CACHE_HOME", cacheBefore);
}

void BM_ThumbnailsCold(benchmark::State &state) { LargeThumbnails(state, false); }
void BM_ThumbnailsWarm(benchmark::State &state) { LargeThumbnails(state, true); }

BENCHMARK(BM_ThumbnailsCold)->Arg(80)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ThumbnailsWarm)->Arg(80)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
