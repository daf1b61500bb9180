// libjpeg, loaded at the first JPEG the library reads or writes rather than
// with the library: most processes that load the camera library (kdctool
// info and thumb, a file manager's thumbnails of uncompressed pictures)
// never need it, and each library loaded costs a process's start time.
#pragma once

#include <cstddef>
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

namespace dc120 {

// The functions of libjpeg's interface that the library calls.
struct LibJpeg {
    decltype(&jpeg_std_error) std_error;
    decltype(&jpeg_CreateCompress) CreateCompress;
    decltype(&jpeg_set_defaults) set_defaults;
    decltype(&jpeg_set_quality) set_quality;
    decltype(&jpeg_start_compress) start_compress;
    decltype(&jpeg_write_marker) write_marker;
    decltype(&jpeg_write_scanlines) write_scanlines;
    decltype(&jpeg_finish_compress) finish_compress;
    decltype(&jpeg_abort_compress) abort_compress;
    decltype(&jpeg_destroy_compress) destroy_compress;
    decltype(&jpeg_CreateDecompress) CreateDecompress;
    decltype(&jpeg_mem_src) mem_src;
    decltype(&jpeg_read_header) read_header;
    decltype(&jpeg_start_decompress) start_decompress;
    decltype(&jpeg_read_scanlines) read_scanlines;
    decltype(&jpeg_finish_decompress) finish_decompress;
    decltype(&jpeg_destroy_decompress) destroy_decompress;

    void create_compress(j_compress_ptr cinfo) const
    {
        CreateCompress(cinfo, JPEG_LIB_VERSION, sizeof(jpeg_compress_struct));
    }
    void create_decompress(j_decompress_ptr cinfo) const
    {
        CreateDecompress(cinfo, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    }
};

// libjpeg's functions, loaded once per process (thread-safe); null when the
// library or one of its functions cannot be found.
const LibJpeg *LoadLibJpeg();

} // namespace dc120
