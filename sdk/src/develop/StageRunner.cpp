#include "develop/StageRunner.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <numeric>
#include <thread>
#include <utility>

namespace dc120 {

// Threads that take the bands of one stage at a time, beside the caller's.
struct StageRunner::Workers {
    std::mutex mutex;
    std::condition_variable wake;     // workers: a band to take, or the end
    std::condition_variable finished; // caller: a band ended
    const RowsFn *job = nullptr;
    int rows = 0, bands = 0, next = 0, done = 0, running = 0;
    // No band starts any more (a stop or a failure); set by the caller as
    // soon as the stop is answered, before it takes the lock again.
    std::atomic<bool> halted{false};
    bool quit = false;
    std::exception_ptr failure;
    std::vector<std::thread> threads;

    explicit Workers(int count)
    {
        for (int t = 1; t <= count; ++t) threads.emplace_back([this, t] { work(t); });
    }
    ~Workers()
    {
        {
            std::lock_guard lock(mutex);
            quit = true;
        }
        wake.notify_all();
        for (std::thread &t : threads) t.join();
    }
    bool bandWaiting() const { return job && !halted && next < bands; }
    // Runs the next band; called and returns with the lock held.
    void runBand(std::unique_lock<std::mutex> &lock, int thread)
    {
        const int band = next++;
        ++running;
        const RowsFn &fn = *job;
        const int begin = int(int64_t(rows) * band / bands), end = int(int64_t(rows) * (band + 1) / bands);
        lock.unlock();
        std::exception_ptr thrown;
        try {
            fn(begin, end, thread);
        } catch (...) {
            thrown = std::current_exception();
        }
        lock.lock();
        --running;
        if (thrown) {
            if (!failure) failure = thrown;
            halted = true;
        } else {
            ++done;
        }
        finished.notify_all();
    }
    void work(int thread)
    {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return quit || bandWaiting(); });
            if (quit) return;
            runBand(lock, thread);
        }
    }
};

namespace {

int DefaultThreads() { return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

// Who holds the shared workers.
std::mutex sharedLease;

} // namespace

StageRunner::StageRunner(ProgressFn progress, std::vector<double> weights, int threads)
    : progress_(std::move(progress))
{
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    double at = 0;
    for (double w : weights) {
        start_.push_back(at);
        share_.push_back(total > 0 ? w / total : 0);
        at += share_.back();
    }
    threads_ = threads > 0 ? threads : DefaultThreads();
    if (threads_ == 1) return;
    // Started once rather than for each development: a batch's developments
    // would otherwise fault in fresh thread memory each time (an eighth
    // more processor time over 20 conversions).
    std::unique_lock lease(sharedLease, std::try_to_lock);
    if (threads_ == DefaultThreads() && lease.owns_lock()) {
        static Workers shared(DefaultThreads() - 1);
        workers_ = &shared;
        lease_ = std::move(lease);
    } else {
        own_ = std::make_unique<Workers>(threads_ - 1);
        workers_ = own_.get();
    }
}

StageRunner::~StageRunner() = default;

bool StageRunner::report(double fraction)
{
    if (stopped_) return false;
    const int percent = std::clamp(int(std::floor(fraction * 100.0 + 1e-9)), 0, 100);
    if (percent < lastPercent_) return true; // never goes backwards
    lastPercent_ = percent;
    if (progress_ && !progress_(percent)) stopped_ = true;
    return !stopped_;
}

bool StageRunner::start() { return report(0.0); }

bool StageRunner::finish() { return report(1.0); }

int StageRunner::bandsFor(int stage, int rows) const
{
    const int wanted = std::max(4, int(std::ceil(share_[size_t(stage)] * 100.0 / 2.0)));
    return std::clamp(wanted, 1, std::max(1, rows));
}

bool StageRunner::parallelRows(int stage, int rows, const RowsFn &fn)
{
    if (stopped_) return false;
    const double first = start_[size_t(stage)], share = share_[size_t(stage)];
    if (rows <= 0) return report(first + share);
    Workers alone(0); // the caller's thread only: no thread started
    Workers &w = workers_ ? *workers_ : alone;
    std::unique_lock lock(w.mutex);
    w.job = &fn;
    w.rows = rows;
    w.bands = bandsFor(stage, rows);
    w.next = w.done = 0;
    w.halted = false;
    w.failure = nullptr;
    w.wake.notify_all();
    int reported = 0;
    while (!w.halted && reported < w.bands) {
        if (reported < w.done) {
            // Each finished band reported in turn, off the lock so the
            // workers go on meanwhile.
            const int finished = w.done, bands = w.bands;
            lock.unlock();
            bool goOn = true;
            while (goOn && reported < finished) goOn = report(first + share * ++reported / bands);
            if (!goOn) w.halted = true;
            lock.lock();
        } else if (w.bandWaiting()) {
            w.runBand(lock, 0);
        } else {
            w.finished.wait(lock, [&] { return w.halted || w.done > reported; });
        }
    }
    w.finished.wait(lock, [&] { return w.running == 0; });
    w.job = nullptr;
    if (std::exception_ptr failure = std::exchange(w.failure, nullptr)) std::rethrow_exception(failure);
    return !stopped_;
}

bool StageRunner::serialSteps(int stage, int steps, const std::function<void(int)> &fn)
{
    for (int i = 0; i < steps; ++i) {
        if (stopped_) return false;
        fn(i);
        if (!report(start_[size_t(stage)] + share_[size_t(stage)] * (i + 1) / steps)) return false;
    }
    return !stopped_;
}

} // namespace dc120
