// SDL's start never launches a message bus for the game alone, and never hides a session's
// own bus.
#include "SdlTestSupport.h"

#include "sleigh/sdl/SessionBus.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

using namespace sdltest;

namespace {

// Each row pairs a bus address and a runtime folder with the expected answer. An empty string
// counts as unset, a runtime folder counts only if it holds an entry named bus, and a given
// address is enough even when the folder has none.
TEST(SessionBus, ABusIsLaunchedOnlyWhereTheSessionNamesNone) {
    TempDir dir;
    fs::create_directories(dir / "with");
    fs::create_directories(dir / "without");
    std::ofstream(dir / "with" / "bus").put('\n'); // stands for the bus socket
    const std::string hasBus = (dir / "with").string(), noBus = (dir / "without").string();
    struct Case {
        const char* address;
        const char* runtimeDir;
        bool launched;
    };
    const Case cases[] = {
        {nullptr, nullptr, true},
        {"", "", true},
        {nullptr, noBus.c_str(), true},
        {nullptr, hasBus.c_str(), false},
        {"unix:path=/run/user/1000/bus", nullptr, false},
        {"unix:path=/run/user/1000/bus", noBus.c_str(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sleigh::sdl::busWouldBeLaunched(c.address, c.runtimeDir), c.launched)
            << (c.address ? c.address : "(no address)") << " / "
            << (c.runtimeDir ? c.runtimeDir : "(no runtime folder)");
    }
}

/// Sets or clears an environment variable for one scope, then puts back what was there.
class ScopedVariable {
  public:
    // The old value is copied before the variable changes, because the pointer from getenv may not
    // survive a later setenv. An empty optional means the variable was unset, which differs from
    // set but empty.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the same variable a second time when it is destroyed.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Kept as a pointer, so the name must outlive the object; the callers here pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SessionBus, ASessionsOwnBusIsKeptAndAMissingOneIsNotLaunched) {
    {
        ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
        sleigh::sdl::preventBusLaunch();
        EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus");
    }
    TempDir runtime;
    // Its destructor also undoes the "disabled:" that the call below writes, so later tests see
    // the original environment.
    ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", nullptr);
    ScopedVariable folder("XDG_RUNTIME_DIR", runtime.path().c_str());
    sleigh::sdl::preventBusLaunch();
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
}

} // namespace
