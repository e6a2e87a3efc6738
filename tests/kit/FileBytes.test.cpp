// Reading a whole asset file: the bytes come back exactly; a missing file or a folder gives
// nothing, and every check that reads through it refuses a folder with its usual reason
// instead of throwing from inside the stream.
#include "DamagedFiles.h"
#include "TempDir.h"

#include "sleigh/kit/FileBytes.h"
#include "sleigh/kit/FontFile.h"
#include "sleigh/kit/SoundFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using damaged::Bytes;
using damaged::write;
using sleigh::kit::readFileBytes;

TEST(FileBytes, GivesEveryByteOfAFileAndNothingForMissingFilesAndFolders) {
    TempDir dir;
    Bytes all(70000);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<unsigned char>(i * 31 + i / 256);
    all[0] = 0, all[1] = 0x1a, all.back() = 0xff; // no byte ends or changes the reading
    write(dir / "all.bin", all);
    write(dir / "empty.bin", {});
    EXPECT_EQ(readFileBytes((dir / "all.bin").string()), all);
    EXPECT_EQ(readFileBytes((dir / "empty.bin").string()), Bytes{});
    EXPECT_EQ(readFileBytes((dir / "none.bin").string()), std::nullopt);
    EXPECT_EQ(readFileBytes(dir.path().string()), std::nullopt);
}

TEST(FileBytes, FontAndSoundChecksRefuseAFolderAsAFileThatCannotBeOpened) {
    const struct {
        const char* check;
        std::function<std::string(const std::string&)> problem;
    } checks[] = {
        {"font", [](const std::string& p) { return sleigh::kit::checkFont(p).problem; }},
        {"sound", [](const std::string& p) { return sleigh::kit::checkMp3(p).problem; }},
    };
    TempDir dir;
    std::filesystem::create_directory(dir / "asset");
    for (const auto& c : checks) {
        SCOPED_TRACE(c.check);
        std::string problem;
        EXPECT_NO_THROW(problem = c.problem((dir / "asset").string()));
        EXPECT_EQ(problem, "the file cannot be opened");
    }
}

} // namespace
