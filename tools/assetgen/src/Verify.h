#pragma once
/// The generator's own end check of one manifest entry: the file exists, is not empty and, for
/// a picture with a stated size, decodes at that size. (The tests check every type in depth.)

#include "Manifest.h"

#include <filesystem>
#include <string>

namespace assetgen {

/// Empty when the entry's file is fine, otherwise what is wrong.
std::string verifyEntry(const std::filesystem::path& assetDir, const ManifestEntry& e);

} // namespace assetgen
