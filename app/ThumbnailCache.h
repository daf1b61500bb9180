// The desktop's shared thumbnail cache, as file managers keep it: PNG files
// under $XDG_CACHE_HOME/thumbnails/normal (128 pixels) and large (256),
// named by the MD5 of the picture's file URI, carrying that URI and the
// picture's modification time in the text keys Thumb::URI and Thumb::MTime.
// A thumbnail whose time differs from the picture's is stale. Written
// atomically, 0600 in 0700 folders, so thumbnails made here serve the file
// manager and the other way round.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

namespace thumbnailcache {

// 128 ("normal") or 256 ("large"); anything else has no cache folder.
bool IsCachedSize(int size);
// $XDG_CACHE_HOME/thumbnails/<normal|large>, $HOME/.cache when the
// variable is unset or not absolute.
QString Folder(int size);
// "file://" and the path's bytes, escaped as the desktop's libraries do.
QByteArray FileUri(const QString &path);
// Folder(size)/<md5 of FileUri in hex>.png
QString CachePath(const QString &path, int size);
// The picture's modification time in whole seconds; nothing when it has none.
std::optional<int64_t> ModifiedTime(const QString &path);

// The cached thumbnail of path when it is there and current (its URI and
// time match); a null image otherwise. check only: the keys are compared and
// the pixels not decoded (a non-null 1 x 1 image stands for "current").
QImage Read(const QString &path, int size, int64_t mtime, bool checkOnly = false);
// Stores the thumbnail; false when the folder or file cannot be written
// (which only costs making it again next time).
bool Write(const QString &path, int size, int64_t mtime, const QImage &image);

} // namespace thumbnailcache
