#include "AppTestSupport.h"

#include "app/AboutSrc.h"
#include "app/MainWindows.h"
#include "platform/RegIniFile.h"
#include "platform/RegistryFile.h"
#include "platform/RegistryStore.h"
#include "settings/OptionSrc.h"
#include "settings/Winplace.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace apptest {

bool CopySample(const QString &sample, const QString &folder, const QString &newName)
{
    if (testsupport::SamplesDir().isEmpty()) return false;
    const QString target = folder + QLatin1Char('/') + newName;
    if (!QFile::copy(testsupport::SamplePath(sample), target)) return false;
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

std::unique_ptr<TFormMain> StartMainWindow(const QString &folder)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    auto form = std::make_unique<TFormMain>();
    FormMain = form.get();
    form->FormCreate();
    CreateLongLivedWindows(form.get());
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
    const QString value = reg.ReadString(section, name, QStringLiteral("<missing>"));
    reg.CloseKey();
    return value;
}

QString PlacementKey()
{
    return PlacementKeyName();
}

} // namespace apptest
