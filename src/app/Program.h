#pragma once
/// The game program: the command line, then a headless or a window run of the game.

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

/// Runs the program with the arguments that follow its name. Game log lines go to standard
/// output (unless --quiet); every other message goes to `err`. Returns the exit status:
/// 0 done, 1 the run failed, 2 bad options or a bad replay file (then nothing was run).
int runProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The folder the packaged game files are read from: $YULEFIND_ASSETS when set and not empty,
/// else the one beside the program or its installed share folder (see findAssetFolder), else
/// the folder the build put them in.
std::string assetFolder();

} // namespace app
