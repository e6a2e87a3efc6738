// MP3 encoding with LAME at fixed settings.
#include "Synth.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace assetgen {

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
    lame_set_bWriteVbrTag(gf.get(), 0);           // no info frame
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
    std::unique_ptr<FILE, decltype(&std::fclose)> f(std::fopen(path, "wb"), std::fclose);
    if (!f || std::fwrite(mp3.data(), 1, static_cast<std::size_t>(n + tail), f.get()) !=
                  static_cast<std::size_t>(n + tail))
        throw std::runtime_error(std::string("cannot write ") + path);
}

} // namespace assetgen
