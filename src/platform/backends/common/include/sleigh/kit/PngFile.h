#pragma once
/// Checks a PNG file from its first byte to its end and reads its size.

#include "sleigh/Types.h"

#include <string>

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

/// Reads the whole file at `path` and checks it as a PNG: every chunk's length and CRC, the
/// header's values, the order of the chunks, and the complete image data (inflated to exactly
/// the bytes the header calls for, each row with a valid filter). A truncated or noisy file is
/// found here, when the picture is first used, rather than later while drawing. Never throws;
/// writes no diagnostic (the caller names the file once).
PngCheck checkPng(const std::string& path);

} // namespace sleigh::kit
