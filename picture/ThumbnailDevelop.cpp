/*
 * Develops KDC files at a requested small size on camera records that the constructor opens and
 * the destructor closes. Each Develop call reads the file, opens a picture handle on its bytes and
 * previews it into an RGB buffer, and returns empty on any failure.
 */
#include "picture/ThumbnailDevelop.h"

#include "picture/KdcFileImage.h"
#include "picture/PictureHandle.h"

#include <exception>

ThumbnailDeveloper::ThumbnailDeveloper()
{
    const uint16_t version = DC_INTERFACE_VERSION;
    camera_.Driver = &driver_;
    // open_ is true only when both calls return DC_OK; the && means the camera is opened only once
    // the driver is.
    open_ = DCOpenDriver(&version, &driver_) == DC_OK && DCOpenCamera(&camera_) == DC_OK;
}

ThumbnailDeveloper::~ThumbnailDeveloper()
{
    if (!open_) return;
    DCCloseCamera(&camera_);
    DCCloseDriver(&driver_);
}

std::vector<uint8_t> ThumbnailDeveloper::Develop(const std::string &path, int width, int height)
{
    if (!open_ || width < 1 || height < 1) return {};
    std::optional<std::vector<uint8_t>> image;
    try {
        image = ReadKdcFileImage(path);
    } catch (const std::exception &) {
        return {};
    }
    if (!image) return {};
    // Released on return: a thumbnail is developed once, at one size.
    PictureHandle picture = PictureHandle::Open(camera_, *image);
    image.reset();
    if (!picture) return {};
    // Three bytes per pixel, so 80 x 60 gives 14400 bytes; the size_t product keeps large sizes
    // from int overflow.
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    DCOutputWindow size{};
    size.Width = uint16_t(width);
    size.Height = uint16_t(height);
    // Any status other than DC_OK discards the buffer and yields empty.
    if (picture.Preview(size, rgb) != DC_OK) return {};
    return rgb;
}
