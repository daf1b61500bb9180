// The runner's bands across its threads: each band once, progress in order
// on the caller's thread, a stop and a failing band. Bands that must wait
// for one another wait on a condition (bounded, so a fault fails the test
// rather than hanging it), never on the clock.
#include "develop/StageRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using dc120::StageRunner;
using namespace std::chrono_literals;

// A flag that threads wait for.
class Gate {
public:
    void open()
    {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    // False when it stayed shut far longer than any band could take.
    bool wait()
    {
        std::unique_lock lock(mutex_);
        return opened_.wait_for(lock, 20s, [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

struct Progress {
    std::thread::id caller = std::this_thread::get_id();
    std::vector<int> percents;
    bool elsewhere = false;
    StageRunner::ProgressFn record(int stopAtCall = -1)
    {
        return [this, stopAtCall](int percent) {
            elsewhere |= std::this_thread::get_id() != caller;
            percents.push_back(percent);
            return int(percents.size()) != stopAtCall + 1;
        };
    }
};

TEST(StageRunner, DevelopsEveryRowOnceAndReportsInOrderOnTheCallersThread)
{
    for (int threads : {1, 2, 3})
        for (int rows : {1, 7, 50, 1000}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, " << rows << " rows");
            Progress progress;
            std::vector<std::atomic<int>> taken(static_cast<size_t>(rows));
            std::atomic<bool> badThread{false};
            StageRunner runner(progress.record(), {1, 3, 1}, threads);
            ASSERT_EQ(runner.threads(), threads);
            ASSERT_TRUE(runner.parallelRows(1, rows, [&](int begin, int end, int thread) {
                if (thread < 0 || thread >= threads) badThread = true;
                for (int r = begin; r < end; ++r) ++taken[size_t(r)];
            }));
            for (int r = 0; r < rows; ++r) ASSERT_EQ(taken[size_t(r)].load(), 1) << "row " << r;
            EXPECT_FALSE(badThread);
            EXPECT_FALSE(progress.elsewhere);
            ASSERT_FALSE(progress.percents.empty());
            for (size_t i = 1; i < progress.percents.size(); ++i) {
                EXPECT_GE(progress.percents[i], progress.percents[i - 1]);
                EXPECT_LE(progress.percents[i] - progress.percents[i - 1], 15) << "a jump over more than a band";
            }
            EXPECT_EQ(progress.percents.back(), 80); // the end of the middle stage
        }
}

// The first band to start waits until a second has started beside it.
TEST(StageRunner, RunsBandsSideBySide)
{
    Gate second;
    std::atomic<int> started{0};
    std::atomic<bool> waitedInVain{false};
    StageRunner runner(nullptr, {1}, 2);
    ASSERT_TRUE(runner.parallelRows(0, 8, [&](int, int, int) {
        if (started++ == 0) {
            if (!second.wait()) waitedInVain = true;
        } else {
            second.open();
        }
    }));
    EXPECT_FALSE(waitedInVain) << "no second band ran while the first did";
}

// The report that answers stop ends the stage: on the caller's thread alone
// exactly the bands reported ran; with a worker, its band (held until the
// stop was answered) ends before the runner returns. Nothing runs after.
// (A worker may take further bands until the caller, back from the report,
// marks the stage halted: a moment, unless the caller is kept off the
// processor then, so their number is not bounded here.)
TEST(StageRunner, AStopStartsNoFurtherBandAndSaysStopped)
{
    for (int threads : {1, 2}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        constexpr int kStopAtCall = 2;
        Gate stopAnswered;
        Progress progress;
        std::atomic<int> started{0}, finished{0};
        std::atomic<bool> waitedInVain{false};
        StageRunner::ProgressFn record = progress.record(kStopAtCall);
        StageRunner runner(
            [&](int percent) {
                const bool goOn = record(percent);
                if (!goOn) stopAnswered.open();
                return goOn;
            },
            {1}, threads);
        EXPECT_FALSE(runner.parallelRows(0, 50, [&](int, int, int thread) {
            ++started;
            if (thread != 0 && !stopAnswered.wait()) waitedInVain = true;
            ++finished;
        }));
        EXPECT_FALSE(waitedInVain);
        EXPECT_TRUE(runner.stopped());
        EXPECT_EQ(finished.load(), started.load()) << "returned while a band was still running";
        if (threads == 1) {
            EXPECT_EQ(started.load(), kStopAtCall + 1);
        }
        EXPECT_EQ(progress.percents.size(), size_t(kStopAtCall + 1)) << "asked again after the stop";
        const int before = started;
        EXPECT_FALSE(runner.parallelRows(0, 50, [&](int, int, int) { ++started; }));
        EXPECT_FALSE(runner.serialSteps(0, 3, [&](int) { ++started; }));
        EXPECT_FALSE(runner.finish());
        EXPECT_EQ(started.load(), before);
    }
}

// One band's exception reaches the caller once, though two bands fail; the
// stage's end is never reported and the runner serves the next stage.
TEST(StageRunner, AFailingBandIsReportedOnceAndTheNextStageRuns)
{
    for (int threads : {1, 2}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        Progress progress;
        StageRunner runner(progress.record(), {1, 1}, threads);
        int caught = 0;
        try {
            runner.parallelRows(0, 50, [&](int begin, int, int) {
                if (begin == 10 || begin == 20) throw std::runtime_error("band");
            });
        } catch (const std::runtime_error &) {
            ++caught;
        }
        EXPECT_EQ(caught, 1);
        EXPECT_FALSE(runner.stopped());
        for (int percent : progress.percents) EXPECT_LT(percent, 50) << "reported past the failing band's stage";
        std::atomic<int> rows{0};
        EXPECT_TRUE(runner.parallelRows(1, 20, [&](int begin, int end, int) { rows += end - begin; }));
        EXPECT_EQ(rows.load(), 20);
        EXPECT_EQ(progress.percents.back(), 100);
    }
}

} // namespace
