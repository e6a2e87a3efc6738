// The generator writes the same bytes on every run, so builds are reproducible and assets are
// only "changed" when their sources are.
#include "AssetFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;

// Maps each regular file's path, relative to the root, to its bytes, so trees in different folders
// can be compared name by name. Directories are not recorded, so an extra empty one goes
// unnoticed.
std::map<std::string, std::string> readTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[fs::relative(e.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// Runs the generator through the shell and returns the status, 0 on success. The single quotes
// keep a path with spaces in one argument.
int generate(const fs::path& out) {
    const std::string command =
        std::string("'") + ASSETGEN_EXE + "' --sources '" + assettest::sources().string() +
        "' --out '" + out.string() +
        "' --group objects backgrounds layers menu play particles sounds fonts";
    return std::system(command.c_str());
}

TEST(Generator, TwoRunsWriteIdenticalBytes) {
    TempDir first, second;
    ASSERT_EQ(generate(first.path()), 0);
    ASSERT_EQ(generate(second.path()), 0);
    const auto a = readTree(first.path()), b = readTree(second.path());
    ASSERT_EQ(a.size(), b.size());
    // Without this lower bound, two runs that both wrote nothing would count as identical.
    ASSERT_GE(a.size(), assettest::manifest().size());
    for (const auto& [name, bytes] : a) {
        // Equal sizes plus every name of the first tree being in the second mean the same set of
        // files. Stopping here also keeps b.at from throwing.
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between two runs";
    }
    // And the build's own output is the same too.
    const auto built = readTree(assettest::packaged());
    for (const auto& [name, bytes] : a) {
        // Files that the build's folder does not have are passed over; only shared names are
        // compared.
        if (built.count(name)) {
            EXPECT_TRUE(bytes == built.at(name)) << name << " differs from the build's";
        }
    }
}

TEST(Generator, ContactSheetShowsEveryPicture) {
    TempDir out;
    const auto sheet = out / "sheet.png";
    const std::string command = std::string("'") + ASSETGEN_EXE + "' --sheet '" +
                                assettest::packaged().string() + "' '" + sheet.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int pictures = 0;
    for (const auto& e : fs::recursive_directory_iterator(assettest::packaged()))
        pictures += e.path().extension() == ".png";
    const auto image = assettest::loadImage(sheet);
    ASSERT_TRUE(image);
    EXPECT_EQ(image.width(), 8 * 200); // eight cells of 200 x 170 to a row
    // Rounds up to whole rows: 17 pictures give 24 / 8 = 3 rows, 510 pixels high.
    EXPECT_EQ(image.height(), (pictures + 7) / 8 * 170);
    // A folder without pictures is an error, not an empty sheet.
    const std::string empty = std::string("'") + ASSETGEN_EXE + "' --sheet '" +
                              out.path().string() + "/nothing' '" + (out / "none.png").string() +
                              "' 2>/dev/null";
    // The folder exists but is empty, so the failure expected next comes from the lack of pictures
    // and not from a missing path.
    fs::create_directories(out / "nothing");
    EXPECT_NE(std::system(empty.c_str()), 0);
    EXPECT_FALSE(fs::exists(out / "none.png"));
}

TEST(Generator, FailsOnAnUnknownGroupAndWritesNothing) {
    TempDir out;
    const std::string command = std::string("'") + ASSETGEN_EXE + "' --sources '" +
                                assettest::sources().string() + "' --out '" + out.path().string() +
                                "' --group nonsense 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    // The exit status alone would not show output left behind before the failure.
    EXPECT_TRUE(fs::is_empty(out.path()));
}

} // namespace
