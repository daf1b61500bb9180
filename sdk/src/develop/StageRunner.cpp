#include "develop/StageRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <thread>

#include <sched.h>

namespace dc120 {

namespace {

// How long the caller spins for a worker's band before it sleeps: a few
// bands' time.
constexpr auto kSpinLimit = std::chrono::milliseconds(2);

// Yields rather than pausing: should the worker share the caller's
// processor after all, it runs at once instead of waiting out the spin.
inline void CpuRelax() { std::this_thread::yield(); }

// Keeps the calling worker off the processor its creator was running on.
// Left to itself, the scheduler often puts a new or woken worker on its
// waker's processor and moves it only at a later balancing tick (4 ms and
// more), so worker and caller take turns on one processor while another
// stands idle, for much of a development that lasts a few ticks.
void KeepOffCpu(int cpu)
{
    cpu_set_t allowed;
    if (cpu < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 || !CPU_ISSET(cpu, &allowed) ||
        CPU_COUNT(&allowed) < 2)
        return;
    CPU_CLR(cpu, &allowed);
    sched_setaffinity(0, sizeof allowed, &allowed);
}

} // namespace

// Workers take bands of the current job, and so does the caller's thread,
// which reports progress between its bands (and waits for the workers when
// none is left to take). One job at a time.
struct StageRunner::Pool {
    std::mutex mutex;
    std::condition_variable wake;     // workers: a job or the end
    std::condition_variable finished; // caller: a band is done (when it waits)
    const std::function<void(int, int)> *job = nullptr;
    int rows = 0, bands = 0, next = 0, done = 0, running = 0;
    std::atomic<int> doneSeen{0}; // `done`, readable without the lock
    int limit = 0; // bands may start below this: keeps work within a step of the last report
    bool cancelled = false, quit = false;
    std::vector<std::thread> threads;

    explicit Pool(unsigned count)
    {
        const int callerCpu = sched_getcpu();
        for (unsigned i = 0; i < count; ++i)
            threads.emplace_back([this, callerCpu] {
                KeepOffCpu(callerCpu);
                work();
            });
    }
    ~Pool()
    {
        {
            std::lock_guard lock(mutex);
            quit = true;
        }
        wake.notify_all();
        for (auto &t : threads) t.join();
    }
    void work()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return quit || (job && !cancelled && next < std::min(bands, limit)); });
            if (quit) return;
            const int band = next++;
            ++running;
            const auto *fn = job;
            const int begin = int(int64_t(rows) * band / bands), end = int(int64_t(rows) * (band + 1) / bands);
            lock.unlock();
            (*fn)(begin, end);
            lock.lock();
            --running;
            ++done;
            doneSeen.store(done, std::memory_order_release);
            finished.notify_all();
        }
    }
};

namespace {

// One pool serves the runners of a process in turn, so its threads start
// once per process rather than once per development (a batch of pictures
// would otherwise start and end a thread per picture). A runner that finds
// it in use (two developments at once) gets a pool of its own.
std::mutex sharedPoolMutex;
bool sharedPoolInUse = false;

} // namespace

StageRunner::Pool *StageRunner::AcquireSharedPool(unsigned workers)
{
    std::lock_guard lock(sharedPoolMutex);
    if (sharedPoolInUse) return nullptr;
    // Never destroyed: its threads sleep until the process ends.
    static Pool *const shared = new Pool(workers);
    sharedPoolInUse = true;
    return shared;
}

void StageRunner::ReleaseSharedPool()
{
    std::lock_guard lock(sharedPoolMutex);
    sharedPoolInUse = false;
}

