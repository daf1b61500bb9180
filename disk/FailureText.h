// Our texts for the system's file errors (Japanese in the program's
// half-width style, or their English), so that neither the system's own
// text nor an error number reaches the user.
#pragma once

#include <QString>

class FileError;

// What happened, for an errno value: "ﾌｧｲﾙが見つかりません", "ﾃﾞｨｽｸの空き容量が
// 足りません", ... A value without a text of its own gets a general one.
QString SystemErrorText(int error);

// The file error of the Qt-free file layer as the user reads it: its reason
// (SystemErrorText, or the layer's own reason for a fault the system has no
// number for, such as "not a regular file").
QString FileErrorReason(const FileError &error);

// True for the faults of a destination that make the rest of a run pointless:
// the disk is full, the file system is read-only, the folder is gone or may
// not be written.
bool EndsTheRun(int error);
