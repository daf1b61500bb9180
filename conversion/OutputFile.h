// Writing a converted picture to its output file.
#pragma once

#include "base/Errors.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

// An output file that could not be written (its type tells a run which side
// failed; error() tells a full disk from one file's fault).
class OutputWriteError : public InOutError {
public:
    using InOutError::InOutError;
};

// disk::WriteAtomically (see disk/FileSystem.h) for a path as the program
// holds it. Throws OutputWriteError; nothing partial is left behind.
void WriteFileAtomically(const QString &path, std::initializer_list<std::span<const uint8_t>> parts);
