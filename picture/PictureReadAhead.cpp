/*
 * A worker thread reads files queued by Start in order, opening and unpacking each; Take hands the
 * result to the developing thread, reading the file itself when it was never queued. mutex_ guards
 * the queue and each entry's flags; changed_ signals both ways.
 */
#include "picture/PictureReadAhead.h"

#include "picture/KdcFileImage.h"

#include <algorithm>
#include <utility>

ReadPicture ReadPictureFile(const std::string &path)
{
    ReadPicture picture;
    // Only the image is read; the development opens a handle from it.
    picture.image = ReadKdcFileImage(path);
    return picture;
}

PictureReadAhead::PictureReadAhead(DCCameraInfo &camera) : camera_(camera), thread_([this] { run(); }) {}

PictureReadAhead::~PictureReadAhead()
{
    {
        std::lock_guard lock(mutex_);
        // The worker returns at its next wait even with entries still queued; a read under way
        // finishes first, since join waits for it.
        quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void PictureReadAhead::Start(const std::string &path)
{
    auto entry = std::make_shared<Entry>();
    entry->path = path;
    {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
    }
    changed_.notify_all();
}

ReadPicture PictureReadAhead::Take(const std::string &path)
{
    std::unique_lock lock(mutex_);
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto &e) { return e->path == path; });
    if (found == entries_.end()) {
        lock.unlock();
        return ReadPictureFile(path);
    }
    const std::shared_ptr<Entry> entry = *found;
    // Entries ahead of the taken one are dropped; the worker's shared_ptr keeps one being read
    // alive until it finishes.
    entries_.erase(entries_.begin(), found); // skipped: a read under way ends unseen
    changed_.wait(lock, [&] { return entry->done; });
    entries_.pop_front();
    // Any exception from the read is rethrown on the taker's thread, as a direct read would throw
    // it.
    if (entry->error) std::rethrow_exception(entry->error);
    return std::move(entry->picture);
}

void PictureReadAhead::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        std::shared_ptr<Entry> entry;
        changed_.wait(lock, [&] {
            if (quit_) return true;
            const auto next = std::find_if(entries_.begin(), entries_.end(), [](const auto &e) { return !e->started; });
            if (next != entries_.end()) entry = *next;
            return entry != nullptr;
        });
        if (quit_) return;
        entry->started = true;
        // Reading and unpacking run unlocked, so Start and Take are not held up meanwhile.
        lock.unlock();
        ReadPicture picture;
        std::exception_ptr error;
        try {
            picture = ReadPictureFile(entry->path);
            if (picture.image) {
                picture.handle = PictureHandle::Open(camera_, *picture.image);
                // A picture that cannot be unpacked is developed (and
                // reported) as usual.
                picture.handle.Unpack();
            }
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        entry->picture = std::move(picture);
        entry->error = error;
        entry->done = true;
        changed_.notify_all();
    }
}
