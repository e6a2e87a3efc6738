#pragma once
/// Keeps the shared libraries SDL loaded at run time mapped until the process ends.

namespace sleigh::sdl::detail {

/// Marks every shared library loaded so far as never to be unloaded. SDL loads the window
/// system, OpenGL and sound libraries itself and unloads them again when it shuts down; the
/// allocations those libraries never free are then reported at exit by the leak checker as
/// coming from an unknown module, which its suppressions for system libraries cannot match.
/// Keeping them mapped costs nothing (the backend closes when the program ends) and makes a
/// second open cheaper. Loads nothing new.
void keepLoadedLibraries();

} // namespace sleigh::sdl::detail
