// Where the program finds its packaged files (a build, an installation, wherever it was
// unpacked, or the folder named in $YULEFIND_ASSETS) and the version it reports.
#include "AppProcess.h"
#include "TempDir.h"
#include "app/AssetFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using app::findAssetFolder;

// Checks the order in which findAssetFolder picks a folder, using small directory trees in a
// temporary place, then runs the real program to see what --version prints. A named folder comes
// first, then assets beside the program, then the shared folder of an installation, and last the
// path fixed at build time.
TEST(Installation, TheAssetFolderIsFoundFromWhereTheProgramIs) {
    TempDir dir;
    const fs::path build = dir / "build", root = dir / "root";
    fs::create_directories(build / "assets");
    fs::create_directories(root / "usr/games");
    fs::create_directories(root / "usr/share/games/yulefind");
    fs::create_directories(dir / "bare");
    // Never created here: the last resort is handed back as given, whether or not it exists.
    const fs::path built = "/where/the/build/put/them";
    struct Case {
        const char* what;
        fs::path executable, override, expected;
    };
    // The first row uses the build tree, which does have an assets folder, so it proves precedence
    // and not just a fallback.
    const Case cases[] = {
        {"the named folder wins", build / "yulefind", "/chosen", "/chosen"},
        {"a build's folder beside the program", build / "yulefind", "", build / "assets"},
        {"an installation, wherever it is unpacked", root / "usr/games/yulefind", "",
         root / "usr/share/games/yulefind"},
        {"nothing near the program", dir / "bare/yulefind", "", built},
        {"the program's place unknown", "", "", built},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findAssetFolder(c.executable, c.override, built), c.expected) << c.what;
}

TEST(Installation, VersionIsPrintedAndNothingRuns) {
    TempDir dir;
    auto run = app_test::runYulefind({"--version", "--data-dir", (dir / "data").string()},
                                     dir.path(), "version");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string("yulefind ") + YULEFIND_VERSION + "\n");
    EXPECT_EQ(run.err, "");
    // The data folder is named but not made beforehand, so its absence shows that --version ends
    // before any data is set up.
    EXPECT_FALSE(fs::exists(dir / "data"));
}

} // namespace
