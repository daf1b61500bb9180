#include "picture/PictureReadAhead.h"

#include "picture/KdcFileImage.h"

#include <utility>

namespace {
thread_local PictureReadAhead *active = nullptr;
} // namespace

PictureReadAhead::PictureReadAhead(DCCameraInfo &camera)
    : camera_(camera), thread_([this] { run(); }), outer_(std::exchange(active, this))
{
}

PictureReadAhead *PictureReadAhead::Active() { return active; }

PictureReadAhead::~PictureReadAhead()
{
    active = outer_;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void PictureReadAhead::Expect(const std::string &path)
{
    std::lock_guard lock(mutex_);
    queued_ = path;
    if (path_.empty()) startQueued();
}

void PictureReadAhead::startQueued()
{
    if (queued_.empty()) return;
    path_ = std::exchange(queued_, {});
    expectedAt_ = takes_;
    pending_ = true;
    ready_ = false;
    image_.reset();
    error_ = nullptr;
    changed_.notify_all();
}

std::optional<std::vector<uint8_t>> PictureReadAhead::Take(const std::string &path)
{
    std::unique_lock lock(mutex_);
    const bool expected = !path_.empty() && path_ == path;
    if (expected) changed_.wait(lock, [&] { return !pending_ && !busy_; });
    std::optional<std::vector<uint8_t>> image;
    std::exception_ptr error;
    const bool readAhead = expected && ready_;
    const bool skipped = !expected && !path_.empty() && expectedAt_ < takes_;
    if (readAhead) {
        image = std::exchange(image_, std::nullopt);
        error = std::exchange(error_, nullptr);
    } else if (skipped && !busy_ && image_ && image_->capacity() > spare_.capacity()) {
        spare_ = std::move(*image_); // (a busy read is dropped when it ends: path_ no longer names it)
    }
    ++takes_;
    if (expected || skipped) {
        image_.reset();
        error_ = nullptr;
        ready_ = false;
        pending_ = false;
        path_.clear();
        startQueued();
    }
    lock.unlock();
    if (error) std::rethrow_exception(error);
    if (readAhead) return image;
    return ReadKdcFileImage(path);
}

void PictureReadAhead::Recycle(std::vector<uint8_t> &&image)
{
    std::lock_guard lock(mutex_);
    if (image.capacity() > spare_.capacity()) spare_ = std::move(image);
}

void PictureReadAhead::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return quit_ || pending_; });
        if (quit_) return;
        const std::string path = path_;
        pending_ = false;
        busy_ = true;
        std::vector<uint8_t> memory = std::move(spare_);
        spare_ = {};
        lock.unlock();
        std::optional<std::vector<uint8_t>> image;
        std::exception_ptr error;
        try {
            image = ReadKdcFileImage(path, std::move(memory));
            if (image) {
                DCNativePicture picture{};
                picture.Data = image->data();
                picture.Size = uint32_t(image->size());
                // A picture the library cannot unpack is simply developed
                // (and reported) as usual.
                DCPrepareNativePicture(&camera_, &picture);
            }
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        busy_ = false;
        if (!pending_ && path_ == path) { // still the one expected
            image_ = std::move(image);
            error_ = error;
            ready_ = true;
        }
        changed_.notify_all();
    }
}
