/*
 * Locates the settings store, serializes access to it between processes with a flock on a side
 * file, reads it whole, and saves it by writing a temporary file in the same folder, syncing it
 * and renaming it over the store. Every failure surfaces as InOutError carrying the system's
 * message and the path involved. RemoveStaleTemporaries clears temporaries that an interrupted
 * save left behind. It finds them by the same infix that ReplaceFileAtomically puts in their
 * names.
 */
#include "platform/RegistryFile.h"

#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace reg {
namespace {

// Temporaries are named "<store>.tmp-" plus six random characters, and RemoveStaleTemporaries
// matches them by this same infix.
constexpr char kTemporaryInfix[] = ".tmp-";

[[noreturn]] void ThrowErrno(const QString &path, int error)
{
    throw InOutError(QString::fromLocal8Bit(std::strerror(error)), path);
}

void EnsureFolder(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw InOutError(QStringLiteral("フォルダを作成できません"), folder);
}

void WriteAll(int fd, const QByteArray &bytes, const QString &path)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    // write may accept fewer bytes than asked, so the loop advances by what was written. On EINTR
    // it retries without moving.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(path, errno);
        }
        p += n;
        left -= n;
    }
}

} // namespace

QString RegistryFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Both an unset and an empty variable fall back to the home folder, e.g. HOME=/home/u gives
    // /home/u/.config/Orvane/registry.reg.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Orvane/registry.reg");
}

RegistryLock::RegistryLock(const QString &storePath)
{
    EnsureFolder(storePath);
    const QString lockPath = storePath + QStringLiteral(".lock");
    // The lock lives on a separate file because the store is replaced by rename. O_CLOEXEC keeps
    // child processes from inheriting, and so holding, the lock.
    fd_ = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0)
        ThrowErrno(lockPath, errno);
    // Blocks until no other process holds the lock and retries an interrupted wait. On any other
    // error it closes the descriptor before throwing, so it does not leak.
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            const int error = errno;
            ::close(fd_);
            ThrowErrno(lockPath, error);
        }
    }
}

RegistryLock::~RegistryLock()
{
    if (fd_ >= 0)
        ::close(fd_); // closing the descriptor releases the lock
}

std::optional<QByteArray> ReadStoreFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw InOutError(file.errorString(), path);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw InOutError(file.errorString(), path);
    return bytes;
}

void ReplaceFileAtomically(const QString &path, const QByteArray &bytes)
{
    EnsureFolder(path);
    // The temporary sits in the store's own folder, so the rename below stays within one file
    // system and replaces the store in one step.
    QByteArray temp = QFile::encodeName(path) + kTemporaryInfix + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        ThrowErrno(path, errno);
    const QString tempPath = QFile::decodeName(temp);
    bool open = true;
    try {
        WriteAll(fd, bytes, tempPath);
        // The data reaches the disk before the rename makes it the store, so a crash leaves either
        // the old or the new content.
        if (::fsync(fd) != 0)
            ThrowErrno(tempPath, errno);
        // Cleared before close so that, if close itself fails, the handler does not close the
        // descriptor a second time.
        open = false;
        if (::close(fd) != 0)
            ThrowErrno(tempPath, errno);
    } catch (...) {
        if (open)
            ::close(fd);
        ::unlink(temp.constData());
        throw;
    }
    // On failure the temporary is removed and the store is left untouched.
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        ThrowErrno(path, error);
    }
    // Make the rename itself durable.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void RemoveStaleTemporaries(const QString &path)
{
    const QFileInfo info(path);
    const QStringList stale = QDir(info.absolutePath())
                                  .entryList({info.fileName() + QLatin1String(kTemporaryInfix) + QLatin1Char('*')},
                                             QDir::Files | QDir::Hidden);
    for (const QString &name : stale)
        QFile::remove(info.absolutePath() + QLatin1Char('/') + name);
}

} // namespace reg
