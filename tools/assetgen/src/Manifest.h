#pragma once
/// The list of every packaged file: name, the generator group that makes it, its kind and what
/// it must satisfy. Read from assets/manifest.txt; shared by the generator and the tests.

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct ManifestEntry {
    std::string name;          ///< path relative to the asset folder, e.g. "fonts/arial.ttf"
    std::string group;         ///< generator group that writes it
    std::string kind;          ///< "png", "plist", "mp3", "font" or "text"
    int width = 0, height = 0; ///< required picture size, 0 when free
    double minSeconds = 0;     ///< shortest decoded length of a sound
};

/// Reads the manifest. Lines: `name group kind [WxH | seconds]`; `#` starts a comment; a name
/// may hold one or more ranges `{a..b}`, each expanded to every integer from a to b.
/// Throws std::runtime_error naming the file and line of a malformed entry.
std::vector<ManifestEntry> readManifest(const std::filesystem::path& file);

/// Expands the `{a..b}` ranges of a name, in order ("x_{1..2}_{1..2}" gives x_1_1, x_1_2, ...).
std::vector<std::string> expandRanges(const std::string& pattern);

} // namespace assetgen
