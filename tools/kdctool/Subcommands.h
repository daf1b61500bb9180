// The subcommands of kdctool. Each lives in its own file and is listed once
// in the table of main.cpp; a new one is a new file plus one table row.
#pragma once

#include <string>
#include <vector>

namespace kdctool {

using Args = std::vector<std::string>;

// Each returns the process exit status: 0 all files done, 1 a file failed,
// 2 a usage error.
int RunInfo(const Args &args);
int RunThumb(const Args &args);
int RunThumbnail(const Args &args);
int RunRaw(const Args &args);
int RunConvert(const Args &args);
int RunDng(const Args &args);

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

} // namespace kdctool
