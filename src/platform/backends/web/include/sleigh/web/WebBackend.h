#pragma once
/// The browser backend: WebGL, Web Audio, the page's input and visibility, driven by the
/// browser's animation frames.

#include "sleigh/Backend.h"
#include "sleigh/Types.h"

#include <functional>
#include <memory>
#include <string>

namespace sleigh::web {

struct WebOptions {
    Size visibleSize{1024, 768};
    /// Fixed steps of one frame interval per animation frame, page input and visibility
    /// ignored: a replay plays as it does headless.
    bool virtualClock = false;
};

/// Owns the services; one per page. Must outlive its run (the page keeps calling it).
class WebBackend {
  public:
    WebBackend();
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    /// Creates the WebGL context on the page's canvas; false (with error()) when there is none.
    bool open(const WebOptions& options);
    const std::string& error() const;
    Backend services();
    void install();

    /// Called before each frame with the game time now; false ends the run before that frame.
    using BeforeFrame = std::function<bool(double gameTime)>;
    /// Starts the run on the browser's animation frames and returns at once. `finished` is
    /// called once, after the last frame (never for a run that the page simply closes).
    void start(BeforeFrame beforeFrame, std::function<void()> finished);

    /// The backend's state, also reached by the page's calls (WebBackend.cpp).
    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

} // namespace sleigh::web
