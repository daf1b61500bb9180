/*
 * Keeps one process-wide open store shared by nested StoreSession objects. The first session takes
 * the file lock and loads the tree, and the outermost release saves it when marked changed and
 * drops it. A session holds the recursive mutex from construction to release, so other threads
 * wait while one thread may nest sessions. In memory-only mode no file is locked, read or written,
 * and the tree lasts from session to session until setMemoryOnly is called again.
 */
#include "registry/RegistryStore.h"

#include "base/Errors.h"
#include "registry/RegistryFile.h"
#include "registry/RegistryParser.h"
#include "registry/RegistryWriter.h"

#include <QCoreApplication>
#include <QDebug>
#include <memory>
#include <mutex>

namespace reg {
namespace {

// What the process holds while the store is open. The store is used from the
// user-interface thread; the recursive mutex keeps any other thread out
// until the outermost close.
struct OpenStore {
    QString path;
    std::unique_ptr<RegistryLock> lock;
    Key root;
    bool changed = false;
    int users = 0;
    // When set, sessions skip loading and saving, and the last release keeps the tree.
    bool memoryOnly = false;
};

std::recursive_mutex &StoreMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

OpenStore &Shared()
{
    static OpenStore store;
    return store;
}

void LoadLocked(OpenStore &store)
{
    RemoveStaleTemporaries(store.path);
    store.root = Key();
    store.changed = false;
    std::optional<QByteArray> bytes;
    // Read errors become StoreUnreadableError, like the parse errors below, so callers handle one
    // type for an unusable store.
    try {
        bytes = ReadStoreFile(store.path);
    } catch (const InOutError &e) {
        throw StoreUnreadableError(e.message());
    }
    ParseFailure failure;
    if (bytes && !ParseRegistryExport(*bytes, store.root, failure))
        throw StoreUnreadableError(
            QCoreApplication::translate("RegistryStore", "設定ファイル %1 の %2 行目を読めません: %3")
                .arg(store.path)
                .arg(failure.line)
                .arg(failure.reason));
}

// Takes the lock and reads the store. Whatever fails, the lock is released
// again: another instance (or this one's next session) must never wait on it.
void Load(OpenStore &store)
{
    store.path = RegistryFilePath();
    try {
        store.lock = std::make_unique<RegistryLock>(store.path);
    } catch (const InOutError &e) {
        throw StoreUnreadableError(e.message());
    }
    try {
        LoadLocked(store);
    } catch (...) {
        // The half-filled tree is dropped too, so a later session starts from nothing.
        store.root = Key();
        store.lock.reset();
        throw;
    }
}

} // namespace

StoreSession::StoreSession()
{
    StoreMutex().lock();
    OpenStore &store = Shared();
    // In memory-only mode the tree already held in Shared() is used as it is.
    if (store.users == 0 && !store.memoryOnly) {
        try {
            Load(store);
        } catch (...) {
            StoreMutex().unlock();
            throw;
        }
    }
    ++store.users;
    open_ = true;
}

StoreSession::~StoreSession()
{
    try {
        release();
    } catch (const PictarnError &e) {
        qWarning().noquote() << e.message();
    } catch (const std::exception &e) {
        qWarning() << e.what();
    }
}

Key &StoreSession::root() { return Shared().root; }
const QString &StoreSession::filePath() const { return Shared().path; }
void StoreSession::markChanged() { Shared().changed = true; }
void StoreSession::close() { release(); }

bool StoreSession::isOpenInProcess()
{
    std::unique_lock guard(StoreMutex(), std::try_to_lock);
    // A failed try-lock means another thread holds a session. On the owning thread the recursive
    // lock succeeds, and the count decides.
    return !guard.owns_lock() || Shared().users > 0;
}

void StoreSession::setMemoryOnly(bool on)
{
    std::lock_guard guard(StoreMutex());
    OpenStore &store = Shared();
    store.memoryOnly = on;
    // Switching either way discards the tree and pending changes. When turned on, the path is
    // filled so that filePath still names the store's file.
    store.root = Key();
    store.changed = false;
    if (on)
        store.path = RegistryFilePath();
}

bool StoreSession::memoryOnly()
{
    std::lock_guard guard(StoreMutex());
    return Shared().memoryOnly;
}

void StoreSession::release()
{
    if (!open_)
        return;
    open_ = false;
    OpenStore &store = Shared();
    struct Unlock {
        OpenStore &store;
        ~Unlock()
        {
            // Runs even when the save throws, which keeps the count and the mutex balanced. In
            // memory-only mode the tree outlives the last session.
            if (--store.users == 0) {
                store.lock.reset();
                if (!store.memoryOnly)
                    store.root = Key();
            }
            StoreMutex().unlock();
        }
    } unlock{store};
    if (store.users == 1 && store.changed && !store.memoryOnly) {
        // Cleared before writing, so a failed save is not attempted again by a later close.
        store.changed = false;
        ReplaceFileAtomically(store.path, WriteRegistryExport(store.root));
    }
}

} // namespace reg
