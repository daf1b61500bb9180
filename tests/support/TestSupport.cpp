#include "TestSupport.h"

#include "registry/RegistryFile.h"
#include "registry/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace testsupport {

void ClearSettings()
{
    reg::StoreSession::setMemoryOnly(false);
    const QString store = reg::RegistryFilePath();
    if (QFileInfo(store).isDir())
        QDir(store).removeRecursively();
    QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(store);
}

QString SamplesDirSearched()
{
    // The environment may name them where ../shared/samples is not beside the
    // project (a second working tree, say).
    return qEnvironmentVariable("PICTARN_SAMPLES_DIR", QStringLiteral(PICTARN_SAMPLES_DIR));
}

QString SamplesDir()
{
    const QDir dir(SamplesDirSearched());
    // A folder without all of them (an empty one, say) counts as absent:
    // the tests skip rather than fail on a missing file.
    for (const char *name : {"DC120-flash-raw.kdc", "DC120-flash-high.kdc", "DC120-flash-medium.kdc",
                             "DC120-flash-low.kdc", "DC120_2.KDC", "DC50-1.kdc"})
        if (!dir.exists(QLatin1String(name))) return QString();
    return dir.absolutePath();
}

QString SamplePath(const QString &fileName)
{
    return SamplesDir() + QLatin1Char('/') + fileName;
}

MessageAnswers::MessageAnswers(std::deque<int> answers) : answers_(std::move(answers))
{
    previous_ = SetMessageDlgHandler([this](const MessageRequest &request) {
        asked_.push_back(request);
        if (!answers_.empty()) {
            const int answer = answers_.front();
            answers_.pop_front();
            return answer;
        }
        if (request.buttons & mbOK) return int(mrOk);
        if (request.buttons & mbYes) return int(mrYes);
        return int(mrCancel);
    });
}

MessageAnswers::~MessageAnswers() { SetMessageDlgHandler(previous_); }

QStringList MessageAnswers::texts() const
{
    QStringList out;
    for (const auto &request : asked_) out << request.text;
    return out;
}

} // namespace testsupport
