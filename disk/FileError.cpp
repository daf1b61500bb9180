/*
 * Builds FileError messages from an errno's strerror text or a given text, with the path appended
 * when there is one.
 */
#include "disk/FileError.h"

#include <cstring>
#include <sys/stat.h>

namespace {

// An empty path leaves just the system text, with no trailing ": ".
std::string messageFor(const std::string &systemText, const std::string &path)
{
    return path.empty() ? systemText : systemText + ": " + path;
}

} // namespace

// strerror is called for both what() and systemText, so both carry the same text.
FileError::FileError(int error, const std::string &path)
    : std::runtime_error(messageFor(std::strerror(error), path)), error_(error), systemText_(std::strerror(error)),
      path_(path)
{
}

FileError::FileError(int error, const std::string &systemText, const std::string &path)
    : std::runtime_error(messageFor(systemText, path)), error_(error), systemText_(systemText), path_(path)
{
}

FileError FileError::NotRegular(int error, unsigned mode, const std::string &path)
{
    // A regular file, a folder or an unknown type gets no suffix.
    const char *kind = S_ISFIFO(mode)   ? " (a FIFO)"
                       : S_ISSOCK(mode) ? " (a socket)"
                       : S_ISCHR(mode)  ? " (a character device)"
                       : S_ISBLK(mode)  ? " (a block device)"
                       : S_ISLNK(mode)  ? " (a symbolic link)"
                                        : "";
    return FileError(error, std::string("not a regular file") + kind, path);
}
