// The options and the four conversion profiles, and their storage in the
// settings key "Software\Orvane\Pictarn".
#pragma once

#include "base/DevelopSettings.h"

#include <QString>
#include <array>
#include <cstdint>

// The user options, in stored order.
struct UOption {
    QString ConvDir;        // destination folder last confirmed for conversion
    QString MoveDir;        // ... for move
    QString CopyDir;        // ... for copy
    int32_t Thumb = 0;      // thumbnails in the details list (on when not 0)
    int32_t ConvDate = 0;   // stamp converted files with the shooting time (on when 1)
    int32_t Exist = 0;      // ask before replacing an existing file (on when 1)
    int32_t ConvSingle = 0; // per-file settings dialog during conversion (on when 1)
    int32_t Trash = 1;      // delete into the desktop's trash (on when not 0); otherwise at once
    int32_t ThumbSize = 80; // thumbnail view's width: 80 (the camera's), 128 or 256
};

// One conversion profile: what the development takes, and the output
// file-name pattern. Its fields, their stored names and defaults:
// ProfileFields.h.
struct UDefSub : DevelopSettings {
    QString Fname; // output file-name pattern
};

// The four profiles, indexed by quality class (0 best .. 3 snap).
using UDef = std::array<UDefSub, 4>;

// "Software\Orvane\Pictarn" under HKEY_CURRENT_USER.
QString SettingsKeyPath();

extern UOption Options;
extern UDef ConvProfiles;

// Each opens the settings key afresh and closes it at the end, also when an
// error breaks the work off. Failures: RegistryError (a value of a non-text
// type, a store that cannot be read), InOutError, and for LoadConvProfiles
// ConvertError "'<text>' は浮動小数点数ではありません" for a factor text that is
// not a number (the values read before it are already stored).
void LoadOptions();
void SaveOptions();
// Saves the one folder option that a command changed: the other six are first
// taken from the store (in memory too), so what another running instance saved
// meanwhile is kept rather than written over.
void SaveOptionChanging(QString UOption::*folder);
void LoadConvProfiles();
void SaveConvProfiles();

// "最高画質" 0, "高画質" 1, "標準" 2, anything else 3. Exact comparison.
int QualityClassFromText(const QString &qualityText);
