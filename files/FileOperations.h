// Single-file operations of the copy, move and delete commands, over
// disk/FileSystem.h for paths as the program holds them. None of them
// reports a failure: each returns whether it took place, and a file the file
// system refuses to handle is left exactly as it was.
#pragma once

#include <QString>

// What follows the last "/" of path (the whole path when it has none).
QString FileNamePart(const QString &path);

// True when both paths name one existing file (same device and inode),
// however they are spelled.
bool IsSameFile(const QString &first, const QString &second);

// Copies source to destination, replacing a file there. The copy is written
// completely under a temporary name in the destination's folder, flushed to
// disk, and only then renamed into place, so a failure never leaves a
// truncated destination. Refused (false): source not a readable file,
// destination a folder or read-only, or destination the source itself.
bool CopyFileReplacing(const QString &source, const QString &destination);

// Moves source to destination, replacing a file there: a rename within one
// file system, otherwise MoveByCopying. Refused as CopyFileReplacing.
bool MoveFileReplacing(const QString &source, const QString &destination);

// The move across file systems: a complete, flushed copy as CopyFileReplacing,
// then the source is removed. Any failure before that leaves the source where
// it was.
bool MoveByCopying(const QString &source, const QString &destination);

// Removes the file at path at once (no trash). Refused: not a file, or
// read-only (no write permission bit set).
bool DeleteFileNow(const QString &path);
