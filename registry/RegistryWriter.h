// Writes a key tree as a Windows registry export ("Windows Registry Editor
// Version 5.00"), UTF-8, every key with its full path, values with their
// types: strings quoted, dwords as dword:, every other type as hex(N):.
#pragma once

#include "registry/RegistryTree.h"

#include <QByteArray>

namespace reg {

QByteArray WriteRegistryExport(const Key &root);

} // namespace reg
