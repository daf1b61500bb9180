#include "picture/KdcFileImage.h"

#include "platform/FileError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void throwSystemError(int error, const std::string &path)
{
    throw FileError(error, path);
}

// Closes the descriptor on every way out.
struct FileDescriptor {
    int fd;
    ~FileDescriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

std::optional<std::vector<uint8_t>> ReadKdcFileImage(const std::string &path)
{
    // Never blocks on open (a FIFO named x.kdc waits for a writer otherwise)
    // and reads nothing but regular files: no pipes, devices or folders.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (file.fd < 0) throwSystemError(errno, path);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) throwSystemError(errno, path);
    if (S_ISDIR(info.st_mode)) throwSystemError(EISDIR, path);
    if (!S_ISREG(info.st_mode)) throw FileError(EINVAL, "not a regular file", path);
    // Reads of a regular file then block as usual (on any file system).
    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    if (uint64_t(info.st_size) > kMaxKdcFileBytes) return std::nullopt;

    std::vector<uint8_t> image(size_t(info.st_size), 0);
    size_t done = 0;
    while (done < image.size()) {
        const ssize_t n = ::read(file.fd, image.data() + done, image.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwSystemError(errno, path);
        }
        if (n == 0) break; // the file shrank while being read: take what is there
        done += size_t(n);
    }
    image.resize(done);
    return image;
}
