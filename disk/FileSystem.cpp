#include "disk/FileSystem.h"

#include "disk/FileError.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace disk {
namespace {

[[noreturn]] void raise(int error, const std::string &path) { throw FileError(error, path); }

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }
    // Closes now; false when the system reports a late write failure.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

mode_t processUmask()
{
    // Read once: asking changes it for a moment, which no other thread may see.
    static const mode_t mask = [] {
        const mode_t value = ::umask(0);
        ::umask(value);
        return value;
    }();
    return mask;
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
        length -= size_t(written);
    }
    return true;
}

bool copyBytes(int from, int to)
{
    uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (!writeAll(to, buffer, size_t(got))) return false;
    }
}

// A rename is durable only once the folder entry itself reaches the disk.
void syncFolder(const std::string &folder)
{
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

bool isReadOnly(const struct stat &info) { return (info.st_mode & 0222) == 0; }

// The mode of the existing file at path, nullopt when there is none; throws
// when it may not be replaced.
std::optional<mode_t> replaceableMode(const std::string &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt;
        raise(errno, path);
    }
    if (S_ISDIR(info.st_mode)) raise(EISDIR, path);
    if (!S_ISREG(info.st_mode)) throw FileError::NotRegular(EEXIST, info.st_mode, path);
    // No write bit at all is the read-only attribute, refused even for root.
    if (isReadOnly(info)) raise(EACCES, path);
    if (::access(path.c_str(), W_OK) != 0) raise(errno, path);
    return mode_t(info.st_mode & 07777);
}

// The file a chain of symbolic links at path ends in (path itself when it is
// no link); the last one may name a file that does not exist yet.
std::string linkTarget(const std::string &path)
{
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::string target(4096, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0) {
            if (errno == EINVAL || errno == ENOENT) return current;
            raise(errno, path);
        }
        if (size_t(length) == target.size()) raise(ENAMETOOLONG, path);
        target.resize(size_t(length));
        current = target.front() == '/' ? target : FolderOf(current) + '/' + target;
    }
    raise(ELOOP, path);
}

constexpr size_t kRandomLength = 6;
constexpr size_t kCheckLength = 8;

// FNV-1a of the name's body under a key of ours: a check no name picked by
// hand carries.
std::string checkOf(const std::string &body)
{
    uint32_t hash = 2166136261u;
    for (const unsigned char c : "pictarn temporary\n" + body) hash = (hash ^ c) * 16777619u;
    char text[kCheckLength + 1];
    std::snprintf(text, sizeof text, "%08x", unsigned(hash));
    return text;
}

std::string randomCharacters()
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char raw[kRandomLength];
    if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != ssize_t(sizeof raw)) {
        // No entropy yet (early boot): the clock and a counter still differ
        // from call to call, and the exclusive create settles any clash.
        static std::atomic<uint64_t> counter{0};
        struct timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        uint64_t mix = uint64_t(now.tv_nsec) * 0x9E3779B97F4A7C15ull ^ uint64_t(now.tv_sec) ^ ++counter << 40;
        for (unsigned char &c : raw) {
            c = uint8_t(mix);
            mix = mix >> 8 | mix << 56;
        }
    }
    std::string out;
    for (const unsigned char c : raw) out += kAlphabet[c % (sizeof kAlphabet - 1)];
    return out;
}

// Creates a new temporary file in folder, named into name; -1 with errno set
// when it cannot.
int createTemporary(const std::string &folder, std::string &name)
{
    for (int attempt = 0;; ++attempt) {
        name = folder + '/' + TemporaryName(long(::getpid()), randomCharacters());
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST || attempt == 100) return fd;
    }
}

// The first write into a folder by this process sweeps it; later ones do not
// read the folder again.
void sweepFolderOnce(const std::string &folder)
{
    static std::mutex mutex;
    static std::set<std::string> swept;
    {
        const std::lock_guard guard(mutex);
        if (!swept.insert(folder).second) return;
    }
    RemoveLeftoverTemporaries(folder);
}

// A temporary file beside the destination, locked while it is written and
// removed unless renamed into place.
class Temporary {
public:
    explicit Temporary(const std::string &folder, const std::string &destination) : fd_(createTemporary(folder, name_))
    {
        if (fd_.get() < 0) raise(errno, destination);
        while (::flock(fd_.get(), LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::unlink(name_.c_str()); // the destructor does not run for a throwing constructor
            raise(error, destination);
        }
        created_ = true;
    }
    ~Temporary()
    {
        if (created_) ::unlink(name_.c_str());
    }
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;

    int fd() const { return fd_.get(); }
    [[noreturn]] void fail(const std::string &destination) { raise(errno, destination); }

    // Gives the data the mode, flushes it when asked, then renames it over
    // destination.
    void commit(mode_t mode, bool flush, const std::string &destination)
    {
        if (::fchmod(fd_.get(), mode) != 0 || (flush && ::fsync(fd_.get()) != 0) || !fd_.close()) fail(destination);
        if (::rename(name_.c_str(), destination.c_str()) != 0) fail(destination);
        created_ = false;
    }

private:
    std::string name_;
    Descriptor fd_;
    bool created_ = false;
};

} // namespace

std::string TemporaryName(long pid, const std::string &random)
{
    const std::string body = std::to_string(pid) + '-' + random;
    return kTemporaryPrefix + body + '-' + checkOf(body);
}

