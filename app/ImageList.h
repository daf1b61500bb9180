// The thumbnail image list, indexed in the order the images were added.
// A listed picture's entry is only its path: its camera thumbnail (80 x 60)
// is read from the file's head when shown, and the larger ones (128 and
// 256 wide) are made in the background through the shared thumbnail cache;
// only the ones shown last are held decoded, so a folder of thousands of
// pictures costs little memory.
#pragma once

#include "app/BoundedPixmapCache.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <memory>
#include <vector>

class TThumbnailLoader;

class TImageList : public QObject {
    Q_OBJECT

public:
    static constexpr int Width = 80;
    static constexpr int Height = 60;
    // The widths the thumbnail view offers: the camera's own and two larger.
    static constexpr int kWidths[] = {80, 128, 256};
    static bool IsOfferedWidth(int width);

    TImageList();
    ~TImageList() override;

    // Appends the image (scaled to 80 x 60 when it differs), held as it is.
    int Add(const QImage &image);
    // Appends the picture at path, read when shown.
    int AddFile(const QString &path);
    void Clear();
    int Count() const { return int(entries_.size()); }
    // The 80 x 60 thumbnail; a null pixmap/image for an index out of range,
    // white when the file no longer gives one.
    QPixmap Pixmap(int index) const;
    QImage Image(int index) const { return Pixmap(index).toImage(); }

    // The larger width in use (80: none); the pictures added from now on,
    // and those listed, are made at it in the background.
    void SetLargeWidth(int width);
    int LargeWidth() const { return largeWidth_; }
    // The thumbnail at LargeWidth() (at 80 the same as Pixmap): while it is
    // being made, a blank one of its size; LargeArrived tells when it is in.
    QPixmap LargePixmap(int index) const;
    // Whether every larger thumbnail asked for is made (for measuring).
    bool LargeIdle() const;
    // How many bytes of decoded thumbnails each size may hold (tests make
    // them small); drops what is held.
    void SetHeldBytes(int64_t small, int64_t large);
    int HeldCount() const { return small_.Count() + large_.Count(); }

signals:
    void LargeArrived(int index);
    // The background has nothing left to make.
    void LargeAllDone();

private:
    struct Entry {
        QString path;   // empty: held is the image
        QPixmap held;
    };
    void arrived(const QString &path, int width, const QImage &image);
    TThumbnailLoader &loader();
    QPixmap placeholder(int width) const;

    std::vector<Entry> entries_;
    QHash<QString, int> byPath_;
    int largeWidth_ = Width;
    mutable BoundedPixmapCache small_;
    mutable BoundedPixmapCache large_;
    mutable QPixmap placeholder_;
    std::unique_ptr<TThumbnailLoader> loader_;
};
