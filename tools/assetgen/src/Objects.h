#pragma once
/// The hidden objects: the kinds we can draw and the drawing of each level's ten pictures.

#include "Context.h"

#include <string>
#include <vector>

namespace assetgen {

/// Width over height of a kind's drawing, or 0 when the kind is unknown.
double kindAspect(const std::string& kind);
/// Every kind name, in a fixed order.
std::vector<std::string> kindNames();

/// Draws "Finding_obj_L_i.png" for every object of the layout.
void generateObjects(const Context& ctx);

} // namespace assetgen
