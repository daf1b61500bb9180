// A file that could not be read or written, without Qt: the system's error
// text and the path as local 8-bit bytes. Command-line tools print it as it
// is; the program turns it into an InOutError naming the path as it knows it.
#pragma once

#include <stdexcept>
#include <string>

class FileError : public std::runtime_error {
public:
    // what(): "<system text>: <path>", or the system text alone for no path.
    FileError(int error, const std::string &path);
    // For a fault the system has no text for ("not a regular file").
    FileError(int error, const std::string &systemText, const std::string &path);
    // An entry that is neither a regular file nor a folder, refused as what it
    // is ("not a regular file (a FIFO)"); error as the caller reports it.
    static FileError NotRegular(int error, unsigned mode, const std::string &path);
    int error() const { return error_; }
    const std::string &systemText() const { return systemText_; }
    const std::string &path() const { return path_; }

private:
    int error_;
    std::string systemText_;
    std::string path_;
};
