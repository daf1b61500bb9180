// Help context numbers: the topics of PICTARN.html with these anchors.
#pragma once

#include "platform/HelpService.h"

inline constexpr int kHelpContents = 10000;       // contents; also the shot details window
inline constexpr int kHelpConversionSetup = 10007; // conversion settings dialog
inline constexpr int kHelpOptions = 10016;        // options dialog
