/*
 * Walks a subcommand's arguments by index. next advances and swallows the first "--"; after that
 * isOption reports nothing as an option, and takeValue consumes the following argument. NamesOnly
 * and AsksForHelp scan whole lists, for commands without options and for a help request.
 */
#include "Arguments.h"

namespace kdctool {

bool ArgumentWalker::next()
{
    // at_ starts at size_t(-1), so the first call wraps it to 0.
    ++at_;
    if (at_ < args_.size() && !optionsEnded_ && args_[at_] == "--") {
        optionsEnded_ = true;
        ++at_;
    }
    return at_ < args_.size();
}

bool ArgumentWalker::isOption() const
{
    const std::string &arg = current();
    return !optionsEnded_ && arg.size() > 1 && arg[0] == '-';
}

bool ArgumentWalker::takeValue(std::string &value)
{
    if (at_ + 1 >= args_.size()) return false;
    value = args_[++at_];
    return true;
}

std::optional<std::vector<std::string>> NamesOnly(const std::vector<std::string> &args)
{
    std::vector<std::string> names;
    ArgumentWalker walker(args);
    while (walker.next()) {
        if (walker.isOption()) return std::nullopt;
        names.push_back(walker.current());
    }
    return names;
}

bool AsksForHelp(const std::vector<std::string> &args)
{
    for (const std::string &arg : args) {
        if (arg == "--") return false;
        if (arg == "--help") return true;
    }
    return false;
}

} // namespace kdctool
