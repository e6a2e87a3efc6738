#pragma once
/// Checks an MP3 sound file's frame headers from its first byte to its end.

#include <string>

namespace sleigh::kit {

/// What checkMp3 found; `problem` is empty when the file is a whole MP3 stream.
struct SoundCheck {
    std::string problem;
    int frames = 0; ///< audio frames walked
    bool ok() const { return problem.empty(); }
};

/// Reads the whole file at `path` and walks its MPEG audio frames: an optional ID3v2 tag,
/// then frame after frame with a valid header and the same version, layer and sample rate,
/// the last one ending at the end of the file (or before an ID3v1 tag). A missing, truncated
/// or noisy file is found when the sound is loaded, in every backend, rather than played as
/// silence or noise without a word. Never throws; writes no diagnostic (the caller names the
/// file once).
SoundCheck checkMp3(const std::string& path);

} // namespace sleigh::kit
