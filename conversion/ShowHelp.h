// Opens the help window at a context number.
#pragma once

void ShowHelpContext(int context);

inline constexpr int kHelpConversionSettings = 10007;
