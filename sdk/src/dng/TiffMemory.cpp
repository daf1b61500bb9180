/*
 * Gives libtiff a TIFF handle whose reads, writes and seeks go to one Stream: a byte vector that
 * grows as written, a position, a byte limit, a failure flag and the first error text. All
 * callbacks reach that Stream through the client handle, errors are routed into it, and warnings
 * are dropped. finish closes the handle so libtiff writes what it still holds, then hands over the
 * bytes only if no write was refused and no error was reported. A seek may go past the end; a
 * later write then fills the gap with zeros through resize.
 */
#include "dng/TiffMemory.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace dc120 {

struct TiffMemoryWriter::Stream {
    std::vector<uint8_t> bytes;
    uint64_t position = 0;
    // The highest position a write may reach; set once by the constructor.
    size_t limit = 0;
    // Set by a refused write and never cleared, so finish fails even if libtiff carried on.
    bool failed = false;
    std::string error;
};

namespace {

using Stream = TiffMemoryWriter::Stream;

Stream &StreamOf(thandle_t handle) { return *static_cast<Stream *>(handle); }

tmsize_t Read(thandle_t handle, void *buffer, tmsize_t size)
{
    Stream &s = StreamOf(handle);
    // Reading at or past the end returns 0 bytes, which libtiff takes as end of file.
    if (size < 0 || s.position >= s.bytes.size()) return 0;
    const size_t n = std::min<uint64_t>(uint64_t(size), s.bytes.size() - s.position);
    std::memcpy(buffer, s.bytes.data() + s.position, n);
    s.position += n;
    return tmsize_t(n);
}

tmsize_t Write(thandle_t handle, void *buffer, tmsize_t size)
{
    Stream &s = StreamOf(handle);
    // Refuses a write that would end past limit; e.g. with limit 100 at position 90, 10 bytes are
    // taken and 11 refused. The subtraction runs only after position ≤ limit is checked, so it
    // cannot wrap.
    if (size < 0 || s.position > s.limit || uint64_t(size) > s.limit - s.position) {
        s.failed = true;
        return -1;
    }
    const size_t end = size_t(s.position) + size_t(size);
    if (end > s.bytes.size()) s.bytes.resize(end);
    std::memcpy(s.bytes.data() + s.position, buffer, size_t(size));
    s.position = end;
    return size;
}

toff_t Seek(thandle_t handle, toff_t offset, int whence)
{
    Stream &s = StreamOf(handle);
    uint64_t base = 0;
    if (whence == SEEK_CUR) base = s.position;
    else if (whence == SEEK_END) base = s.bytes.size();
    // The same wrap-free test: base + offset must not exceed limit; SEEK_SET counts from 0.
    if (offset > s.limit || base > s.limit - offset) return toff_t(-1);
    s.position = base + offset;
    return s.position;
}

int Close(thandle_t) { return 0; }
toff_t Size(thandle_t handle) { return StreamOf(handle).bytes.size(); }
// Reports no mapping, so libtiff uses Read and Write instead.
int Map(thandle_t, void **, toff_t *) { return 0; }
void Unmap(thandle_t, void *, toff_t) {}

int KeepError(TIFF *, void *user, const char *module, const char *format, va_list args)
{
    Stream &s = *static_cast<Stream *>(user);
    // Only the first message is kept.
    if (s.error.empty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        s.error = std::string(module ? module : "libtiff") + ": " + text;
    }
    return 1; // handled: nothing on standard error
}

int IgnoreWarning(TIFF *, void *, const char *, const char *, va_list) { return 1; }

} // namespace

TiffMemoryWriter::TiffMemoryWriter(size_t limit) : stream_(std::make_unique<Stream>())
{
    stream_->limit = limit;
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    // Without options the handle stays null, and tiff() returns null.
    if (!options) return;
    TIFFOpenOptionsSetErrorHandlerExtR(options, KeepError, stream_.get());
    TIFFOpenOptionsSetWarningHandlerExtR(options, IgnoreWarning, nullptr);
    // "l": little-endian; classic (not big) TIFF, as DNG readers expect.
    tiff_ = TIFFClientOpenExt("dng", "wl", stream_.get(), Read, Write, Seek, Close, Size, Map, Unmap, options);
    // The options are no longer needed once the handle is open.
    TIFFOpenOptionsFree(options);
}

TiffMemoryWriter::~TiffMemoryWriter()
{
    // Closing here also writes what libtiff holds; finish nulls tiff_ first, so the handle is
    // never closed twice.
    if (tiff_) TIFFClose(tiff_);
}

std::optional<std::vector<uint8_t>> TiffMemoryWriter::finish()
{
    if (!tiff_) return std::nullopt;
    TIFFClose(tiff_);
    tiff_ = nullptr;
    // A refused write or any libtiff error voids the file, even when closing reported nothing.
    if (stream_->failed || !stream_->error.empty()) return std::nullopt;
    // A second finish returns nothing because tiff_ is already null.
    return std::move(stream_->bytes);
}

const std::string &TiffMemoryWriter::error() const
{
    return stream_->error;
}

} // namespace dc120
