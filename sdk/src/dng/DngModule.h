/* The DNG writer lives in a module of its own (libdc120-dng.so, beside the
 * library) because it needs libtiff and its many libraries, the C++ runtime
 * among them: programs that never write a DNG, most runs of kdctool among
 * them, then never load them. The library loads the module at its first DNG
 * and calls its one entry.
 *
 * Only C crosses: the module links a C++ runtime of its own, so a string,
 * vector or optional made by the library must never reach it. This header is
 * C, and the record below is all the module is told: pointers with their
 * lengths, fixed arrays, a flag for a value not recorded. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#define DC120_DNG_MODULE_FILE "libdc120-dng.so"
#define DC120_DNG_MODULE_ENTRY "Dc120WriteDng"

#ifdef __cplusplus
extern "C" {
#endif

/* Text from the picture file, not terminated. */
typedef struct Dc120DngText {
    const char *data;
    size_t length;
} Dc120DngText;

typedef struct Dc120DngInput {
    /* sizeof(Dc120DngInput) as the caller was built: fields are only ever
     * added at the end, and the module refuses a record shorter than its own. */
    size_t size;

    /* The sensor samples as unpacked, before any repair: width * height,
     * row-major, each 0..maxValue. */
    const uint16_t *samples;
    size_t sampleCount;
    int32_t width, height, maxValue;
    double storedToSensor[9]; /* row-major: how the samples' colours are stored */

    double cameraToSrgb[9]; /* row-major */
    double asShotGains[3];  /* the development's white balance */

    const uint8_t *previewRgb; /* 80 x 60 x 3, rows top to bottom */
    size_t previewLength;

    /* Shooting data. */
    Dc120DngText description; /* the picture name */
    Dc120DngText make;
    Dc120DngText model;
    int32_t hasOriginal;    /* 0: when the picture was taken is not recorded */
    int32_t original[6];    /* year, month 1-12, day, hour, minute, second */
    double exposureSeconds; /* 0: not recorded */
    double fNumber;         /* 0: not recorded */
    double focalLengthMm;   /* 0: not recorded */
    int32_t flash;          /* EXIF Flash value, -1: not recorded */
} Dc120DngInput;

enum { DC120_DNG_WRITTEN = 0, DC120_DNG_NOT_WRITABLE = 1, DC120_DNG_TOO_SMALL = 2, DC120_DNG_OUT_OF_MEMORY = 3 };

/* The entry: writes the DNG of input into out (capacity bytes) and its size
 * into *length; one of the statuses above. */
typedef int (*Dc120DngEntry)(const Dc120DngInput *input, uint8_t *out, size_t capacity, size_t *length);

#ifdef __cplusplus
} /* extern "C" */

namespace dc120 {

// The loaded module's entry, or null when it cannot be loaded. Loaded once
// per process; thread-safe.
Dc120DngEntry LoadDngModule();

} // namespace dc120
#endif