StageRunner::StageRunner(ProgressFn progress, std::vector<double> weights, bool useWorkers)
    : progress_(std::move(progress))
{
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    double at = 0;
    for (double w : weights) {
        start_.push_back(at);
        share_.push_back(total > 0 ? w / total : 0);
        at += share_.back();
    }
    const unsigned cores = std::thread::hardware_concurrency();
    // The caller's thread works too: one worker fewer than processors.
    if (!useWorkers) return;
    const unsigned workers = std::clamp(cores, 2u, 8u) - 1;
    pool_ = AcquireSharedPool(workers);
    if (pool_) {
        sharesPool_ = true;
    } else {
        ownPool_ = std::make_unique<Pool>(workers);
        pool_ = ownPool_.get();
    }
}

StageRunner::~StageRunner()
{
    if (sharesPool_) ReleaseSharedPool();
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

int StageRunner::threads() const { return pool_ ? int(pool_->threads.size()) + 1 : 1; }

bool StageRunner::start() { return report(0.0); }

bool StageRunner::finish() { return report(1.0); }

int StageRunner::bandsFor(int stage, int rows) const
{
    const int wanted = std::max(4, int(std::ceil(share_[size_t(stage)] * 100.0 / 2.0)));
    return std::clamp(wanted, 1, std::max(1, rows));
}

bool StageRunner::parallelRows(int stage, int rows, const std::function<void(int, int)> &fn)
{
    if (stopped_) return false;
    const double first = start_[size_t(stage)], share = share_[size_t(stage)];
    if (rows <= 0) return report(first + share);
    const int bands = bandsFor(stage, rows);
    if (!pool_) {
        for (int band = 0; band < bands; ++band) {
            fn(int(int64_t(rows) * band / bands), int(int64_t(rows) * (band + 1) / bands));
            if (!report(first + share * (band + 1) / bands)) return false;
        }
        return true;
    }
    Pool &p = *pool_;
    std::unique_lock lock(p.mutex);
    p.job = &fn;
    p.rows = rows;
    p.bands = bands;
    p.next = p.done = 0;
    p.doneSeen.store(0, std::memory_order_relaxed);
    p.cancelled = false;
    // Bands may start ahead of the last report as far as 4% of the work,
    // and always two per thread: the caller reports only between its own
    // bands, so a worker must be able to go on meanwhile. A stop still ends
    // within a band's time or two, and every processor is kept busy.
    const int threads = int(p.threads.size()) + 1;
    const int allowance = std::max(2 * threads, int(std::floor(0.04 * bands / std::max(share, 1e-9))));
    p.limit = allowance;
    p.wake.notify_all();
    int reported = 0;
    while (true) {
        // Bands finished since the last report are reported one at a time,
        // so the percentage never jumps by more than a band's share.
        if (!p.cancelled && reported < p.done) {
            const int finished = p.done;
            lock.unlock();
            bool goOn = true;
            while (goOn && reported < finished) goOn = report(first + share * ++reported / bands);
            lock.lock();
            if (goOn) {
                p.limit = reported + allowance;
                p.wake.notify_all();
            } else {
                p.cancelled = true; // no band starts after this
            }
        }
        if (p.cancelled) {
            // Only the end of the running bands matters now.
            p.finished.wait(lock, [&] { return p.running == 0; });
            break;
        }
        if (reported == bands) break;
        if (p.next < std::min(bands, p.limit)) {
            const int band = p.next++;
            ++p.running;
            lock.unlock();
            fn(int(int64_t(rows) * band / bands), int(int64_t(rows) * (band + 1) / bands));
            lock.lock();
            --p.running;
            ++p.done;
            continue;
        }
        // Waiting for a worker's band: spin a while before sleeping. A
        // caller that sleeps is woken by the worker, and the scheduler then
        // tends to move it onto the worker's processor, where the two take
        // turns until a balancing tick; the wait is rarely longer than a band.
        lock.unlock();
        const auto spinUntil = std::chrono::steady_clock::now() + kSpinLimit;
        while (p.doneSeen.load(std::memory_order_acquire) <= reported && std::chrono::steady_clock::now() < spinUntil)
            CpuRelax();
        lock.lock();
        p.finished.wait(lock, [&] { return p.done > reported; });
    }
    p.job = nullptr;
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
