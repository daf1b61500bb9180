// Runs the development stages one after another, reporting progress and
// honouring a stop request. Row-parallel stages share their bands between
// the caller's thread and worker threads (one per further processor, started
// once per process and lent to one runner at a time); the caller reports progress for every finished
// band between its own bands, so reports come at least every band however
// the threads are scheduled, and only ever from the caller's thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace dc120 {

class StageRunner {
public:
    // Receives the percentage done (0-100, never decreasing); returns false
    // to ask for a stop.
    using ProgressFn = std::function<bool(int percent)>;

    // weights: the relative cost of each stage, in the order they run.
    StageRunner(ProgressFn progress, std::vector<double> weights, bool useWorkers = true);
    ~StageRunner();
    StageRunner(const StageRunner &) = delete;
    StageRunner &operator=(const StageRunner &) = delete;

    // Reports 0%. False when the stop was asked at once.
    bool start();
    // Runs fn(begin, end) over [0, rows) in bands. False when stopped; the
    // stage is then unfinished (no band starts after the stop).
    bool parallelRows(int stage, int rows, const std::function<void(int, int)> &fn);
    // Runs fn(i) for i in [0, steps) on the caller's thread, reporting after
    // each step. False when stopped.
    bool serialSteps(int stage, int steps, const std::function<void(int)> &fn);
    // Reports 100%. False when the stop was asked then.
    bool finish();

    bool stopped() const { return stopped_; }
    // Threads that take bands of a stage: the caller's and the workers'.
    int threads() const;
    // Number of bands of a stage: enough that one band is at most 2% of the
    // whole work.
    int bandsFor(int stage, int rows) const;

private:
    bool report(double fraction);

    ProgressFn progress_;
    std::vector<double> start_; // cumulative fraction where each stage starts
    std::vector<double> share_; // fraction of the whole work per stage
    struct Pool;
    static Pool *AcquireSharedPool(unsigned workers); // null when another runner has it
    static void ReleaseSharedPool();
    Pool *pool_ = nullptr;            // null: everything on the caller's thread
    std::unique_ptr<Pool> ownPool_;   // when the shared pool was in use
    bool sharesPool_ = false;
    int lastPercent_ = -1;
    bool stopped_ = false;
};

} // namespace dc120
