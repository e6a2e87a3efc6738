#include "sleigh/kit/PngFile.h"

#include "sleigh/kit/FileBytes.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace sleigh::kit {

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t kMaxLength = 0x7fffffffu; // PNG's limit for lengths and dimensions

std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

PngCheck damaged(std::string problem) {
    PngCheck c;
    c.status = PngCheck::Status::Damaged;
    c.problem = std::move(problem);
    return c;
}

struct Header {
    std::uint32_t width = 0, height = 0;
    unsigned depth = 0, colour = 0;
    bool interlaced = false;
};

/// Bits per pixel for a valid colour type and bit depth, 0 for a combination PNG forbids.
unsigned bitsPerPixel(unsigned colour, unsigned depth) {
    const bool d8or16 = depth == 8 || depth == 16;
    const bool upTo8 = depth == 1 || depth == 2 || depth == 4 || depth == 8;
    switch (colour) {
    case 0:
        return upTo8 || depth == 16 ? depth : 0; // grey
    case 2:
        return d8or16 ? 3 * depth : 0; // RGB
    case 3:
        return upTo8 ? depth : 0; // palette
    case 4:
        return d8or16 ? 2 * depth : 0; // grey + alpha
    case 6:
        return d8or16 ? 4 * depth : 0; // RGBA
    default:
        return 0;
    }
}

/// A run of rows of the same length in the inflated data (one per interlace pass).
struct Rows {
    std::uint64_t count;
    std::uint64_t bytes; // without the filter byte
};

std::vector<Rows> rowLayout(const Header& h) {
    const unsigned bits = bitsPerPixel(h.colour, h.depth);
    auto rowBytes = [bits](std::uint64_t pixels) { return (pixels * bits + 7) / 8; };
    if (!h.interlaced) return {{h.height, rowBytes(h.width)}};
    // Adam7: seven passes over sub-grids of the image; an empty pass has no rows at all.
    static constexpr std::uint32_t sx[7] = {0, 4, 0, 2, 0, 1, 0}, dx[7] = {8, 8, 4, 4, 2, 2, 1};
    static constexpr std::uint32_t sy[7] = {0, 0, 4, 0, 2, 0, 1}, dy[7] = {8, 8, 8, 4, 4, 2, 2};
    std::vector<Rows> passes;
    for (int p = 0; p < 7; ++p) {
        const std::uint64_t w = h.width > sx[p] ? (h.width - sx[p] + dx[p] - 1) / dx[p] : 0;
        const std::uint64_t rows = h.height > sy[p] ? (h.height - sy[p] + dy[p] - 1) / dy[p] : 0;
        if (w > 0 && rows > 0) passes.push_back({rows, rowBytes(w)});
    }
    return passes;
}

/// Follows the inflated bytes row by row without keeping them: checks each row's filter byte
/// and that the data ends exactly where the last row does.
class RowWalker {
  public:
    explicit RowWalker(std::vector<Rows> layout) : layout_(std::move(layout)) { startRun(); }

    /// False when a filter byte is invalid or there are more bytes than rows.
    bool feed(const unsigned char* data, std::size_t n) {
        std::size_t i = 0;
        while (i < n) {
            if (run_ >= layout_.size()) return false; // data beyond the last row
            if (left_ == 0) {
                if (data[i] > 4) return false; // filter types are 0..4
                ++i;
                left_ = layout_[run_].bytes;
                if (left_ == 0) nextRow();
                continue;
            }
            const std::uint64_t take = std::min<std::uint64_t>(left_, n - i);
            i += static_cast<std::size_t>(take);
            left_ -= take;
            if (left_ == 0) nextRow();
        }
        return true;
    }
    bool complete() const { return run_ >= layout_.size(); }

  private:
    void startRun() {
        while (run_ < layout_.size() && layout_[run_].count == 0)
            ++run_;
        rowsLeft_ = run_ < layout_.size() ? layout_[run_].count : 0;
    }
    void nextRow() {
        if (--rowsLeft_ == 0) {
            ++run_;
            startRun();
        }
    }
    std::vector<Rows> layout_;
    std::size_t run_ = 0;
    std::uint64_t rowsLeft_ = 0;
    std::uint64_t left_ = 0; // bytes left in the current row; 0: a filter byte comes next
};

