// The output names one conversion run has written, so that no picture of the
// run overwrites another's output: a later picture whose name is taken gets
// a numbered one.
#pragma once

#include <QSet>
#include <QString>
#include <functional>

class RunNames {
public:
    // exists: whether something is at a path on disk (the file layer's test
    // by default).
    explicit RunNames(std::function<bool(const QString &)> exists = {});

    bool WrittenInThisRun(const QString &path) const { return written_.contains(path); }
    void Written(const QString &path) { written_.insert(path); }

    // path when this run has not written it; otherwise the first of
    // "<name>-2<ext>", "<name>-3<ext>" ... in the same folder that this run
    // has not written and that does not exist.
    QString Free(const QString &path) const;

private:
    std::function<bool(const QString &)> exists_;
    QSet<QString> written_;
};
