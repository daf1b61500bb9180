// Where kdctool convert writes a developed picture.
#pragma once

#include <string>

namespace kdctool {

// True for an existing folder (or a link to one).
bool IsFolder(const std::string &path);

// -o names the file (one input) or a folder; without -o the output goes
// here. Either way, in a folder the name is the input's file name up to its
// last dot, with the extension (".bmp", ".jpg", ".dng").
std::string OutputPathFor(const std::string &input, const std::string &output, const char *extension);
inline std::string ConvertOutputPath(const std::string &input, const std::string &output, bool bitmap)
{
    return OutputPathFor(input, output, bitmap ? ".bmp" : ".jpg");
}

} // namespace kdctool
