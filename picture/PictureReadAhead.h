// The next pictures of a batch, read and opened ahead on one worker thread
// while the owner develops and writes the current one: the file read, a
// picture handle opened on it and its sensor data unpacked. Only work that
// asks the user nothing runs ahead; nothing is ever written, and what was
// read ahead and not taken is simply dropped.
//
//     PictureReadAhead ahead(CameraInfo);
//     for (i = 0; i < n; ++i) {
//         if (i + 1 < n) ahead.Start(paths[i + 1]);
//         ReadPicture picture = ahead.Take(paths[i]); // read now: none was started
//         ...develop picture.handle...
//     }
#pragma once

#include "picture/DCLibSrc.h"
#include "picture/PictureHandle.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A KDC file read for its development: its bytes (nothing for a file too
// large to be a picture, left unread) and, when read ahead, a handle opened
// on them and unpacked (else none: the development opens one).
struct ReadPicture {
    std::optional<std::vector<uint8_t>> image;
    PictureHandle handle;
};

// The file at path read now (ReadKdcFileImage), without a handle. Throws
// FileError when it cannot be read.
ReadPicture ReadPictureFile(const std::string &path);

class PictureReadAhead {
public:
    // Starts the worker; its handles are opened on camera.
    explicit PictureReadAhead(DCCameraInfo &camera);
    // Stops the worker once the picture in its hands is done; what was read
    // ahead and not taken is dropped.
    ~PictureReadAhead();
    PictureReadAhead(const PictureReadAhead &) = delete;
    PictureReadAhead &operator=(const PictureReadAhead &) = delete;

    // Reads path ahead, after the pictures started before it.
    void Start(const std::string &path);
    // The picture of path: the one started for it (waiting until it is
    // read), else read now on the caller's thread. Pictures started before
    // it and not taken were skipped, and are dropped. Throws FileError, as
    // ReadPictureFile does, for a file that cannot be read: for that file
    // alone, the others are read as usual.
    ReadPicture Take(const std::string &path);

private:
    struct Entry {
        std::string path;
        bool started = false;
        bool done = false;
        ReadPicture picture;
        std::exception_ptr error;
    };
    void run();

    DCCameraInfo &camera_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Entry>> entries_; // in the order started
    bool quit_ = false;
    std::thread thread_; // last: starts once the rest is in place
};
