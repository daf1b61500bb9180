// Help context numbers: the topics of the help file with these anchors.
#pragma once

inline constexpr int kHelpContents = 10000;           // contents; also the shot details window
inline constexpr int kHelpConversionSettings = 10007; // conversion settings, and the per-file dialog
inline constexpr int kHelpOptions = 10016;            // options dialog
