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

// A stop asked while two bands are still running: the runner must wait for
// both and return, not spin on the first one's completion (which once held
// the pool's lock so the second band could never finish).
TEST(StageRunner, StopWhileTwoBandsRunReturnsOnceBothFinish)
{
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "needs two workers";
    std::atomic<bool> stopAsked{false};
    std::atomic<int> started{0};
    int reports = 0;
    dc120::StageRunner runner(
        [&](int) {
            if (++reports < 2) return true; // 0 % from start()
            stopAsked = true;               // the first band's completion
            return false;
        },
        {0.01, 0.99}); // a cheap stage: its few bands may all start at once
    ASSERT_TRUE(runner.start());

    auto run = std::async(std::launch::async, [&] {
        return runner.parallelRows(0, 100, [&](int, int) {
            const int order = started++;
            if (order == 0) return; // the first band ends at once
            // The others wait for the stop, then end one after the other.
            while (!stopAsked) std::this_thread::sleep_for(1ms);
            std::this_thread::sleep_for(order == 1 ? 80ms : 10ms);
        });
    });
    if (run.wait_for(10s) != std::future_status::ready) {
        ADD_FAILURE() << "parallelRows did not return after a stop";
        std::_Exit(1); // the pool's threads are stuck; nothing can be joined
    }
    EXPECT_FALSE(run.get());
    EXPECT_TRUE(runner.stopped());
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
