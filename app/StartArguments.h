// Pictarn's command line: pictarn [--version | --help] [FOLDER | FILE.kdc...].
#pragma once

#include <QStringList>
#include <optional>

// Prints the version or the usage for --version / --help and gives the exit
// status; nothing for any other command line.
std::optional<int> AnswerInformationArguments(int argc, char **argv);

// The program's arguments as given (after Qt took its own options), each
// byte kept: a path that is not valid UTF-8 still names its file (see
// FileNameBytes.h).
QStringList ArgumentsFromBytes(int argc, char **argv);

// The paths among the program's arguments (after Qt took its own options):
// everything after the program name; "--" ends options, so a path may
// start with "-".
QStringList PathArguments(const QStringList &arguments);
