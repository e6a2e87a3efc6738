#pragma once
/// Checks a PNG file from its first byte to its end and reads its size.

#include "sleigh/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sleigh::kit {

/// What checkPng found.
struct PngCheck {
    enum class Status {
        Ok,      ///< a whole, intact PNG; `size` holds its width and height in pixels
        NotPng,  ///< the file cannot be read or does not start with the PNG signature
        Damaged, ///< a PNG whose structure or data is broken; `problem` says how
    };
    Status status = Status::NotPng;
    Size size{};
    std::string problem; ///< empty when Ok
    bool ok() const { return status == Status::Ok; }
};

/// The image data of a PNG as checkPng inflated it: every row as stored, its filter byte then
/// its filtered samples, one row after another (interlaced files pass after pass).
struct PngRows {
    std::uint32_t width = 0, height = 0;
    unsigned depth = 0;  ///< bits per sample
    unsigned colour = 0; ///< PNG's colour type (2 RGB, 6 RGBA, ...)
    bool interlaced = false;
    bool transparentColour = false; ///< the file has a tRNS chunk
    std::vector<unsigned char> data;
};

/// Reads the whole file at `path` and checks it as a PNG: every chunk's length and CRC, the
/// header's values, the order of the chunks, and the complete image data (inflated to exactly
/// the bytes the header calls for, each row with a valid filter). A truncated or noisy file is
/// found here, when the picture is first used, rather than later while drawing. Never throws;
/// writes no diagnostic (the caller names the file once).
PngCheck checkPng(const std::string& path);
/// checkPng that also keeps what it inflated in `rows` (left empty unless the file is Ok), so
/// that a caller can have the pixels without inflating the file a second time.
PngCheck checkPng(const std::string& path, PngRows& rows);

} // namespace sleigh::kit
