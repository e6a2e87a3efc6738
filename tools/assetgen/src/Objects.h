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

/// How a hidden object takes on its surroundings: colours pulled `amount` (0..1) towards the
/// scene colour around it, and a wash of that colour's light (top) and shade (bottom).
struct Tint {
    Rgb scene{0.5, 0.5, 0.5, 1};
    double amount = 0; ///< 0 draws the kind in its own colours
};

/// Draws `kind` filling the box (x, y, w, h) of `cr` in the colours given, tinted by `tint`.
/// Returns false (drawing nothing) for an unknown kind.
bool drawKind(cairo_t* cr, const std::string& kind, double x, double y, double w, double h,
              Rgb main, Rgb accent, const Tint& tint = {});
/// The colours a hidden object is painted in before any tint (its kind's own, or the level's).
void objectColours(const HiddenObject& o, Rgb& main, Rgb& accent);
/// Draws the picture of object `o` into `pic` (o.width x o.height) as packaged, given the tint
/// of its place. Throws std::runtime_error for an unknown kind.
void drawObjectPicture(const HiddenObject& o, const Picture& pic, const Tint& tint);

/// Draws "Finding_obj_L_i.png" for every object of the layout.
void generateObjects(const Context& ctx);

} // namespace assetgen
