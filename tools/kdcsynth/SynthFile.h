// Writing a picture file atomically (disk::WriteAtomically).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kdcsynth {

// False (after printing why) when the file cannot be written; an existing
// file of that name is then left as it was.
bool WriteFileAtomically(const std::string &path, const std::vector<uint8_t> &bytes);

} // namespace kdcsynth
