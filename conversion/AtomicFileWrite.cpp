#include "conversion/AtomicFileWrite.h"

#include "platform/FileError.h"

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

[[noreturn]] void raise(int error, const std::string &path)
{
    throw FileError(error, path);
}

mode_t defaultFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const uint8_t *data, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

// Removes the temporary file unless it was renamed into place.
struct TemporaryFile {
    std::string name;
    int fd = -1;
    bool kept = false;
    ~TemporaryFile()
    {
        if (fd >= 0) ::close(fd);
        if (!kept) ::unlink(name.c_str());
    }
};

} // namespace

void WriteFileAtomically(const std::string &path, std::initializer_list<std::span<const uint8_t>> parts)
{
    mode_t mode = defaultFileMode();
    struct stat existing {};
    const bool replacing = ::stat(path.c_str(), &existing) == 0;
    if (replacing) {
        if (S_ISDIR(existing.st_mode)) raise(EISDIR, path);
        // No write bit at all is the read-only attribute, refused even for root.
        if ((existing.st_mode & 0222) == 0) raise(EACCES, path);
        if (::access(path.c_str(), W_OK) != 0) raise(errno, path);
        mode = existing.st_mode & 07777;
    }

    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    TemporaryFile temporary;
    temporary.name = path.substr(0, nameStart) + '.' + path.substr(nameStart) + ".XXXXXX";
    temporary.fd = ::mkostemp(temporary.name.data(), O_CLOEXEC);
    if (temporary.fd < 0) {
        temporary.kept = true; // nothing was created
        raise(errno, path);
    }
    for (const auto &part : parts)
        if (!writeAll(temporary.fd, part.data(), part.size())) raise(errno, path);
    if (::fchmod(temporary.fd, mode) != 0) raise(errno, path);
    // Only a file that replaces another is flushed before the rename: then a
    // crash cannot leave an empty file in place of the good one. A new file
    // puts nothing at stake, and a flush costs more than a development.
    if (replacing && ::fsync(temporary.fd) != 0) raise(errno, path);
    const int fd = std::exchange(temporary.fd, -1);
    if (::close(fd) != 0) raise(errno, path);
    if (::rename(temporary.name.c_str(), path.c_str()) != 0) raise(errno, path);
    temporary.kept = true;
    // The folder is not flushed: a rename lost in a crash leaves the earlier
    // file, or none, never a damaged one.
}
