// Helpers for the main window tests: a fresh main window started in a
// folder, the settings store, and folders of pictures.
#pragma once

#include "app/MainSrc.h"
#include "tests/support/TestSupport.h"

#include "KdcSynth.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

namespace apptest {

// Copies a sample picture into folder under newName; false when the samples are absent.
bool CopySample(const QString &sample, const QString &folder, const QString &newName);

// Writes a synthetic DC120 picture (tools/kdcsynth) into folder as fileName;
// false when it cannot be written.
bool WritePicture(const QString &folder, const QString &fileName, const kdcsynth::SynthOptions &options);
// The same with the picture name (the row's caption) and the scene drawn, a
// JPEG-packed picture of the best quality otherwise as the writer's defaults.
bool WritePicture(const QString &folder, const QString &fileName, const char *pictureName, int scene = 0);
// The 80 x 60 thumbnail a synthetic picture of this scene carries.
QImage SceneThumbnail(int scene);

// The main window as main() builds it, started in folder (the current
// directory during start-up), with the long-lived windows.
std::unique_ptr<TFormMain> StartMainWindow(const QString &folder);
// Shows the window and makes it the active one, so window shortcuts act.
bool ShowActive(TFormMain &form);

// Row texts in list order: caption|date|quality|shutter|aperture|flash.
QStringList RowTexts(const TFormMain &form);

// The settings store (emptied by testsupport::ClearSettings): written, read.
void WriteSetting(const QString &key, const QString &section, const QString &name, const QString &value);
// The stored text, or "<missing>".
QString ReadSetting(const QString &key, const QString &section, const QString &name);
// The placement key of this executable.
QString PlacementKey();

} // namespace apptest
