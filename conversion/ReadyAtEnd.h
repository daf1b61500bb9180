// Sets the status text to "Ready" when a command's run ends, however it ends.
#pragma once

#include "conversion/PictureRows.h"

class ReadyAtEnd {
public:
    explicit ReadyAtEnd(PictureRows &source) : source_(source) {}
    ~ReadyAtEnd() { source_.SetStatusText(QStringLiteral("Ready")); }
    ReadyAtEnd(const ReadyAtEnd &) = delete;
    ReadyAtEnd &operator=(const ReadyAtEnd &) = delete;

private:
    PictureRows &source_;
};
