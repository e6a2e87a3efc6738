// The sound check: a whole packaged MP3 passes with its frames counted; a file cut short
// (inside a frame or between two), noisy, emptied or missing is found, each with its reason.
#include "DamagedFiles.h"
#include "TempDir.h"

#include "sleigh/kit/SoundFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using damaged::Bytes;
using sleigh::kit::checkMp3;

TEST(SoundFile, EveryPackagedSoundIsWhole) {
    for (const char* name : {"Bg_Sound.mp3", "Button.mp3", "Button_press.mp3", "play_btn.mp3",
                             "Right_object_Sound.mp3", "Worg_object_Sound.mp3"}) {
        const auto r = checkMp3((std::filesystem::path(YULEFIND_ASSET_DIR) / name).string());
        EXPECT_TRUE(r.ok()) << name << ": " << r.problem;
        EXPECT_GT(r.frames, 2) << name;
    }
}

TEST(SoundFile, DamageIsFoundWithItsReason) {
    // A short effect of a few frames of one length.
    const Bytes whole = damaged::packaged("Button.mp3");
    ASSERT_GT(whole.size(), 1000u);
    const std::vector<damaged::Case> damages = {
        {"the first half", damaged::halve, "cut short"},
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
        {"noise of the same size", damaged::noise(7), "does not start with an MPEG audio frame"},
        {"an empty file", damaged::cutTo(0), "holds no MPEG audio frame"},
        {"a frame header zeroed",
         [](Bytes b) {
             std::fill(b.begin() + 420, b.begin() + 850, 0);
             return b;
         },
         "has no valid header"},
    };
    TempDir dir;
    damaged::expectEachFound(whole, dir / "sound.mp3", damages, checkMp3);
    EXPECT_NE(checkMp3((dir / "none.mp3").string()).problem.find("cannot be opened"),
              std::string::npos);
}

TEST(SoundFile, TagsAroundTheAudioAreAllowed) {
    Bytes b = damaged::packaged("Button.mp3");
    // An ID3v2 tag of 20 bytes (size in seven-bit groups) before, an ID3v1 tag after.
    Bytes tagged = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 20};
    tagged.resize(30, 0);
    tagged.insert(tagged.end(), b.begin(), b.end());
    Bytes v1(128, ' ');
    v1[0] = 'T', v1[1] = 'A', v1[2] = 'G';
    tagged.insert(tagged.end(), v1.begin(), v1.end());
    TempDir dir;
    damaged::write(dir / "tagged.mp3", tagged);
    const auto r = checkMp3((dir / "tagged.mp3").string());
    EXPECT_TRUE(r.ok()) << r.problem;
}

} // namespace
