// The thumbnail image list: 80 x 60 images, indexed in the order they were added.
#pragma once

#include <QImage>
#include <QPixmap>
#include <vector>

class TImageList {
public:
    static constexpr int Width = 80;
    static constexpr int Height = 60;

    // Appends the image (scaled to 80 x 60 when it differs) and returns its index.
    int Add(const QImage &image);
    void Clear() { pixmaps_.clear(); }
    int Count() const { return int(pixmaps_.size()); }
    // A null pixmap/image for an index out of range.
    QPixmap Pixmap(int index) const;
    QImage Image(int index) const { return Pixmap(index).toImage(); }

private:
    std::vector<QPixmap> pixmaps_;
};
