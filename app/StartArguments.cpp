/*
 * Handles the command line in two steps. AnswerInformationArguments scans the raw argv for the
 * information options and returns an exit status only when it printed something.
 * ArgumentsFromBytes turns argv into strings that keep every byte, and PathArguments takes the
 * paths from that list after the program name, with the first "--" ending options.
 */
#include "app/StartArguments.h"

#include "base/AppInfo.h"
#include "disk/FileNameBytes.h"

#include <cstdio>
#include <cstring>

std::optional<int> AnswerInformationArguments(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        // Scanning stops at "--", so a "--version" after it is a path, not a request.
        if (!std::strcmp(argv[i], "--")) break;
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("pictarn %s\n", kApplicationVersion);
            return 0;
        }
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::printf("usage: pictarn [FOLDER | FILE.kdc...]\n\n"
                        "Lists the DC120 pictures of FOLDER, or of the folder of the first FILE.kdc with the\n"
                        "given pictures of that folder selected; without an argument, of the current directory.\n"
                        "  --version   print the version and exit\n"
                        "  -h, --help  print this help and exit\n"
                        "  --          the next argument is a path, even if it starts with \"-\"\n");
            return 0;
        }
    }
    // No information option was found, so the caller goes on to start normally.
    return std::nullopt;
}

QStringList ArgumentsFromBytes(int argc, char **argv)
{
    QStringList arguments;
    // Element 0, the program name, is kept; PathArguments starts at 1.
    for (int i = 0; i < argc; ++i) arguments << FileNameFromBytes(QByteArray(argv[i]));
    return arguments;
}

QStringList PathArguments(const QStringList &arguments)
{
    QStringList paths;
    bool options = true;
    for (int i = 1; i < arguments.size(); ++i) {
        // Only the first "--" is dropped. In "pictarn -- -- a" the paths are "--" and "a".
        if (options && arguments[i] == QLatin1String("--")) {
            options = false;
            continue;
        }
        // Before "--", anything else is taken as a path too, since no other option is recognised
        // here.
        paths << arguments[i];
    }
    return paths;
}
