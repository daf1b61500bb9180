// Listing a folder of 1000 DC120 pictures (links to the real samples, so the
// files are in the page cache after the first round) until the last row is
// painted, in the report view and in the thumbnail view.
//   QT_QPA_PLATFORM=offscreen bench_app_listing
#include "app/MainSrc.h"
#include "benchmarks/support/PictureFolder.h"
#include "base/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kPictures = 1000;

void ListFolder(benchmark::State &state, bool thumbnails)
{
    auto folder = MakePictureFolder(kPictures);
    if (!folder) {
        state.SkipWithError("samples absent");
        return;
    }
    SetMessageDlgHandler([](const MessageRequest &request) {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return int(mrOk);
    });
    QTemporaryDir empty;
    QDir::setCurrent(empty.path());
    TFormMain form;
    FormMain = &form;
    form.FormCreate(); // opens the camera library as start-up does
    form.resize(800, 600);
    form.show();
    if (thumbnails) form.MenuThumbClick(); else form.MenuReportClick();
    form.ListedFolder = folder->path();
    form.DirectoryInChange(); // warm the page cache
    for (auto _ : state) {
        form.DirectoryInChange();
        QCoreApplication::processEvents(); // the last rows are laid out and painted
    }
    if (form.RowCount() != kPictures) {
        std::fprintf(stderr, "listed %d of %d\n", form.RowCount(), kPictures);
        state.SkipWithError("not every picture was listed");
    }
    state.counters["rows"] = form.RowCount();
    form.FormDestroy();
    FormMain = nullptr;
}

void BM_ListReportView(benchmark::State &state) { ListFolder(state, false); }
void BM_ListThumbnailView(benchmark::State &state) { ListFolder(state, true); }

BENCHMARK(BM_ListReportView)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ListThumbnailView)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
