/*
 * Each voice turns its times into sample indexes, grows the shared buffer once through at(), then
 * adds into it by direct indexing. Because voices add rather than overwrite, they may overlap and
 * come in any order. Normalising and fading work on whatever the buffer holds at that moment, so
 * they belong after the last voice. Resizing can cut ringing tails, but a voice added later may
 * grow the buffer again.
 */
#include "Synth.h"

#include "Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
// Negative times clamp to the first sample and fractions are dropped: 0.5 s is index 22050.
std::size_t sampleAt(double t) {
    return static_cast<std::size_t>(std::max(0.0, t) * kSampleRate);
}
} // namespace

Track::Track(double seconds) : s_(sampleAt(seconds), 0.0f) {}

// Growth fills with silence. It can move the buffer, so a returned reference lasts only until the
// next growth.
float& Track::at(std::size_t i) {
    if (i >= s_.size()) s_.resize(i + 1, 0.0f);
    return s_[i];
}

void Track::bell(double start, double freq, double amp, double decay) {
    // Partials of a small tuned bar bell: ratio, level, decay factor.
    static constexpr double partials[][3] = {{1.0, 1.0, 1.0},
                                             {2.0, 0.35, 0.6},
                                             {3.01, 0.18, 0.35},
                                             {4.17, 0.12, 0.2},
                                             {5.43, 0.07, 0.12}};
    const std::size_t first = sampleAt(start);
    // Makes room for the longest partial, the first, whose decay factor is 1.0. A partial with a
    // larger factor would write past this.
    at(first + sampleAt(decay * 4));
    for (const auto& p : partials) {
        const double f = freq * p[0];
        // Skips partials above about 20045 Hz, short of the 22050 Hz limit beyond which they would
        // fold back as false lower tones. For a 4000 Hz note the 5.43 partial (21720 Hz) goes and
        // the 4.17 one (16680 Hz) stays.
        if (f > kSampleRate / 2.2) continue;
        // A rotating phasor and a running decay keep this loop free of sin and exp calls: the
        // music has a few hundred notes and is made on every build.
        const double w = kTwoPi * f / kSampleRate;
        const double cw = std::cos(w), sw = std::sin(w);
        // Per-sample factor that brings the level to 1/e after the partial's decay time; the
        // loop's four decay times end near 2%.
        const double fall = std::exp(-1.0 / (decay * p[2] * kSampleRate));
        const std::size_t n = sampleAt(decay * p[2] * 4);
        // The phasor starts at angle zero, so its imaginary part is a sine that begins at 0.
        double re = 1, im = 0, env = amp * p[1];
        const double attackSamples = 0.002 * kSampleRate;
        for (std::size_t i = 0; i < n; ++i) {
            const double attack = i < attackSamples ? static_cast<double>(i) / attackSamples : 1.0;
            s_[first + i] += static_cast<float>(env * attack * im);
            // Held in a temporary because the next line still needs the old real part.
            const double r2 = re * cw - im * sw;
            im = re * sw + im * cw;
            re = r2;
            env *= fall;
        }
    }
}

void Track::soft(double start, double freq, double amp, double length, double attack,
                 double release) {
    const std::size_t first = sampleAt(start);
    // The attack lies inside the held length; only the release is added to it.
    const std::size_t n = sampleAt(length + release);
    at(first + n);
    const double w = kTwoPi * freq / kSampleRate;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double env = std::min(1.0, t / attack);
        // With a length of 1 s and a release of 0.25 s, the level at 1.125 s is halved.
        if (t > length) env *= std::max(0.0, 1.0 - (t - length) / release);
        const double x = std::sin(w * i) + 0.12 * std::sin(3 * w * i) + 0.05 * std::sin(5 * w * i);
        s_[first + i] += static_cast<float>(amp * env * x);
    }
}

void Track::pluck(double start, double freq, double amp, double decay) {
    // Five decay times take the tone below 1%, so the cut is barely heard.
    const std::size_t first = sampleAt(start), n = sampleAt(decay * 5);
    at(first + n);
    const double w = kTwoPi * freq / kSampleRate, k = 1.0 / (decay * kSampleRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double attack = std::min(1.0, static_cast<double>(i) / (0.004 * kSampleRate));
        // The octave also takes the main decay below, so it fades four times as fast as the
        // fundamental and mostly colours the start.
        const double x = std::sin(w * i) + 0.3 * std::sin(2 * w * i) * std::exp(-3 * k * i);
        s_[first + i] += static_cast<float>(amp * attack * std::exp(-k * i) * x);
    }
}

