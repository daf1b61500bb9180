// A picture opened in the camera library (a DCPictureHandle), released with
// its owner: opened once from the file's bytes, then developed as often as
// asked, at any size, with any settings.
//
//     PictureHandle picture = PictureHandle::Open(CameraInfo, fileBytes);
//     if (!picture) return LibraryStatusText(picture.Status()); // not a DC120 picture
//     DCOutputWindow size{};
//     size.Width = 320, size.Height = 240;
//     std::vector<uint8_t> small(320 * 240 * 3);
//     picture.Develop(&size, &processing, small);   // unpacks, then develops
//     size.Width = 1280, size.Height = 960;
//     std::vector<uint8_t> large(1280 * 960 * 3);
//     picture.Develop(&size, &processing, large);   // develops the samples kept
//
// The bytes may go once Open returns. A null size or processing means the
// camera's output window or image processing, as they are at the call. Each
// call returns the library's status; on a picture that did not open, the
// opening's. One thread at a time: a picture may be opened and unpacked on
// one thread and developed on another (PictureReadAhead does so).
#pragma once

#include "picture/DCLibSrc.h"

#include <cstdint>
#include <span>
#include <utility>

class PictureHandle {
public:
    // No picture: every call answers DC_ERR_BAD_ARGUMENT.
    PictureHandle() = default;
    static PictureHandle Open(DCCameraInfo &camera, std::span<const uint8_t> bytes);
    ~PictureHandle() { DCReleasePicture(&handle_); }
    PictureHandle(PictureHandle &&other) noexcept
        : handle_(std::exchange(other.handle_, nullptr)), status_(std::exchange(other.status_, DC_ERR_BAD_ARGUMENT))
    {
    }
    PictureHandle &operator=(PictureHandle &&other) noexcept
    {
        std::swap(handle_, other.handle_);
        std::swap(status_, other.status_);
        return *this;
    }
    PictureHandle(const PictureHandle &) = delete;
    PictureHandle &operator=(const PictureHandle &) = delete;

    // Open: the picture opened.
    explicit operator bool() const { return handle_ != nullptr; }
    // The opening's status: DC_OK when open.
    DCStatus Status() const { return status_; }
    DCPictureHandle Get() const { return handle_; }

    // Unpacks the sensor data ahead of the developments (optional).
    DCStatus Unpack();
    // 24-bit blue-green-red rows, bottom to top, turned as processing says.
    DCStatus Develop(const DCOutputWindow *size, const DCImageProcessing *processing, std::span<uint8_t> pixels,
                     const DCProgress *progress = nullptr);
    // A JPEG file image of quality 0 high, 1 standard, 2 snap into buffer;
    // length: its length.
    DCStatus DevelopJpeg(const DCOutputWindow *size, const DCImageProcessing *processing, int32_t quality,
                         std::span<uint8_t> buffer, uint32_t &length, const DCProgress *progress = nullptr);
    // A quick preview: 24-bit red-green-blue rows, top to bottom, unturned.
    DCStatus Preview(const DCOutputWindow &size, std::span<uint8_t> rgb);
    // The sensor samples as a DNG file image into buffer; length: its length.
    DCStatus DevelopDng(std::span<uint8_t> buffer, uint32_t &length, const DCProgress *progress = nullptr);

private:
    DCPictureHandle handle_ = nullptr;
    DCStatus status_ = DC_ERR_BAD_ARGUMENT;
};
