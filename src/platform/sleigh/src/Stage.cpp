// The stage: scene switching, the frame order, and the asset services nodes ask for.
//
// Ownership during a frame: nothing that a callback may reach is freed while callbacks run.
// Removed nodes and replaced scenes go to `retired_` and are freed at the start of the next
// frame, so pointers to them stay valid for the rest of the frame they were removed in.

#include "sleigh/Stage.h"

#include "sleigh/AssetDiagnostic.h"

#include "sleigh/KeyValueStore.h"
#include "sleigh/Log.h"
#include "sleigh/MemoryStore.h"
#include "sleigh/Node.h"
#include "sleigh/Renderer.h"
#include "sleigh/Scene.h"
#include "sleigh/TextEstimate.h"
#include "sleigh/Transition.h"
#include "sleigh/View.h"

#include <cstddef>
#include <functional>

namespace sleigh {

namespace {

void collectRunning(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (Node* child : node.children())
        collectRunning(*child, out);
}

TransitionScene* asTransition(Scene* s) {
    return dynamic_cast<TransitionScene*>(s);
}

} // namespace

Stage::Stage() = default;

// Scenes go first, while the dispatcher and the other services they reach are still alive.
Stage::~Stage() {
    dropScenes();
}

void Stage::setBackend(const Backend& backend) {
    // Sizes come from the image source: a backend that only swaps the renderer (a screenshot
    // drawn offscreen) keeps them, rather than reading every picture again.
    if (backend.images != backend_.images) {
        sizeCache_.clear();
        maskCache_.clear();
    }
    backend_ = backend;
    audio_.setDevice(backend.audio);
    changed_ = true; // a new renderer has shown nothing yet
}

void Stage::attachAudio(AudioDevice* device) {
    backend_.audio = device;
    audio_.setDevice(device);
}

void Stage::setView(std::unique_ptr<View> view) {
    view_ = std::move(view);
}

// --- scenes ------------------------------------------------------------------------------

void Stage::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        diagnostic("runWithScene: null scene ignored");
        return;
    }
    if (running_) {
        diagnostic("runWithScene: a scene is already running; replacing it");
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    changed_ = true;
    if (TransitionScene* t = asTransition(running_.get())) t->begin(nullptr);
    running_->onEnter();
}

void Stage::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        diagnostic("replaceScene: null scene ignored");
        return;
    }
    // The one it displaces was never entered; it is retired, not freed, because the caller may
    // be a callback of a node inside it (unlikely, but free of risk this way).
    if (pending_) retire(std::move(pending_));
    // The scene being left stops its timers now, not when the transition ends: a game over or
    // a completion it had pending must never fire into the scene that follows.
    if (Scene* left = getCurrentScene()) left->leave();
    pending_ = std::move(scene);
}

Scene* Stage::getCurrentScene() const {
    if (TransitionScene* t = asTransition(running_.get())) return t->incoming();
    return running_.get();
}

bool Stage::isInTransition() const {
    return asTransition(running_.get()) != nullptr;
}

void Stage::switchScene() {
    if (!pending_) return;
    changed_ = true;
    if (isInTransition()) finishTransition(); // a newer replacement cuts the transition short
    std::unique_ptr<Scene> old = std::move(running_);
    running_ = std::move(pending_);
    if (TransitionScene* t = asTransition(running_.get())) {
        // The outgoing scene stays entered: it is shown and animated until the end.
        t->begin(std::move(old));
        running_->onEnter();
        return;
    }
    if (old) {
        if (old->isRunning()) old->onExit();
        retire(std::move(old));
    }
    running_->onEnter();
}

void Stage::finishTransition() {
    TransitionScene* t = asTransition(running_.get());
    if (!t) return;
    if (std::unique_ptr<Scene> out = t->takeOutgoing()) {
        if (out->isRunning()) out->onExit();
        retire(std::move(out));
    }
    std::unique_ptr<Scene> in = t->takeIncoming();
    if (t->isRunning()) t->onExit();
    retire(std::move(running_));
    // Already entered when the transition began: it is not entered a second time.
    running_ = std::move(in);
}

// --- frame -------------------------------------------------------------------------------

