#include "ShotInfoMapping.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace dc120 {
namespace {

// Rounds to the nearest integer, clamped to [lo, hi]; NaN gives 0.
long long roundClamped(double value, long long lo, long long hi)
{
    if (!(value == value)) return 0;
    if (value <= double(lo)) return lo;
    if (value >= double(hi)) return hi;
    return std::llround(value);
}

template <size_t N> int nearestIndex(const double (&steps)[N], double value)
{
    int best = 0;
    for (size_t i = 1; i < N; ++i)
        if (std::fabs(steps[i] - value) < std::fabs(steps[best] - value)) best = int(i);
    return best;
}

constexpr int kInt32Max = std::numeric_limits<int32_t>::max();

} // namespace

int QualityClass(Storage storage, double compressedBitsPerPixel)
{
    if (storage == Storage::Uncompressed) return 0;
    // The JPEG-packed levels: 2.24 high, 1.25 standard, 0.75 snap. A missing
    // value (0) is taken as the camera's default, high.
    if (compressedBitsPerPixel <= 0 || !(compressedBitsPerPixel == compressedBitsPerPixel)) return 1;
    static constexpr double kLevels[] = {2.24, 1.25, 0.75};
    return 1 + nearestIndex(kLevels, compressedBitsPerPixel);
}

int ShutterMicroseconds(double exposureSeconds)
{
    return int(roundClamped(exposureSeconds * 1e6, 0, kInt32Max));
}

int16_t ApertureTimesTen(double fNumber)
{
    return int16_t(roundClamped(fNumber * 10, 0, std::numeric_limits<int16_t>::max()));
}

int FlashFired(int exifFlash)
{
    return exifFlash >= 0 ? (exifFlash & 1) : 0;
}

int FlashMode(int exifFlash)
{
    if (exifFlash < 0) return 0;
    switch ((exifFlash >> 3) & 3) {
    case 1: return 1; // always fire
    case 2: return 2; // never fire
    default: return 0; // auto, or unknown
    }
}

int ZoomPosition(double focalLengthMm)
{
    static constexpr double kSteps[] = {37, 46, 61, 77, 92, 100, 111};
    return nearestIndex(kSteps, focalLengthMm);
}

int ExposureMode(int exposureProgram)
{
    return exposureProgram == 1 ? 1 : 0;
}

int BatteryState(bool stored, std::string_view text)
{
    // Only "Full" is known from real files. A text that speaks of a low or
    // weak battery is low, "Empty" or an empty text is empty; anything else
    // (including no tag at all) claims nothing, so it stays OK.
    if (!stored) return 0;
    auto containsWord = [&](std::string_view word) {
        if (text.size() < word.size()) return false;
        for (size_t i = 0; i + word.size() <= text.size(); ++i) {
            bool same = true;
            for (size_t k = 0; k < word.size() && same; ++k) {
                char c = text[i + k];
                if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
                same = c == word[k];
            }
            if (same) return true;
        }
        return false;
    };
    if (text.empty() || containsWord("empty")) return 2;
    if (containsWord("low") || containsWord("weak")) return 1;
    return 0;
}

int FocusMillimetres(double subjectDistanceM)
{
    return int(roundClamped(subjectDistanceM * 1000, 0, kInt32Max));
}

void FillShotTime(const KdcPicture &picture, DCPictInfo &pictInfo)
{
    if (!picture.shotTime) return;
    const ShotTime &t = *picture.shotTime;
    pictInfo.ShotSecond = int16_t(t.second);
    pictInfo.ShotMinute = int16_t(t.minute);
    pictInfo.ShotHour = int16_t(t.hour);
    pictInfo.ShotDay = int16_t(t.day);
    pictInfo.ShotMonth = int16_t(t.month - 1);
    pictInfo.ShotYear = int16_t(t.year - 1900);
}

void FillShotInfo(const KdcPicture &picture, DCShotInfo &shotInfo)
{
    shotInfo.SelfTimer = picture.selfTimerMode;
    shotInfo.FlashFired = FlashFired(picture.flash);
    shotInfo.FlashMode = FlashMode(picture.flash);
    shotInfo.Quality = QualityClass(picture.storage, picture.compressedBitsPerPixel);
    shotInfo.ZoomPosition = ZoomPosition(picture.focalLengthMm);
    shotInfo.ExposureMode = ExposureMode(picture.exposureProgram);
    shotInfo.ShutterSpeed = ShutterMicroseconds(picture.exposureSeconds);
    shotInfo.Aperture = ApertureTimesTen(picture.fNumber);
    shotInfo.BatteryState = BatteryState(picture.batteryLevelStored, picture.batteryLevel);
    shotInfo.FocusMode = DC_FOCUS_MODE_NOT_RECORDED; // outside every table, so nothing is shown
    shotInfo.FocusPosition = FocusMillimetres(picture.subjectDistanceM);
    shotInfo.Brightness = DC_BRIGHTNESS_NOT_RECORDED; // not stored by the camera: nothing is shown
    std::memset(shotInfo.PictureName, 0, sizeof shotInfo.PictureName);
    std::memcpy(shotInfo.PictureName, picture.name.data(), std::min(picture.name.size(), sizeof shotInfo.PictureName));
}

} // namespace dc120
