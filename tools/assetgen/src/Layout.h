#pragma once
/// Where each level's hidden objects stand, what they are and how large they are drawn.
/// Read from assets/objects.txt; shared by the generator and the composition test.

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct HiddenObject {
    int level = 0, index = 0;  ///< 1..10 each
    double x = 0, y = 0;       ///< design point (origin bottom left), the picture's centre
    double listScale = 0.8;    ///< scale of the object's find-list entry on both axes
    std::string kind;          ///< what is drawn ("bell", "candy_cane", ...)
    int width = 0, height = 0; ///< picture size in pixels
    /// The picture's file name, "Finding_obj_L_i.png".
    std::string fileName() const;
};

/// Reads the table. Lines: `level index x y listScale kind width height`; `#` comments.
/// Throws std::runtime_error naming the line of a malformed entry.
std::vector<HiddenObject> readLayout(const std::filesystem::path& file);

} // namespace assetgen
