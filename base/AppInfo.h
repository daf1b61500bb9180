// Application-wide names.
#pragma once

// The application title: caption of the general error box and last
// component of the settings key.
inline constexpr const char kApplicationTitle[] = "Pictarn";
inline constexpr const char kApplicationVersion[] = "1.3";
