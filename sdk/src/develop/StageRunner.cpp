#include "develop/StageRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>

namespace dc120 {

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
    if (threads <= 0) threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    for (int t = 1; t < threads; ++t) workers_.emplace_back([this, t] { work(t); });
}

StageRunner::~StageRunner()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread &t : workers_) t.join();
}

bool StageRunner::bandWaiting() const { return job_ && !halted_ && next_ < bands_; }

void StageRunner::runBand(std::unique_lock<std::mutex> &lock, int thread)
{
    const int band = next_++;
    ++running_;
    const RowsFn &fn = *job_;
    const int begin = int(int64_t(rows_) * band / bands_), end = int(int64_t(rows_) * (band + 1) / bands_);
    lock.unlock();
    std::exception_ptr thrown;
    try {
        fn(begin, end, thread);
    } catch (...) {
        thrown = std::current_exception();
    }
    lock.lock();
    --running_;
    if (thrown) {
        if (!failure_) failure_ = thrown;
        halted_ = true;
    } else {
        ++done_;
    }
    finished_.notify_all();
}

void StageRunner::work(int thread)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return quit_ || bandWaiting(); });
        if (quit_) return;
        runBand(lock, thread);
    }
}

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
    std::unique_lock lock(mutex_);
    job_ = &fn;
    rows_ = rows;
    bands_ = bandsFor(stage, rows);
    next_ = done_ = 0;
    halted_ = false;
    failure_ = nullptr;
    wake_.notify_all();
    int reported = 0;
    while (!halted_ && reported < bands_) {
        if (reported < done_) {
            // Each finished band reported in turn, off the lock so the
            // workers go on meanwhile.
            const int finished = done_;
            lock.unlock();
            bool goOn = true;
            while (goOn && reported < finished) goOn = report(first + share * ++reported / bands_);
            lock.lock();
            if (!goOn) halted_ = true;
        } else if (bandWaiting()) {
            runBand(lock, 0);
        } else {
            finished_.wait(lock, [&] { return halted_ || done_ > reported; });
        }
    }
    finished_.wait(lock, [&] { return running_ == 0; });
    job_ = nullptr;
    if (std::exception_ptr failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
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
