// Reads a Windows registry export ("Windows Registry Editor Version 5.00",
// UTF-8) into a key tree.
#pragma once

#include "registry/RegistryTree.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace reg {

inline constexpr char kExportHeader[] = "Windows Registry Editor Version 5.00";

// Where and why a store's text could not be read.
struct ParseFailure {
    int line = 0; // 1-based
    QString reason;
};

// Fills root (the invisible parent of the hives) from text. Returns false and
// sets failure when the text is not a registry export this store can keep
// faithfully; root is then left in an unspecified state. An empty text is an
// empty store.
bool ParseRegistryExport(const QByteArray &text, Key &root, ParseFailure &failure);

} // namespace reg
