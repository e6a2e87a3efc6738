#include "sleigh/AssetDiagnostic.h"

#include "sleigh/Log.h"

#include <cstdarg>
#include <mutex>
#include <set>

namespace sleigh {

namespace {

// The stage sizes a picture, the renderer loads it, a screenshot's renderer loads it again:
// each would otherwise name the same broken file. The set is process-wide because those
// parts do not know each other.
struct Reported {
    std::mutex mutex;
    std::set<std::string> paths;
};

Reported& reported() {
    static Reported instance;
    return instance;
}

} // namespace

bool assetDiagnostic(const std::string& path, const char* fmt, ...) {
    {
        Reported& r = reported();
        std::lock_guard lock(r.mutex);
        if (!r.paths.insert(path).second) return false;
    }
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    diagnostic("%s", line.c_str());
    return true;
}

bool assetWasReported(const std::string& path) {
    Reported& r = reported();
    std::lock_guard lock(r.mutex);
    return r.paths.count(path) != 0;
}

void resetAssetReports() {
    Reported& r = reported();
    std::lock_guard lock(r.mutex);
    r.paths.clear();
}

} // namespace sleigh
