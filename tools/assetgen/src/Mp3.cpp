// MP3 encoding with LAME at fixed settings.
#include "Synth.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

namespace {

void put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    for (std::size_t k = 0; k < 4; ++k)
        b[at + k] = static_cast<unsigned char>(v >> (24 - 8 * k));
}

// A first frame that holds no sound but the stream's length in frames and bytes ("Info", as
// encoders write for a constant bitrate), so that a sound cut short between two frames is
// still found when it is loaded. LAME's own info frame would also carry its encoder delay,
// which decoders then trim: the music would no longer start in the silence it loops from.
// Decoders skip this frame; one that does not plays one frame of silence.
std::vector<unsigned char> infoFrame(const std::vector<unsigned char>& audio, const char* path) {
    auto frameLength = [&](std::size_t at) -> std::size_t {
        // MPEG-1 Layer III only (the settings above): 144 * bitrate / rate, plus padding.
        static constexpr int kKbps[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                          112, 128, 160, 192, 224, 256, 320, 0};
        static constexpr int kRates[4] = {44100, 48000, 32000, 0};
        if (at + 4 > audio.size() || audio[at] != 0xff || (audio[at + 1] & 0xfe) != 0xfa) return 0;
        const int kbps = kKbps[audio[at + 2] >> 4];
        const int rate = kRates[(audio[at + 2] >> 2) & 3];
        if (kbps == 0 || rate == 0) return 0;
        return static_cast<std::size_t>(144000 * kbps / rate + ((audio[at + 2] >> 1) & 1));
    };
    std::uint32_t frames = 0;
    for (std::size_t at = 0; at < audio.size(); ++frames) {
        const std::size_t length = frameLength(at);
        if (length == 0) throw std::runtime_error(std::string("LAME wrote a bad frame in ") + path);
        at += length;
    }
    std::vector<unsigned char> info(audio.begin(), audio.begin() + 4);
    info[2] &= 0xfd; // no padding byte
    info.resize(frameLength(0) - ((audio[2] >> 1) & 1), 0);
    const bool mono = (info[3] >> 6) == 3;
    const std::size_t tag = 4 + (mono ? 17 : 32);
    std::copy_n("Info", 4, info.begin() + static_cast<std::ptrdiff_t>(tag));
    put32(info, tag + 4, 3); // frames and bytes follow
    put32(info, tag + 8, frames);
    put32(info, tag + 12, static_cast<std::uint32_t>(info.size() + audio.size()));
    return info;
}

} // namespace

void writeMp3(const Track& track, const char* path, int kbps) {
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> gf(lame_init(), lame_close);
    if (!gf) throw std::runtime_error("LAME does not start");
    lame_set_in_samplerate(gf.get(), kSampleRate);
    lame_set_out_samplerate(gf.get(), kSampleRate);
    lame_set_num_channels(gf.get(), 1);
    lame_set_mode(gf.get(), MONO);
    lame_set_brate(gf.get(), kbps);
    lame_set_VBR(gf.get(), vbr_off);
    lame_set_quality(gf.get(), 2);
    lame_set_bWriteVbrTag(gf.get(), 0);           // our own info frame instead (see infoFrame)
    lame_set_write_id3tag_automatic(gf.get(), 0); // no ID3 tags: nothing that varies
    if (lame_init_params(gf.get()) < 0) throw std::runtime_error("LAME rejects its settings");

    const auto& in = track.samples();
    std::vector<short> pcm(in.size());
    std::transform(in.begin(), in.end(), pcm.begin(), [](float v) {
        return static_cast<short>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000.0f));
    });
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200 + 16384);
    const int n = lame_encode_buffer(gf.get(), pcm.data(), pcm.data(), static_cast<int>(pcm.size()),
                                     mp3.data(), static_cast<int>(mp3.size()));
    if (n < 0) throw std::runtime_error(std::string("LAME fails on ") + path);
    const int tail = lame_encode_flush(gf.get(), mp3.data() + n, static_cast<int>(mp3.size()) - n);
    if (tail < 0) throw std::runtime_error(std::string("LAME fails to finish ") + path);
    mp3.resize(static_cast<std::size_t>(n + tail));
    const std::vector<unsigned char> info = infoFrame(mp3, path);
    mp3.insert(mp3.begin(), info.begin(), info.end());
    std::unique_ptr<FILE, decltype(&std::fclose)> f(std::fopen(path, "wb"), std::fclose);
    if (!f || std::fwrite(mp3.data(), 1, mp3.size(), f.get()) != mp3.size())
        throw std::runtime_error(std::string("cannot write ") + path);
}

} // namespace assetgen
