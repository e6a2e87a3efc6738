#pragma once
/// Files that arrive while the game already runs: a platform that fetches the packaged files
/// over a network after the first frame (a browser page) tells how far it has got, so that a
/// screen can wait before it asks for a picture or sound that is not there yet.

#include <cstddef>

namespace sleigh {

/// How many of the late files have arrived and how many have finally failed (those stay
/// missing for the run). The default, nothing to wait for, is what a platform reports whose
/// files are all there from the start.
struct FileCounts {
    std::size_t total = 0;
    std::size_t arrived = 0;
    std::size_t failed = 0;

    /// Files neither arrived nor failed yet.
    std::size_t pending() const {
        const std::size_t settled = arrived + failed;
        return settled >= total ? 0 : total - settled;
    }
    /// True when no file is still on its way.
    bool complete() const { return pending() == 0; }
    /// The share of files settled (arrived or failed), 0..1; exactly 1 only when complete.
    double settledShare() const {
        if (complete()) return 1.0;
        return static_cast<double>(total - pending()) / static_cast<double>(total);
    }
};

/// Told by a backend whose files come in while the game runs.
class FileArrival {
  public:
    virtual ~FileArrival() = default;
    /// The counts now; cheap enough to ask every frame.
    virtual FileCounts counts() = 0;
};

} // namespace sleigh
