// The preview command: every selected picture row, in list order, developed
// as a bitmap with its profile and shown in its own modal preview window, in
// which the user may step through the whole list.
#pragma once

#include "conversion/BatchConversion.h"
#include "viewing/PreviewDevelop.h"

// Reloads the profiles, opens the progress dialog and previews each row
// selected when the run begins. With the ConvSingle option the per-file
// dialog (without its output format and file-name groups) adjusts the
// profile for that picture only. Stopping in the progress dialog or
// cancelling the per-file dialog ends the run. A picture that cannot be read
// or developed gets one error box, naming the file and the reason, and the
// run goes on with the next. Whatever ends it, the progress dialog is
// released and the status text is "Ready"; failures propagate to the caller
// after that.
//
// The window steps through every row of the list, selected or not, in list
// order; the list's current row follows. Those pictures are developed by
// stepDevelop on a thread of their own, each with its quality class's
// profile (after "以降全て(&A)" with the run's), without the per-file dialog; a
// picture that fails says why in the window. Closing the window goes on with
// the next selected row, whichever picture it showed last.
void RunPreview(PictureRows &source, const PictureDeveloper &developer = {},
                const PreviewDevelopFunction &stepDevelop = DevelopForPreview);
