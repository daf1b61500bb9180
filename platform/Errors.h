// Failures are exceptions. The application's general error box shows
// message() with a "." appended unless it already ends in one.
#pragma once

#include "platform/FileError.h"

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

// An input/output failure: the operating system's error text and the path.
class InOutError : public PictarnError {
public:
    InOutError(const QString &systemText, const QString &path)
        : PictarnError(path.isEmpty() ? systemText : systemText + QStringLiteral(": ") + path), path_(path) {}
    // The Qt-free file code's failure, naming the path as the caller gave it.
    InOutError(const FileError &error, const QString &path)
        : InOutError(QString::fromLocal8Bit(error.systemText().c_str()), path) {}
    const QString &path() const { return path_; }

private:
    QString path_;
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
