#include "TestSupport.h"

#include "platform/RegistryFile.h"
#include "platform/RegistryStore.h"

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

QString SamplesDir()
{
    // The environment may name them where ../shared/samples is not beside the
    // project (a second working tree, say).
    const QDir dir(qEnvironmentVariable("PICTARN_SAMPLES_DIR", QStringLiteral(PICTARN_SAMPLES_DIR)));
    return dir.exists() ? dir.absolutePath() : QString();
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
