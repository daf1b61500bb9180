// Paths handed to Pictarn from outside: its command-line argument (a file
// manager's "open with") and files dropped on the main window. A folder is
// listed; a KDC file lists its folder and selects the picture.
#pragma once

#include <QString>
#include <QStringList>

class TFormMain;

struct OpenRequest {
    QString folder;       // the folder to list (absolute); empty: nothing to change
    QStringList pictures; // file names in folder to select
    QString problem;      // why a path was not opened; empty when all were
};

// What paths name. The first folder wins; otherwise the KDC files (regular
// files named *.kdc in any case) in the folder of the first of them.
OpenRequest ResolveOpenPaths(const QStringList &paths);

// Start-up, before the main window lists its first folder: that folder is
// the current directory, so the request's folder becomes it, just as if
// Pictarn were started there. False when it cannot be entered.
bool EnterStartFolder(OpenRequest &request);
// Start-up, with the window shown: selects the request's pictures and shows
// its problem, if any, and which of its pictures the listing left out.
void FinishStartOpen(TFormMain &form, const OpenRequest &request);

// Lists the request's folder in the window, as a double-click in the tree
// would, and selects its pictures; says which of them the listing left out.
// Nothing while a command runs.
void OpenInMainWindow(TFormMain &form, const OpenRequest &request);

// Selects the listed pictures whose file names are among names; the first
// becomes the current row and is scrolled into view. Returns the names that
// are not listed: files the listing could not read as DC120 pictures (another
// camera's KDC file, a damaged one).
QStringList SelectListedPictures(TFormMain &form, const QStringList &names);

// The message for pictures asked for that the listing left out; empty for
// none.
QString UnlistedPicturesText(const QStringList &names);
