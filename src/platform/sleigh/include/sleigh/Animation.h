#pragma once
/// A frame animation: picture files shown one after another.

#include <memory>
#include <string>
#include <vector>

namespace sleigh {

/// The frames (asset names) and the delay per frame; played on a Sprite by the Animate action.
struct Animation {
    std::vector<std::string> frames;
    float delayPerUnit = 0.1f;
    static std::shared_ptr<Animation> createWithFiles(std::vector<std::string> files,
                                                      float delayPerUnit);
    float duration() const { return delayPerUnit * static_cast<float>(frames.size()); }
};

} // namespace sleigh
