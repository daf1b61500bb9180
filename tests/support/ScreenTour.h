// For the developer's screen tours (tools, not tests): the main window opened
// as the program opens it, and pictures of the whole screen, to look at the
// program as a user sees it (run under a real X server).
#pragma once

#include <QString>

// Opens FormMain and its long-lived windows in pictureFolder, shows it at
// 760 × 480, and makes outFolder (created here) the folder of the pictures.
void OpenTourMainWindow(const QString &pictureFolder, const QString &outFolder);

// The folder given to OpenTourMainWindow.
QString TourOutFolder();

// Lets the screen settle (about 150 ms of events) and saves it as
// <TourOutFolder>/<name>.png.
void SaveScreen(const QString &name);
