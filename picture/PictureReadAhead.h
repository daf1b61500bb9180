// The next picture of a batch, read and unpacked on one long-lived thread
// while the caller develops and writes the current one. Only work that asks
// the user nothing runs ahead: reading the file and unpacking its sensor
// data into the camera library (DCPrepareNativePicture). Nothing is ever
// written; what was read ahead and not taken is simply dropped.
#pragma once

#include "picture/DCLibSrc.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

//
// While it exists, the developments made on the thread that created it
// (DevelopKdcToBitmap, DevelopKdcToJpeg) take their file images from it.
class PictureReadAhead {
public:
    // Starts the one thread of the batch.
    explicit PictureReadAhead(DCCameraInfo &camera);
    // Waits for the picture in hand, if any, and drops it.
    ~PictureReadAhead();
    // The one serving this thread's developments, or null.
    static PictureReadAhead *Active();
    PictureReadAhead(const PictureReadAhead &) = delete;
    PictureReadAhead &operator=(const PictureReadAhead &) = delete;

    // The picture to read ahead: at once when none is expected, else once
    // the one expected now has been taken (so its preparation is not
    // replaced before its development starts). Replaces a picture queued
    // and not yet started.
    void Expect(const std::string &path);

    // The file image of path as ReadKdcFileImage gives it (nothing for a
    // file too large): the one read ahead when path was expected, else read
    // now on the caller's thread. A picture expected before the previous
    // Take and not taken now was skipped: it is dropped and the queued one
    // starts (one expected since is the next picture, and kept). Throws
    // FileError as ReadKdcFileImage does.
    std::optional<std::vector<uint8_t>> Take(const std::string &path);
    // A taken file image done with: its memory holds the next one read.
    void Recycle(std::vector<uint8_t> &&image);

private:
    void run();

    DCCameraInfo &camera_;
    std::mutex mutex_;
    std::condition_variable changed_;
    void startQueued(); // with mutex_ held
    std::string path_;     // expected
    std::string queued_;   // to read once path_ is taken
    uint64_t takes_ = 0;   // Take calls so far
    uint64_t expectedAt_ = 0; // takes_ when path_ was started
    bool pending_ = false; // path_ not yet read
    bool busy_ = false;    // path_ being read
    bool quit_ = false;
    bool ready_ = false;                        // path_ read: image_ or error_ is its result
    std::optional<std::vector<uint8_t>> image_; // path_'s (nothing: too large)
    std::exception_ptr error_;                  // path_'s failure, when it failed
    std::vector<uint8_t> spare_;                // memory for the next file image
    std::thread thread_;
    PictureReadAhead *outer_; // the one active before, restored at the end
};
