#include "app/NativeEntry.h"

#include "app/GameApplication.h"

#include <cstdio>
#include <memory>

namespace {

/// The platform log: one line "<priority>/<tag>: <text>" on standard error, kept apart from
/// the game log on standard output.
void platformLog(char priority, const char* tag, const char* text) {
    std::fprintf(stderr, "%c/%s: %s\n", priority, tag, text);
    std::fflush(stderr);
}

} // namespace

GameApplication& yulefind_native_init() {
    platformLog('D', "main", "yulefind_native_init");
    // The one application object of the process; it must outlive every frame, so it lives in
    // a function-local static that the process exit destroys.
    static std::unique_ptr<GameApplication> application;
    if (!application) application = std::make_unique<GameApplication>();
    return *application;
}
