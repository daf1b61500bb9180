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

// Output formats by the conversion profiles' numbers: 0 BMP, 1-3 JPEG of
// high, standard and snap quality, 4 DNG.
inline constexpr int kFormatDng = 4;
// The extension of a format's files: ".bmp", ".jpg", ".dng".
const char *ExtensionOf(int format);

// The format an output file's name asks for by its extension, in any case:
// ".bmp" BMP, ".jpg" and ".jpeg" high-quality JPEG, ".dng" DNG.
inline constexpr int kNoExtension = -1;      // the name has none
inline constexpr int kUnknownExtension = -2; // one of no format written here
int FormatOfName(const std::string &path);

} // namespace kdctool
