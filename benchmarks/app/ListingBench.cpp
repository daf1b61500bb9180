// Listing a folder of 1000 DC120 pictures (links to the real samples, so the
// files are in the page cache after the first round) until the last row is
// painted, in the report view and in the thumbnail view.
//   QT_QPA_PLATFORM=offscreen bench_app_listing
#include "app/MainSrc.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kPictures = 1000;

// A folder of kPictures pictures: one copy of each DC120 sample, then hard
// links to the copies (symbolic links where hard links fail).
std::unique_ptr<QTemporaryDir> MakePictureFolder()
{
    const QString samples = QStringLiteral(PICTARN_SAMPLES_DIR);
    const QStringList names{"DC120-flash-raw.kdc", "DC120-flash-high.kdc", "DC120-flash-medium.kdc",
                            "DC120-flash-low.kdc", "DC120_2.KDC"};
    auto dir = std::make_unique<QTemporaryDir>();
    QStringList sources;
    for (const QString &name : names) {
        const QString copy = dir->path() + QStringLiteral("/.src-") + name + QStringLiteral(".bin");
        if (!QFile::copy(samples + QLatin1Char('/') + name, copy)) return nullptr;
        sources << copy;
    }
    for (int i = 0; i < kPictures; ++i) {
        const QString source = sources[i % sources.size()];
        const QString target = dir->path() + QStringLiteral("/pic%1.kdc").arg(i, 4, 10, QLatin1Char('0'));
        if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0 &&
            !QFile::link(source, target))
            return nullptr;
    }
    return dir;
}

void ListFolder(benchmark::State &state, bool thumbnails)
{
    auto folder = MakePictureFolder();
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

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
