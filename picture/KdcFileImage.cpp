#include "picture/KdcFileImage.h"

#include "disk/FileError.h"

#include <algorithm>
#include <utility>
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
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

// Bytes [image.size(), end) of the file appended to image, zero-filled then
// read in; fewer when the file shrank while being read.
void ReadOn(int fd, const std::string &path, std::vector<uint8_t> &image, size_t end)
{
    size_t done = image.size();
    image.resize(end, 0);
    while (done < image.size()) {
        const ssize_t n = ::pread(fd, image.data() + done, image.size() - done, off_t(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throwSystemError(errno, path);
        }
        if (n == 0) break; // the file shrank while being read: take what is there
        done += size_t(n);
    }
    image.resize(done);
}

// The descriptor of path opened for reading, or -1 (closed again) when the
// file is larger than any DC120 file.
int OpenKdcFile(const std::string &path, struct stat &info)
{
    // Never blocks on open (a FIFO named x.kdc waits for a writer otherwise)
    // and reads nothing but regular files: no pipes, devices or folders.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (file.fd < 0) throwSystemError(errno, path);
    if (::fstat(file.fd, &info) != 0) throwSystemError(errno, path);
    if (S_ISDIR(info.st_mode)) throwSystemError(EISDIR, path);
    if (!S_ISREG(info.st_mode)) throw FileError::NotRegular(EINVAL, info.st_mode, path);
    // Reads of a regular file then block as usual (on any file system).
    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    if (uint64_t(info.st_size) > kMaxKdcFileBytes) return -1;
    return std::exchange(file.fd, -1);
}

} // namespace

std::optional<std::vector<uint8_t>> ReadKdcFileImage(const std::string &path)
{
    return ReadKdcFileImage(path, {});
}

std::optional<std::vector<uint8_t>> ReadKdcFileImage(const std::string &path, std::vector<uint8_t> &&reuse)
{
    struct stat info {};
    const FileDescriptor file{OpenKdcFile(path, info)};
    if (file.fd < 0) return std::nullopt;
    std::vector<uint8_t> image = std::move(reuse);
    image.clear();
    ReadOn(file.fd, path, image, size_t(info.st_size));
    return image;
}

std::optional<KdcFileHead> ReadKdcFileHead(const std::string &path, const KdcHeadNeeds &needs)
{
    struct stat info {};
    const FileDescriptor file{OpenKdcFile(path, info)};
    if (file.fd < 0) return std::nullopt;
    // Only what is asked for is fetched from storage (no read-ahead of the
    // picture data on a card reader or a network share).
    ::posix_fadvise(file.fd, 0, 0, POSIX_FADV_RANDOM);
    KdcFileHead head;
    head.fileSize = uint64_t(info.st_size);
    size_t asked = size_t(std::min<uint64_t>(head.fileSize, kKdcHeadBytes));
    ReadOn(file.fd, path, head.bytes, asked);
    // Each round reads up to where a directory pointed; a few rounds reach
    // any honest file, and a crafted one gets no more than its own size.
    constexpr int kMaxRounds = 8;
    for (int round = 0; round < kMaxRounds && head.bytes.size() == asked && asked < head.fileSize; ++round) {
        const uint64_t wanted = std::min(needs(head.bytes, head.fileSize), head.fileSize);
        if (wanted <= asked) break;
        asked = size_t(round + 1 == kMaxRounds ? head.fileSize : wanted);
        ReadOn(file.fd, path, head.bytes, asked);
    }
    // A file that shrank while being read is as long as what was read.
    if (head.bytes.size() < asked) head.fileSize = head.bytes.size();
    return head;
}
