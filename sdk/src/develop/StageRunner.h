// Runs the development stages one after another, reporting progress and
// honouring a stop request. Row-parallel stages share their bands between
// the caller's thread and a few worker threads. The caller reports progress
// between its own bands and while it waits, one band at a time, so reports
// come only from the caller's thread and never jump by more than a band's
// share. The workers serve one runner at a time and end with the process
// (or the library's unloading); a runner that finds them busy (two
// developments at once) starts its own, which end with it.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace dc120 {

class StageRunner {
public:
    // Receives the percentage done (0-100, never decreasing); returns false
    // to ask for a stop.
    using ProgressFn = std::function<bool(int percent)>;
    // Rows [begin, end) of a stage, on the thread numbered `thread` (0 the
    // caller's, up to threads() - 1): per-thread buffers can be indexed by it.
    using RowsFn = std::function<void(int begin, int end, int thread)>;

    // weights: the relative cost of each stage, in the order they run.
    // threads: those that take bands, the caller's included (1: the
    // caller's alone; 0: one per processor, at most eight).
    StageRunner(ProgressFn progress, std::vector<double> weights, int threads = 0);
    ~StageRunner();
    StageRunner(const StageRunner &) = delete;
    StageRunner &operator=(const StageRunner &) = delete;

    // Reports 0%. False when the stop was asked at once.
    bool start();
    // Runs fn over [0, rows) in bands, each band once. False when stopped:
    // no band starts after the stop, and the running ones end first. A band
    // that throws stops the stage likewise; its exception (the first, if
    // several threw) is rethrown here.
    bool parallelRows(int stage, int rows, const RowsFn &fn);
    // Runs fn(i) for i in [0, steps) on the caller's thread, reporting after
    // each step. False when stopped.
    bool serialSteps(int stage, int steps, const std::function<void(int)> &fn);
    // Reports 100%. False when the stop was asked then.
    bool finish();

    bool stopped() const { return stopped_; }
    int threads() const { return threads_; }
    // Number of bands of a stage: enough that one band is at most 2% of the
    // whole work.
    int bandsFor(int stage, int rows) const;

private:
    struct Workers;
    bool report(double fraction);

    ProgressFn progress_;
    std::vector<double> start_; // cumulative fraction where each stage starts
    std::vector<double> share_; // fraction of the whole work per stage
    int lastPercent_ = -1;
    bool stopped_ = false;
    int threads_ = 1;
    Workers *workers_ = nullptr;        // null: the caller's thread alone
    std::unique_ptr<Workers> own_;      // when the shared ones were busy
    std::unique_lock<std::mutex> lease_; // on the shared ones
};

} // namespace dc120
