/*
 * Each call develops through the library handle, or returns the opening's status without calling
 * the library when the picture never opened.
 */
#include "picture/PictureHandle.h"

namespace {

DCOutputBuffer BufferOf(std::span<uint8_t> bytes)
{
    DCOutputBuffer buffer{};
    buffer.Data = bytes.data();
    buffer.Capacity = uint32_t(bytes.size());
    return buffer;
}

} // namespace

PictureHandle PictureHandle::Open(DCCameraInfo &camera, std::span<const uint8_t> bytes)
{
    PictureHandle picture;
    // handle_ stays null unless the library opens the picture, so operator bool tells success;
    // status_ keeps the result for every later call.
    picture.status_ = DCOpenPicture(&camera, bytes.data(), uint32_t(bytes.size()), &picture.handle_);
    return picture;
}

DCStatus PictureHandle::Unpack()
{
    return handle_ ? DCUnpackPicture(handle_) : status_;
}

DCStatus PictureHandle::Develop(const DCOutputWindow *size, const DCImageProcessing *processing,
                                std::span<uint8_t> pixels, const DCProgress *progress)
{
    if (!handle_) return status_;
    DCOutputBuffer output = BufferOf(pixels);
    return DCDevelopPicture(handle_, size, processing, &output, progress);
}

DCStatus PictureHandle::DevelopJpeg(const DCOutputWindow *size, const DCImageProcessing *processing, int32_t quality,
                                    std::span<uint8_t> buffer, uint32_t &length, const DCProgress *progress)
{
    // Zeroed first so a picture that never opened reports no JPEG length.
    length = 0;
    if (!handle_) return status_;
    DCOutputBuffer output = BufferOf(buffer);
    // length goes in as the buffer's capacity; after DC_OK the caller reads it as the JPEG's
    // length, as DevelopKdcToJpeg does.
    length = output.Capacity;
    return DCDevelopPictureAsJPEG(handle_, size, processing, quality, &length, &output, progress);
}

DCStatus PictureHandle::Preview(const DCOutputWindow &size, std::span<uint8_t> rgb)
{
    if (!handle_) return status_;
    DCOutputBuffer output = BufferOf(rgb);
    return DCDevelopPictureAsPreview(handle_, &size, &output);
}

DCStatus PictureHandle::DevelopDng(std::span<uint8_t> buffer, uint32_t &length, const DCProgress *progress)
{
    length = 0;
    if (!handle_) return status_;
    DCOutputBuffer output = BufferOf(buffer);
    length = output.Capacity;
    // The same in-out use of length as DevelopJpeg; the DNG takes no size or processing.
    return DCDevelopPictureAsDNG(handle_, &length, &output, progress);
}
