/* A program that links libjpeg as the camera library uses it, built only so
   that dpkg-shlibdeps can say which package provides that libjpeg: the
   library itself loads libjpeg when it first needs it, so nothing in the
   package names it. */
#include <stdio.h>

#include <jpeglib.h>

int main(void)
{
    struct jpeg_compress_struct compress;
    struct jpeg_decompress_struct decompress;
    struct jpeg_error_mgr error;
    compress.err = jpeg_std_error(&error);
    decompress.err = &error;
    jpeg_create_compress(&compress);
    jpeg_destroy_compress(&compress);
    jpeg_create_decompress(&decompress);
    jpeg_destroy_decompress(&decompress);
    return 0;
}
