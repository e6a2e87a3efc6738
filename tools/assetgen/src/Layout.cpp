/*
 * Turns the object table into a list in file order, dropping comments and blank lines, and stops
 * with an exception at the first malformed entry; it also builds each object's picture name from
 * its level and index.
 */
#include "Layout.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

std::string HiddenObject::fileName() const {
    return "Finding_obj_" + std::to_string(level) + "_" + std::to_string(index) + ".png";
}

std::vector<HiddenObject> readLayout(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read object layout " + file.string());
    std::vector<HiddenObject> objects;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream fields(line);
        HiddenObject o;
        // The size is tested only once all eight fields have been read. Text after the height is
        // ignored.
        if (!(fields >> o.level >> o.index >> o.x >> o.y >> o.listScale >> o.kind >> o.width >>
              o.height) ||
            o.width <= 0 || o.height <= 0)
            throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                     ": expected level index x y listScale kind width height");
        objects.push_back(std::move(o));
    }
    return objects;
}

} // namespace assetgen
