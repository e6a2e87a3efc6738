#pragma once
/// Where the program finds its packaged files, from a checkout's build or an installation.

#include <filesystem>

namespace app {

/// The folder of packaged files for a program at `executable`, in this order: `override`
/// (from $YULEFIND_ASSETS) when not empty; "assets" beside the program (a build); the
/// installed folder "../share/games/yulefind" relative to the program's folder (so an
/// installation moved or unpacked elsewhere still finds its own files); else `built`, where
/// this build put them. Only folders that exist are taken, except the last resort.
std::filesystem::path findAssetFolder(const std::filesystem::path& executable,
                                      const std::filesystem::path& override,
                                      const std::filesystem::path& built);

/// The running program's own file (from /proc/self/exe), or empty when it cannot be read.
std::filesystem::path runningExecutable();

} // namespace app
