// The preview command: every selected picture row, in list order, developed
// as a bitmap with its profile and shown in its own modal preview window.
#pragma once

#include "conversion/BatchConversion.h"

// Reloads the profiles, opens the progress dialog and previews each selected
// row. With the ConvSingle option the per-file dialog (without its output
// format and file-name groups) adjusts the profile for that picture only.
// Stopping in the progress dialog or cancelling the per-file dialog ends the
// run. A picture that cannot be read or developed gets one error box, naming
// the file and the reason, and the run goes on with the next. Whatever ends it, the progress dialog is released and the status text
// is "Ready"; failures propagate to the caller after that.
void RunPreview(PictureRows &source, const PictureDeveloper &developer = {});