/// Inflates the concatenated image data chunk by chunk into a small window.
class ImageData {
  public:
    /// `keep`: where to append the inflated bytes as well (null: they are only checked).
    ImageData(const Header& h, std::vector<unsigned char>* keep)
        : rows_(rowLayout(h)), keep_(keep) {
        ok_ = inflateInit(&z_) == Z_OK;
        if (!keep_) return;
        std::uint64_t total = 0;
        for (const Rows& run : rowLayout(h))
            total += run.count * (run.bytes + 1);
        // Room for what the header promises, unless it promises more than any picture has.
        constexpr std::uint64_t kMostReserved = std::uint64_t{64} << 20;
        keep_->reserve(static_cast<std::size_t>(std::min(total, kMostReserved)));
    }
    ~ImageData() { inflateEnd(&z_); }
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    /// Takes one IDAT chunk's bytes; false with `problem` set once the data is broken.
    bool add(const unsigned char* data, std::uint32_t n, std::string& problem) {
        if (!ok_) return fail(problem, "the image data cannot be inflated");
        if (ended_) return true; // bytes after the end of the stream are ignored, as decoders do
        z_.next_in = const_cast<unsigned char*>(data);
        z_.avail_in = n;
        while (z_.avail_in > 0 && !ended_) {
            z_.next_out = window_.data();
            z_.avail_out = static_cast<uInt>(window_.size());
            const int r = inflate(&z_, Z_NO_FLUSH);
            if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR)
                return fail(problem, "the image data is corrupt");
            const std::size_t produced = window_.size() - z_.avail_out;
            if (!take(produced)) return fail(problem, "the image data does not match the header");
            ended_ = r == Z_STREAM_END;
            if (r == Z_BUF_ERROR && produced == 0) break;
        }
        return true;
    }
    /// After the last IDAT chunk: the stream ended and filled every row.
    bool finish(std::string& problem) {
        // Output may still be pending inside zlib when the input ended on a chunk boundary.
        while (ok_ && !ended_) {
            z_.next_in = nullptr;
            z_.avail_in = 0;
            z_.next_out = window_.data();
            z_.avail_out = static_cast<uInt>(window_.size());
            const int r = inflate(&z_, Z_NO_FLUSH);
            const std::size_t produced = window_.size() - z_.avail_out;
            if (!take(produced)) return fail(problem, "the image data does not match the header");
            ended_ = r == Z_STREAM_END;
            if (produced == 0 && !ended_) break;
        }
        if (!ended_) return fail(problem, "the image data ends early");
        if (!rows_.complete())
            return fail(problem, "the image data is shorter than the header says");
        return true;
    }

  private:
    // Checks the `n` bytes just inflated into the window, and keeps them when asked to; the
    // check fails before more bytes than the rows hold are kept.
    bool take(std::size_t n) {
        if (!rows_.feed(window_.data(), n)) return false;
        if (keep_) keep_->insert(keep_->end(), window_.data(), window_.data() + n);
        return true;
    }
    static bool fail(std::string& problem, const char* what) {
        problem = what;
        return false;
    }
    z_stream z_{};
    bool ok_ = false;
    bool ended_ = false;
    RowWalker rows_;
    std::vector<unsigned char>* keep_;
    std::array<unsigned char, 16384> window_{};
};

bool readHeader(const unsigned char* d, std::uint32_t length, Header& h, std::string& problem) {
    if (length != 13) {
        problem = "the header chunk has the wrong length";
        return false;
    }
    h.width = be32(d);
    h.height = be32(d + 4);
    h.depth = d[8];
    h.colour = d[9];
    h.interlaced = d[12] == 1;
    if (h.width == 0 || h.height == 0 || h.width > kMaxLength || h.height > kMaxLength) {
        problem = "the header gives an impossible size";
    } else if (bitsPerPixel(h.colour, h.depth) == 0) {
        problem = "the header gives an impossible colour type or bit depth";
    } else if (d[10] != 0 || d[11] != 0 || d[12] > 1) {
        problem = "the header names an unknown compression, filter or interlace method";
    }
    return problem.empty();
}

/// checkPng's work; with `keep`, the header's layout and the inflated rows go there too.
PngCheck check(const std::string& path, PngRows* keep) {
    const std::optional<Bytes> read = readFileBytes(path);
    if (!read || read->size() < kSignature.size() ||
        std::memcmp(read->data(), kSignature.data(), kSignature.size()) != 0) {
        return {};
    }
    const Bytes& file = *read;
    Header header;
    std::unique_ptr<ImageData> image;
    bool palette = false, inData = false, dataDone = false;
    std::string problem;
    std::size_t at = kSignature.size();
    for (bool first = true;; first = false) {
        if (file.size() - at < 12) return damaged("the file ends inside a chunk (truncated)");
        const std::uint32_t length = be32(&file[at]);
        const unsigned char* type = &file[at + 4];
        if (length > kMaxLength || file.size() - at - 12 < length)
            return damaged("the file ends inside a chunk (truncated)");
        const unsigned char* data = type + 4;
        if (crc32(0, type, length + 4) != be32(data + length))
            return damaged("a chunk's checksum does not match its contents");
        const std::string name(reinterpret_cast<const char*>(type), 4);
        at += 12 + std::size_t{length};
        if (first != (name == "IHDR")) return damaged("the header chunk is missing or repeated");
        if (name == "IHDR") {
            if (!readHeader(data, length, header, problem)) return damaged(problem);
            image = std::make_unique<ImageData>(header, keep ? &keep->data : nullptr);
            if (keep) {
                keep->width = header.width;
                keep->height = header.height;
                keep->depth = header.depth;
                keep->colour = header.colour;
                keep->interlaced = header.interlaced;
            }
        } else if (name == "PLTE") {
            palette = true;
        } else if (name == "IDAT") {
            if (dataDone) return damaged("the image data is split by other chunks");
            if (header.colour == 3 && !palette) return damaged("a palette picture has no palette");
            if (!image->add(data, length, problem)) return damaged(problem);
            inData = true;
            continue;
        } else if (name == "tRNS") {
            if (keep) keep->transparentColour = true;
        } else if (name == "IEND") {
            break; // anything after the end chunk is ignored, as decoders do
        } else if ((type[0] & 0x20) == 0) {
            return damaged("the file holds a chunk this reader must understand but does not");
        }
        dataDone = dataDone || inData; // any other chunk after the data closes it
    }
    if (!image->finish(problem)) return damaged(problem);
    PngCheck ok;
    ok.status = PngCheck::Status::Ok;
    ok.size = Size{static_cast<float>(header.width), static_cast<float>(header.height)};
    return ok;
}

} // namespace

PngCheck checkPng(const std::string& path) {
    return check(path, nullptr);
}

PngCheck checkPng(const std::string& path, PngRows& rows) {
    rows = PngRows{};
    PngCheck result = check(path, &rows);
    if (!result.ok()) rows.data = {};
    return result;
}

} // namespace sleigh::kit
