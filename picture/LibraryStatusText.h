// The camera library's statuses as the user reads them, in the interface
// language: a reason for each, never a call name or a number.
#pragma once

#include "picture/DCLibSrc.h"

#include <QString>

QString LibraryStatusText(DCStatus status);
