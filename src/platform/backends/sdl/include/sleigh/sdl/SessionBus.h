#pragma once
/// Keeps SDL's start from launching a message bus for the game alone.

namespace sleigh::sdl {

/// True when libdbus, asked by SDL for the session bus, would have to launch one: the
/// environment names no bus (`address` null or empty) and the user's runtime folder
/// (`runtimeDir`, may be null) holds no bus socket.
bool busWouldBeLaunched(const char* address, const char* runtimeDir);

/// Called before SDL starts: where a bus would be launched, tells libdbus there is none
/// (DBUS_SESSION_BUS_ADDRESS=disabled:), so SDL starts without one. A session that has a bus
/// is left as it is.
void preventBusLaunch();

} // namespace sleigh::sdl
