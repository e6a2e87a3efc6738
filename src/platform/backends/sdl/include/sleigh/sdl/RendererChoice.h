#pragma once
/// Which SDL renderer a window draws with: an accelerated one only on a real GPU driver, else
/// SDL's software renderer, which on a machine without a GPU is several times cheaper than
/// OpenGL emulated on the CPU.

#include <optional>
#include <string>
#include <string_view>

namespace sleigh::sdl {

enum class RendererChoice {
    Automatic,   ///< accelerated on a real GPU driver, software otherwise
    Software,    ///< SDL's software renderer into the window's own pixels
    Accelerated, ///< whatever accelerated renderer SDL offers, even one emulated on the CPU
};

/// "software" or "accelerated"; nothing for any other text.
std::optional<RendererChoice> parseRendererChoice(std::string_view text);

/// The choice that holds: `asked` unless it is Automatic, then `environment`, the value of
/// the environment variable named `variable` (may be null). A value the environment gets
/// wrong is reported through `problem`, which names the variable, and ignored.
RendererChoice resolveRendererChoice(RendererChoice asked, std::string_view variable,
                                     const char* environment, std::string& problem);

/// True when an OpenGL renderer string names a driver that rasterises on the CPU (Mesa's
/// llvmpipe, softpipe, swrast and the like).
bool isSoftwareRasterizer(std::string_view glRenderer);

} // namespace sleigh::sdl
