// Writing a file so that it is either wholly replaced or left as it was.
// Free of Qt, for the program's conversions and the command-line tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

// Writes the parts, one after the other, as the file at path (local 8-bit
// bytes). The bytes go to a temporary file in the same folder that is
// renamed over path (flushed to disk first when it replaces a file), so a
// failure never leaves a partial file or a damaged earlier one. An existing file that we may not write (read-only) is refused
// as it would be if written in place; its permissions are kept otherwise.
// Throws FileError with the system's text and the path.
void WriteFileAtomically(const std::string &path, std::initializer_list<std::span<const uint8_t>> parts);
