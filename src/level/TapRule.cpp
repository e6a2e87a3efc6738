// The tap rule: every touch that begins on the level is ignored (find-list strip, right edge,
// panel band), a hint-button press, one or more finds, or a miss. A find runs the found
// effect and the flight of the object into its list entry, and scores through the panel.

#include "level/All_Phase.h"

#include "gamekit/Sound.h"
#include "level/LevelContent.h"
#include "panel/Coman_Panal.h"
#include "state/GameState.h"

namespace {
constexpr int kFoundMark = 123;
constexpr float kCompletionDelay = 3.0f;
} // namespace

void All_Phase::resolveTap(sleigh::Touch* touch) {
    const sleigh::Vec2 p = touch->getLocation();

    // An open popup or the game-over screen owns the screen: a touch beside its buttons (the
    // popups stand a few points off the corner) is neither a find nor a miss.
    if (popup_shown != 0.0f) return;
    if (Coman_Panal_obj && Coman_Panal_obj->isGameOverShown()) return;

    // The strip is scaled on both axes so that the hint button below it stays reachable on
    // screens taller than the design size.
    if (p.x <= 100.0f * scaleX && p.y >= 171.0f * scaleY) return;
    if (p.x >= 1024.0f * scaleX) return;
    if (p.x >= 0.0f && p.y >= 680.0f * scaleY) return;

    if (onHintButton(p)) {
        sleigh::log("GO>>>>>>>>>>");
        Get_isHint();
        sleigh::log("GONOT>>>>>>>>>>");
    }

    // Objects 1 to 4: only the lowest-numbered hit counts. Object 5 and the freed objects 6 to
    // 10 are tested on their own, so one touch can find more than one object.
    for (int k = 1; k <= 4; ++k) {
        if (isHit(k, p)) {
            makeFind(k, touch);
            break;
        }
    }
    if (isHit(5, p)) makeFind(5, touch);
    for (int k = 6; k <= level_content::kObjectCount; ++k) {
        if (slot_freed[k - 5] && isHit(k, p)) makeFind(k, touch);
    }

    if (hit_this_touch) {
        hit_this_touch = 0;
    } else if (!onHintButton(p) && !onFoundObject(p)) {
        // A found object still flying to the list is neither a find nor a miss.
        if (Coman_Panal_obj) Coman_Panal_obj->Show_isNagative_Score(touch);
    }

    requestCompletion();
}

bool All_Phase::isHit(int k, sleigh::Vec2 p) const {
    if (k < 1 || k > level_content::kObjectCount) return false;
    const sleigh::Sprite* object = hidden_objects[k];
    if (!object || found_mark[k] == kFoundMark) return false;
    return object->getBoundingBox().containsPoint(p);
}

bool All_Phase::onFoundObject(sleigh::Vec2 p) const {
    for (int k = 1; k <= level_content::kObjectCount; ++k) {
        if (hidden_objects[k] && found_mark[k] == kFoundMark &&
            hidden_objects[k]->getBoundingBox().containsPoint(p)) {
            return true;
        }
    }
    return false;
}

bool All_Phase::onHintButton(sleigh::Vec2 p) const {
    return hint_bulb && hint_bulb->getBoundingBox().containsPoint(p);
}

int All_Phase::firstTouched() const {
    for (int k = 1; k <= level_content::kObjectCount; ++k) {
        if (touched_object[k] == 1) return k;
    }
    return 0;
}

void All_Phase::makeFind(int k, sleigh::Touch* touch) {
    for (int i = 1; i <= level_content::kObjectCount; ++i)
        touched_object[i] = 0;
    touched_object[k] = 1;
    Touch_Right_Object_Plist();
    Set_All_Real_Object_Touch_Action();
    if (Coman_Panal_obj) Coman_Panal_obj->Show_isScore(touch);
    gamekit::playClick("Right_object_Sound.mp3");
}

void All_Phase::Touch_Right_Object_Plist() {
    sleigh::log("Touch_Right_Object_Plist");
    const int k = firstTouched();
    if (k == 0 || !hidden_objects[k]) return;

    const sleigh::Vec2 at = hidden_objects[k]->getPosition();
    auto effect = sleigh::ParticleSystem::create("Object_Found_plist.plist");
    effect->setPosition(at);
    // Effects of objects 1 to 3 are drawn above the find list, the others below it.
    found_particles = addChild(std::move(effect), k <= 3 ? 20 : 10);
    found_particles->runAction(sleigh::Spawn::make(sleigh::RotateBy::create(0.5f, 360.0f),
                                                   sleigh::JumpTo::create(0.2f, at, 20.0f, 2),
                                                   sleigh::MoveTo::create(1.5f, list_exit_pos[k])));
}

void All_Phase::Set_All_Real_Object_Touch_Action() {
    sleigh::log("Set_All_Real_Object_Touch_Action....Get_Level_No==0");
    const int k = firstTouched();
    if (k == 0 || !hidden_objects[k]) return;
    sleigh::Sprite* object = hidden_objects[k];

    reorderChild(object, 12);
    ++found_count;
    sleigh::log("rightcount=%d", found_count);
    hit_this_touch = 1;
    found_mark[k] = kFoundMark;
    if (k <= level_content::kSlotCount) slot_freed[k] = 1;

    const sleigh::Vec2 at = object->getPosition();
    const sleigh::Vec2 entry = find_list[k] ? find_list[k]->getPosition() : at;
    object->runAction(sleigh::Sequence::make(
        sleigh::JumpTo::create(1.0f, at, 30.0f, 1),
        sleigh::Spawn::make(sleigh::ScaleTo::create(0.1f, k == 5 ? 1.5f : 1.1f),
                            sleigh::RotateBy::create(0.5f, 360.0f),
                            sleigh::MoveTo::create(1.0f, entry))));
    const sleigh::Vec2 away = k <= level_content::kSlotCount ? list_wait_pos[k] : list_exit_pos[k];
    object->runAction(sleigh::Sequence::make(sleigh::DelayTime::create(2.0f),
                                             sleigh::MoveTo::create(0.0f, away)));

    if (find_list[k]) {
        find_list[k]->runAction(sleigh::Sequence::make(
            sleigh::DelayTime::create(2.0f), sleigh::MoveTo::create(0.5f, list_exit_pos[k])));
    }
    if (k <= level_content::kSlotCount && find_list[k + 5]) {
        find_list[k + 5]->runAction(sleigh::Sequence::make(
            sleigh::DelayTime::create(2.0f), sleigh::MoveTo::create(0.5f, list_slot_pos[k + 5])));
    }
}

void All_Phase::requestCompletion() {
    if (found_count < level_content::kObjectCount || completion_scheduled) return;
    // A level ends in one outcome: once game over is on its way, finds no longer win it.
    if (Coman_Panal_obj && Coman_Panal_obj->isGameOverPending()) return;
    completion_scheduled = true;
    if (Coman_Panal_obj) Coman_Panal_obj->finishLevel();
    scheduleOnce(
        "level_Complite", [this](float dt) { level_Complite(dt); }, kCompletionDelay);
    sleigh::log("you win......");
}
