// Writing a converted picture to its output file.
#pragma once

#include "platform/Errors.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

// An output file that could not be written: the file layer's error (so a run
// can tell a full disk from one file's fault) and the path.
class OutputWriteError : public InOutError {
public:
    OutputWriteError(const FileError &error, const QString &path) : InOutError(error, path), error_(error) {}
    const FileError &fileError() const { return error_; }

private:
    FileError error_;
};

// disk::WriteAtomically (see platform/FileSystem.h) for a path as the program
// holds it. Throws OutputWriteError; nothing partial is left behind.
void WriteFileAtomically(const QString &path, std::initializer_list<std::span<const uint8_t>> parts);
