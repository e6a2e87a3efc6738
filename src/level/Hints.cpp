// The hint button: each level has its own counter of hints for this run of the process; a
// spent hint marks the lowest-numbered object not found yet.

#include "level/All_Phase.h"

#include "gamekit/Sound.h"
#include "level/LevelContent.h"
#include "state/GameState.h"

void All_Phase::Get_isHint() {
    sleigh::log("Get_isHint_Click....");
    if (hint_bulb) {
        // The bulb is built at 1.3 times the factors; the pulse leaves it at 1.0 times them.
        hint_bulb->runAction(
            sleigh::Sequence::make(sleigh::DelayTime::create(0.0f),
                                   sleigh::ScaleTo::create(0.2f, 1.1f * scaleX, 1.1f * scaleY),
                                   sleigh::ScaleTo::create(0.2f, scaleX, scaleY)));
    }

    int* counter = state::hintCounter(Get_Level_No);
    if (!counter) return;
    if (*counter > 0) {
        --*counter;
        auto& store = sleigh::Stage::instance().getStore();
        store.setInt(state::hintKey(Get_Level_No), *counter);
        store.flush();
        Show_isHint();
    } else {
        sleigh::log("no hint available");
    }
}

void All_Phase::Show_isHint() {
    gamekit::playClick("play_btn.mp3");
    if (const int* counter = state::hintCounter(Get_Level_No); counter && hint_count_label) {
        hint_count_label->setString(sleigh::format("%d", *counter));
    }

    int k = 1;
    while (k <= level_content::kObjectCount && found_mark[k] != 0)
        ++k;
    if (k > level_content::kObjectCount) {
        sleigh::log("no hint");
        return;
    }
    if (!hidden_objects[k]) return;

    auto effect = sleigh::ParticleSystem::create("Find_obj_plist.plist");
    sleigh::ParticleSystem* placed = addChild(std::move(effect), 5);
    placed->setPosition(hidden_objects[k]->getPosition());
}