void Track::jingle(double start, double amp, double length, std::uint64_t seed) {
    // Bells and noise draw from this one generator in turn, so the seed fixes the whole shake, and
    // changing the number of bell draws changes the noise too.
    Random rng(seed);
    const std::size_t first = sampleAt(start), n = sampleAt(length + 0.15);
    at(first + n);
    // A handful of small bells struck at random moments of the shake, plus a breath of noise.
    for (int b = 0; b < 6; ++b) {
        const double f = rng.uniform(4200, 7800);
        const std::size_t off = sampleAt(rng.uniform(0, length));
        const double w = kTwoPi * f / kSampleRate, k = 1.0 / (0.035 * kSampleRate);
        // Bounds each bell by the shake's end, inside the room already made. The extra 0.15 s lets
        // even a late bell ring for about four of its 35 ms decays.
        for (std::size_t i = 0; off + i < n; ++i)
            s_[first + off + i] +=
                static_cast<float>(amp * 0.5 * std::exp(-k * i) * std::sin(w * i));
    }
    double prev = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Half a sine, squared where it is used: the noise swells from zero, peaks midway and
        // returns to zero.
        const double env = std::sin(std::numbers::pi * std::min(1.0, t / (length + 0.15)));
        const double white = rng.uniform(-1, 1);
        const double high = white - prev; // first difference: keeps the hiss bright
        prev = white;
        s_[first + i] += static_cast<float>(amp * 0.18 * env * env * high);
    }
}

void Track::sweep(double start, double f0, double f1, double amp, double length) {
    const std::size_t first = sampleAt(start), n = sampleAt(length);
    at(first + n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(n);
        // Equal times give equal pitch ratios, so 1100 to 520 Hz passes about 756 Hz halfway. Both
        // frequencies must be above zero.
        const double f = f0 * std::pow(f1 / f0, u);
        // Summing the steps keeps the wave continuous while the frequency changes.
        phase += kTwoPi * f / kSampleRate;
        // A 2 ms rise, then a squared fall: a quarter of the level is left halfway.
        const double env = std::min(1.0, i / (0.002 * kSampleRate)) * std::pow(1.0 - u, 2.0);
        s_[first + i] += static_cast<float>(amp * env * std::sin(phase));
    }
}

void Track::buzz(double start, double freq, double amp, double length, int harmonics) {
    const std::size_t first = sampleAt(start), n = sampleAt(length);
    at(first + n);
    double low = 0; // one-pole low-pass softens the edge of the buzz
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double x = 0;
        // Odd harmonics only, each at 1/h: a limit of 5 gives 1, 3 and 5, each sounded twice, the
        // second 1.3% sharp so that the pair beats.
        for (int h = 1; h <= harmonics; h += 2)
            for (double detune : {1.0, 1.013})
                x += std::sin(kTwoPi * freq * detune * h * t) / h;
        // Rises over 10 ms and falls over the last 60 ms.
        const double env = std::min(1.0, t / 0.01) * std::min(1.0, (length - t) / 0.06);
        low += 0.12 * (x - low);
        s_[first + i] +=
            static_cast<float>(amp * env * low * (0.8 + 0.2 * std::sin(kTwoPi * 18 * t)));
    }
}

void Track::normalise(double peak) {
    float top = 0;
    for (float v : s_)
        top = std::max(top, std::abs(v));
    // A silent track is left alone, avoiding a division by zero.
    if (top <= 0) return;
    const float k = static_cast<float>(peak / top);
    for (float& v : s_)
        v *= k;
}

void Track::fadeEnds(double in, double out) {
    // Clamped to the track's size, so on a very short track both fades may cover the same samples.
    const std::size_t nIn = std::min(s_.size(), sampleAt(in));
    const std::size_t nOut = std::min(s_.size(), sampleAt(out));
    for (std::size_t i = 0; i < nIn; ++i)
        s_[i] *= static_cast<float>(i) / static_cast<float>(nIn);
    for (std::size_t i = 0; i < nOut; ++i)
        s_[s_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(nOut);
}

void Track::resize(double seconds) {
    s_.resize(sampleAt(seconds), 0.0f);
}

} // namespace assetgen
