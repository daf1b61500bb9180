#include "AppTestSupport.h"

#include "tests/support/TestSupport.h"
#include "app/MainWindows.h"

#include <QDir>
#include <QFile>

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
    QDir::setCurrent(previous);
    return form;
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

} // namespace apptest
