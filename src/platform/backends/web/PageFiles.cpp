#include "PageFiles.h"

#include "WebPage.h"

#include "sleigh/AssetDiagnostic.h"

#include <emscripten/emscripten.h>

namespace sleigh::web::detail {

FileCounts PageFiles::counts() {
    int c[3] = {0, 0, 0};
    yf_file_counts(c);
    auto count = [](int n) { return n > 0 ? static_cast<std::size_t>(n) : std::size_t{0}; };
    return {count(c[0]), count(c[1]), count(c[2])};
}

} // namespace sleigh::web::detail

extern "C" {
/// The page gave up fetching the game file at `path` (where the game would read it) for
/// `reason`. Said once, as any other missing file: the later "cannot be read" of the same path
/// is not repeated, and the game goes on with its usual stand-in.
EMSCRIPTEN_KEEPALIVE void yf_file_failed(const char* path, const char* reason) {
    sleigh::assetDiagnostic(path, "cannot fetch %s (%s): the game goes on without it", path,
                            reason);
}
}
