#pragma once
/// The test harness: a stage on the headless backend with captured log, audio and drawing.

#include "TempDir.h"

#include "sleigh/KeyValueStore.h"
#include "sleigh/Log.h"
#include "sleigh/Node.h"
#include "sleigh/Scene.h"
#include "sleigh/Sprite.h"
#include "sleigh/Stage.h"
#include "sleigh/Transition.h"
#include "sleigh/headless/HeadlessBackend.h"
#include "sleigh/sqlite/SqliteStore.h"

#include <filesystem>
#include <string>
#include <vector>

/// One per test (or per case of a table). Construction resets the stage, sets the visible size,
/// installs a fresh headless backend, points the asset folder at the built assets, captures the
/// game log and diagnostics, and gives the stage an in-memory store. Destruction resets the
/// stage (scenes are freed while the backend still exists), detaches the backend and restores
/// the log sinks. Only one Harness may live at a time.
class Harness {
  public:
    explicit Harness(sleigh::Size visibleSize = {1024, 768});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    /// The store file that tests use unless they pass the game's own.
    static sleigh::sqlite::StoreIdentity testStoreIdentity() {
        return {"test-store.sqlite3", 0x54455354};
    }
    /// Replaces the in-memory store with the SQLite one in `dir`.
    void useDataDir(const std::filesystem::path& dir,
                    const sleigh::sqlite::StoreIdentity& identity = testStoreIdentity());

    // --- Time and touches: each call runs frames on the virtual clock ----------------------
    void frames(int n = 1);
    /// Runs ceil(s / frame interval) frames.
    void seconds(double s);
    /// Touch began and ended at `p` (world points), delivered in one frame.
    void tap(sleigh::Vec2 p);
    void press(sleigh::Vec2 p);
    void move(sleigh::Vec2 p);
    void release(sleigh::Vec2 p);
    /// A key press, delivered in one frame.
    void key(sleigh::Key k);

    // --- What happened ----------------------------------------------------------------------
    /// Game log lines, in order, since construction or clearLog().
    const std::vector<std::string>& log() const { return log_; }
    bool logged(const std::string& line) const;
    int countLogged(const std::string& line) const;
    void clearLog() { log_.clear(); }
    /// Engine diagnostics (without the "sleigh: " prefix), in order.
    const std::vector<std::string>& diagnostics() const { return diagnostics_; }
    void clearDiagnostics() { diagnostics_.clear(); }
    sleigh::headless::RecordingAudio& audio() { return backend_.audio(); }
    sleigh::headless::RecordingRenderer& renderer() { return backend_.renderer(); }
    sleigh::headless::HeadlessBackend& backend() { return backend_; }
    sleigh::KeyValueStore& store() { return sleigh::Stage::instance().getStore(); }
    /// The running scene (a TransitionScene while one runs), or null.
    sleigh::Scene* scene() const { return sleigh::Stage::instance().getRunningScene(); }

    // --- Finding nodes: depth-first, parents before children, in draw order ----------------
    /// The first node of type T in the running scene (during a transition: in the incoming
    /// scene, then the outgoing one), or null. The pointer lives as long as the node.
    template <class T> T* find() const {
        T* found = nullptr;
        visit([&](sleigh::Node& n) {
            if (found == nullptr) found = dynamic_cast<T*>(&n);
            return found == nullptr;
        });
        return found;
    }
    /// Every node of type T, in the same order.
    template <class T> std::vector<T*> findAll() const {
        std::vector<T*> all;
        visit([&](sleigh::Node& n) {
            if (T* t = dynamic_cast<T*>(&n)) all.push_back(t);
            return true;
        });
        return all;
    }
    /// The first sprite whose picture is `picture` (its asset name), or null.
    sleigh::Sprite* findSprite(const std::string& picture) const;

  private:
    /// Calls fn on every node until it returns false.
    template <class F> void visit(F fn) const {
        for (sleigh::Node* root : roots()) {
            if (!visitTree(*root, fn)) return;
        }
    }
    template <class F> static bool visitTree(sleigh::Node& node, F& fn) {
        if (!fn(node)) return false;
        for (sleigh::Node* child : node.getChildren()) {
            if (!visitTree(*child, fn)) return false;
        }
        return true;
    }
    std::vector<sleigh::Node*> roots() const;

    sleigh::headless::HeadlessBackend backend_;
    std::vector<std::string> log_;
    std::vector<std::string> diagnostics_;
    sleigh::LogSink previousLog_;
    sleigh::LogSink previousDiagnostic_;
};
