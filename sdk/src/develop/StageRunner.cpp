#include "develop/StageRunner.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <thread>

namespace dc120 {

StageRunner::StageRunner(ProgressFn progress, std::vector<double> weights, bool useWorker)
    : progress_(std::move(progress)), useWorker_(useWorker && std::thread::hardware_concurrency() > 1)
{
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    double at = 0;
    for (double w : weights) {
        start_.push_back(at);
        share_.push_back(total > 0 ? w / total : 0);
        at += share_.back();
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
    // Two threads finish bands alternately, so the caller reports after
    // about every second band: bands of at most 1.25% keep reports within 2.5%.
    const int wanted = std::max(4, int(std::ceil(share_[size_t(stage)] * 100.0 / 1.25)));
    return std::clamp(wanted, 1, std::max(1, rows));
}

bool StageRunner::parallelRows(int stage, int rows, const std::function<void(int, int)> &fn)
{
    if (stopped_) return false;
    if (rows <= 0) return report(start_[size_t(stage)] + share_[size_t(stage)]);
    const int bands = bandsFor(stage, rows);
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> stop{false};
    auto runBand = [&](int band) {
        const int begin = int(int64_t(rows) * band / bands);
        const int end = int(int64_t(rows) * (band + 1) / bands);
        fn(begin, end);
        done.fetch_add(1);
    };
    std::thread worker;
    if (useWorker_ && bands > 1) {
        worker = std::thread([&] {
            for (int band; !stop.load() && (band = next.fetch_add(1)) < bands;) runBand(band);
        });
    }
    for (int band; !stop.load() && (band = next.fetch_add(1)) < bands;) {
        runBand(band);
        if (!report(start_[size_t(stage)] + share_[size_t(stage)] * done.load() / bands)) stop.store(true);
    }
    if (worker.joinable()) worker.join();
    if (stopped_) return false;
    return report(start_[size_t(stage)] + share_[size_t(stage)]);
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
