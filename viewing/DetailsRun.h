// The shot details command: every selected picture row, in list order, read
// again and shown in its own modal details window.
#pragma once

#include "conversion/PictureRows.h"
#include "picture/DCSubSrc.h"

#include <functional>

using PictureInfoReader = std::function<decltype(ReadPictureInfo)>;

// Reloads the profiles first (a stored factor that is not a number ends the
// command with its error), then shows each selected row's details. A file the
// reader rejects gets one error box naming it and the series goes on; "中止"
// (result 3) ends it after its window. The status text is "Ready" at the end, however it ends.
void RunDetails(PictureRows &source, const PictureInfoReader &read = ReadPictureInfo);
