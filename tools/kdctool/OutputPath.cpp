/*
 * Works out where converted pictures go and which format a file name asks for, from the text of
 * the paths alone except for the folder test. OutputPathFor and ExtensionOf give the output side;
 * FormatOfName reads the extension back into a format number.
 */
#include "OutputPath.h"

#include "disk/FileSystem.h"

#include <strings.h>

namespace kdctool {

bool IsFolder(const std::string &path)
{
    return disk::IsFolder(path);
}

std::string OutputPathFor(const std::string &input, const std::string &output, const char *extension)
{
    // Only the part after the last slash is kept and its last extension dropped: "cam/p.kdc" with
    // ".dng" gives "p.dng".
    const size_t slash = input.rfind('/');
    std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    name += extension;
    if (output.empty()) return name;
    // An existing file or a new name is used as the output itself.
    if (!IsFolder(output)) return output;
    return output.back() == '/' ? output + name : output + '/' + name;
}

const char *ExtensionOf(int format) { return format == 0 ? ".bmp" : format == kFormatDng ? ".dng" : ".jpg"; }

int FormatOfName(const std::string &path)
{
    const size_t slash = path.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    // A dot before the last slash belongs to a folder, so "a.b/pic" has no extension.
    const size_t dot = path.rfind('.');
    // A dot that starts the name makes it hidden, not an extension.
    if (dot == std::string::npos || dot <= start) return kNoExtension;
    const char *extension = path.c_str() + dot + 1;
    if (!::strcasecmp(extension, "bmp")) return 0;
    if (!::strcasecmp(extension, "jpg") || !::strcasecmp(extension, "jpeg")) return 1;
    if (!::strcasecmp(extension, "dng")) return kFormatDng;
    return kUnknownExtension;
}

} // namespace kdctool
