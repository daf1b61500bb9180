// Makes the larger thumbnails (128 and 256 pixels wide) on a thread of its
// own while the list is shown: from the shared thumbnail cache when it holds
// a current one, else developed through the camera library and stored
// there. Rows in view are asked for first (the latest first); the others
// fill the cache behind them.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

class TThumbnailLoader : public QObject {
    Q_OBJECT

public:
    explicit TThumbnailLoader(QObject *parent = nullptr);
    // Waits for the thumbnail in hand and drops the rest.
    ~TThumbnailLoader() override;

    // A thumbnail wanted now, delivered through Ready.
    void Want(const QString &path, int width);
    // A thumbnail to have in the cache, delivered nowhere.
    void Prepare(const QString &path, int width);
    // Forgets every request not yet started (a new listing, another size).
    void Drop();
    // Whether nothing is asked for or in hand.
    bool IsIdle() const;

    static int HeightFor(int width) { return width * 3 / 4; }

signals:
    // The thumbnail of path at width (null when none could be made).
    void Ready(const QString &path, int width, const QImage &image);
    // The last request was done.
    void Idle();

private:
    using Request = std::pair<QString, int>;
    void run();
    QImage make(const Request &request, bool wanted);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Request> wanted_;   // newest at the front
    std::deque<Request> prepared_; // in the order asked
    std::set<Request> wantedSet_;
    bool busy_ = false;
    bool quit_ = false;
    std::thread thread_;
};
