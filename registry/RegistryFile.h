// File-level pieces of the settings store: where it lives, the exclusive
// lock, and atomic replacement. Failures throw InOutError.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace reg {

// $XDG_CONFIG_HOME/Orvane/registry.reg (~/.config when the variable is unset
// or empty), read afresh at every call.
QString RegistryFilePath();

// An exclusive flock on "<store>.lock", held while the object lives. The
// store itself is replaced by rename, so it cannot carry the lock.
class RegistryLock {
public:
    explicit RegistryLock(const QString &storePath); // blocks until granted
    ~RegistryLock();
    RegistryLock(const RegistryLock &) = delete;
    RegistryLock &operator=(const RegistryLock &) = delete;

private:
    int fd_ = -1;
};

// The whole file, or nullopt when it does not exist.
std::optional<QByteArray> ReadStoreFile(const QString &path);

// Writes bytes as the file at path through disk::WriteAtomically: readers
// see the old or the new file, never a mix. A store that is a symbolic link
// stays a link (the file it points to is replaced); a read-only store is
// refused with InOutError and left as it is. A new store is private (0600).
void ReplaceFileAtomically(const QString &path, const QByteArray &bytes);

// Removes temporaries in the store's folder that a process killed during a
// save left behind (disk::RemoveLeftoverTemporaries: never one still written).
void RemoveStaleTemporaries(const QString &path);

} // namespace reg
