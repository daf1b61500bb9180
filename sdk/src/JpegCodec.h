// libjpeg's compressor and decompressor objects, made and destroyed with
// their owner. libjpeg reports a fatal error by calling error_exit, which
// must not return: here it keeps the error's text in `error.message` and
// longjmps to `error.jump`. Every function that calls into libjpeg sets that
// jump with setjmp first, and holds no object with a destructor between the
// setjmp and the calls that may jump.
#pragma once

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

namespace dc120 {

struct JpegErrorJump {
    jpeg_error_mgr manager{}; // first: libjpeg's `err` points at it
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = "";
};

// The error state behind a libjpeg object.
JpegErrorJump &JpegErrorOf(j_common_ptr info);

// A decompressor; made() is false when libjpeg could not make it (out of
// memory), with the reason in error.message. Neither copied nor moved:
// libjpeg holds the error state's address.
class JpegDecompressor {
public:
    JpegDecompressor();
    ~JpegDecompressor();
    JpegDecompressor(const JpegDecompressor &) = delete;
    JpegDecompressor &operator=(const JpegDecompressor &) = delete;
    bool made() const { return made_; }

    jpeg_decompress_struct info{};
    JpegErrorJump error;

private:
    bool made_ = false;
};

// A compressor, the same way.
class JpegCompressor {
public:
    JpegCompressor();
    ~JpegCompressor();
    JpegCompressor(const JpegCompressor &) = delete;
    JpegCompressor &operator=(const JpegCompressor &) = delete;
    bool made() const { return made_; }

    jpeg_compress_struct info{};
    JpegErrorJump error;

private:
    bool made_ = false;
};

} // namespace dc120
