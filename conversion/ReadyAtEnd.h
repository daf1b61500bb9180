// Sets the status text to "Ready" when a command's run ends, however it ends.
#pragma once

#include "conversion/BatchConversion.h"

class ReadyAtEnd {
public:
    explicit ReadyAtEnd(ConversionSource &source) : source_(source) {}
    ~ReadyAtEnd() { source_.SetStatusText(QStringLiteral("Ready")); }
    ReadyAtEnd(const ReadyAtEnd &) = delete;
    ReadyAtEnd &operator=(const ReadyAtEnd &) = delete;

private:
    ConversionSource &source_;
};
