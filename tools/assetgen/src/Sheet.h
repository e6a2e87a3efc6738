#pragma once
/// The contact sheet: one picture showing every PNG of an asset folder with its name.

#include <filesystem>

namespace assetgen {

/// Writes a grid of every .png under `assetDir` (sorted by name), each scaled into its cell
/// over a checkerboard that shows transparency. Throws std::runtime_error on failure.
void writeContactSheet(const std::filesystem::path& assetDir, const std::filesystem::path& out);

} // namespace assetgen
