#pragma once
/// A small additive synthesiser for the game's music and effects: mono float samples at
/// 44.1 kHz, voices mixed into a buffer by start time.

#include <cstdint>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

/// Mono samples, nominally in -1..1. Writes past the end grow the buffer.
class Track {
  public:
    explicit Track(double seconds = 0.0);
    std::vector<float>& samples() { return s_; }
    const std::vector<float>& samples() const { return s_; }
    double seconds() const { return static_cast<double>(s_.size()) / kSampleRate; }

    /// A struck bell or glockenspiel note: inharmonic partials with their own decays.
    void bell(double start, double freq, double amp, double decay = 1.2);
    /// A soft sustained tone (sine with a little third and fifth harmonic), with attack and
    /// release in seconds; `length` is the held part.
    void soft(double start, double freq, double amp, double length, double attack = 0.05,
              double release = 0.25);
    /// A plucked bass: sine plus octave, quickly decaying.
    void pluck(double start, double freq, double amp, double decay = 0.45);
    /// A sleigh-bell shake: a cluster of high jingles with noise, `length` seconds long.
    void jingle(double start, double amp, double length, std::uint64_t seed);
    /// A pitch sweep from `f0` to `f1` (exponential) with an exponential fade.
    void sweep(double start, double f0, double f1, double amp, double length);
    /// A buzzy tone: odd harmonics up to `harmonics`, two voices slightly detuned.
    void buzz(double start, double freq, double amp, double length, int harmonics = 9);

    /// Scales so the loudest sample has magnitude `peak`.
    void normalise(double peak);
    /// Linear fade from silence over `in` seconds at the start and to silence over `out` at the
    /// end, so the file starts and ends at zero (a clean loop, no click).
    void fadeEnds(double in, double out);
    /// Cuts or pads to exactly `seconds`.
    void resize(double seconds);

  private:
    float& at(std::size_t i);
    std::vector<float> s_;
};

/// Encodes with LAME at fixed settings (CBR, no tags), so the bytes repeat on every build.
/// Throws std::runtime_error on failure.
void writeMp3(const Track& track, const char* path, int kbps = 128);

} // namespace assetgen
