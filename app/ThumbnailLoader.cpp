/*
 * Serves thumbnail requests on one worker thread, with two queues shared under one mutex. Want
 * puts a request at the front of the wanted queue, which holds no duplicates and keeps at most 256
 * entries. Prepare appends to the prepared queue. The worker always takes a wanted request before
 * a prepared one and makes it with the lock released. It emits Ready only for wanted requests, and
 * Idle whenever both queues are empty after a request.
 */
#include "app/ThumbnailLoader.h"

#include "app/ThumbnailCache.h"
#include "disk/FileNameBytes.h"
#include "picture/ThumbnailDevelop.h"

#include <memory>

namespace {
// Rows scrolled past long ago are not worth making first.
constexpr size_t kMaxWanted = 256;
} // namespace

TThumbnailLoader::TThumbnailLoader(QObject *parent) : QObject(parent)
{
    // The thread starts once every member is constructed, because thread_ is declared last and the
    // body runs after all initialisers.
    thread_ = std::thread([this] { run(); });
}

TThumbnailLoader::~TThumbnailLoader()
{
    {
        std::lock_guard lock(mutex_);
        // quit_ is set under the lock so the worker's wait predicate cannot miss it. The join then
        // waits only for the request in hand, and the queued ones are never started.
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void TThumbnailLoader::Want(const QString &path, int width)
{
    {
        std::lock_guard lock(mutex_);
        const Request request{path, width};
        // A request already queued is not moved forward. One in hand was taken out of the set, so
        // it can be queued again.
        if (!wantedSet_.insert(request).second) return;
        wanted_.push_front(request);
        // The 257th request pushes out the oldest one at the back, in both the queue and the set.
        if (wanted_.size() > kMaxWanted) {
            wantedSet_.erase(wanted_.back());
            wanted_.pop_back();
        }
    }
    changed_.notify_all();
}

void TThumbnailLoader::Prepare(const QString &path, int width)
{
    {
        std::lock_guard lock(mutex_);
        // Prepared requests are not checked for duplicates.
        prepared_.emplace_back(path, width);
    }
    changed_.notify_all();
}

// Nothing to wake the worker for. A request already in hand still finishes, and Ready is still
// emitted for it.
void TThumbnailLoader::Drop()
{
    std::lock_guard lock(mutex_);
    wanted_.clear();
    wantedSet_.clear();
    prepared_.clear();
}

bool TThumbnailLoader::IsIdle() const
{
    std::lock_guard lock(mutex_);
    return !busy_ && wanted_.empty() && prepared_.empty();
}

QImage TThumbnailLoader::make(const Request &request, bool wanted)
{
    // Each thread keeps one developer that is reused across calls; only the worker thread calls
    // make.
    static thread_local ThumbnailDeveloper developer;
    const auto &[path, width] = request;
    const std::optional<int64_t> mtime = thumbnailcache::ModifiedTime(path);
    if (!mtime) return {};
    // For a prepared request only the cache keys are checked, because its image goes nowhere and a
    // current entry needs no decoding.
    QImage cached = thumbnailcache::Read(path, width, *mtime, !wanted);
    if (!cached.isNull()) return cached;

    // 128 gives 96 and 256 gives 192.
    const int height = HeightFor(width);
    std::vector<uint8_t> rgb = developer.Develop(FileNameBytes(path).toStdString(), width, height);
    if (rgb.empty()) return {};
    QImage image(rgb.data(), width, height, width * 3, QImage::Format_RGB888);
    // The image made over rgb's memory does not own it, and rgb is freed on return, so the pixels
    // are copied.
    image = image.copy(); // off the buffer that goes with this call
    // A failed cache write is ignored; the image is still returned and will simply be made again
    // next time.
    thumbnailcache::Write(path, width, *mtime, image);
    return image;
}

void TThumbnailLoader::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return quit_ || !wanted_.empty() || !prepared_.empty(); });
        if (quit_) return;
        const bool wanted = !wanted_.empty();
        Request request;
        if (wanted) {
            request = wanted_.front();
            wanted_.pop_front();
            wantedSet_.erase(request);
        } else {
            request = prepared_.front();
            prepared_.pop_front();
        }
        // busy_ stays true while the lock is released so that IsIdle reports the request in hand.
        busy_ = true;
        lock.unlock();
        const QImage image = make(request, wanted);
        if (wanted) emit Ready(request.first, request.second, image);
        lock.lock();
        busy_ = false;
        if (wanted_.empty() && prepared_.empty()) {
            // Idle is emitted without the lock, so a directly connected slot that calls Want or
            // IsIdle does not block on the mutex.
            lock.unlock();
            emit Idle();
            lock.lock();
        }
    }
}
