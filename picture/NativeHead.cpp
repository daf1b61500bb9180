/*
 * Reads a KDC file's head as far as the camera library asks, and describes it for the library.
 */
#include "picture/NativeHead.h"

std::optional<KdcFileHead> ReadNativeHead(const std::string &path, DCCameraInfo &camera)
{
    return ReadKdcFileHead(path, [&camera](std::span<const uint8_t> head, uint64_t fileSize) -> uint64_t {
        DCNativePicture picture{};
        picture.Data = head.data();
        picture.Size = uint32_t(head.size());
        // FileSize is the whole file's length, which can exceed Size, the bytes read so far.
        picture.FileSize = uint32_t(fileSize);
        uint32_t needed = 0;
        // A library that cannot tell gets no more than the head.
        if (DCGetNativeHeadSize(&camera, &picture, &needed) != DC_OK) return head.size();
        // ReadKdcFileHead caps this at the file size and stops when it is no more than what is
        // already read.
        return needed;
    });
}

DCNativePicture NativeHead(const KdcFileHead &head)
{
    DCNativePicture picture{};
    picture.Data = head.bytes.data();
    picture.Size = uint32_t(head.bytes.size());
    picture.FileSize = uint32_t(head.fileSize);
    return picture;
}
