// The level scene's factories and its build. The per-level scenery and the find list live in
// Scenery.cpp, the tap rule in TapRule.cpp, hints, completion and the popups in their own files.

#include "level/All_Phase.h"

#include "gamekit/Build.h"
#include "gamekit/Listen.h"
#include "gamekit/SceneWith.h"
#include "level/ButtonOverlap.h"
#include "level/LevelContent.h"
#include "panel/Coman_Panal.h"
#include "state/GameState.h"

std::unique_ptr<sleigh::Scene> All_Phase::createScene() {
    return gamekit::sceneWith(create(), "All_Phase");
}

std::unique_ptr<All_Phase> All_Phase::create() {
    return gamekit::build<All_Phase>();
}

All_Phase::~All_Phase() = default;

bool All_Phase::init() {
    if (!sleigh::Layer::init()) return false;

    const auto space = gamekit::DesignSpace::ofVisibleSize();
    scaleX = space.scaleX;
    scaleY = space.scaleY;

    gamekit::listenTo(this);
    addKeyListener();

    found_count = 0;
    for (int i = 1; i <= level_content::kObjectCount; ++i) {
        touched_object[i] = 0;
        found_mark[i] = 0;
    }
    for (int k = 1; k <= level_content::kSlotCount; ++k)
        slot_freed[k] = 0;

    // The panel is created before anything that can receive a touch, so the tap rule always
    // finds the panel of this scene in Coman_Panal_obj.
    auto panel = Coman_Panal::create();
    Coman_Panal_obj = panel.get();
    if (panel) {
        addChild(std::move(panel), 10);
    } else {
        sleigh::diagnostic("All_Phase: the play panel could not be built; playing without it");
    }

    Set_All_Level_BackGround_method();
    Set_All_Level_Finding_Object();
    Set_All_Level_Particals();

    fillListPositions();
    addPauseButton();
    addHintButton();
    buildFindList();
    return true;
}

void All_Phase::addKeyListener() {
    auto keys = sleigh::KeyListener::create();
    keys->onKeyPressed = [this](sleigh::Key key) {
        if (key != sleigh::Key::Escape) return false;
        onEscape();
        return true;
    };
    sleigh::Stage::instance().getEventDispatcher().addKeyListener(std::move(keys), this);
}

void All_Phase::onEscape() {
    // Escape is the desktop's pause button: it opens the pause popup and closes it again. The
    // level-complete popup is left to its buttons (completion_done marks it open).
    if (popup_shown == 0.0f) {
        Pause_btn_click(pause_item);
    } else if (!completion_done) {
        Resume_game(resume_item);
    }
}

void All_Phase::fillListPositions() {
    for (int i = 1; i <= level_content::kObjectCount; ++i) {
        const float y = level_content::listRowY(i);
        list_wait_pos[i] = design(level_content::kListOffX, y);
        list_slot_pos[i] = design(level_content::kListSlotX, y);
        list_exit_pos[i] = design(level_content::kListOffX, y);
    }
}

void All_Phase::addPauseButton() {
    auto item = sleigh::ImageMenuItem::create("pause_btn.png", "pause_btn.png",
                                              [this](sleigh::Node* n) { Pause_btn_click(n); });
    pause_item = item.get();
    if (Coman_Panal_obj) Coman_Panal_obj->sound_btn_neighbour = pause_item;
    // The panel's sound button shares a corner of the pause button's box: there the tap goes
    // to the button whose picture is under the finger.
    const sleigh::Node* sound = Coman_Panal_obj ? Coman_Panal_obj->sound_btn : nullptr;
    item->setHitTest([sound](const sleigh::ImageMenuItem& self, sleigh::Vec2 p) {
        const sleigh::Sprite* picture = self.getNormalImage();
        return picture && button_overlap::claims(self, *picture, sound, p);
    });
    std::vector<std::unique_ptr<sleigh::ImageMenuItem>> items;
    items.push_back(std::move(item));
    auto menu = sleigh::Menu::create(std::move(items));
    menu->setScale(scaleX, scaleY);
    menu->setPosition(design(850, 710));
    pause_menu = addChild(std::move(menu), 10);
}

void All_Phase::addHintButton() {
    auto bulb = sleigh::Sprite::create("hint_bulb.png");
    bulb->setScale(1.3f * scaleX, 1.3f * scaleY);
    bulb->setPosition(design(45, 160));
    hint_bulb = addChild(std::move(bulb), 10);

    // The counter shows the hints really left in this level: they are kept across level
    // scenes within a run, so a fixed "3" would promise hints that are no longer there.
    const int* counter = state::hintCounter(Get_Level_No);
    const std::string text = counter ? sleigh::format("%d", *counter) : std::string("3");
    auto label = sleigh::Label::createWithTTF(text, "COASBL_.TTF", 35);
    label->setPosition(design(57, 160));
    label->setColor(sleigh::Color3B::white());
    hint_count_label = addChild(std::move(label), 10);
}

bool All_Phase::onTouchBegan(sleigh::Touch* touch, sleigh::Event*) {
    if (touch) resolveTap(touch);
    return true;
}

void All_Phase::onTouchMoved(sleigh::Touch*, sleigh::Event*) {}

void All_Phase::onTouchEnded(sleigh::Touch*, sleigh::Event*) {}
