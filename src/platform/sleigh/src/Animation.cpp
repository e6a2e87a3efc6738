#include "sleigh/Animation.h"

#include <cmath>

namespace sleigh {

std::shared_ptr<Animation> Animation::createWithFiles(std::vector<std::string> files,
                                                      float delayPerUnit) {
    auto a = std::make_shared<Animation>();
    a->frames = std::move(files);
    // A broken delay would make the animation's duration meaningless; none at all is safe.
    a->delayPerUnit = std::isfinite(delayPerUnit) && delayPerUnit > 0.0f ? delayPerUnit : 0.0f;
    return a;
}

} // namespace sleigh
