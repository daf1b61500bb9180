// Runs the development stages one after another, reporting progress and
// honouring a stop request. Row-parallel stages share their bands between
// the caller's thread and a few worker threads that live as long as the
// runner (one development). The caller reports progress between its own
// bands and while it waits, one band at a time, so reports come only from
// the caller's thread and never jump by more than a band's share.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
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
    ~StageRunner(); // the workers end with the runner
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
    int threads() const { return int(workers_.size()) + 1; }
    // Number of bands of a stage: enough that one band is at most 2% of the
    // whole work.
    int bandsFor(int stage, int rows) const;

private:
    bool report(double fraction);
    void work(int thread);
    bool bandWaiting() const;
    // Runs the next band; called and returns with the lock held.
    void runBand(std::unique_lock<std::mutex> &lock, int thread);

    ProgressFn progress_;
    std::vector<double> start_; // cumulative fraction where each stage starts
    std::vector<double> share_; // fraction of the whole work per stage
    int lastPercent_ = -1;
    bool stopped_ = false;

    // The stage running, guarded by mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;     // workers: a band to take, or the end
    std::condition_variable finished_; // caller: a band ended
    const RowsFn *job_ = nullptr;
    int rows_ = 0, bands_ = 0, next_ = 0, done_ = 0, running_ = 0;
    bool halted_ = false; // no band starts any more (a stop or a failure)
    bool quit_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> workers_;
};

} // namespace dc120
