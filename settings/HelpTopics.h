// Help context numbers: the topics of the help file (app/help/PICTARN.html)
// with these anchors. Here, in the lowest room whose dialogs open them (the
// options dialog), so the conversion, viewing and main windows share them.
#pragma once

inline constexpr int kHelpContents = 10000;           // contents; also the shot details window
inline constexpr int kHelpConversionSettings = 10007; // conversion settings, and the per-file dialog
inline constexpr int kHelpOptions = 10016;            // options dialog
