#pragma once
/// What every generator group gets: where the sources are, where files go, the fonts and the
/// object layout.

#include "Canvas.h"
#include "Fonts.h"
#include "Layout.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

/// Borrowed by each group for the length of one run; owns nothing but the layout copy.
struct Context {
    std::filesystem::path sources; ///< the assets/ folder of the source tree
    std::filesystem::path out;     ///< the packaged asset folder
    const FontBook& fonts;
    std::vector<HiddenObject> objects;

    /// Writes a picture under its packaged name.
    void save(const Picture& pic, const std::string& name) const { pic.save(out / name); }
    /// The hidden objects of one level, in index order.
    std::vector<HiddenObject> level(int number) const {
        std::vector<HiddenObject> v;
        for (const auto& o : objects)
            if (o.level == number) v.push_back(o);
        return v;
    }
};

} // namespace assetgen
