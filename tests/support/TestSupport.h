// Helpers shared by the tests.
#pragma once

#include "base/MessageBox.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace testsupport {

// The real DC120 pictures (the cache variable PICTARN_SAMPLES_DIR, by default
// beside the project), or an empty string when the folder or any of its six
// pictures is absent (tests then skip with a message).
QString SamplesDir();
QString SamplePath(const QString &fileName);
// The folder looked in (the environment's PICTARN_SAMPLES_DIR, else the
// build's), for skip messages.
QString SamplesDirSearched();

// Empties the settings store: removes whatever stands in its place (a file,
// a folder, one without permissions) and leaves memory-only use.
void ClearSettings();

// Answers message boxes from a queue while in scope and records every box
// asked. An empty queue answers the first button (OK, else Yes).
class MessageAnswers {
public:
    explicit MessageAnswers(std::deque<int> answers = {});
    ~MessageAnswers();
    MessageAnswers(const MessageAnswers &) = delete;
    MessageAnswers &operator=(const MessageAnswers &) = delete;

    void push(int answer) { answers_.push_back(answer); }
    const std::vector<MessageRequest> &asked() const { return asked_; }
    QStringList texts() const;

private:
    std::deque<int> answers_;
    std::vector<MessageRequest> asked_;
    MessageDlgHandler previous_;
};

} // namespace testsupport

// GoogleTest: skip the test when the samples folder is absent.
#define SKIP_WITHOUT_SAMPLES()                                                          \
    do {                                                                                \
        if (testsupport::SamplesDir().isEmpty())                                        \
            GTEST_SKIP() << "samples absent (" << testsupport::SamplesDirSearched().toStdString() << ")"; \
    } while (0)
