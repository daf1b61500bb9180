// The store shared by separate processes: the lock, the fresh read and the
// atomic replacement, shown with real processes.
#include "registry/RegIniFile.h"
#include "registry/RegistryParser.h"
#include "RegistryTestSupport.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdint>
#include <iostream>
#include <string>

namespace {

const QString kHelper = QStringLiteral(REGISTRY_TEST_HELPER);
const QString kKey = QStringLiteral("Software\\Orvane\\Pictarn");

// The seed of a test's random moments: PICTARN_TEST_SEED repeats a run, else
// a fresh one.
uint32_t TestSeed()
{
    bool given = false;
    const uint32_t seed = qEnvironmentVariable("PICTARN_TEST_SEED").toUInt(&given);
    return given ? seed : QRandomGenerator::system()->generate();
}

} // namespace

using RegistryProcessTest = PrivateStoreTest;

// The first process holds the store open while the second opens it; without
// the lock and the fresh read, the second would write back a store that
// lacks the first one's value.
TEST_F(RegistryProcessTest, TwoProcessesSavingOneAfterTheOtherKeepBothValues)
{
    QProcess first;
    first.start(kHelper, {"write", "Option", "ConvDir", "/first", "300"});
    ASSERT_TRUE(first.waitForReadyRead(30000));
    EXPECT_EQ(first.readLine().trimmed(), "open");

    QProcess second;
    second.start(kHelper, {"write", "Option", "CopyDir", "/second"});
    ASSERT_TRUE(first.waitForFinished(30000));
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitCode(), 0);

    TRegIniFile reg(kKey);
    EXPECT_EQ(reg.ReadString(QStringLiteral("Option"), QStringLiteral("ConvDir"), QString()), QStringLiteral("/first"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Option"), QStringLiteral("CopyDir"), QString()), QStringLiteral("/second"));
}

// A process killed at random moments (from a seed) while it saves over and
// over: the store on disk is always one whole round, never a mix or a
// truncated file.
TEST_F(RegistryProcessTest, SaveKilledAtAnyMomentLeavesAWholeStore)
{
    // The seed is printed, recorded in the XML report and named in every
    // failure, so the same kill moments can be asked for again.
    const uint32_t seed = TestSeed();
    std::cout << "PICTARN_TEST_SEED=" << seed << std::endl;
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("PICTARN_TEST_SEED=" + std::to_string(seed));
    QRandomGenerator random(seed);
    for (int kill = 0; kill < 12; ++kill) {
        QProcess saver;
        saver.start(kHelper, {"save-loop"});
        // However slowly it starts (under a sanitizer, say), kill it only
        // after its first save, at a random moment of the later ones.
        ASSERT_TRUE(saver.waitForReadyRead(30000));
        ASSERT_EQ(saver.readLine().trimmed(), "saved");
        QThread::msleep(random.bounded(60));
        saver.kill(); // SIGKILL
        saver.waitForFinished(5000);

        TRegIniFile reg(kKey);
        const int32_t round = reg.ReadInteger(QStringLiteral("Loop"), QStringLiteral("Value0"), -1);
        ASSERT_GT(round, 0);
        for (int i = 1; i < 400; ++i)
            ASSERT_EQ(reg.ReadInteger(QStringLiteral("Loop"), QStringLiteral("Value%1").arg(i), -1), round) << i;
    }
}
