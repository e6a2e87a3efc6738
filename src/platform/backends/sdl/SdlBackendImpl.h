#pragma once
/// The state behind SdlBackend, shared by its window/loop and its input halves.

#include "SdlImageSource.h"
#include "SdlRenderer.h"
#include "TextCache.h"
#include "WindowLoss.h"

#include "sleigh/Touch.h"
#include "sleigh/kit/TouchTracker.h"
#include "sleigh/kit/Visibility.h"
#include "sleigh/sdl/SdlAudioDevice.h"
#include "sleigh/sdl/SdlBackend.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace sleigh::sdl {

struct SdlBackend::Impl {
    SdlOptions options;
    std::string error;
    bool sdlStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    kit::FreeTypeFontMetrics fonts; // label boxes, measured as in every other backend
    std::unique_ptr<detail::TextCache> text;
    std::unique_ptr<detail::SdlRenderer> renderer;
    detail::SdlImageSource images;
    std::unique_ptr<SdlAudioDevice> audio;

    detail::WindowLossWatch loss; // another program may destroy the window
    kit::TouchTracker touches;    // one touch at a time, from the mouse or one finger
    kit::Visibility visibility;
    bool closed = false;
    bool audioPending = false;      // to open once the first frame is shown (openAudioLate)
    bool firstFramePending = false; // until run() has shown a frame (afterFirstFrame)

    // The frame pixelAt reads: captured at this stage frame count.
    bool haveCapture = false;
    unsigned long capturedAtFrame = 0;

    bool start(const SdlOptions& opts);
    /// Creates the (hidden) window and the renderer the options and the driver call for
    /// (RendererSetup.cpp); false with `error` set when there is neither.
    bool openWindowAndRenderer(const std::string& title, int w, int h);
    bool createWindow(const std::string& title, int w, int h);
    void close();
    /// Handles one SDL event; the input half lives in SdlInput.cpp.
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    /// The desktop's keys: F11 and Alt+Enter toggle full screen, Ctrl+Q closes as the window's
    /// close button does, Escape goes on to the game.
    void handleKey(const SDL_KeyboardEvent& event);
    void toggleFullScreen();
    void enterBackground();
    void enterForeground();
    /// The letterbox of the window as it is now, in window coordinates (where events are).
    kit::Letterbox eventBox() const;
    /// Gives the window the stage view's title once the application has made its view.
    void syncTitle();
    /// What waits for the first frame shown: dropping the pictures read ahead, the audio.
    void afterFirstFrame();
    /// Opens the audio device held back for the first frame and gives it to the stage.
    void openAudioLate();
    /// Draws the stage's current state into the capture surface; false without one.
    bool capture();
};

} // namespace sleigh::sdl
