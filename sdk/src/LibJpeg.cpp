/*
 * Loads libjpeg at run time by opening its versioned shared library and filling a LibJpeg table
 * with dlsym. Load returns the table only when every listed symbol is found. The function-local
 * static in LoadLibJpeg makes the first caller do the loading, and every later caller shares that
 * result, null included.
 */
#include "LibJpeg.h"

#include <dlfcn.h>

namespace dc120 {
namespace {

#define DC120_STRINGIFY2(x) #x
// The two-level macro expands JPEG_LIB_VERSION before # turns it into text, so 62 gives
// "libjpeg.so.62" rather than the macro's name.
#define DC120_STRINGIFY(x) DC120_STRINGIFY2(x)
// The library of the interface version compiled against (libjpeg.so.62).
constexpr const char *kLibJpegFile = "libjpeg.so." DC120_STRINGIFY(JPEG_LIB_VERSION);

template <typename Fn>
bool Find(void *library, const char *name, Fn &fn)
{
    // Casts the symbol to the member's own function-pointer type. The result is false when the
    // symbol is missing.
    fn = reinterpret_cast<Fn>(dlsym(library, name));
    return fn != nullptr;
}

const LibJpeg *Load()
{
    // Kept loaded for the life of the process.
    void *library = dlopen(kLibJpegFile, RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static LibJpeg jpeg{};
    // The && chain stops at the first missing symbol, so later members stay null and the whole
    // table is refused.
    const bool found =
        Find(library, "jpeg_std_error", jpeg.std_error) && Find(library, "jpeg_CreateCompress", jpeg.CreateCompress) &&
        Find(library, "jpeg_set_defaults", jpeg.set_defaults) && Find(library, "jpeg_set_quality", jpeg.set_quality) &&
        Find(library, "jpeg_start_compress", jpeg.start_compress) &&
        Find(library, "jpeg_write_marker", jpeg.write_marker) &&
        Find(library, "jpeg_write_scanlines", jpeg.write_scanlines) &&
        Find(library, "jpeg_finish_compress", jpeg.finish_compress) &&
        Find(library, "jpeg_abort_compress", jpeg.abort_compress) &&
        Find(library, "jpeg_destroy_compress", jpeg.destroy_compress) &&
        Find(library, "jpeg_CreateDecompress", jpeg.CreateDecompress) && Find(library, "jpeg_mem_src", jpeg.mem_src) &&
        Find(library, "jpeg_read_header", jpeg.read_header) &&
        Find(library, "jpeg_start_decompress", jpeg.start_decompress) &&
        Find(library, "jpeg_read_scanlines", jpeg.read_scanlines) &&
        Find(library, "jpeg_finish_decompress", jpeg.finish_decompress) &&
        Find(library, "jpeg_destroy_decompress", jpeg.destroy_decompress);
    return found ? &jpeg : nullptr;
}

} // namespace

const LibJpeg *LoadLibJpeg()
{
    // The first call's result is kept whether or not it succeeded, and a failed load is not
    // retried.
    static const LibJpeg *const loaded = Load();
    return loaded;
}

} // namespace dc120
