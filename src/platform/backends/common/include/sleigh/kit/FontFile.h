#pragma once
/// Checks a TrueType or OpenType font file's table directory against the whole file.

#include <string>

namespace sleigh::kit {

/// What checkFont found; `problem` is empty when the file is a whole font.
struct FontCheck {
    std::string problem;
    bool ok() const { return problem.empty(); }
};

/// Reads the whole file at `path` and checks it as an sfnt font: its version tag, a table
/// directory that lies inside the file, every table inside the file with the checksum its
/// directory entry gives, and the tables text needs (cmap, head, hhea, hmtx, maxp). A font
/// cut short or overwritten opens in FreeType all the same and then measures or draws some
/// glyphs wrong; here it is found when the font is first used. Never throws; writes no
/// diagnostic (the caller names the file once).
FontCheck checkFont(const std::string& path);

} // namespace sleigh::kit
