/*
 * Builds FileError messages as the system text followed by ": path", or the system text alone when
 * the path is empty.
 */
#include "platform/FileError.h"

#include <cstring>

namespace {

std::string messageFor(const std::string &systemText, const std::string &path)
{
    return path.empty() ? systemText : systemText + ": " + path;
}

} // namespace

FileError::FileError(int error, const std::string &path)
    : std::runtime_error(messageFor(std::strerror(error), path)), error_(error), systemText_(std::strerror(error)),
      path_(path)
{
}

// Uses a caller-supplied text instead of strerror's, and still keeps the error number.
FileError::FileError(int error, const std::string &systemText, const std::string &path)
    : std::runtime_error(messageFor(systemText, path)), error_(error), systemText_(systemText), path_(path)
{
}
