// The one place that touches the file system to write, copy, move, remove,
// test or time-stamp files. Free of Qt: the program, kdctool and kdcsynth
// all use it. Paths are local 8-bit bytes; failures throw FileError with the
// system's text and the path as given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <span>
#include <string>
#include <sys/types.h>

namespace disk {

// Temporary files are named TemporaryName(pid, 6 random characters) in the
// folder of the file they become: ".pictarn-tmp-<pid>-<random>-<check>", the
// check 8 hex digits computed from the rest. Only a name that carries its
// right check is taken for ours, so a file a user named like one (or one of
// the old ".pictarn-tmp-XXXXXX" form) is never swept. At most 39 bytes
// whatever the target is called, so every name the file system accepts can
// be written.
inline constexpr char kTemporaryPrefix[] = ".pictarn-tmp-";
std::string TemporaryName(long pid, const std::string &random);
// True for a name TemporaryName makes (its check right).
bool IsOurTemporaryName(const std::string &name);

inline constexpr int kLeftoverAgeSeconds = 60;

struct WriteOptions {
    // Permission bits (before the umask) of a file that did not exist; an
    // existing file keeps its own.
    mode_t newFileMode = 0666;
    // A symbolic link at the path stays a link: the file it points to is
    // replaced. Otherwise the link itself is replaced by the new file.
    bool throughLinks = false;
    // Flush every write and the folder after the rename (the settings store).
    // Otherwise only a file that replaces another is flushed before the
    // rename, so a crash cannot leave an empty file in place of a good one; a
    // new file puts nothing at stake, and a flush costs more than a
    // development. A rename lost in a crash leaves the earlier file, or none.
    bool flushAlways = false;
};

// Writes the parts, one after the other, as the file at path: a temporary
// file in the same folder is written and renamed over path (flushed as
// WriteOptions::flushAlways says), so a failure never leaves a partial file or
// damages an earlier one. An existing entry is refused when it is a folder or
// not a regular file (EISDIR, EEXIST), read-only, with no write permission
// bit even for root, or not writable for us (EACCES).
void WriteAtomically(const std::string &path, std::initializer_list<std::span<const uint8_t>> parts,
                     const WriteOptions &options = {});

// Writes the parts into the empty regular file at path, in place: its
// inode stays, so a process that made the file and keeps it open (a
// thumbnail service handing over a temporary file) reads the data through
// its own descriptor, where a rename would leave it on the empty file.
// Returns false, touching nothing, when path is not an empty, writable
// regular file (missing, a link, a folder, read-only, or holding data: those
// are WriteAtomically's). A failed write empties the file again and throws
// FileError, so it never holds part of the data.
bool FillEmptyFile(const std::string &path, std::initializer_list<std::span<const uint8_t>> parts);

// Copies source (a regular file, opened without blocking) to destination
// through a temporary file as WriteAtomically does, keeping the source's
// permissions and modification time. Refused when destination is source.
void CopyReplacing(const std::string &source, const std::string &destination);

// A rename within one file system; across file systems CopyReplacing, and
// only then the source is removed. Refused as CopyReplacing.
void MoveReplacing(const std::string &source, const std::string &destination);

// The move across file systems, on its own.
void MoveByCopying(const std::string &source, const std::string &destination);

// Removes the regular file at path at once. Refused when it is read-only (no
// write permission bit set).
void RemoveFile(const std::string &path);

// True when something other than a folder has this name: a file, a link to
// one, even a link to nothing. The replace question of conversions, copies
// and moves asks about exactly this; a folder is never replaced, so writing
// onto one fails without a question.
bool FileExists(const std::string &path);

// True when path is an existing folder (links followed).
bool IsFolder(const std::string &path);

// True when both paths name one existing file (same device and inode).
bool IsSameFile(const std::string &first, const std::string &second);

// Sets the modification time to seconds since the epoch; the access time
// is kept. Throws FileError when the file cannot be changed.
void SetModifiedTime(const std::string &path, std::time_t seconds);

// The folder part of path: "." for a bare name, "/" for a name at the root.
std::string FolderOf(const std::string &path);

// Removes our temporaries in folder that no process holds locked and that
// have not been written for kLeftoverAgeSeconds. Returns how many it removed.
// WriteAtomically and CopyReplacing call it once per folder and process.
size_t RemoveLeftoverTemporaries(const std::string &folder);

} // namespace disk
