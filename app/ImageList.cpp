/*
 * Keeps thumbnails by list index. Added images stay as pixmaps; listed files are kept only as
 * paths, and their 80 x 60 camera thumbnail is read back from the file head on demand into a
 * byte-bounded cache. When a larger width is chosen, each file is queued with a loader created on
 * first need. LargePixmap returns a grey placeholder until arrived stores the loader's result in
 * the second cache and emits LargeArrived. byPath_ maps a finished path back to its row.
 */
#include "app/ImageList.h"

#include "app/ThumbnailLoader.h"
#include "picture/DCSubSrc.h"

#include <algorithm>

namespace {

// About three screens of either size, whatever the folder holds.
constexpr int64_t kSmallBudget = 8 * 1024 * 1024;
// At 4 bytes a pixel, an 80 x 60 thumbnail costs 19,200 bytes, so the small budget holds about 436
// of them.
constexpr int64_t kLargeBudget = 40 * 1024 * 1024;

QImage Fitted(const QImage &image, int width, int height)
{
    // A null image, such as one from an unreadable file, becomes a white block of the requested
    // size, so every slot has the same dimensions.
    if (image.isNull()) {
        QImage blank(width, height, QImage::Format_RGB32);
        blank.fill(Qt::white);
        return blank;
    }
    // Other sizes are stretched without keeping the aspect ratio: 160 x 120 becomes 80 x 60, and
    // 100 x 60 is squeezed.
    if (image.width() == width && image.height() == height) return image;
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The camera's thumbnail of the file, read again from its head, quietly:
// a file gone or changed since the listing shows white.
QImage CameraThumbnail(const QString &path)
{
    DCPictInfo pictInfo{};
    DCShotInfo shotInfo{};
    BitmapFileHeader fileHeader;
    BitmapInfoHeader infoHeader;
    QString reason;
    QImage image;
    // Any exception leaves image null, which Fitted turns into white.
    try {
        if (TryReadPictureInfo(path, pictInfo, shotInfo, fileHeader, infoHeader, reason))
            image.loadFromData(BmpFileImage(fileHeader, infoHeader, pictInfo.Thumbnail, DC_THUMB_BYTES), "BMP");
    } catch (...) {
    }
    // Runs on every path, including after a failed read or a caught exception.
    ReleaseThumbnail(pictInfo);
    return image;
}

// Widths are at most 256, below 1024, so keys never collide: index 3 at width 128 gives 3200.
int64_t Key(int index, int width) { return int64_t(index) * 1024 + width; }

} // namespace

bool TImageList::IsOfferedWidth(int width) { return std::ranges::find(kWidths, width) != std::end(kWidths); }

TImageList::TImageList() : small_(kSmallBudget), large_(kLargeBudget) {}

TImageList::~TImageList() = default;

int TImageList::Add(const QImage &image)
{
    // An empty path marks the pixmap as held; it stays out of byPath_, so arrived never matches
    // it.
    entries_.push_back({QString(), QPixmap::fromImage(Fitted(image, Width, Height))});
    return Count() - 1;
}

int TImageList::AddFile(const QString &path)
{
    entries_.push_back({path, QPixmap()});
    byPath_.insert(path, Count() - 1);
    // With a larger width already in use, each new file is queued at once, so the listing and the
    // background work overlap.
    if (largeWidth_ != Width) loader().Prepare(path, largeWidth_);
    return Count() - 1;
}

void TImageList::Clear()
{
    entries_.clear();
    byPath_.clear();
    small_.Clear();
    large_.Clear();
    if (loader_) loader_->Drop();
}

QPixmap TImageList::Pixmap(int index) const
{
    if (index < 0 || index >= Count()) return {};
    const Entry &entry = entries_[size_t(index)];
    if (entry.path.isEmpty()) return entry.held;
    // A hit becomes the most recent entry; a miss reads the file head again, synchronously.
    if (QPixmap held = small_.Find(Key(index, Width)); !held.isNull()) return held;
    const QPixmap read = QPixmap::fromImage(Fitted(CameraThumbnail(entry.path), Width, Height));
    small_.Insert(Key(index, Width), read);
    return read;
}

void TImageList::SetLargeWidth(int width)
{
    // Repeating the current width is ignored, so the large cache is not dropped for nothing.
    if (!IsOfferedWidth(width) || width == largeWidth_) return;
    largeWidth_ = width;
    large_.Clear();
    if (loader_) loader_->Drop();
    if (width == Width) return;
    for (const Entry &entry : entries_)
        if (!entry.path.isEmpty()) loader().Prepare(entry.path, width);
}

QPixmap TImageList::LargePixmap(int index) const
{
    if (largeWidth_ == Width || index < 0 || index >= Count()) return Pixmap(index);
    const Entry &entry = entries_[size_t(index)];
    // Held images are rescaled on each call and never cached.
    if (entry.path.isEmpty())
        return QPixmap::fromImage(Fitted(entry.held.toImage(), largeWidth_, TThumbnailLoader::HeightFor(largeWidth_)));
    if (QPixmap held = large_.Find(Key(index, largeWidth_)); !held.isNull()) return held;
    // loader() creates the loader on first use, which needs a non-const this.
    const_cast<TImageList *>(this)->loader().Want(entry.path, largeWidth_);
    return placeholder(largeWidth_);
}

void TImageList::SetHeldBytes(int64_t small, int64_t large)
{
    small_.SetBudget(small);
    large_.SetBudget(large);
}

bool TImageList::LargeIdle() const { return !loader_ || loader_->IsIdle(); }

void TImageList::arrived(const QString &path, int width, const QImage &image)
{
    // Results for a width no longer in use are dropped.
    if (width != largeWidth_) return;
    const auto at = byPath_.constFind(path);
    if (at == byPath_.constEnd()) return; // of an earlier listing
    const int index = at.value();
    const int height = TThumbnailLoader::HeightFor(width);
    // A picture the library cannot develop shows its camera thumbnail.
    large_.Insert(Key(index, width),
                  QPixmap::fromImage(image.isNull() ? Fitted(Pixmap(index).toImage(), width, height)
                                                    : Fitted(image, width, height)));
    emit LargeArrived(index);
}

TThumbnailLoader &TImageList::loader()
{
    if (!loader_) {
        loader_ = std::make_unique<TThumbnailLoader>();
        connect(loader_.get(), &TThumbnailLoader::Ready, this, &TImageList::arrived);
        connect(loader_.get(), &TThumbnailLoader::Idle, this, &TImageList::LargeAllDone);
    }
    return *loader_;
}

QPixmap TImageList::placeholder(int width) const
{
    // The blank image is rebuilt only when the width changes.
    if (placeholder_.width() != width) {
        QImage blank(width, TThumbnailLoader::HeightFor(width), QImage::Format_RGB32);
        blank.fill(QColor(0xe8, 0xe8, 0xe8));
        placeholder_ = QPixmap::fromImage(blank);
    }
    return placeholder_;
}
