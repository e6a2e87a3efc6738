// Without a window system a windowed backend refuses to open and says to use --headless; the
// offscreen driver still works.
#include "SdlTestSupport.h"

#include <cstdlib>
#include <optional>

using namespace sdltest;

namespace {

/// Removes an environment variable for the object's lifetime.
class Unset {
  public:
    explicit Unset(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
        unsetenv(name);
    }
    ~Unset() {
        if (old_) setenv(name_, old_->c_str(), 1);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(NoDisplay, WindowedOpenFailsWithOneLineNamingHeadless) {
    Unset display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    sleigh::Stage::instance().reset();
    sleigh::sdl::SdlBackend backend;
    sleigh::sdl::SdlOptions options;
    options.audio = false;
    EXPECT_FALSE(backend.open(options));
    EXPECT_NE(backend.error().find("no display"), std::string::npos) << backend.error();
    EXPECT_NE(backend.error().find("--headless"), std::string::npos) << backend.error();
    EXPECT_EQ(backend.error().find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(backend.services().renderer, nullptr);

    options.offscreen = true;
    EXPECT_TRUE(backend.open(options)) << backend.error();
    EXPECT_NE(backend.services().renderer, nullptr);
}

} // namespace
