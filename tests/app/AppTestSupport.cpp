/*
 * Test helpers that set up the main window and its surroundings. They put pictures in a folder,
 * either copied from the samples or synthesised. They reach the settings store through TRegIniFile
 * under the same key paths the program uses, and they read out the window's rows. StartMainWindow
 * builds the window as main() does while the given folder is current, then restores the previous
 * current directory.
 */
#include "AppTestSupport.h"

#include "app/AboutSrc.h"
#include "app/MainWindows.h"
#include "registry/RegIniFile.h"
#include "registry/RegistryFile.h"
#include "registry/RegistryStore.h"
#include "settings/OptionSrc.h"
#include "settings/Winplace.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace apptest {

bool CopySample(const QString &sample, const QString &folder, const QString &newName)
{
    // An empty samples folder means the samples are absent. The result is false before any copy is
    // tried.
    if (testsupport::SamplesDir().isEmpty()) return false;
    const QString target = folder + QLatin1Char('/') + newName;
    if (!QFile::copy(testsupport::SamplePath(sample), target)) return false;
    // The copy gets owner read and write only, whatever permissions the sample has.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

bool WritePicture(const QString &folder, const QString &fileName, const kdcsynth::SynthOptions &options)
{
    const std::vector<uint8_t> bytes = kdcsynth::SynthesizeKdc(options);
    QFile file(folder + QLatin1Char('/') + fileName);
    // True only when the file opened and the whole byte count was written. The file closes as it
    // goes out of scope.
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

bool WritePicture(const QString &folder, const QString &fileName, const char *pictureName, int scene)
{
    kdcsynth::SynthOptions options;
    options.storage = kdcsynth::Storage::JpegPacked;
    options.name = pictureName;
    options.scene = scene;
    return WritePicture(folder, fileName, options);
}

QImage SceneThumbnail(int scene)
{
    const std::vector<uint8_t> rgb = kdcsynth::SceneThumbnailRgb(scene);
    QImage image(80, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            // Three bytes per pixel, row by row: pixel (1, 1) starts at (1·80+1)·3 = 243.
            const uint8_t *p = rgb.data() + (y * 80 + x) * 3;
            image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
        }
    return image;
}

std::unique_ptr<TFormMain> StartMainWindow(const QString &folder)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    auto form = std::make_unique<TFormMain>();
    // The global FormMain points at the new window before FormCreate runs. The unique_ptr keeps
    // ownership.
    FormMain = form.get();
    form->FormCreate();
    CreateLongLivedWindows(form.get());
    // Restored only after the long-lived windows exist, so everything start-up reads relative to
    // the current directory comes from folder.
    QDir::setCurrent(previous);
    return form;
}

bool ShowActive(TFormMain &form)
{
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    return QTest::qWaitForWindowActive(&form);
}

QStringList RowTexts(const TFormMain &form)
{
    QStringList rows;
    for (int row = 0; row < form.RowCount(); ++row) {
        QStringList fields{form.RowCaption(row)};
        for (int sub = 1; sub < 6; ++sub) fields << form.RowSubItem(row, sub);
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

void WriteSetting(const QString &key, const QString &section, const QString &name, const QString &value)
{
    TRegIniFile reg(OrvaneKeyPath(key));
    reg.WriteString(section, name, value);
    reg.CloseKey();
}

QString ReadSetting(const QString &key, const QString &section, const QString &name)
{
    TRegIniFile reg(OrvaneKeyPath(key));
    // The "<missing>" default tells an absent value apart from a stored empty text.
    const QString value = reg.ReadString(section, name, QStringLiteral("<missing>"));
    reg.CloseKey();
    return value;
}

QString PlacementKey()
{
    return PlacementKeyName();
}

} // namespace apptest
