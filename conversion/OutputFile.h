// Writing a converted picture to its output file.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

// Writes the parts, one after the other, as the file at path. The bytes go to
// a temporary file in the same folder that is flushed to disk and then
// renamed over path, so a failure never leaves a partial file or a damaged
// earlier one. An existing file that we may not write (read-only) is refused
// as it would be if written in place; its permissions are kept otherwise.
// Throws InOutError with the system's text and the path.
void WriteFileAtomically(const QString &path, std::initializer_list<std::span<const uint8_t>> parts);
