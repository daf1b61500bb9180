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
    {
        std::lock_guard lock(mutex_);
        path_ = path;
        pending_ = true;
        ready_ = false;
        image_.reset();
        error_ = nullptr;
    }
    changed_.notify_all();
}

std::optional<std::vector<uint8_t>> PictureReadAhead::Take(const std::string &path)
{
    std::unique_lock lock(mutex_);
    if (!path_.empty() && path_ == path) {
        changed_.wait(lock, [&] { return !pending_ && !busy_; });
        path_.clear();
        if (ready_) {
            ready_ = false;
            if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
            return std::exchange(image_, std::nullopt);
        }
    }
    lock.unlock();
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
