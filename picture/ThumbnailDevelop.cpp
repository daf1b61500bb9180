#include "picture/ThumbnailDevelop.h"

#include "picture/KdcFileImage.h"

#include <exception>

ThumbnailDeveloper::ThumbnailDeveloper()
{
    const uint16_t version = DC_INTERFACE_VERSION;
    camera_.Driver = &driver_;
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
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    const DCNativePicture picture{image->data(), uint32_t(image->size()), 0, 0};
    DCOutputWindow size{};
    size.Width = uint16_t(width);
    size.Height = uint16_t(height);
    DCOutputBuffer output{};
    output.Data = rgb.data();
    output.Capacity = uint32_t(rgb.size());
    if (DCProcNativePictureAsPreview(&camera_, &picture, &size, &output) != DC_OK) return {};
    return rgb;
}
