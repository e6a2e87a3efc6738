#pragma once
/// The background carol: read from assets/carol.txt and played by the synthesiser.

#include "Synth.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct Note {
    int midi = -1; ///< -1 for a rest
    double beats = 1;
};

struct Bar {
    std::string chord; ///< "C", "Dm", "G7", "D7", ...
    std::vector<Note> melody;
};

struct Carol {
    double tempo = 120; ///< beats per minute
    int transpose = 0;  ///< semitones added to every note
    std::vector<Bar> bars;
    double secondsPerBar() const { return 4 * 60.0 / tempo; }
};

/// Reads the carol. Throws std::runtime_error naming the line of a bad note, an unknown chord
/// or a bar that does not hold exactly four beats.
Carol readCarol(const std::filesystem::path& file);
/// MIDI numbers of a chord's notes around middle C (root first). Empty for an unknown name.
std::vector<int> chordNotes(const std::string& name);
/// Plays the whole carol once: bell melody, soft chords, plucked bass and sleigh bells. The
/// track is exactly the length of its bars and starts and ends in silence.
Track playCarol(const Carol& carol);

} // namespace assetgen
