// Viewing commands of the main window.
#include "app/MainSrc.h"

// "ﾌﾟﾚﾋﾞｭｰ(&P)": previews the selected pictures (filled by the viewing work).
void TFormMain::MenuPreviewClick() {}

// "詳細情報(&D)" / "撮影情報(&D)": shot details of the selected pictures.
void TFormMain::MenuDetailClick() {}
