#include "viewing/PreviewQueue.h"

#include <QCoreApplication>

#include <utility>

PreviewDevelopThread::PreviewDevelopThread(PreviewDevelopFunction develop)
    : develop_(std::move(develop)), thread_([this] { run(); })
{
}

PreviewDevelopThread::~PreviewDevelopThread()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        waiting_.reset();
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
    // Results posted and not yet delivered go with this object.
}

void PreviewDevelopThread::Develop(const PreviewJob &job)
{
    {
        std::lock_guard lock(mutex_);
        waiting_ = job;
        stop_ = true;
    }
    changed_.notify_all();
}

void PreviewDevelopThread::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return quit_ || waiting_; });
        if (quit_) return;
        const PreviewJob job = std::move(*waiting_);
        waiting_.reset();
        stop_ = false;
        lock.unlock();
        PreviewPicture picture;
        try {
            picture = develop_(job.path, job.profile, [this] { return stop_.load(); });
        } catch (...) {
            // Nothing may leave the thread; whatever broke, the window says it.
            picture = PreviewPicture{{}, QCoreApplication::translate("PreviewQueue", "画像を現像できませんでした"), false};
        }
        // Delivered on the window's thread, in the order finished.
        QMetaObject::invokeMethod(
            this,
            [this, job, picture] {
                if (Done) Done(job, picture);
            },
            Qt::QueuedConnection);
        lock.lock();
    }
}
