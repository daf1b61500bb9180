#include "OutputPath.h"

#include "platform/FileSystem.h"

namespace kdctool {

bool IsFolder(const std::string &path)
{
    return disk::IsFolder(path);
}

std::string OutputPathFor(const std::string &input, const std::string &output, const char *extension)
{
    const size_t slash = input.rfind('/');
    std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    name += extension;
    if (output.empty()) return name;
    if (!IsFolder(output)) return output;
    return output.back() == '/' ? output + name : output + '/' + name;
}

} // namespace kdctool
