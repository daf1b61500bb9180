/*
 * Keeps one process-wide open store that nested StoreSession objects share. The first session
 * takes the file lock and parses the store into a key tree, later ones reuse it, and only the
 * outermost release writes it back when it was marked changed. Each session holds the recursive
 * mutex from construction to release, so one thread can nest sessions while other threads wait.
 */
#include "platform/RegistryStore.h"

#include "platform/Errors.h"
#include "platform/RegistryFile.h"
#include "platform/RegistryParser.h"
#include "platform/RegistryWriter.h"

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

void Load(OpenStore &store)
{
    store.path = RegistryFilePath();
    store.lock = std::make_unique<RegistryLock>(store.path);
    RemoveStaleTemporaries(store.path);
    store.root = Key();
    store.changed = false;
    const auto bytes = ReadStoreFile(store.path);
    ParseFailure failure;
    // A missing file is an empty store. An unparsable one drops the half-filled tree and the file
    // lock before throwing, so the failure leaves the store unlocked.
    if (bytes && !ParseRegistryExport(*bytes, store.root, failure)) {
        store.root = Key();
        store.lock.reset();
        throw RegistryError(QStringLiteral("設定ファイル %1 の %2 行目を読めません: %3")
                                .arg(store.path).arg(failure.line).arg(failure.reason));
    }
}

} // namespace

StoreSession::StoreSession()
{
    StoreMutex().lock();
    OpenStore &store = Shared();
    if (store.users == 0) {
        try {
            // On failure users stays at zero and the mutex is released, so the next session tries
            // the load again.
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

void StoreSession::release()
{
    if (!open_)
        return;
    open_ = false;
    OpenStore &store = Shared();
    // Runs even when the save below throws, so the count and the mutex stay balanced. The last
    // user drops the file lock and the tree.
    struct Unlock {
        OpenStore &store;
        ~Unlock()
        {
            if (--store.users == 0) {
                store.lock.reset();
                store.root = Key();
            }
            StoreMutex().unlock();
        }
    } unlock{store};
    if (store.users == 1 && store.changed) {
        // Cleared before writing, so a failed save is not attempted again by a later close.
        store.changed = false;
        ReplaceFileAtomically(store.path, WriteRegistryExport(store.root));
    }
}

} // namespace reg
