/*
 * Moves a file into the freedesktop.org trash. MoveToTrash makes the path absolute, and trashFor
 * picks the home trash when it shares the file's device, or else a per-user folder at the top of
 * the file's file system. A .trashinfo record is then claimed under a free name before the file is
 * renamed beside it into files/. Every failure throws FileError with the path as given and removes
 * any record made.
 */
#include "disk/Trash.h"

#include "disk/FileError.h"
#include "disk/FileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace disk {
namespace {

// Marked noreturn so MoveToTrash may end with a call to it instead of a return.
[[noreturn]] void raise(int error, const std::string &path) { throw FileError(error, path); }

// A folder of ours: made when missing (mode 0700), refused when it is a link
// or not a folder.
bool ensureOwnFolder(const std::string &path)
{
    // An existing entry gets past mkdir, and lstat then decides: a link, even one to a folder, or
    // a file under that name gives false.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ensureFolderPath(const std::string &path)
{
    // The search starts at 1 so the leading "/" yields no empty prefix. For "/a/b/Trash" it makes
    // "/a" and "/a/b" (EEXIST allowed), then checks "/a/b/Trash" itself.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (::mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return false;
    return ensureOwnFolder(path);
}

std::string homeTrash()
{
    const char *dataHome = std::getenv("XDG_DATA_HOME");
    // Only absolute values count. A relative XDG_DATA_HOME falls back to HOME, and no absolute
    // HOME gives an empty string, meaning no home trash.
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/Trash";
    const char *home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    return std::string(home) + "/.local/share/Trash";
}

dev_t deviceOf(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_dev : dev_t(-1);
}

// The top folder of the file system that holds folder: the last parent on
// the same device.
std::string topOf(std::string folder)
{
    const dev_t device = deviceOf(folder);
    // Climbs while the parent is on the same device. With a mount at /home, "/home/u/pics" stops
    // at "/home" because "/" has another device.
    while (folder != "/") {
        std::string parent = FolderOf(folder);
        if (deviceOf(parent) != device) break;
        folder = parent;
    }
    return folder;
}

// The trash folder for a file in folder, with its files/ and info/ made.
std::string trashFor(const std::string &folder)
{
    const std::string home = homeTrash();
    const dev_t device = deviceOf(folder);
    if (!home.empty() && ensureFolderPath(home) && deviceOf(home) == device) return home;

    const std::string top = topOf(folder);
    // Empty at the root, so the paths become "/.Trash" rather than "//.Trash".
    const std::string base = top == "/" ? "" : top;
    const std::string uid = std::to_string(::getuid());
    // An administrator's shared .Trash: a real folder with the sticky bit.
    struct stat shared {};
    if (::lstat((base + "/.Trash").c_str(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX)) {
        const std::string mine = base + "/.Trash/" + uid;
        if (ensureOwnFolder(mine)) return mine;
    }
    const std::string own = base + "/.Trash-" + uid;
    struct stat info {};
    // The owner check refuses a .Trash-<uid> that exists but belongs to someone else, which
    // ensureOwnFolder alone would accept.
    if (ensureOwnFolder(own) && ::lstat(own.c_str(), &info) == 0 && info.st_uid == ::getuid()) return own;
    return {};
}

std::string percentEncoded(const std::string &path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            // Writes the high and then the low four bits as hex digits: a space (0x20) becomes
            // "%20".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string absolute(const std::string &path)
{
    if (!path.empty() && path[0] == '/') return path;
    char here[PATH_MAX];
    if (!::getcwd(here, sizeof here)) raise(errno, path);
    return std::string(here) + "/" + path;
}

} // namespace

std::string MoveToTrash(const std::string &given)
{
    const std::string path = absolute(given);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) raise(errno, given);
    const std::string trash = trashFor(FolderOf(path));
    if (trash.empty() || !ensureOwnFolder(trash + "/files") || !ensureOwnFolder(trash + "/info")) raise(EACCES, given);

    const std::string name = path.substr(path.rfind('/') + 1);
    char when[32];
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string record = "[Trash Info]\nPath=" + percentEncoded(path) + "\nDeletionDate=" + when + "\n";

    // The information file claims the name; the first free one is taken.
    for (int n = 1; n < 10000; ++n) {
        const std::string entry = n == 1 ? name : name + "." + std::to_string(n);
        const std::string infoPath = trash + "/info/" + entry + ".trashinfo";
        // O_EXCL claims the record name atomically; on EEXIST the loop moves on to "photo.kdc.2",
        // "photo.kdc.3" and so on.
        const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            raise(errno, given);
        }
        const bool written = ::write(fd, record.data(), record.size()) == ssize_t(record.size());
        // Kept before close, which may change errno.
        const int writeError = errno;
        ::close(fd);
        const std::string target = trash + "/files/" + entry;
        if (!written) {
            ::unlink(infoPath.c_str());
            raise(writeError, given);
        }
        if (::lstat(target.c_str(), &info) == 0) { // a stray file without its record: leave it
            ::unlink(infoPath.c_str());
            continue;
        }
        if (::rename(path.c_str(), target.c_str()) != 0) {
            const int error = errno;
            ::unlink(infoPath.c_str());
            // A rename across devices is reported as EACCES, since the file is never copied.
            raise(error == EXDEV ? EACCES : error, given);
        }
        return target;
    }
    // Reached after all 9999 names are taken.
    raise(EEXIST, given);
}

} // namespace disk
