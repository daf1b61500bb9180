#include "app/ImageList.h"

int TImageList::Add(const QImage &image)
{
    QImage fitted = image;
    if (fitted.isNull()) {
        fitted = QImage(Width, Height, QImage::Format_RGB32);
        fitted.fill(Qt::white);
    } else if (fitted.width() != Width || fitted.height() != Height) {
        fitted = fitted.scaled(Width, Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    pixmaps_.push_back(QPixmap::fromImage(fitted));
    return int(pixmaps_.size()) - 1;
}

QPixmap TImageList::Pixmap(int index) const
{
    if (index < 0 || index >= Count()) return {};
    return pixmaps_[size_t(index)];
}
