// Folders and KDC files dropped on the main window: a folder is listed, KDC
// files list their folder and are selected.
#pragma once

class TFormMain;

// Makes the window take drops of local folders and KDC files; other drops,
// and any drop while a command runs, are refused.
void AcceptDropsOn(TFormMain &form);
