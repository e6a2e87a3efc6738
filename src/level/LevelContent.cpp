#include "level/LevelContent.h"

namespace level_content {

namespace {

// Index 0 holds level 1. Object points are the centres of the objects in the 1024 x 768
// design picture; the art of each level was laid out around them.
// clang-format off
constexpr Level kLevels[kLevelCount] = {
    {"level_1_bg.png", "lvl_2_extra_object_place.png",
     {{195, 598}, {757, 445}, {283, 216}, {290, 383}, {247, 300},
      {205, 189}, {497, 161}, {764, 137}, {440, 603}, {736, 596}},
     0.8f, {0.4f, 0.9f, 1.2f, 0, 0, 0, 0.9f, 0.9f, 0, 0.9f}},
    {"level_2_bg.png", "lvl_2_extra_object_plce.png",
     {{727, 489}, {553, 203}, {150, 131}, {713, 137}, {598, 118},
      {270, 194}, {691, 360}, {536, 454}, {200, 392}, {420, 427}},
     0.8f, {}},
    {"level_3_bg.png", "lvl_3_extra_object_place.png",
     {{633, 151}, {458, 464}, {520, 420}, {208, 323}, {660, 500},
      {683, 375}, {451, 175}, {783, 567}, {232, 190}, {734, 195}},
     0.8f, {0.6f, 0, 0, 0.7f, 0.7f, 0, 0, 0, 0, 0}},
    {"level_4_bg.png", "lvl_4_extra_object_place.png",
     {{472, 638}, {825, 438}, {184, 485}, {726, 150}, {835, 250},
      {530, 368}, {672, 320}, {857, 582}, {536, 279}, {432, 251}},
     0.8f, {0, 0, 0, 0.4f, 0, 0, 0, 0.4f, 0, 0}},
    {"level_5_bg.png", "lvl_5_extra_object_place.png",
     {{801, 158}, {198, 445}, {797, 409}, {484, 181}, {626, 308},
      {867, 250}, {225, 198}, {685, 171}, {407, 307}, {315, 127}},
     0.8f, {0, 0, 0, 0, 0, 0, 0, 0, 0.6f, 0}},
    {"level_6_bg.png", "lvl_6_extra_object_place.png",
     {{338, 598}, {980, 171}, {425, 445}, {577, 525}, {495, 122},
      {205, 350}, {255, 285}, {885, 335}, {590, 205}, {890, 575}},
     0.8f, {}},
    {"level_7_bg.png", "lvl_7_extra_object_place.png",
     {{265, 125}, {335, 605}, {555, 125}, {259, 474}, {565, 590},
      {870, 370}, {390, 130}, {805, 470}, {655, 145}, {825, 640}},
     0.8f, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0.4f}},
    {"level_8_bg.png", "lvl_8_extra_object.png",
     {{665, 195}, {245, 245}, {235, 435}, {735, 590}, {605, 435},
      {505, 575}, {553, 221}, {205, 615}, {365, 580}, {917, 165}},
     0.8f, {0, 0, 0, 0, 0, 0, 0.7f, 0, 0.5f, 0}},
    {"level_9_bg.png", nullptr,
     {{265, 375}, {675, 395}, {500, 195}, {555, 515}, {835, 515},
      {345, 175}, {685, 545}, {275, 555}, {655, 290}, {840, 615}},
     0.8f, {}},
    {"level_10_bg.png", "lvl_10_extra_object_place.png",
     {{725, 577}, {405, 145}, {605, 410}, {930, 525}, {895, 160},
      {305, 405}, {775, 275}, {465, 315}, {535, 219}, {239, 228}},
     1.0f, {}},
};
// clang-format on

// Rows of the find list from the bottom; entries k and k + 5 share row k.
constexpr float kRowY[kSlotCount] = {252, 358, 458, 562, 660};

} // namespace

const Level* levelContent(int level) {
    if (level < 1 || level > kLevelCount) return nullptr;
    return &kLevels[level - 1];
}

std::string objectPicture(int level, int object) {
    return "Finding_obj_" + std::to_string(level) + "_" + std::to_string(object) + ".png";
}

float listRowY(int entry) {
    if (entry < 1 || entry > kObjectCount) return 0.0f;
    return kRowY[(entry - 1) % kSlotCount];
}

} // namespace level_content
