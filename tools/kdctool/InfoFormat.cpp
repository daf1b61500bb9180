/*
 * Builds the one-line reports of kdctool info. InfoJsonLine writes a JSON object from a
 * PictureReport and passes every string through jsonString, so any bytes give valid JSON.
 * InfoTextLine writes the line for people and escapes names through Printable. utf8SequenceAt is
 * the one UTF-8 check that isUtf8 and jsonString both use. latin1JsonString widens the camera's
 * single-byte texts to UTF-8 first, and PictureName and ShotText turn the camera's fixed fields
 * into strings for both forms.
 */
#include "InfoFormat.h"

#include "ToolSupport.h"

#include <cstdio>

namespace kdctool {
namespace {

// The length of the UTF-8 sequence at text[at], 0 when the bytes there are
// not one (overlong forms, surrogates and code points past U+10FFFF included).
size_t utf8SequenceAt(const std::string &text, size_t at)
{
    // A read past the end gives 0, which fails every continuation test, so a sequence cut short at
    // the end returns 0 instead of reading out of range.
    const auto byte = [&](size_t i) { return i < text.size() ? (unsigned char)text[i] : 0u; };
    const unsigned lead = byte(at);
    if (lead < 0x80) return 1;
    const auto continuation = [&](size_t i) { return (byte(i) & 0xC0) == 0x80; };
    // Leads C0 and C1 are excluded because they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(at + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned second = byte(at + 1);
        // E0 with a second byte below A0 is overlong, and ED above 9F would encode a surrogate
        // from U+D800 to U+DFFF.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F)) return 0;
        return continuation(at + 1) && continuation(at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned second = byte(at + 1);
        // F0 below 90 is overlong and F4 above 8F goes past U+10FFFF; leads from F5 upward fall
        // through to 0.
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) return 0;
        return continuation(at + 1) && continuation(at + 2) && continuation(at + 3) ? 4 : 0;
    }
    return 0;
}

bool isUtf8(const std::string &text)
{
    // Steps by whole sequences, so a continuation byte is never taken as the start of a character.
    for (size_t at = 0; at < text.size();) {
        const size_t n = utf8SequenceAt(text, at);
        if (n == 0) return false;
        at += n;
    }
    return true;
}

// A JSON string of UTF-8 text: controls, quotes and backslashes escaped, and
// each byte outside a UTF-8 sequence as U+FFFD, so any bytes give valid JSON.
std::string jsonString(const std::string &text)
{
    std::string out = "\"";
    for (size_t at = 0; at < text.size();) {
        const unsigned char c = (unsigned char)text[at];
        const size_t n = utf8SequenceAt(text, at);
        // Bytes are replaced one at a time: a trailing "E2 82" gives two U+FFFD, because E2 lacks
        // its third byte and 82 then fails as a lead.
        if (n == 0) {
            out += "\\ufffd";
            ++at;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
            ++at;
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
            ++at;
        } else {
            // A valid multi-byte sequence is copied whole, so non-ASCII text keeps its own
            // characters.
            out.append(text, at, n);
            at += n;
        }
    }
    return out + "\"";
}

// The camera's own texts (picture name, time) are bytes in no stated
// encoding, ASCII in practice: each byte as the code point of its value.
std::string latin1JsonString(const std::string &text)
{
    std::string utf8;
    for (const unsigned char c : text) {
        if (c < 0x80) {
            utf8 += char(c);
        } else {
            // Byte 0xE9 becomes C3 A9: C0|3, then 80|29. The result is always valid UTF-8, so
            // jsonString never puts U+FFFD into these texts.
            utf8 += char(0xC0 | c >> 6);
            utf8 += char(0x80 | (c & 0x3F));
        }
    }
    return jsonString(utf8);
}

std::string hexOf(const std::string &bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) {
        // Two lowercase digits for each byte, high nibble first: 0xE9 gives "e9".
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

void addField(std::string &out, const char *key, const std::string &jsonValue)
{
    // Starts with a comma, so it can only follow the opening "file" field; jsonValue must already
    // be JSON text.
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
    // Any other mode value prints "?" instead of its number.
    default: return "?";
    }
}

} // namespace

std::string PictureName(const DCShotInfo &shotInfo)
{
    std::string name;
    // Stops at the first NUL; when there is none, the whole array is taken.
    for (char c : shotInfo.PictureName) {
        if (c == '\0') break;
        name.push_back(c);
    }
    return name;
}

std::string ShotText(const DCPictInfo &p)
{
    char text[64];
    // The fields count years from 1900 and months from 0, so ShotYear 98 and ShotMonth 11 print as
    // 1998/12.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", p.ShotYear + 1900, p.ShotMonth + 1, p.ShotDay,
                  p.ShotHour, p.ShotMinute, p.ShotSecond);
    return text;
}

std::string InfoJsonLine(const PictureReport &report)
{
    std::string out = "{\"file\": " + jsonString(report.file);
    // Added only for a name that is not UTF-8, since jsonString replaced some of its bytes.
    if (!isUtf8(report.file)) addField(out, "file_bytes", "\"" + hexOf(report.file) + "\"");
    // Left out until the camera type was read, so a file that could not be read has only "file"
    // and "error".
    if (report.typeKnown) addField(out, "camera_type", report.cameraType);
    // A file that is not a readable DC120 picture stops at the error, with no shooting fields.
    if (!report.readable) {
        addField(out, "error", jsonString(report.error));
        return out + "}";
    }
    const DCShotInfo &s = report.shotInfo;
    addField(out, "name", latin1JsonString(PictureName(s)));
    addField(out, "shot", latin1JsonString(ShotText(report.pictInfo)));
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
    return out + "}";
}

std::string InfoTextLine(const PictureReport &report)
{
    if (!report.readable) return Printable(report.file) + ": " + report.error;
    const DCShotInfo &s = report.shotInfo;
    char text[256];
    // Turns the microsecond shutter time into the denominator: 8000 gives 1000000/8000 = 125,
    // printed 1/125. Zero or a negative value prints 1/0 instead of dividing by zero.
    const int n = s.ShutterSpeed > 0 ? 1000000 / s.ShutterSpeed : 0;
    // Aperture is in tenths, so 56 prints f5.6. The leading space separates the time from the
    // picture name.
    std::snprintf(text, sizeof text,
                  " %s quality %d 1/%d f%.1f flash %s (%s) zoom %d exposure %s self-timer %d battery %d focus %d mm",
                  ShotText(report.pictInfo).c_str(), s.Quality, n, s.Aperture / 10.0,
                  s.FlashFired ? "fired" : "not fired", flashModeText(s.FlashMode), s.ZoomPosition,
                  s.ExposureMode ? "manual" : "auto", s.SelfTimer, s.BatteryState, s.FocusPosition);
    return Printable(report.file) + ": " + Printable(PictureName(s)) + text;
}

} // namespace kdctool
