// File commands of the main window: copy, move, delete of the selected KDC files.
#include "app/MainSrc.h"

void TFormMain::MenuCopyClick() {}
void TFormMain::MenuMoveClick() {}
void TFormMain::MenuDeleteClick() {}
