// The level's scenery (picture, extra layer, ambient particles), its hidden objects and the
// find list, all read from the per-level tables. A level number without content builds no
// picture, objects or list entries; the ambient effect is added for every level.

#include "level/All_Phase.h"

#include "level/LevelContent.h"
#include "state/GameState.h"

// Turns the table entry for the global Get_Level_No into child sprites of the level and keeps
// their pointers for the tap rule. Stacking is set by z-order: picture 0, hidden objects 1,
// particles 3, extra layer 5, find list 20. Hidden objects and list entries share one picture per
// number and are stored from index 1. The list positions must be filled in before buildFindList
// runs.
void All_Phase::Set_All_Level_BackGround_method() {
    const level_content::Level* content = level_content::levelContent(Get_Level_No);
    if (!content) return;
    sleigh::log("BackGround_method....Get_Level_No==%d", Get_Level_No);

    auto bg = sleigh::Sprite::create(content->background);
    bg->setPosition(design(512, 384));
    bg->setScale(scaleX, scaleY);
    background = addChild(std::move(bg), 0);

    // This layer may cover hidden objects, yet a hit is judged by bounding box alone. A find lifts
    // the object to z 12, above it.
    if (content->extra_layer) {
        auto extra = sleigh::Sprite::create(content->extra_layer);
        extra->setPosition(design(512, 384));
        extra->setScale(scaleX, scaleY);
        extra_objects[Get_Level_No] = addChild(std::move(extra), 5);
    }
}

void All_Phase::Set_All_Level_Particals() {
    auto particles = sleigh::ParticleSystem::create("coman_bg_plist.plist");
    particles->setScale(scaleX, scaleY);
    particles->setPosition(design(512, 768));
    ambient_particles = addChild(std::move(particles), 3);
}

void All_Phase::Set_All_Level_Finding_Object() {
    const level_content::Level* content = level_content::levelContent(Get_Level_No);
    if (!content) return;
    sleigh::log("Level_Finding_Object....Get_Level_No==%d", Get_Level_No);

    for (int i = 1; i <= level_content::kObjectCount; ++i) {
        auto object = sleigh::Sprite::create(level_content::objectPicture(Get_Level_No, i));
        object->setScale(scaleX, scaleY);
        hidden_objects[i] = addChild(std::move(object), 1);
    }
    for (int i = 1; i <= level_content::kObjectCount; ++i) {
        // The table counts from 0, the sprites from 1: object 1 stands at objects[0].
        const sleigh::Vec2 p = content->objects[i - 1];
        hidden_objects[i]->setPosition(design(p.x, p.y));
    }
}

void All_Phase::buildFindList() {
    const level_content::Level* content = level_content::levelContent(Get_Level_No);
    if (!content) return;
    sleigh::log("Level_Panal....Get_Level_No==%d", Get_Level_No);

    for (int i = 1; i <= level_content::kObjectCount; ++i) {
        auto entry = sleigh::Sprite::create(level_content::objectPicture(Get_Level_No, i));
        entry->setScale(content->list_scale * scaleX, content->list_scale * scaleY);
        find_list[i] = addChild(std::move(entry), 20);
    }
    // Overrides keep the picture's proportions: the horizontal factor is used on both axes.
    for (int i = 1; i <= level_content::kObjectCount; ++i) {
        // An override replaces list_scale instead of multiplying it: with list_scale 0.5, k 0.4
        // and scaleX 2 the entry is scaled by 0.8, not 1.0. Zero keeps the scale set above.
        const float k = content->list_override[i - 1];
        if (k > 0.0f) find_list[i]->setScale(k * scaleX);
    }
    for (int i = 1; i <= level_content::kObjectCount; ++i) {
        find_list[i]->setPosition(list_wait_pos[i]);
    }
    // Only the first kSlotCount entries slide in, arriving after one second. The others wait until
    // the find of object k sends entry k + 5 to its place.
    for (int i = 1; i <= level_content::kSlotCount; ++i) {
        find_list[i]->runAction(sleigh::Sequence::make(
            sleigh::DelayTime::create(0.5f), sleigh::MoveTo::create(0.5f, list_slot_pos[i])));
    }
}
