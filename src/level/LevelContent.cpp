#include "level/LevelContent.h"

#include <array>
#include <cstddef>

namespace level_content {

namespace {

/// One hidden object's design point and the scale of its find-list entry.
struct ObjectPlace {
    float x;
    float y;
    float list_scale;
};

// kObjectPlaces: the places of every level's objects, index 0 holding level 1 and object 1.
// They come from the art's layout (assets/objects.txt), which draws every picture around them.
#include "level/LevelObjects.inc"

/// What the layout does not say: each level's pictures and its usual find-list scale.
struct Scenery {
    const char* background;
    const char* extra_layer;
    float list_scale;
};

constexpr Scenery kScenery[kLevelCount] = {
    {"level_1_bg.png", "lvl_2_extra_object_place.png", 0.8f},
    {"level_2_bg.png", "lvl_2_extra_object_plce.png", 0.8f},
    {"level_3_bg.png", "lvl_3_extra_object_place.png", 0.8f},
    {"level_4_bg.png", "lvl_4_extra_object_place.png", 0.8f},
    {"level_5_bg.png", "lvl_5_extra_object_place.png", 0.8f},
    {"level_6_bg.png", "lvl_6_extra_object_place.png", 0.8f},
    {"level_7_bg.png", "lvl_7_extra_object_place.png", 0.8f},
    {"level_8_bg.png", "lvl_8_extra_object.png", 0.8f},
    {"level_9_bg.png", nullptr, 0.8f},
    {"level_10_bg.png", "lvl_10_extra_object_place.png", 1.0f},
};

/// A level's content: an entry whose scale differs from the level's usual one is an override.
constexpr Level makeLevel(const Scenery& scenery, const ObjectPlace (&places)[kObjectCount]) {
    Level level{scenery.background, scenery.extra_layer, {}, scenery.list_scale, {}};
    for (int i = 0; i < kObjectCount; ++i) {
        level.objects[i] = {places[i].x, places[i].y};
        const float k = places[i].list_scale;
        level.list_override[i] = k == scenery.list_scale ? 0.0f : k;
    }
    return level;
}

constexpr std::array<Level, kLevelCount> kLevels = [] {
    std::array<Level, kLevelCount> levels{};
    for (int i = 0; i < kLevelCount; ++i)
        levels[static_cast<std::size_t>(i)] = makeLevel(kScenery[i], kObjectPlaces[i]);
    return levels;
}();

// Rows of the find list from the bottom; entries k and k + 5 share row k.
constexpr float kRowY[kSlotCount] = {252, 358, 458, 562, 660};

} // namespace

const Level* levelContent(int level) {
    if (level < 1 || level > kLevelCount) return nullptr;
    return &kLevels[static_cast<std::size_t>(level - 1)];
}

std::string objectPicture(int level, int object) {
    return "Finding_obj_" + std::to_string(level) + "_" + std::to_string(object) + ".png";
}

float listRowY(int entry) {
    if (entry < 1 || entry > kObjectCount) return 0.0f;
    return kRowY[(entry - 1) % kSlotCount];
}

} // namespace level_content
