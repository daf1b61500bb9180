// Sets the status text to "Ready" when a command's run ends, however it ends.
#pragma once

#include "conversion/PictureRows.h"

class ReadyAtEnd {
public:
    explicit ReadyAtEnd(PictureRows &source) : source_(source) {}
    ~ReadyAtEnd()
    {
        if (armed_) source_.SetStatusText(QStringLiteral("Ready"));
    }
    // "Ready" now, before what the run shows at its end (its account).
    void Now()
    {
        source_.SetStatusText(QStringLiteral("Ready"));
        armed_ = false;
    }
    ReadyAtEnd(const ReadyAtEnd &) = delete;
    ReadyAtEnd &operator=(const ReadyAtEnd &) = delete;

private:
    PictureRows &source_;
    bool armed_ = true;
};
