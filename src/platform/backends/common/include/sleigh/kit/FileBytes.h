#pragma once
/// A whole file read into memory, for the checks that look at every byte of an asset.

#include <optional>
#include <string>
#include <vector>

namespace sleigh::kit {

/// The bytes of the regular file at `path`, or nothing when it is missing, is not a regular
/// file (a folder, say) or cannot be opened. Never throws and writes no diagnostic: each
/// caller words what "cannot be read" means for its kind of file.
std::optional<std::vector<unsigned char>> readFileBytes(const std::string& path);

} // namespace sleigh::kit
