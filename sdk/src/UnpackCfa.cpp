/*
 * Hands a parsed picture's stored data to the unpacker for its storage kind. It first refuses a
 * picture whose data was not read, and clears the output's repaired and half-height flags so that
 * stale values do not survive.
 */
#include "KdcPicture.h"
#include "Unpackers.h"

namespace dc120 {

bool UnpackCfa(const KdcPicture &picture, CfaImage &out, std::string *error, const RowBands &bands, JpegDetail detail)
{
    if (!picture.pictureDataHeld) {
        if (error) *error = "only the file's head was read";
        return false;
    }
    out.defectsRepaired = false;
    out.halfHeight = false;
    switch (picture.storage) {
    case Storage::Uncompressed: return UnpackUncompressed(picture.pictureData, out, error, bands);
    case Storage::JpegPacked: return UnpackJpegPacked(picture.pictureData, out, error, detail);
    }
    if (error) *error = "unknown picture storage";
    return false;
}

} // namespace dc120
