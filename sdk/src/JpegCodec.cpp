/*
 * Creates libjpeg objects so that a fatal libjpeg error longjmps back instead of ending the
 * process. ErrorManager installs OnError, which writes the message into the owner's JpegErrorJump
 * and jumps to the last setjmp. made_ stays false when creation jumped out, so the destructor
 * destroys only objects that were actually created.
 */
#include "JpegCodec.h"

namespace dc120 {
namespace {

[[noreturn]] void OnError(j_common_ptr info)
{
    JpegErrorJump &error = JpegErrorOf(info);
    info->err->format_message(info, error.message);
    std::longjmp(error.jump, 1);
}

// The library never writes to standard error.
void Silent(j_common_ptr) {}

jpeg_error_mgr *ErrorManager(JpegErrorJump &error)
{
    jpeg_std_error(&error.manager);
    error.manager.error_exit = OnError;
    error.manager.output_message = Silent;
    return &error.manager;
}

} // namespace

// The cast holds because manager is the first member of JpegErrorJump, which is where info->err
// points.
JpegErrorJump &JpegErrorOf(j_common_ptr info) { return *reinterpret_cast<JpegErrorJump *>(info->err); }

JpegDecompressor::JpegDecompressor()
{
    info.err = ErrorManager(error);
    // A nonzero return means jpeg_create_decompress failed and jumped here, so made_ stays false.
    if (setjmp(error.jump)) return;
    jpeg_create_decompress(&info);
    made_ = true;
}

// Also frees what a decoding stopped by an error left.
JpegDecompressor::~JpegDecompressor()
{
    if (made_) jpeg_destroy_decompress(&info);
}

JpegCompressor::JpegCompressor()
{
    info.err = ErrorManager(error);
    if (setjmp(error.jump)) return;
    jpeg_create_compress(&info);
    made_ = true;
}

JpegCompressor::~JpegCompressor()
{
    if (made_) jpeg_destroy_compress(&info);
}

} // namespace dc120
