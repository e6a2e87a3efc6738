#pragma once
/// The browser site's home-screen icons.

#include <filesystem>

namespace assetgen {

/// Writes the application's icon as icon-192.png and icon-512.png into `folder` (created if
/// missing), the sizes the site's manifest names.
void writeWebIcons(const std::filesystem::path& folder);

} // namespace assetgen
