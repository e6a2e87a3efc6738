#pragma once
/// The headless backend with real pixels for its screenshots.

#include "sleigh/headless/HeadlessBackend.h"
#include "sleigh/kit/BackendContract.h"
#include "sleigh/sdl/SdlBackend.h"

namespace sleigh::backends {

/// Runs exactly as HeadlessBackend (picture sizes, fonts, sound and the clock are its own);
/// only the frames saved as screenshots are drawn, through an offscreen SDL renderer.
class PixelHeadless : public kit::Platform {
  public:
    PixelHeadless();
    /// Opens the headless backend and the offscreen renderer; false when the latter cannot.
    bool open(const kit::PlatformOptions& options) override;
    const std::string& error() const override { return error_; }
    sleigh::Backend services() override { return headless_.services(); }
    void install() override { headless_.install(); }
    void uninstall() override { headless_.uninstall(); }
    void run(kit::FrameTicker& ticker) override { headless_.run(ticker); }
    void hide() override { headless_.hide(); }
    void show() override { headless_.show(); }
    std::string title() const override { return headless_.title(); }
    /// Draws the frame shown now through the offscreen renderer and writes it as PNG.
    bool saveScreenshot(const std::string& path) override;

  private:
    headless::HeadlessBackend headless_;
    sdl::SdlBackend pixels_;
    std::string error_;
};

} // namespace sleigh::backends
