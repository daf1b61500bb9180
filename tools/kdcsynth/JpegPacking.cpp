/*
 * Compresses raw Y, Cb and Cr planes with libjpeg-turbo, then rewrites the stream into the
 * camera's layout. PackJpeg encodes the planes and passes the stream to CameraStyleMarkers. That
 * function copies the segments up to the scan, drops APP0 and renumbers the component ids from 0.
 * PackJpeg then pads the stream to an even length and hands it to dc120::SwapWordBytes.
 */
#include "JpegPacking.h"

#include "Unpackers.h"

#include <turbojpeg.h>

#include <stdexcept>

namespace kdcsynth {

std::vector<uint8_t> CameraStyleMarkers(const std::vector<uint8_t> &jpeg)
{
    std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + 2); // SOI
    size_t pos = 2;
    // Each segment's length counts its own two length bytes but not the marker, so the next
    // segment starts at pos + 2 + length.
    while (pos + 4 <= jpeg.size() && jpeg[pos] == 0xFF) {
        const uint8_t marker = jpeg[pos + 1];
        const size_t length = size_t(jpeg[pos + 2]) << 8 | jpeg[pos + 3];
        // A segment running past the end stops the walk, which then ends in the throw below.
        if (pos + 2 + length > jpeg.size()) break;
        std::vector<uint8_t> segment(jpeg.begin() + long(pos), jpeg.begin() + long(pos + 2 + length));
        if (marker == 0xE0) { // JFIF: the camera writes none
            pos += 2 + length;
            continue;
        }
        if (marker == 0xC0) { // SOF0: Nf at 9, then 3 bytes per component
            // With three components, the id bytes sit at offsets 10, 13 and 16 and become 0, 1 and
            // 2.
            for (size_t i = 0; i < segment[9]; ++i) segment[10 + 3 * i] = uint8_t(i);
        }
        if (marker == 0xDA) { // SOS: Ns at 4, then 2 bytes per component; entropy data follows
            // The component selectors at offsets 5, 7 and 9 get the same ids as the frame header,
            // so the scan still refers to its components.
            for (size_t i = 0; i < segment[4]; ++i) segment[5 + 2 * i] = uint8_t(i);
            out.insert(out.end(), segment.begin(), segment.end());
            // Everything after the scan header, meaning the entropy data and the end marker, is
            // copied unchanged.
            out.insert(out.end(), jpeg.begin() + long(pos + 2 + length), jpeg.end());
            return out;
        }
        out.insert(out.end(), segment.begin(), segment.end());
        pos += 2 + length;
    }
    // This is reached when no SOS marker is found before the bytes stop looking like marker
    // segments.
    throw std::runtime_error("unexpected JPEG marker layout");
}

std::vector<uint8_t> PackJpeg(const JpegPlanes &planes, int jpegQuality)
{
    tjhandle handle = tjInitCompress();
    if (!handle) throw std::runtime_error("cannot start the JPEG encoder");
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const unsigned char *plane[3] = {planes.y.data(), planes.cb.data(), planes.cr.data()};
    // Null strides mean tightly packed planes. With TJSAMP_422 the chroma planes are half the luma
    // width.
    const int failed = tjCompressFromYUVPlanes(handle, plane, dc120::kJpegPackedWidth, nullptr,
                                               dc120::kJpegPackedHeight, TJSAMP_422, &buffer, &size, jpegQuality, 0);
    std::vector<uint8_t> jpeg;
    if (!failed) jpeg.assign(buffer, buffer + size);
    // The encoder's buffer and handle are released before any throw, so a failed encode does not
    // leak them.
    tjFree(buffer);
    tjDestroy(handle);
    if (failed) throw std::runtime_error("JPEG encoding failed");

    std::vector<uint8_t> stream = CameraStyleMarkers(jpeg);
    if (stream.size() % 2) stream.push_back(0xFF);
    std::vector<uint8_t> swapped(stream.size());
    dc120::SwapWordBytes(stream, swapped);
    return swapped;
}

} // namespace kdcsynth
