/*
 * Settles which renderer the caller's option and an environment variable ask for, and judges from
 * a driver's name whether it draws on the CPU; plain string work without SDL calls.
 */
#include "sleigh/sdl/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace sleigh::sdl {

std::optional<RendererChoice> parseRendererChoice(std::string_view text) {
    if (text == "software") return RendererChoice::Software;
    if (text == "accelerated") return RendererChoice::Accelerated;
    return std::nullopt;
}

RendererChoice resolveRendererChoice(RendererChoice asked, std::string_view variable,
                                     const char* environment, std::string& problem) {
    problem.clear();
    // An explicit choice wins before the variable is read, so a bad value is not reported then;
    // unset and empty both count as not given.
    if (asked != RendererChoice::Automatic || !environment || !*environment) return asked;
    if (auto choice = parseRendererChoice(environment)) return *choice;
    // Parsing is exact and case-sensitive, so "Software" or "automatic" in the variable also ends
    // up here.
    problem = std::string(variable) + " must be 'software' or 'accelerated', not '" + environment +
              "'; choosing by the driver";
    return RendererChoice::Automatic;
}

bool isSoftwareRasterizer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Mesa's CPU drivers and the names other stacks give theirs (an empty name tells nothing,
    // so it is not trusted either).
    static constexpr std::array<std::string_view, 6> kCpu{
        "llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "swiftshader"};
    if (lower.empty()) return true;
    return std::any_of(kCpu.begin(), kCpu.end(), [&](std::string_view name) {
        // A match anywhere in the lowered name counts: "LLVMpipe (256 bits)" contains "llvmpipe".
        return lower.find(name) != std::string::npos;
    });
}

} // namespace sleigh::sdl
