#include "sleigh/kit/SoundFile.h"

#include "sleigh/kit/FileBytes.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace sleigh::kit {

namespace {

struct FrameHeader {
    int version = 0;    // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5 (the header's own bits)
    int layer = 0;      // 3 Layer I, 2 Layer II, 1 Layer III (the header's own bits)
    int sampleRate = 0; // Hz
    std::size_t length = 0;
};

// Kilobits per second by [MPEG-1 or not][layer bits][bitrate index]; 0 is "free" or invalid.
constexpr int kBitrates[2][4][16] = {
    {{0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0}},
    {{0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0}}};
constexpr int kSampleRates[3] = {44100, 48000, 32000};

// Reads the four header bytes at `p`; false when they are not a frame header we can play.
// Free-format frames (bitrate index 0) are refused: their length cannot be told from the
// header, and no encoder we use writes them.
bool readHeader(const unsigned char* p, FrameHeader& h) {
    if (p[0] != 0xff || (p[1] & 0xe0) != 0xe0) return false;
    h.version = (p[1] >> 3) & 3;
    h.layer = (p[1] >> 1) & 3;
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    if (h.version == 1 || h.layer == 0 || rateIndex == 3) return false;
    const bool mpeg1 = h.version == 3;
    const int kbps = kBitrates[mpeg1 ? 1 : 0][h.layer][bitrateIndex];
    if (kbps == 0) return false;
    h.sampleRate = kSampleRates[rateIndex] >> (mpeg1 ? 0 : h.version == 2 ? 1 : 2);
    const long bits = kbps * 1000L;
    if (h.layer == 3) {
        h.length = static_cast<std::size_t>((12 * bits / h.sampleRate + padding) * 4);
    } else {
        const long perFrame = (h.layer == 1 && !mpeg1) ? 72 : 144;
        h.length = static_cast<std::size_t>(perFrame * bits / h.sampleRate + padding);
    }
    return h.length >= 4;
}

// The size of an ID3v2 tag at the start (0 when there is none); its size is stored in
// four bytes of seven bits each.
std::size_t id3v2Size(const std::vector<unsigned char>& b) {
    if (b.size() < 10 || b[0] != 'I' || b[1] != 'D' || b[2] != '3') return 0;
    std::size_t size = 0;
    for (int i = 6; i < 10; ++i)
        size = (size << 7) | (b[static_cast<std::size_t>(i)] & 0x7f);
    const bool footer = (b[5] & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

std::uint32_t u32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The length an encoder's info frame ("Xing" or "Info", in place of the first frame's audio)
// gives the stream: frames after the info frame and bytes from the info frame on.
struct DeclaredLength {
    bool present = false;
    std::optional<std::uint32_t> frames, bytes;
};

DeclaredLength declaredLength(const unsigned char* frame, const FrameHeader& h) {
    DeclaredLength d;
    const bool mono = (frame[3] >> 6) == 3;
    const std::size_t sideInfo = h.version == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const std::size_t at = 4 + sideInfo;
    if (h.layer != 1 || at + 16 > h.length) return d;
    const unsigned char* tag = frame + at;
    if (std::memcmp(tag, "Xing", 4) != 0 && std::memcmp(tag, "Info", 4) != 0) return d;
    d.present = true;
    const std::uint32_t flags = u32(tag + 4);
    std::size_t field = 8;
    if (flags & 1) {
        d.frames = u32(tag + field);
        field += 4;
    }
    if ((flags & 2) && at + field + 4 <= h.length) d.bytes = u32(tag + field);
    return d;
}

} // namespace

SoundCheck checkMp3(const std::string& path) {
    SoundCheck r;
    const std::optional<std::vector<unsigned char>> file = readFileBytes(path);
    if (!file) {
        r.problem = "the file cannot be opened";
        return r;
    }
    const std::vector<unsigned char>& b = *file;
    std::size_t end = b.size();
    // An ID3v1 tag is the last 128 bytes, after the audio.
    if (end >= 128 && b[end - 128] == 'T' && b[end - 127] == 'A' && b[end - 126] == 'G') end -= 128;
    std::size_t at = id3v2Size(b);
    if (at > end) {
        r.problem = "its ID3 tag runs past the end of the file";
        return r;
    }
    FrameHeader first;
    DeclaredLength declared;
    const std::size_t start = at;
    while (at < end) {
        FrameHeader h;
        if (end - at < 4 && r.frames > 0) {
            r.problem =
                "it ends inside frame " + std::to_string(r.frames + 1) + " (the file is cut short)";
            return r;
        }
        if (end - at < 4 || !readHeader(&b[at], h)) {
            r.problem = r.frames == 0
                            ? "it does not start with an MPEG audio frame"
                            : "frame " + std::to_string(r.frames + 1) +
                                  " has no valid header (byte " + std::to_string(at) + ")";
            return r;
        }
        if (r.frames == 0) {
            first = h;
            if (h.length <= end - at) declared = declaredLength(&b[at], h);
        } else if (h.version != first.version || h.layer != first.layer ||
                   h.sampleRate != first.sampleRate) {
            r.problem = "frame " + std::to_string(r.frames + 1) + " changes the stream's format";
            return r;
        }
        if (h.length > end - at) {
            r.problem =
                "it ends inside frame " + std::to_string(r.frames + 1) + " (the file is cut short)";
            return r;
        }
        at += h.length;
        ++r.frames;
    }
    if (r.frames == 0) r.problem = "it holds no MPEG audio frame";
    // Halving a stream of equal frames cuts it between two of them; only the length the
    // encoder wrote down tells that frames are missing.
    const auto walked = static_cast<std::uint32_t>(r.frames - 1);
    if (r.ok() && declared.frames && *declared.frames != walked) {
        r.problem = "it has " + std::to_string(walked) + " audio frames of the " +
                    std::to_string(*declared.frames) + " its info frame gives (cut short?)";
    } else if (r.ok() && declared.bytes && *declared.bytes != end - start) {
        r.problem = "it has " + std::to_string(end - start) + " bytes of audio of the " +
                    std::to_string(*declared.bytes) + " its info frame gives (cut short?)";
    }
    return r;
}

} // namespace sleigh::kit
