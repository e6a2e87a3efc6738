#pragma once
/// The browser backend: WebGL, Web Audio, the page's input and visibility, driven by the
/// browser's animation frames.

#include "sleigh/kit/BackendContract.h"

#include <functional>
#include <memory>
#include <string>

namespace sleigh::web {

/// A kit::Platform on the page's canvas. One per page; it must outlive its run, since the page
/// keeps calling it between frames.
///
/// Unlike the desktop's loops, run() returns at once: the browser calls back once per
/// animation frame, each call ticks the run and steps one frame, and when the ticker says
/// stop the function given to onStopped() is called.
class WebBackend : public kit::Platform {
  public:
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    /// Fixed steps of one frame interval per animation frame, the page's input and visibility
    /// ignored: a replay then plays exactly as it does headless. Set before run().
    void setVirtualClock(bool on);
    /// Called once after the last frame of a run that stops by itself (a replay's end).
    void onStopped(std::function<void()> stopped);

    bool open(const kit::PlatformOptions& options) override;
    const std::string& error() const override;
    sleigh::Backend services() override;
    void install() override;
    void uninstall() override;
    void run(kit::FrameTicker& ticker) override;
    void hide() override;
    void show() override;
    std::string title() const override;
    /// The page has no file to write to; the browser's own screenshots serve instead.
    bool saveScreenshot(const std::string& path) override;

    /// The backend's state, also reached by the page's calls (WebBackend.cpp).
    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

} // namespace sleigh::web
