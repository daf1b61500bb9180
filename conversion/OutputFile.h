// Writing a converted picture to its output file.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

// disk::WriteAtomically (see platform/FileSystem.h) for a path as the program
// holds it. Throws InOutError with the system's text and the path.
void WriteFileAtomically(const QString &path, std::initializer_list<std::span<const uint8_t>> parts);
