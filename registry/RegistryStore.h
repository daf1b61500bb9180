// The settings store session: opening takes the store's exclusive lock and
// reads the file afresh; closing writes it back atomically (when anything
// changed) and unlocks. Sessions opened while one is already open in this
// process share it, so a nested open never waits on its own lock; the
// outermost close writes.
#pragma once

#include "registry/RegistryTree.h"

#include <QString>

namespace reg {

class StoreSession {
public:
    // Throws InOutError when the store cannot be locked or read, and
    // RegistryError (naming the file and line) when it cannot be parsed; a
    // store that cannot be parsed is never written.
    StoreSession();
    // Closes without reporting: used when an error already broke the work
    // off. Values set before it are still written, as a registry would have
    // kept them.
    ~StoreSession();
    StoreSession(const StoreSession &) = delete;
    StoreSession &operator=(const StoreSession &) = delete;

    // The invisible parent of the hives ("HKEY_CURRENT_USER", ...).
    Key &root();
    const QString &filePath() const;
    void markChanged();

    // Closes and reports a failure to write the store. Idempotent.
    void close();

    // Whether this process holds the store open (for tests).
    static bool isOpenInProcess();

    // From now on sessions neither lock, read nor write the file: they share
    // one tree in memory, empty at first (every setting at its default). For
    // a run whose store could not be read, so that it is never written over.
    // Off again (for tests) forgets the tree.
    static void setMemoryOnly(bool on);
    static bool memoryOnly();

private:
    void release();
    bool open_ = false;
};

} // namespace reg
