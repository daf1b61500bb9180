/*
 * Finds the folders inside one folder by reading its directory stream as bytes and passing each
 * name to a callback. SubfolderNames gathers and sorts them all; HasSubfolders stops at the first
 * one.
 */
#include "disk/SubfolderScan.h"

#include "disk/FileNameBytes.h"

#include <QCollator>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

bool IsDotOrDotDot(const char *name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Calls found(name) for each folder until it returns false.
template <typename Found> void ScanSubfolders(const QString &folder, Found found)
{
    QByteArray prefix = FileNameBytes(folder);
    // The prefix is joined to entry names for stat, so it must end in "/": "/home/u" becomes
    // "/home/u/".
    if (!prefix.endsWith('/')) prefix += '/';
    DIR *stream = ::opendir(prefix.constData());
    if (!stream) return;
    while (const dirent *entry = ::readdir(stream)) {
        if (IsDotOrDotDot(entry->d_name)) continue;
        if (entry->d_type != DT_DIR) {
            // Entries known to be anything else, such as files or devices, are skipped without a
            // stat; only links and entries of unknown type are checked, by following them.
            if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
            // A link (followed), or a file system that does not say.
            struct stat info {};
            if (::stat((prefix + entry->d_name).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
        }
        if (!found(QByteArray(entry->d_name))) break;
    }
    ::closedir(stream);
}

} // namespace

QStringList SubfolderNames(const QString &folder)
{
    QStringList names;
    ScanSubfolders(folder, [&names](const QByteArray &name) {
        names.append(FileNameFromBytes(name));
        return true;
    });
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&collator](const QString &a, const QString &b) {
        const int order = collator.compare(a, b);
        // Names the collator calls equal, such as "Pics" and "pics", fall back to a code-unit
        // compare, so the comparison stays a strict order for std::sort.
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

bool HasSubfolders(const QString &folder)
{
    bool any = false;
    ScanSubfolders(folder, [&any](const QByteArray &) {
        any = true;
        return false;
    });
    return any;
}
