// Failures are exceptions. The application's general error box shows
// message() with a "." appended unless it already ends in one.
#pragma once

#include "disk/FileError.h"

#include <QString>
#include <stdexcept>

class PictarnError : public std::runtime_error {
public:
    explicit PictarnError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// An input/output failure: what happened, in the user's language, and the path, as
// "<reason>: <path>". The system's error number stays available (0 when
// unknown) so that callers can tell the faults that end a run (EndsTheRun).
class InOutError : public PictarnError {
public:
    // The system's error number; the reason is its text (SystemErrorText).
    InOutError(int error, const QString &path);
    // The Qt-free file code's failure, naming the path as the caller gave it.
    InOutError(const FileError &error, const QString &path);
    // A reason of the caller's own, already translated.
    InOutError(const QString &reason, const QString &path, int error = 0);
    const QString &path() const { return path_; }
    const QString &reason() const { return reason_; }
    int error() const { return error_; }

private:
    QString reason_;
    QString path_;
    int error_;
};

// A text that does not convert to a number.
class ConvertError : public PictarnError {
public:
    using PictarnError::PictarnError;
};

// A settings store access failure (wrong value type, cannot write, cannot parse).
class RegistryError : public PictarnError {
public:
    using PictarnError::PictarnError;
};

// The settings store as a whole cannot be used: it cannot be locked, read or
// parsed. The message names the file and, for a parse failure, the line.
class StoreUnreadableError : public RegistryError {
public:
    using RegistryError::RegistryError;
};
