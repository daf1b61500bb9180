// Where the preview window's developments run: one at a time, the newest
// asked for first. Asking for another asks the running one to stop and
// drops one still waiting, so a key pressed while a picture develops moves on
// at once.
#pragma once

#include "viewing/PreviewDevelop.h"

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

// A development the preview asked for: which of its pictures, and how.
struct PreviewJob {
    uint64_t id = 0; // unique within one preview window
    int index = -1;  // the picture's place among the window's pictures
    QString path;
    UDefSub profile;
};

class PreviewDevelopQueue {
public:
    virtual ~PreviewDevelopQueue() = default;
    virtual void Develop(const PreviewJob &job) = 0;
    // Told each job's result on the window's thread, a stopped one's too; a
    // job dropped while it waited is not told.
    std::function<void(const PreviewJob &job, const PreviewPicture &picture)> Done;
};

// The queue on a thread of its own, for the life of one preview window.
class PreviewDevelopThread : public QObject, public PreviewDevelopQueue {
public:
    explicit PreviewDevelopThread(PreviewDevelopFunction develop = DevelopForPreview);
    // Stops the running development and waits for it; nothing is told after.
    ~PreviewDevelopThread() override;
    PreviewDevelopThread(const PreviewDevelopThread &) = delete;
    PreviewDevelopThread &operator=(const PreviewDevelopThread &) = delete;

    void Develop(const PreviewJob &job) override;

private:
    void run();

    PreviewDevelopFunction develop_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<PreviewJob> waiting_;
    std::atomic<bool> stop_{false}; // the running job is no longer wanted
    bool quit_ = false;
    std::thread thread_;
};
