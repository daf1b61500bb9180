// C entry point of the camera library: a status as a reason a person reads.
#include "dc120.h"

extern "C" {

// Each status maps to a string literal, so the pointer stays valid for the whole program and must
// not be freed; any value not listed here, including an out-of-range one, gets the default text.
const char *DCStatusText(DCStatus status)
{
    switch (status) {
    case DC_OK: return "success";
    case DC_ERR_BAD_ARGUMENT: return "a missing record or an inconsistent argument";
    case DC_ERR_NOT_A_PICTURE: return "not a readable DC120 picture (damaged, cut short or another kind of file)";
    case DC_ERR_BUFFER_SMALL: return "the output buffer is too small";
    case DC_ERR_STOPPED: return "stopped on request";
    case DC_ERR_OUT_OF_MEMORY: return "out of memory";
    case DC_ERR_BAD_VERSION: return "the interface version is not supported";
    case DC_ERR_NOT_OPEN: return "the camera library is not open";
    case DC_ERR_NO_DNG_WRITER: return "the DNG writer (libdc120-dng.so beside the camera library) cannot be loaded";
    case DC_ERR_NO_JPEG_LIBRARY: return "the JPEG library (libjpeg.so.62) cannot be loaded";
    default: return "unknown failure of the camera library";
    }
}

} // extern "C"
