// A second process for the store tests.
//   write <section> <name> <value> [holdMs]  open the settings key, write one
//       value, print "open" and wait holdMs before closing
//   save-loop                                 save a growing counter into many
//       values, forever (the test kills it); prints "saved" after the first save
#include "registry/RegIniFile.h"

#include <QString>
#include <cstdio>
#include <cstring>
#include <thread>

int main(int argc, char **argv)
{
    const QString key = OrvaneKeyPath(QStringLiteral("Pictarn"));
    if (argc >= 5 && std::strcmp(argv[1], "write") == 0) {
        TRegIniFile reg(key);
        std::printf("open\n");
        std::fflush(stdout);
        if (argc >= 6)
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[5])));
        reg.WriteString(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]));
        reg.CloseKey();
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "save-loop") == 0) {
        for (int round = 1;; ++round) {
            TRegIniFile reg(key);
            // Every value of a round holds the round number: a store mixing
            // two rounds would show it.
            for (int i = 0; i < 400; ++i)
                reg.WriteInteger(QStringLiteral("Loop"), QStringLiteral("Value%1").arg(i), round);
            reg.CloseKey();
            if (round == 1) {
                std::printf("saved\n");
                std::fflush(stdout);
            }
        }
    }
    std::fprintf(stderr, "usage: registry_test_helper write <section> <name> <value> [holdMs] | save-loop\n");
    return 2;
}
