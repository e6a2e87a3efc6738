#pragma once
/// The generator's groups: each writes one part of the packaged files. Groups are independent
/// so the build can run them side by side.

#include "Context.h"

namespace assetgen {

void generateObjects(const Context& ctx);     ///< Finding_obj_L_i.png (Objects.cpp)
void generateBackgrounds(const Context& ctx); ///< level_L_bg.png (Scenes*.cpp)
void generateLayers(const Context& ctx);      ///< the extra foreground layers (Layers.cpp)
void generateMenu(const Context& ctx);        ///< loading screen, main menu, level selection
void generatePlay(const Context& ctx);        ///< panel, buttons and popups of a level
void generateParticles(const Context& ctx);   ///< particle descriptions and their pictures
void generateSounds(const Context& ctx);      ///< the music and the sound effects
void generateFonts(const Context& ctx);       ///< the two fonts with their licences

} // namespace assetgen
