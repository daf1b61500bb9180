/*
 * Writes a whole byte buffer through disk::WriteAtomically; a thrown FileError becomes one line on
 * standard error and a false result.
 */
#include "SynthFile.h"

#include "disk/FileError.h"
#include "disk/FileSystem.h"

#include <cstdio>

namespace kdcsynth {

bool WriteFileAtomically(const std::string &path, const std::vector<uint8_t> &bytes)
{
    try {
        disk::WriteAtomically(path, {bytes});
    } catch (const FileError &error) {
        std::fprintf(stderr, "kdcsynth: %s\n", error.what());
        return false;
    }
    return true;
}

} // namespace kdcsynth
