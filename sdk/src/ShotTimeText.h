// The TIFF date-time text "YYYY:MM:DD HH:MM:SS".
#pragma once

#include "KdcPicture.h"

#include <optional>
#include <string_view>

namespace dc120 {

// Nothing when the text is not in that form or a part is out of range
// (an unset camera clock may store blanks or zeros).
std::optional<ShotTime> ParseShotTime(std::string_view text);

} // namespace dc120
