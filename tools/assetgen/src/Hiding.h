#pragma once
/// Where the hidden objects hide: the ledges they stand on, the decoys of other kinds around
/// them (both in the background), the clutter in front of them (in the extra layer), and the
/// scene colour each object is tinted with. Picture coordinates (origin top left, y down).

#include "Canvas.h"
#include "Layout.h"
#include "Objects.h"

#include <memory>
#include <vector>

namespace assetgen {

/// A small rendering of a level's scene, to read the colour around a point. Owns its surface.
class SceneSampler {
  public:
    explicit SceneSampler(int level);
    ~SceneSampler();
    SceneSampler(const SceneSampler&) = delete;
    SceneSampler& operator=(const SceneSampler&) = delete;
    /// Mean colour of the scene in a `ring`-pixel band around the box (x0, y0)..(x1, y1).
    Rgb around(double x0, double y0, double x1, double y1, double ring) const;

  private:
    cairo_surface_t* surface_;
};

/// The tint object `o` takes from the scene around its place.
Tint hidingTint(const HiddenObject& o, const SceneSampler& scene);

/// Draws, for each object of `level`, the ledge it stands on and the decoys of other kinds
/// around it, avoiding every object's box, the find-list strip, the hint button and the panel
/// band. Deterministic.
void drawHidingPlaces(cairo_t* cr, int level, const std::vector<HiddenObject>& objects);

/// Draws, for each object of `level`, up to two pieces of clutter (or a heap of snow and a
/// piece) in front of its foot, on the layer `cr` already holding the level's own art; the
/// object keeps at least 64 % of its drawing in view, counting that art too. Deterministic.
void drawCovers(cairo_t* cr, int level, const std::vector<HiddenObject>& objects);

} // namespace assetgen
