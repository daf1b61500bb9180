// Developing a picture for the preview window's steps, on whichever thread
// asks: the picture as an image, or why there is none.
#pragma once

#include "settings/RegUnit.h"

#include <QImage>
#include <QString>
#include <functional>

struct PreviewPicture {
    QImage image;
    QString fault;        // why there is no picture, in Japanese; empty when there is one
    bool stopped = false; // asked to stop before it was done: neither
};

// Asked as a development goes on; true stops it.
using PreviewStop = std::function<bool()>;
using PreviewDevelopFunction =
    std::function<PreviewPicture(const QString &path, const UDefSub &profile, const PreviewStop &stop)>;

// Develops the KDC file at path with the profile as a bitmap on the calling
// thread. Every failure (the file unreadable, the library's) becomes the
// fault; nothing is shown and nothing thrown. The one place the preview's
// steps reach the camera library.
PreviewPicture DevelopForPreview(const QString &path, const UDefSub &profile, const PreviewStop &stop);
