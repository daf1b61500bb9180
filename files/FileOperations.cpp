#include "files/FileOperations.h"

#include "platform/FileNameBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString &path) { return FileNameBytes(path); }

// Closes the descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return fd_; }
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }
    void reset() { close(); }

private:
    int fd_;
};

bool statOf(const QByteArray &path, struct stat &info) { return ::stat(path.constData(), &info) == 0; }

bool isReadOnly(const struct stat &info) { return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

QByteArray folderOf(const QByteArray &path)
{
    const int slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    if (slash == 0) return QByteArrayLiteral("/");
    return path.left(slash);
}

// A rename is durable only once the folder entry itself reaches the disk.
void syncFolder(const QByteArray &folder)
{
    FileDescriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

bool copyBytes(int from, int to)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer + done, size_t(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += put;
        }
    }
}

// The destination may be replaced: absent, or a writable file other than
// the source.
bool destinationAccepts(const QByteArray &destination, const struct stat &source)
{
    struct stat info;
    if (!statOf(destination, info)) return errno == ENOENT;
    if (!S_ISREG(info.st_mode) || isReadOnly(info)) return false;
    return !(info.st_dev == source.st_dev && info.st_ino == source.st_ino);
}

// Writes the whole source under a temporary name in the destination's folder,
// keeps its permissions and modification time, flushes, then renames it over
// the destination. On failure the temporary file is removed.
bool copyThroughTemporary(int sourceFd, const struct stat &source, const QByteArray &destination)
{
    const QByteArray folder = folderOf(destination);
    QByteArray temporary = folder + (folder.endsWith('/') ? "" : "/") + ".pictarn-copy-XXXXXX";
    FileDescriptor out(::mkostemp(temporary.data(), O_CLOEXEC));
    if (out.get() < 0) return false;

    const struct timespec times[2] = {{0, UTIME_NOW}, source.st_mtim};
    bool ok = copyBytes(sourceFd, out.get()) && ::fchmod(out.get(), source.st_mode & 0777) == 0 &&
              ::futimens(out.get(), times) == 0 && ::fsync(out.get()) == 0;
    ok = out.close() && ok;
    if (ok) ok = ::rename(temporary.constData(), destination.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        return false;
    }
    syncFolder(folder);
    return true;
}

bool copyFile(const QByteArray &source, const QByteArray &destination)
{
    FileDescriptor in(::open(source.constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return false;
    struct stat info;
    if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (!destinationAccepts(destination, info)) return false;
    return copyThroughTemporary(in.get(), info, destination);
}

} // namespace

QString FileNamePart(const QString &path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

bool FileExistsAt(const QString &path)
{
    struct stat info;
    return statOf(native(path), info) && S_ISREG(info.st_mode);
}

bool IsSameFile(const QString &first, const QString &second)
{
    struct stat a, b;
    return statOf(native(first), a) && statOf(native(second), b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool CopyFileReplacing(const QString &source, const QString &destination)
{
    return copyFile(native(source), native(destination));
}

bool MoveByCopying(const QString &source, const QString &destination)
{
    const QByteArray from = native(source);
    if (!copyFile(from, native(destination))) return false;
    if (::unlink(from.constData()) != 0) return false; // both copies remain; the source is untouched
    syncFolder(folderOf(from));
    return true;
}

bool MoveFileReplacing(const QString &source, const QString &destination)
{
    const QByteArray from = native(source);
    const QByteArray to = native(destination);
    struct stat info;
    if (!statOf(from, info) || !S_ISREG(info.st_mode)) return false;
    if (!destinationAccepts(to, info)) return false;
    if (::rename(from.constData(), to.constData()) == 0) {
        syncFolder(folderOf(to));
        if (folderOf(to) != folderOf(from)) syncFolder(folderOf(from));
        return true;
    }
    if (errno != EXDEV) return false;
    return MoveByCopying(source, destination);
}

bool DeleteFileNow(const QString &path)
{
    const QByteArray file = native(path);
    struct stat info;
    if (!statOf(file, info) || !S_ISREG(info.st_mode) || isReadOnly(info)) return false;
    if (::unlink(file.constData()) != 0) return false;
    syncFolder(folderOf(file));
    return true;
}
