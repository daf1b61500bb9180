// Conversion commands of the main window.
#include "app/MainSrc.h"

// "変換(&C)": converts the selected pictures (filled by the conversion work).
void TFormMain::MenuConvClick() {}

// "変換設定(&S)...": the conversion settings dialog.
void TFormMain::MenuSetupClick() {}
