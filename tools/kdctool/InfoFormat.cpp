#include "InfoFormat.h"

#include "ToolSupport.h"

#include <cstdio>

namespace kdctool {
namespace {

// A JSON string. Bytes are taken as Latin-1 (names are ASCII in practice),
// so any byte sequence gives valid JSON.
std::string jsonString(const std::string &text, bool bytesAreUtf8)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || (!bytesAreUtf8 && c >= 0x80)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

void addField(std::string &out, const char *key, const std::string &jsonValue)
{
    out += ", \"";
    out += key;
    out += "\": ";
    out += jsonValue;
}

void addField(std::string &out, const char *key, long long value)
{
    addField(out, key, std::to_string(value));
}

const char *flashModeText(int mode)
{
    switch (mode) {
    case 0: return "auto";
    case 1: return "on";
    case 2: return "off";
    default: return "?";
    }
}

} // namespace

std::string PictureName(const DCShotInfo &shotInfo)
{
    std::string name;
    for (char c : shotInfo.PictureName) {
        if (c == '\0') break;
        name.push_back(c);
    }
    return name;
}

std::string ShotText(const DCPictInfo &p)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", p.ShotYear + 1900, p.ShotMonth + 1, p.ShotDay,
                  p.ShotHour, p.ShotMinute, p.ShotSecond);
    return text;
}

std::string InfoJsonLine(const PictureReport &report)
{
    // File names on Linux are bytes; they are written as UTF-8 when they are.
    std::string out = "{\"file\": " + jsonString(report.file, true);
    addField(out, "camera_type", report.cameraType);
    if (report.readable) {
        const DCShotInfo &s = report.shotInfo;
        addField(out, "name", jsonString(PictureName(s), false));
        addField(out, "shot", jsonString(ShotText(report.pictInfo), false));
        addField(out, "quality", s.Quality);
        addField(out, "shutter_us", s.ShutterSpeed);
        addField(out, "aperture_x10", s.Aperture);
        addField(out, "flash_fired", s.FlashFired);
        addField(out, "flash_mode", s.FlashMode);
        addField(out, "zoom_position", s.ZoomPosition);
        addField(out, "exposure_mode", s.ExposureMode);
        addField(out, "self_timer", s.SelfTimer);
        addField(out, "battery", s.BatteryState);
        addField(out, "focus_mode", s.FocusMode);
        addField(out, "focus_mm", s.FocusPosition);
        addField(out, "brightness_mv", s.Brightness);
    }
    return out + "}";
}

std::string InfoTextLine(const PictureReport &report)
{
    if (!report.readable)
        return Printable(report.file) + ": not a DC120 picture (camera type " + std::to_string(report.cameraType) + ")";
    const DCShotInfo &s = report.shotInfo;
    char text[256];
    const int n = s.ShutterSpeed > 0 ? 1000000 / s.ShutterSpeed : 0;
    std::snprintf(text, sizeof text,
                  " %s quality %d 1/%d f%.1f flash %s (%s) zoom %d exposure %s self-timer %d battery %d focus %d mm",
                  ShotText(report.pictInfo).c_str(), s.Quality, n, s.Aperture / 10.0,
                  s.FlashFired ? "fired" : "not fired", flashModeText(s.FlashMode), s.ZoomPosition,
                  s.ExposureMode ? "manual" : "auto", s.SelfTimer, s.BatteryState, s.FocusPosition);
    return Printable(report.file) + ": " + Printable(PictureName(s)) + text;
}

} // namespace kdctool
