/*
 * Provides the file side of the settings store: its path, an exclusive flock on a side file,
 * reading the store whole, and saving it through disk::WriteAtomically. Failures become InOutError
 * built from a system error number and the path, so messages come from the error number rather
 * than from Qt's own text.
 */
#include "registry/RegistryFile.h"

#include "base/Errors.h"
#include "disk/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace reg {
namespace {

[[noreturn]] void ThrowErrno(const QString &path, int error) { throw InOutError(error, path); }

void EnsureFolder(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw InOutError(QCoreApplication::translate("RegistryFile", "ﾌｫﾙﾀﾞを作成できません"), folder);
}

} // namespace

QString RegistryFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Orvane/registry.reg");
}

RegistryLock::RegistryLock(const QString &storePath)
{
    EnsureFolder(storePath);
    const QString lockPath = storePath + QStringLiteral(".lock");
    // Mode 0600 keeps a new lock file private, and O_CLOEXEC keeps child processes from inheriting
    // the lock.
    fd_ = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0)
        ThrowErrno(lockPath, errno);
    // Waits for other processes and retries after a signal. On any other error it closes the
    // descriptor before throwing.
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
    if (!QFileInfo(path).exists()) // also a link to a store not made yet
        return std::nullopt;
    // The system's error number, not QFile's text in English, gives the reason.
    if (QFileInfo(path).isDir()) ThrowErrno(path, EISDIR);
    QFile file(path);
    // Cleared so that a value left by earlier calls is not reported. EIO is used when open or read
    // sets no error number.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) ThrowErrno(path, errno ? errno : EIO);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) ThrowErrno(path, errno ? errno : EIO);
    return bytes;
}

void ReplaceFileAtomically(const QString &path, const QByteArray &bytes)
{
    EnsureFolder(path);
    disk::WriteOptions options;
    options.newFileMode = 0600; // the store is the user's own
    options.throughLinks = true;
    options.flushAlways = true;
    try {
        disk::WriteAtomically(QFile::encodeName(path).toStdString(),
                              {std::span(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()))},
                              options);
    } catch (const FileError &error) {
        throw InOutError(error, path);
    }
}

void RemoveStaleTemporaries(const QString &path)
{
    disk::RemoveLeftoverTemporaries(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString());
}

} // namespace reg
