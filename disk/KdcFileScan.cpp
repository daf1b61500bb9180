/*
 * Walks one folder's directory stream, one entry per next() call, and yields the full paths of
 * regular files ending in .kdc. The constructor opens the stream, the destructor closes it, and
 * any errno from opening or reading is kept for error().
 */
#include "disk/KdcFileScan.h"

#include "disk/FileNameBytes.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

bool HasKdcExtension(const char *name)
{
    const size_t length = std::strlen(name);
    // Needs at least four bytes before it compares the tail; strcasecmp ignores ASCII case, so
    // "A.KDC" matches, and so does the bare name ".kdc".
    return length >= 4 && ::strcasecmp(name + length - 4, ".kdc") == 0;
}

} // namespace

KdcFileScan::KdcFileScan(const QString &folderWithSlash)
    : folder_(folderWithSlash), folderBytes_(FileNameBytes(folderWithSlash)),
      stream_(::opendir(folderBytes_.constData()))
{
    // With a null stream, next() ends at once.
    if (!stream_) error_ = errno;
}

KdcFileScan::~KdcFileScan()
{
    if (stream_) ::closedir(static_cast<DIR *>(stream_));
}

std::optional<QString> KdcFileScan::next()
{
    if (!stream_) return std::nullopt;
    for (;;) {
        // readdir tells an error from the end only through errno.
        errno = 0;
        const dirent *entry = ::readdir(static_cast<DIR *>(stream_));
        if (!entry) {
            if (errno != 0) error_ = errno;
            return std::nullopt;
        }
        if (!HasKdcExtension(entry->d_name)) continue;
        if (entry->d_type != DT_REG) {
            // A link (followed), or a file system that does not say.
            struct stat info {};
            if (::stat((folderBytes_ + entry->d_name).constData(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        }
        return folder_ + FileNameFromBytes(QByteArray(entry->d_name));
    }
}
