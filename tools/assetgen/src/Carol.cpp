/*
 * Turns a text score into a finished audio track. readCarol() takes each line as a setting or a
 * bar and rejects bars with an unknown chord or the wrong number of beats. playCarol() relies on
 * those checks: it indexes chord notes directly and starts bars at equal intervals, so a Carol
 * built in another way must keep the same rules. chordNotes() is the one list of chords that both
 * of them use.
 */
#include "Carol.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

int parseNote(const std::string& text) {
    static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                           {'G', 7}, {'A', 9}, {'B', 11}};
    if (text == "r") return -1;
    if (text.size() < 2 || !steps.count(text[0]))
        throw std::runtime_error("bad note '" + text + "'");
    std::size_t pos = 1;
    int semis = steps.at(text[0]);
    if (text[pos] == '#')
        semis += 1, ++pos;
    else if (text[pos] == 'b')
        semis -= 1, ++pos;
    const int octave = std::stoi(text.substr(pos));
    // Octave 4 starts at 60, so "A4" is 12 * 5 + 9 = 69 and "Bb3" is 12 * 4 + 10 = 58.
    return 12 * (octave + 1) + semis;
}

double midiToHz(int midi) {
    // Note 69 is 440 Hz and every 12 semitones double or halve it, so 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

} // namespace

std::vector<int> chordNotes(const std::string& name) {
    // Each entry needs at least three notes, with the root first and the fifth third, because
    // playCarol() builds its bass from positions 0 and 2.
    static const std::map<std::string, std::vector<int>> chords{
        {"C", {60, 64, 67}},      {"F", {65, 69, 72}},      {"G", {55, 59, 62}},
        {"G7", {55, 59, 62, 65}}, {"D7", {62, 66, 69, 72}}, {"Dm", {62, 65, 69}},
        {"Am", {57, 60, 64}},     {"A7", {57, 61, 64, 67}}, {"E7", {52, 56, 59, 62}},
    };
    const auto it = chords.find(name);
    return it == chords.end() ? std::vector<int>{} : it->second;
}

Carol readCarol(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read carol " + file.string());
    Carol carol;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream f(line);
        std::string first;
        // Blank lines are skipped but still counted, so an error names the real line in the file.
        if (!(f >> first)) continue;
        const std::string where = file.string() + ":" + std::to_string(number) + ": ";
        try {
            if (first == "tempo") {
                f >> carol.tempo;
                continue;
            }
            if (first == "transpose") {
                f >> carol.transpose;
                continue;
            }
            Bar bar;
            bar.chord = first;
            if (chordNotes(first).empty())
                throw std::runtime_error("unknown chord '" + first + "'");
            std::string bar_, token;
            // The second word of a bar line is read and dropped, so something must separate the
            // chord from the first note; a note in that place would be lost.
            f >> bar_;
            double beats = 0;
            while (f >> token) {
                const auto colon = token.find(':');
                if (colon == std::string::npos) throw std::runtime_error("note without length");
                // "G4:1.5" becomes note 67 for one and a half beats. A rest also needs a length,
                // because it counts towards the bar.
                Note n{parseNote(token.substr(0, colon)), std::stod(token.substr(colon + 1))};
                beats += n.beats;
                bar.melody.push_back(n);
            }
            // The tolerance lets lengths such as thirds of a beat pass although their sum is not
            // exact.
            if (std::abs(beats - 4.0) > 1e-9) throw std::runtime_error("a bar must hold 4 beats");
            carol.bars.push_back(std::move(bar));
        } catch (const std::invalid_argument&) {
            // std::stoi and std::stod throw this type, which is not a runtime_error, so the
            // handler below would not catch it.
            throw std::runtime_error(where + "bad number");
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(where + e.what());
        }
    }
    if (carol.bars.empty()) throw std::runtime_error(file.string() + ": no bars");
    return carol;
}

Track playCarol(const Carol& carol) {
    // At tempo 120 a beat lasts 0.5 s and a bar 2 s, so 16 bars make 32 s.
    const double beat = 60.0 / carol.tempo, barLength = carol.secondsPerBar();
    const double total = barLength * static_cast<double>(carol.bars.size());
    Track t(total);
    std::uint64_t seed = 1;
    for (std::size_t b = 0; b < carol.bars.size(); ++b) {
        const Bar& bar = carol.bars[b];
        // Computed from the bar index, so rounding in `at` cannot build up from one bar to the
        // next.
        const double start = static_cast<double>(b) * barLength;
        double at = start;
        for (const Note& n : bar.melody) {
            if (n.midi >= 0) {
                const double f = midiToHz(n.midi + carol.transpose);
                t.bell(at, f, 0.32, 0.55 + 0.25 * n.beats);
                // Half the frequency is one octave lower.
                t.soft(at, f / 2, 0.05, n.beats * beat * 0.85, 0.03, 0.15); // a quiet flute below
            }
            // Rests advance the time as well, which keeps later notes in place.
            at += n.beats * beat;
        }
        // Oom-pah: bass on beats 1 and 3, soft chord on 2 and 4, a faint pad under the bar.
        const auto chord = chordNotes(bar.chord);
        // 24 semitones are two octaves: chord C untransposed gives 36 for the root and 43 for the
        // fifth.
        const int root = chord[0] + carol.transpose - 24, fifth = chord[2] + carol.transpose - 24;
        t.pluck(start, midiToHz(root), 0.22);
        t.pluck(start + 2 * beat, midiToHz(fifth), 0.18);
        for (int k : {1, 3})
            for (int note : chord)
                t.soft(start + k * beat, midiToHz(note + carol.transpose - 12), 0.035, beat * 0.45,
                       0.02, 0.2);
        for (int note : chord)
            t.soft(start, midiToHz(note + carol.transpose - 12), 0.018, barLength * 0.8, 0.3, 0.35);
        for (int k = 0; k < 4; ++k)
            t.jingle(start + k * beat, k % 2 ? 0.05 : 0.08, 0.09, seed++);
    }
    // The order matters: cutting first means the level is set from what remains, and fading last
    // puts the fade on the real end instead of on a tail that is cut off.
    t.resize(total); // whole bars only: tails past the end are cut and faded below
    t.normalise(0.85);
    t.fadeEnds(0.01, 0.35);
    return t;
}

} // namespace assetgen
