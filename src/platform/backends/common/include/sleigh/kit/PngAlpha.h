#pragma once
/// Reads the alpha channel of a PNG file, for hit tests on what can be seen of a picture.

#include "sleigh/AlphaMask.h"

#include <optional>
#include <string>

namespace sleigh::kit {

/// The alpha of every pixel of the PNG at `path`: colour types with alpha (grey or RGB with
/// alpha, 8 or 16 bits) give theirs, types without it are opaque everywhere (a tRNS chunk's
/// transparent colours are not applied). Nothing for interlaced pictures and for files that are
/// not whole PNGs. Never throws; writes no diagnostic.
std::optional<AlphaMask> readPngAlpha(const std::string& path);

} // namespace sleigh::kit
