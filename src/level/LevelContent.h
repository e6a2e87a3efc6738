#pragma once
/// The per-level content of the level scene: pictures, design points of the hidden objects
/// and the find-list scales. One table entry per level; the scene reads them in one loop.
/// The objects' points and scales are made at build time from assets/objects.txt, the layout
/// the pictures are drawn from; tests read them here too.

#include <sleigh/Types.h>

#include <string>

namespace level_content {

/// Levels are numbered 1..kLevelCount; each hides kObjectCount objects (numbered from 1).
inline constexpr int kLevelCount = 10;
inline constexpr int kObjectCount = 10;
/// Find-list slots shown at once; entry k + kSlotCount waits behind entry k.
inline constexpr int kSlotCount = 5;

/// What one level shows. Pointers refer to static strings that live for the whole process.
struct Level {
    const char* background;
    /// The extra picture layer drawn above the objects, or null when the level has none.
    const char* extra_layer;
    /// Design points of objects 1..10 (index 0 holds object 1).
    sleigh::Vec2 objects[kObjectCount];
    /// Scale factor of the find-list entries before the overrides (k times the scale factors).
    float list_scale;
    /// Per-entry overrides of the find-list scale (index 0 holds entry 1); 0 means none. An
    /// override k is applied as k x scaleX on both axes.
    float list_override[kObjectCount];
};

/// The content of `level`, or null for any number outside 1..kLevelCount.
const Level* levelContent(int level);

/// The picture of object (and find-list entry) `object` of `level`:
/// "Finding_obj_<level>_<object>.png".
std::string objectPicture(int level, int object);

/// Design height of find-list row `entry` (1..10): entries k and k + 5 share a row. 0 outside.
float listRowY(int entry);

/// Design x of the visible find-list slots and of the off-screen waiting/exit places.
inline constexpr float kListSlotX = 45.0f;
inline constexpr float kListOffX = -100.0f;

} // namespace level_content
