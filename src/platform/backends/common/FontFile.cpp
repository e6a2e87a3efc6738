/*
 * Checks a font file's structure before use: header, table directory, bounds and checksum of each
 * table, then the presence of required tables. The whole file is read into memory, and the first
 * failure ends the check with its reason in problem. The byte readers test no bounds themselves,
 * so each size check must stay ahead of the reads it covers.
 */
#include "sleigh/kit/FontFile.h"

#include "sleigh/kit/FileBytes.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

namespace sleigh::kit {

namespace {

std::uint32_t u32(const std::vector<unsigned char>& b, std::size_t at) {
    // Widening each byte first keeps a top byte of 0x80 or more from being shifted into the sign
    // bit of an int.
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

std::uint16_t u16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

// The table checksum of the sfnt format: the sum of its big-endian 32-bit words, the last
// one padded with zeros. The head table's sum leaves out its checkSumAdjustment (bytes 8..11),
// which is set after the sum over the whole file.
std::uint32_t checksum(const std::vector<unsigned char>& b, std::size_t offset, std::size_t length,
                       bool head) {
    // Unsigned wrap-around is intended: the format defines the sum modulo 2^32.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < length; i += 4) {
        if (head && i == 8) continue;
        std::uint32_t word = 0;
        // Bytes 01 02 03 04 05 give the words 0x01020304 and 0x05000000, so the sum is 0x06020304.
        for (std::size_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < length ? b[offset + i + k] : 0u);
        sum += word;
    }
    return sum;
}

std::string tagText(const std::vector<unsigned char>& b, std::size_t at) {
    std::string t;
    for (std::size_t i = 0; i < 4; ++i) {
        // Unprintable bytes become '?', so a damaged tag can still be put in a message.
        const unsigned char c = b[at + i];
        t += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    return t;
}

} // namespace

FontCheck checkFont(const std::string& path) {
    FontCheck r;
    const std::optional<std::vector<unsigned char>> file = readFileBytes(path);
    if (!file) {
        r.problem = "the file cannot be opened";
        return r;
    }
    const std::vector<unsigned char>& b = *file;
    if (b.size() < 12) {
        r.problem = "it is too short to be a font";
        return r;
    }
    const std::uint32_t version = u32(b, 0);
    if (version != 0x00010000u && std::memcmp(b.data(), "OTTO", 4) != 0 &&
        std::memcmp(b.data(), "true", 4) != 0) {
        r.problem = "it is not a TrueType or OpenType font";
        return r;
    }
    const std::size_t tables = u16(b, 4);
    // Ten tables need 12 + 160 = 172 bytes. Passing this test keeps every directory read in the
    // loop inside the file.
    if (tables == 0 || 12 + 16 * tables > b.size()) {
        r.problem = "its table directory runs past the end of the file";
        return r;
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = 12 + 16 * i;
        const std::string tag = tagText(b, entry);
        const std::size_t offset = u32(b, entry + 8);
        const std::size_t length = u32(b, entry + 12);
        // Testing offset first keeps the subtraction from wrapping, and no sum is formed that
        // could overflow. In a 1000-byte file, offset 900 with length 200 fails, as only 100 bytes
        // remain.
        if (offset > b.size() || length > b.size() - offset) {
            r.problem = "its table '" + tag + "' runs past the end of the file (cut short?)";
            return r;
        }
        if (checksum(b, offset, length, tag == "head") != u32(b, entry + 4)) {
            r.problem = "its table '" + tag + "' does not match its checksum";
            return r;
        }
        seen.insert(tag);
    }
    // The outline tables are not asked for here; they differ between TrueType and OTTO fonts.
    for (const char* needed : {"cmap", "head", "hhea", "hmtx", "maxp"}) {
        if (!seen.count(needed)) {
            r.problem = std::string("it lacks the '") + needed + "' table";
            return r;
        }
    }
    return r;
}

} // namespace sleigh::kit
