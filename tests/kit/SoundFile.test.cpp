// The sound check: a whole packaged MP3 passes with its frames counted; a file cut short
// (inside a frame or between two), noisy, emptied or missing is found, each with its reason.
#include "TempDir.h"

#include "sleigh/kit/SoundFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using sleigh::kit::checkMp3;
using Bytes = std::vector<unsigned char>;

Bytes packaged(const std::string& name) {
    std::ifstream in(std::filesystem::path(YULEFIND_ASSET_DIR) / name, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST(SoundFile, EveryPackagedSoundIsWhole) {
    for (const char* name : {"Bg_Sound.mp3", "Button.mp3", "Button_press.mp3", "play_btn.mp3",
                             "Right_object_Sound.mp3", "Worg_object_Sound.mp3"}) {
        const auto r = checkMp3((std::filesystem::path(YULEFIND_ASSET_DIR) / name).string());
        EXPECT_TRUE(r.ok()) << name << ": " << r.problem;
        EXPECT_GT(r.frames, 2) << name;
    }
}

struct Damage {
    const char* name;
    std::function<Bytes(Bytes)> apply;
    const char* problem; // a part of the reason given
};

TEST(SoundFile, DamageIsFoundWithItsReason) {
    // A short effect of a few frames of one length.
    const Bytes whole = packaged("Button.mp3");
    ASSERT_GT(whole.size(), 1000u);
    const Damage damages[] = {
        {"the first half",
         [](Bytes b) {
             b.resize(b.size() / 2);
             return b;
         },
         "cut short"},
        {"cut between two frames after the middle",
         [](Bytes b) {
             // Every frame of this stream starts FF FB 90 (or 92 with a padding byte).
             std::size_t at = b.size() / 2;
             while (at + 3 < b.size() &&
                    !(b[at] == 0xff && b[at + 1] == 0xfb && (b[at + 2] & 0xfd) == 0x90))
                 ++at;
             b.resize(at);
             return b;
         },
         "its info frame gives (cut short?)"},
        {"all but the last byte",
         [](Bytes b) {
             b.pop_back();
             return b;
         },
         "ends inside frame"},
        {"noise of the same size",
         [](Bytes b) {
             std::mt19937 r(7);
             for (auto& c : b)
                 c = static_cast<unsigned char>(r());
             return b;
         },
         "does not start with an MPEG audio frame"},
        {"an empty file", [](Bytes) { return Bytes{}; }, "holds no MPEG audio frame"},
        {"a frame header zeroed",
         [](Bytes b) {
             std::fill(b.begin() + 420, b.begin() + 850, 0);
             return b;
         },
         "has no valid header"},
    };
    TempDir dir;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        const auto path = dir / "sound.mp3";
        write(path, d.apply(whole));
        const auto r = checkMp3(path.string());
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.problem.find(d.problem), std::string::npos) << r.problem;
    }
    EXPECT_NE(checkMp3((dir / "none.mp3").string()).problem.find("cannot be opened"),
              std::string::npos);
}

TEST(SoundFile, TagsAroundTheAudioAreAllowed) {
    Bytes b = packaged("Button.mp3");
    // An ID3v2 tag of 20 bytes (size in seven-bit groups) before, an ID3v1 tag after.
    Bytes tagged = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 20};
    tagged.resize(30, 0);
    tagged.insert(tagged.end(), b.begin(), b.end());
    Bytes v1(128, ' ');
    v1[0] = 'T', v1[1] = 'A', v1[2] = 'G';
    tagged.insert(tagged.end(), v1.begin(), v1.end());
    TempDir dir;
    write(dir / "tagged.mp3", tagged);
    const auto r = checkMp3((dir / "tagged.mp3").string());
    EXPECT_TRUE(r.ok()) << r.problem;
}

} // namespace
