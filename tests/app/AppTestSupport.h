// Helpers for the main window tests: a fresh main window in a temporary
// current folder, and folders of pictures.
#pragma once

#include "app/MainSrc.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace apptest {

// Copies a sample picture into folder under newName; false when the samples are absent.
bool CopySample(const QString &sample, const QString &folder, const QString &newName);

// The main window as main() builds it, started in folder (its current directory during FormCreate).
std::unique_ptr<TFormMain> StartMainWindow(const QString &folder);

// Row texts of the list in list order: caption|sub1|..|sub5 (sub-item 0, the path, left out).
QStringList RowTexts(const TFormMain &form);

} // namespace apptest
