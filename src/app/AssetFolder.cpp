// The packaged files live beside the program in a build, and in the games' share folder when
// installed. Both are found from the program's own place rather than a path fixed at build
// time, which would name the build folder of the machine that made the package.

#include "app/AssetFolder.h"

#include <system_error>

namespace app {

namespace {

bool isFolder(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

} // namespace

std::filesystem::path findAssetFolder(const std::filesystem::path& executable,
                                      const std::filesystem::path& override,
                                      const std::filesystem::path& built) {
    if (!override.empty()) return override;
    if (!executable.empty()) {
        const std::filesystem::path home = executable.parent_path();
        for (const std::filesystem::path& candidate :
             {home / "assets", home / ".." / "share" / "games" / "yulefind"}) {
            if (isFolder(candidate)) return candidate.lexically_normal();
        }
    }
    return built;
}

std::filesystem::path runningExecutable() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

} // namespace app
