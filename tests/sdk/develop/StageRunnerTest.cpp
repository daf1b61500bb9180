// The runner's worker pool under a stop request.
#include "develop/StageRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A stop asked while a band is still running: the runner must wait for it
// and return, start no further band, and not spin on completions it has
// already seen (which once held the pool's lock so the last band could
// never finish).
TEST(StageRunner, StopWhileABandRunsReturnsOnceItFinishes)
{
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "needs a worker beside the caller";
    std::atomic<int> started{0}, finished{0};
    int reports = 0;
    dc120::StageRunner runner([&](int) { return ++reports < 2; }, // 0 % from start(), then the first band's end
                              {0.01, 0.99});                     // a cheap stage: its few bands may all start at once
    ASSERT_TRUE(runner.start());

    auto run = std::async(std::launch::async, [&] {
        return runner.parallelRows(0, 100, [&](int, int) {
            // The first band ends as soon as a second has started; that one
            // is still running when the first's end is reported and the stop
            // comes back.
            if (started++ == 0) {
                for (int i = 0; i < 5000 && started < 2; ++i) std::this_thread::sleep_for(1ms);
            } else {
                std::this_thread::sleep_for(50ms);
            }
            ++finished;
        });
    });
    if (run.wait_for(10s) != std::future_status::ready) {
        ADD_FAILURE() << "parallelRows did not return after a stop";
        std::_Exit(1); // the pool's threads are stuck; nothing can be joined
    }
    EXPECT_FALSE(run.get());
    EXPECT_TRUE(runner.stopped());
    EXPECT_EQ(finished.load(), started.load()) << "returned while a band was still running";
    EXPECT_LT(started.load(), 10) << "bands kept starting after the stop";
}

// A stage that is most of the work, in many bands, still keeps every worker
// busy: bands must not wait for the report of the one before.
TEST(StageRunner, ABigStageRunsItsBandsSideBySide)
{
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "needs two workers";
    std::atomic<int> running{0}, most{0};
    dc120::StageRunner runner([](int) { return true; }, {0.05, 0.95});
    ASSERT_TRUE(runner.start());
    ASSERT_TRUE(runner.parallelRows(1, 30, [&](int, int) {
        const int now = ++running;
        for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        std::this_thread::sleep_for(3ms);
        --running;
    }));
    EXPECT_GE(most.load(), 2);
}

} // namespace
