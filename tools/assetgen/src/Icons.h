#pragma once
/// The application's icon for the desktop's menus, drawn at every size the desktop asks for.

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

/// The square sizes, in pixels, of the hicolor icon theme's application icons.
const std::vector<int>& appIconSizes();

/// Writes the icon at `size` pixels square as the PNG `file`.
void writeAppIcon(const std::filesystem::path& file, int size);

/// Writes the icon at every size of appIconSizes() as `dir`/NxN/apps/`name`.png, the layout of
/// /usr/share/icons/hicolor. Throws std::runtime_error when a file cannot be written.
void writeAppIcons(const std::filesystem::path& dir, const std::string& name);

} // namespace assetgen