bool IsOurTemporaryName(const std::string &name)
{
    const size_t prefix = sizeof kTemporaryPrefix - 1;
    if (name.size() <= prefix + kRandomLength + kCheckLength + 2 || name.compare(0, prefix, kTemporaryPrefix) != 0)
        return false;
    const std::string body = name.substr(prefix, name.size() - prefix - kCheckLength - 1);
    const size_t dash = body.find('-');
    if (dash == 0 || dash == std::string::npos || body.size() - dash - 1 != kRandomLength ||
        body.find_first_not_of("0123456789") != dash || name[name.size() - kCheckLength - 1] != '-')
        return false;
    return name.compare(name.size() - kCheckLength, kCheckLength, checkOf(body)) == 0;
}

std::string FolderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void WriteAtomically(const std::string &path, std::initializer_list<std::span<const uint8_t>> parts,
                     const WriteOptions &options)
{
    const std::string target = options.throughLinks ? linkTarget(path) : path;
    const std::optional<mode_t> existing = replaceableMode(target);
    const mode_t mode = existing ? *existing : options.newFileMode & ~processUmask();
    const std::string folder = FolderOf(target);
    sweepFolderOnce(folder);

    Temporary temporary(folder, path);
    for (const auto &part : parts)
        if (!writeAll(temporary.fd(), part.data(), part.size())) temporary.fail(path);
    temporary.commit(mode, existing.has_value() || options.flushAlways, target);
    if (options.flushAlways) syncFolder(folder);
}

bool FillEmptyFile(const std::string &path, std::initializer_list<std::span<const uint8_t>> parts)
{
    // Without O_NONBLOCK a FIFO would block the open until a reader came.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (fd.get() < 0) return false;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0 || isReadOnly(info))
        return false;
    for (const auto &part : parts) {
        if (writeAll(fd.get(), part.data(), part.size())) continue;
        const int error = errno;
        (void)!::ftruncate(fd.get(), 0);
        raise(error, path);
    }
    if (!fd.close()) {
        const int error = errno;
        (void)!::truncate(path.c_str(), 0);
        raise(error, path);
    }
    return true;
}

void CopyReplacing(const std::string &source, const std::string &destination)
{
    // Without O_NONBLOCK a FIFO would block the open until a writer came.
    const Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.get() < 0) raise(errno, source);
    struct stat info {};
    if (::fstat(in.get(), &info) != 0) raise(errno, source);
    if (S_ISDIR(info.st_mode)) raise(EISDIR, source);
    if (!S_ISREG(info.st_mode)) throw FileError::NotRegular(EINVAL, info.st_mode, source);
    replaceableMode(destination);
    if (IsSameFile(source, destination)) raise(EINVAL, destination);

    const std::string folder = FolderOf(destination);
    sweepFolderOnce(folder);
    Temporary temporary(folder, destination);
    const struct timespec times[2] = {{0, UTIME_NOW}, info.st_mtim};
    if (!copyBytes(in.get(), temporary.fd()) || ::futimens(temporary.fd(), times) != 0) temporary.fail(destination);
    temporary.commit(info.st_mode & 0777, true, destination);
    syncFolder(folder);
}

void MoveByCopying(const std::string &source, const std::string &destination)
{
    CopyReplacing(source, destination);
    // When this fails both copies remain; the source is untouched.
    if (::unlink(source.c_str()) != 0) raise(errno, source);
    syncFolder(FolderOf(source));
}

void MoveReplacing(const std::string &source, const std::string &destination)
{
    struct stat info {};
    if (::stat(source.c_str(), &info) != 0) raise(errno, source);
    if (S_ISDIR(info.st_mode)) raise(EISDIR, source);
    if (!S_ISREG(info.st_mode)) throw FileError::NotRegular(EINVAL, info.st_mode, source);
    replaceableMode(destination);
    if (IsSameFile(source, destination)) raise(EINVAL, destination);
    if (::rename(source.c_str(), destination.c_str()) == 0) {
        syncFolder(FolderOf(destination));
        if (FolderOf(destination) != FolderOf(source)) syncFolder(FolderOf(source));
        return;
    }
    if (errno != EXDEV) raise(errno, destination);
    MoveByCopying(source, destination);
}

void RemoveFile(const std::string &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) raise(errno, path);
    if (S_ISDIR(info.st_mode)) raise(EISDIR, path);
    if (!S_ISREG(info.st_mode)) throw FileError::NotRegular(EINVAL, info.st_mode, path);
    if (isReadOnly(info)) raise(EACCES, path);
    if (::unlink(path.c_str()) != 0) raise(errno, path);
    syncFolder(FolderOf(path));
}

bool FileExists(const std::string &path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return false;
    if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0) return true; // a link to nothing
    return !S_ISDIR(info.st_mode);
}

bool IsFolder(const std::string &path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsSameFile(const std::string &first, const std::string &second)
{
    struct stat a {}, b {};
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

void SetModifiedTime(const std::string &path, std::time_t seconds)
{
    struct timespec times[2] {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = seconds;
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) raise(errno, path);
}

size_t RemoveLeftoverTemporaries(const std::string &folder)
{
    DIR *listing = ::opendir(folder.c_str());
    if (!listing) return 0;
    size_t removed = 0;
    const std::time_t now = std::time(nullptr);
    while (const struct dirent *entry = ::readdir(listing)) {
        if (!IsOurTemporaryName(entry->d_name)) continue;
        const std::string name = folder + '/' + entry->d_name;
        const Descriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat info {};
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (now - info.st_mtim.tv_sec < kLeftoverAgeSeconds) continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue; // its writer is still running
        if (::unlink(name.c_str()) == 0) ++removed;
    }
    ::closedir(listing);
    return removed;
}

} // namespace disk
