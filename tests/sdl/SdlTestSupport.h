#pragma once
// Shared pieces of the SDL backend tests: tiny picture and sound fixtures written on the fly,
// a captured diagnostic log, and a stage running on an offscreen or windowed SDL backend.

#include "sleigh/Log.h"
#include "sleigh/Stage.h"
#include "sleigh/View.h"
#include "sleigh/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace sdltest {

namespace fs = std::filesystem;
using sleigh::Color4B;

inline void put16(std::ofstream& out, unsigned v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    out.write(b, 2);
}
inline void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

/// Writes a 24-bit BMP of w x h whose pixel (x, y) (y down from the top row) is `colour(x, y)`.
inline void writeBmp(const fs::path& path, int w, int h,
                     const std::function<Color4B(int, int)>& colour) {
    std::ofstream out(path, std::ios::binary);
    const int rowBytes = (w * 3 + 3) & ~3;
    const auto dataSize = static_cast<std::uint32_t>(rowBytes * h);
    out.write("BM", 2);
    put32(out, 54 + dataSize);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(w));
    put32(out, static_cast<std::uint32_t>(h)); // positive height: rows stored bottom-up
    put16(out, 1);
    put16(out, 24);
    for (int i = 0; i < 6; ++i)
        put32(out, 0);
    std::vector<char> row(static_cast<std::size_t>(rowBytes), 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Color4B c = colour(x, y);
            row[static_cast<std::size_t>(x * 3)] = static_cast<char>(c.b);
            row[static_cast<std::size_t>(x * 3 + 1)] = static_cast<char>(c.g);
            row[static_cast<std::size_t>(x * 3 + 2)] = static_cast<char>(c.r);
        }
        out.write(row.data(), rowBytes);
    }
}

/// Writes a 32-bit BMP with an alpha channel: pixel (x, y) (y down from the top row) is
/// `colour(x, y)`, alpha included.
inline void writeAlphaBmp(const fs::path& path, int w, int h,
                          const std::function<Color4B(int, int)>& colour) {
    std::ofstream out(path, std::ios::binary);
    const auto dataSize = static_cast<std::uint32_t>(w * h * 4);
    out.write("BM", 2);
    put32(out, 54 + dataSize);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(w));
    put32(out, static_cast<std::uint32_t>(h));
    put16(out, 1);
    put16(out, 32);
    for (int i = 0; i < 6; ++i)
        put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Color4B c = colour(x, y);
            put32(out, (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) |
                           (std::uint32_t{c.g} << 8) | c.b);
        }
    }
}

inline void writeSolidBmp(const fs::path& path, int w, int h, Color4B c) {
    writeBmp(path, w, h, [c](int, int) { return c; });
}

/// Writes a mono 16-bit WAV of a quiet 440 Hz tone lasting `seconds`.
inline void writeWav(const fs::path& path, double seconds) {
    const int rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        put16(out, static_cast<unsigned>(static_cast<std::int16_t>(
                       2000.0 * std::sin(2.0 * 3.14159265 * 440.0 * i / rate))) &
                       0xFFFF);
}

/// A fresh folder under the system's temporary folder, removed at the end of the test.
class TempDir {
  public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id too: other checkouts may run the same tests on this machine at once.
        std::string name = std::string("sleigh-sdl-") + (info ? info->name() : "test") + "-" +
                           std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = fs::temp_directory_path() / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

  private:
    fs::path path_;
};

/// Collects the engine's diagnostics for the lifetime of the object.
class Diagnostics {
  public:
    Diagnostics() {
        previous_ =
            sleigh::setDiagnosticSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~Diagnostics() { sleigh::setDiagnosticSink(previous_); }
    int countMentioning(const std::string& word) const {
        int n = 0;
        for (const auto& l : lines)
            n += l.find(word) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;

  private:
    sleigh::LogSink previous_;
};

/// True when two colours differ by at most `tolerance` in every channel (alpha ignored).
inline bool near(Color4B a, Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline std::string str(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

inline bool hasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

/// The font every machine that builds the game has (fonts-liberation2).
inline constexpr const char* kFont =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

/// A stage on a freshly opened SDL backend with its assets in a temporary folder.
class StageOnSdl : public ::testing::Test {
  protected:
    /// Opens the backend (GTEST_SKIP when a window is asked for and there is no display).
    void openBackend(bool offscreen, sleigh::Size size = {320, 240}, bool audio = false,
                     const char* title = nullptr) {
        sleigh::Stage::instance().reset();
        sleigh::Stage::instance().setAssetRoot(dir.path());
        if (title) sleigh::Stage::instance().setView(sleigh::View::create(title));
        if (!offscreen && !hasDisplay()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        sleigh::sdl::SdlOptions options;
        options.visibleSize = size;
        options.offscreen = offscreen;
        options.audio = audio;
        options.vsync = false;
        ASSERT_TRUE(backend.open(options)) << backend.error();
        backend.install();
    }
    void TearDown() override {
        sleigh::Stage::instance().reset();
        sleigh::Stage::instance().setBackend({});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            sleigh::Stage::instance().frame(1.0 / 60.0);
    }

    TempDir dir;
    sleigh::sdl::SdlBackend backend;
};

} // namespace sdltest
