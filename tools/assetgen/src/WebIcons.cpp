#include "WebIcons.h"

#include "Icons.h"

namespace assetgen {

void writeWebIcons(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // The sizes a web app manifest is expected to name; the same icon as on the desktop.
    for (int size : {192, 512})
        writeAppIcon(folder / ("icon-" + std::to_string(size) + ".png"), size);
}

} // namespace assetgen
