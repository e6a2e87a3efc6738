// The music loops cleanly and the effects sound like what they stand for.
#include "AssetFiles.h"
#include "Carol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

using namespace assettest;

// Looks at samples from `from` up to but not including `to`, with the end cut to the length of the
// sound. An empty range gives 0.
float peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        p = std::max(p, std::abs(s[i]));
    return p;
}

// Zero crossings per second: a rough measure of how high a sound is.
double crossingsPerSecond(const Sound& s) {
    long crossings = 0;
    // A sample of exactly zero counts as positive, so digital silence has no crossings. A plain
    // tone crosses twice per cycle: 750 Hz gives about 1500 a second.
    for (std::size_t i = 1; i < s.samples.size(); ++i)
        if ((s.samples[i - 1] < 0) != (s.samples[i] < 0)) ++crossings;
    return static_cast<double>(crossings) / s.seconds();
}

TEST(Music, LoopsOverWholeBarsFromSilenceToSilence) {
    const Sound music = decodeMp3(packaged() / "Bg_Sound.mp3");
    ASSERT_EQ(music.error, "");
    const auto carol = assetgen::readCarol(sources() / "carol.txt");
    // The expected length comes from the same notes file, so it follows when bars are added or the
    // tempo changes.
    const double expected = carol.secondsPerBar() * static_cast<double>(carol.bars.size());
    EXPECT_GE(music.seconds(), 30.0);
    // The encoder adds a little padding; anything beyond that would break the bar grid.
    EXPECT_NEAR(music.seconds(), expected, 0.1);
    // Whole samples per millisecond, rounded down: 44 at 44100 Hz, which makes each 5 ms window
    // below 220 samples long.
    const std::size_t ms = static_cast<std::size_t>(music.rate / 1000);
    const auto& s = music.samples;
    EXPECT_LT(peak(s, 0, 5 * ms), 0.03f) << "the loop must start in silence";
    EXPECT_LT(peak(s, s.size() - 5 * ms, s.size()), 0.03f) << "the loop must end in silence";
    EXPECT_GT(peak(s, 0, s.size()), 0.3f) << "the carol is audible";
}

TEST(Effects, TheChimeIsBrightAndTheBuzzIsLow) {
    const Sound chime = decodeMp3(packaged() / "Right_object_Sound.mp3");
    const Sound buzz = decodeMp3(packaged() / "Worg_object_Sound.mp3");
    ASSERT_EQ(chime.error, "");
    ASSERT_EQ(buzz.error, "");
    // The two limits leave a gap between 800 and 1500, so the sounds must differ clearly and not
    // just fall on either side of one line.
    EXPECT_GT(crossingsPerSecond(chime), 1500);
    EXPECT_LT(crossingsPerSecond(buzz), 800);
    EXPECT_LT(buzz.seconds(), 1.0) << "a miss is told briefly";
}

TEST(Effects, ClicksAreShortAndAudible) {
    for (const char* name : {"Button.mp3", "Button_press.mp3", "play_btn.mp3"}) {
        SCOPED_TRACE(name);
        const Sound s = decodeMp3(packaged() / name);
        ASSERT_EQ(s.error, "");
        EXPECT_LT(s.seconds(), 1.0);
        EXPECT_GT(peak(s.samples, 0, s.samples.size()), 0.3f);
    }
}

// A mistake in the carol's notes stops the build with the line that is wrong.
TEST(CarolReader, RejectsBadBarsNamingTheLine) {
    // Each bar breaks one rule, and `why` is a piece of the message it must cause. The first has
    // three notes of one beat, so it adds up to 3 where 4 are needed.
    const struct {
        const char* bar;
        const char* why;
    } cases[] = {
        {"C | E5:1 E5:1 E5:1", "4 beats"}, {"X | E5:4", "unknown chord"}, {"C | H5:4", "bad note"},
        {"C | E5", "without length"},      {"C | E5:x", "bad number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar);
        const auto file = std::filesystem::temp_directory_path() / "assetgen-carol.txt";
        std::ofstream(file) << "tempo 120\nC | C5:4\n" << c.bar << "\n";
        try {
            assetgen::readCarol(file);
            // Reached only when the reader does not throw. The failure is recorded without leaving
            // the test, so the file is still removed and the remaining cases run.
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(":3:"), std::string::npos) << e.what();
        }
        std::filesystem::remove(file);
    }
}

} // namespace
