// A subcommand's arguments, option by option: "--" ends the options, so that
// every command takes file names beginning with "-" after it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kdctool {

class ArgumentWalker {
public:
    explicit ArgumentWalker(const std::vector<std::string> &args) : args_(args) {}

    // Moves to the next argument (the first "--" is passed over); false at the end.
    bool next();
    const std::string &current() const { return args_[at_]; }
    // An option: begins with "-" (not "-" alone) and comes before "--".
    bool isOption() const;
    // Takes the argument after the current one as its value, whatever it
    // begins with; false when there is none.
    bool takeValue(std::string &value);

private:
    const std::vector<std::string> &args_;
    size_t at_ = size_t(-1);
    bool optionsEnded_ = false;
};

// The arguments of a command that takes no options, "--" passed over;
// nothing when an option is given.
std::optional<std::vector<std::string>> NamesOnly(const std::vector<std::string> &args);

// True when "--help" comes before "--" (after it, it is a file name).
bool AsksForHelp(const std::vector<std::string> &args);

} // namespace kdctool
