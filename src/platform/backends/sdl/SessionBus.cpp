// SDL connects to the session bus as it starts, for the screensaver and input methods. In a
// session without one (a bare X server, a test display) libdbus then launches a bus of its
// own through dbus-launch: a child process on every start, a daemon left running after the
// game if dbus-launch is installed, and a few milliseconds before the first frame. Such a bus
// has no screensaver service on it, so it keeps nothing awake: SDL then suspends the
// screensaver through the X server, as it does when there is no bus at all.

#include "sleigh/sdl/SessionBus.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sleigh::sdl {

bool busWouldBeLaunched(const char* address, const char* runtimeDir) {
    if (address && *address) return false;
    if (!runtimeDir || !*runtimeDir) return true;
    std::error_code ec;
    return !std::filesystem::exists(std::filesystem::path(runtimeDir) / "bus", ec);
}

void preventBusLaunch() {
    if (!busWouldBeLaunched(std::getenv("DBUS_SESSION_BUS_ADDRESS"),
                            std::getenv("XDG_RUNTIME_DIR")))
        return;
    // An address of no known kind: libdbus fails at once, without launching anything.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

} // namespace sleigh::sdl