void Stage::queueTouch(TouchPhase phase, Vec2 location) {
    touches_.push_back({phase, location});
}

void Stage::deliverTouches() {
    // Swapped with a kept buffer: a handler may queue more touches (for the next frame), and
    // neither list is allocated anew each frame.
    touchBatch_.clear();
    touchBatch_.swap(touches_);
    for (const QueuedTouch& q : touchBatch_) {
        // Checked per touch: a handler may have started a transition (it begins at the switch
        // step, so this only drops touches queued while one already runs).
        if (!running_ || isInTransition()) continue;
        // A touch may press or release a button even where no handler changes a node.
        changed_ = true;
        dispatcher_.dispatch(running_.get(), q.phase, q.location);
    }
}

void Stage::queueKey(Key key) {
    keys_.push_back(key);
}

void Stage::deliverKeys() {
    if (keys_.empty()) return; // most frames: nothing to swap or allocate
    std::vector<Key> batch;
    batch.swap(keys_);
    for (Key key : batch) {
        if (!running_ || isInTransition()) continue;
        changed_ = true;
        dispatcher_.dispatchKey(running_.get(), key);
    }
}

void Stage::stepTree(Node& root, float dt) {
    // A snapshot: callbacks may add nodes (they start next frame) or remove them (retired, so
    // the pointers stay valid; their running flag is off and they are skipped).
    // The list is a kept member, refilled each frame, so stepping allocates nothing once it has
    // grown to the scene's size.
    stepNodes_.clear();
    collectRunning(root, stepNodes_);
    const auto* scene = dynamic_cast<const Scene*>(&root);
    const bool timers = scene == nullptr || !scene->isLeaving();
    for (Node* n : stepNodes_) {
        if (n->isRunning()) n->stepTimersAndActions(dt, timers);
    }
}

void Stage::frame(double dt) {
    if (!(dt >= 0.0)) dt = 0.0; // negative or NaN from a broken clock
    time_ += dt;
    freeRetired();
    if (!animating_) {
        // A hidden app gets no touches or keys, but it does hear that the touch it held was
        // cancelled by the hiding, so nothing stays pressed.
        keys_.clear();
        std::erase_if(touches_,
                      [](const QueuedTouch& q) { return q.phase != TouchPhase::Cancelled; });
        deliverTouches();
        return;
    }
    ++frames_;
    deliverTouches();
    deliverKeys();
    const auto fdt = static_cast<float>(dt);
    if (!paused_ && running_) {
        if (TransitionScene* t = asTransition(running_.get())) {
            if (Scene* out = t->outgoing()) stepTree(*out, fdt);
            if (Scene* in = t->incoming()) stepTree(*in, fdt);
        } else {
            stepTree(*running_, fdt);
        }
    }
    // Transitions run on even while paused: a scene change asked for while paused must not hang
    // the game with touches dropped.
    if (TransitionScene* t = asTransition(running_.get())) {
        changed_ = true;
        t->advance(fdt);
        if (t->isFinished()) finishTransition();
    }
    switchScene();
    // Only a frame in which something changed is drawn and presented: a still screen (a paused
    // popup, a menu at rest) then costs next to nothing while the loop sleeps.
    Renderer* r = backend_.renderer;
    lastFrameDrawn_ = changed_ || (r && r->drawsEveryFrame());
    changed_ = false;
    if (lastFrameDrawn_) {
        draw();
    } else if (r) {
        r->skipFrame();
    }
}

void Stage::draw() {
    Renderer* r = backend_.renderer;
    if (!r) return;
    r->beginFrame();
    if (TransitionScene* t = asTransition(running_.get())) {
        t->drawTransition(*r);
    } else if (running_) {
        drawTree(*running_, *r);
    }
    r->endFrame();
}

void Stage::retire(std::unique_ptr<Node> node) {
    if (!node) return;
    if (node->isRunning()) node->onExit();
    retired_.push_back(std::move(node));
}

void Stage::freeRetired() {
    // Destructors may retire more nodes (a subclass removing children); loop until quiet.
    while (!retired_.empty()) {
        std::vector<std::unique_ptr<Node>> batch;
        batch.swap(retired_);
        batch.clear();
    }
}

// --- services ----------------------------------------------------------------------------

KeyValueStore& Stage::getStore() {
    if (!store_) store_ = std::make_unique<MemoryStore>();
    return *store_;
}

void Stage::setStore(std::unique_ptr<KeyValueStore> store) {
    store_ = std::move(store);
}

std::string Stage::resolveAsset(const std::string& name) const {
    if (name.empty()) {
        diagnostic("asset name is empty");
        return {};
    }
    const std::filesystem::path p(name);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        diagnostic("asset name refused (absolute): %s", name.c_str());
        return {};
    }
    for (const auto& part : p) {
        if (part == "..") {
            diagnostic("asset name refused (leaves the asset folder): %s", name.c_str());
            return {};
        }
    }
    if (assetRoot_.empty()) return name;
    return (assetRoot_ / p).string();
}

Size Stage::pictureSize(const std::string& name) {
    if (auto it = sizeCache_.find(name); it != sizeCache_.end()) return it->second;
    constexpr Size kPlaceholder{16, 16};
    Size size = kPlaceholder;
    if (backend_.images) {
        const std::string path = resolveAsset(name);
        std::optional<Size> read;
        if (!path.empty()) read = backend_.images->pictureSize(path);
        if (read && read->width >= 0 && read->height >= 0) {
            size = *read;
        } else if (!path.empty()) {
            assetDiagnostic(path, "picture cannot be read, using a 16x16 placeholder: %s",
                            name.c_str());
        }
    }
    sizeCache_.emplace(name, size);
    return size;
}

const AlphaMask* Stage::pictureMask(const std::string& name) {
    auto it = maskCache_.find(name);
    if (it == maskCache_.end()) {
        std::optional<AlphaMask> mask;
        const std::string path = resolveAsset(name);
        if (backend_.images && !path.empty()) mask = backend_.images->alphaMask(path);
        // A mask of another size than the picture would map taps to the wrong pixels.
        const Size size = pictureSize(name);
        if (mask && (!mask->isWhole() || static_cast<float>(mask->width) != size.width ||
                     static_cast<float>(mask->height) != size.height)) {
            assetDiagnostic(path,
                            "picture's pixels do not match its size, its box is used instead: %s",
                            name.c_str());
            mask.reset();
        }
        it = maskCache_.emplace(name, std::move(mask)).first;
    }
    return it->second ? &*it->second : nullptr;
}

Size Stage::measureText(const std::string& font, float size, const std::string& text) {
    if (backend_.fonts) {
        const std::string path = resolveAsset(font);
        if (!path.empty()) return backend_.fonts->measureText(path, size, text);
    }
    return estimateTextSize(size, text);
}

// --- reset -------------------------------------------------------------------------------

void Stage::dropScenes() {
    if (TransitionScene* t = asTransition(running_.get())) {
        if (std::unique_ptr<Scene> out = t->takeOutgoing()) {
            if (out->isRunning()) out->onExit();
            retire(std::move(out));
        }
        if (std::unique_ptr<Scene> in = t->takeIncoming()) {
            if (in->isRunning()) in->onExit();
            retire(std::move(in));
        }
    }
    if (running_) {
        if (running_->isRunning()) running_->onExit();
        retire(std::move(running_));
    }
    if (pending_) retire(std::move(pending_));
    freeRetired();
    // Exit handlers may have queued a new scene; it is dropped too.
    pending_.reset();
    freeRetired();
}

void Stage::reset() {
    dropScenes();
    dispatcher_.removeAllListeners();
    touches_.clear();
    keys_.clear();
    sizeCache_.clear();
    maskCache_.clear();
    resetAssetReports();
    view_.reset();
    displayStats_ = false;
    interval_ = 1.0 / 60.0;
    paused_ = false;
    animating_ = true;
    time_ = 0.0;
    frames_ = 0;
    changed_ = true;
    lastFrameDrawn_ = false;
    stepNodes_.clear();
    touchBatch_.clear();
    seed_ = 0;
    audio_.reset();
    audio_.setDevice(backend_.audio);
    store_ = std::make_unique<MemoryStore>();
}

} // namespace sleigh
