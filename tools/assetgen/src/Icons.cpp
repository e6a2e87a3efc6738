// The icon: a gold star being searched for under a magnifying glass, on a night-blue tile with
// snow. It is drawn on a 256-unit square scaled to each size, so every size shows one picture;
// the smallest sizes leave out the snow, which would only blur there.
#include "Icons.h"

#include "Canvas.h"
#include "Widgets.h"

#include <numbers>

namespace assetgen {

namespace {

constexpr double kUnits = 256.0;

void tile(cairo_t* cr) {
    cairo_new_path(cr);
    roundedRect(cr, 8, 8, 240, 240, 48);
    fillVertical(cr, 8, 248, hex(0x1d3f7a), hex(0x0c1a3a));
    outline(cr, hex(0x08102a), 6);
}

void snow(cairo_t* cr) {
    // A bank of snow along the bottom, kept inside the tile's rounded corners, and a few
    // flakes in the sky at fixed places.
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, 11, 11, 234, 234, 45);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 204);
    cairo_curve_to(cr, 70, 178, 140, 214, 256, 186);
    cairo_line_to(cr, 256, 256);
    cairo_line_to(cr, 0, 256);
    cairo_close_path(cr);
    fillVertical(cr, 180, 248, hex(0xffffff), hex(0xcfe0f4));
    cairo_new_path(cr);
    cairo_restore(cr);
    constexpr double flakes[][3] = {{40, 44, 5},  {204, 40, 6}, {222, 98, 4},
                                    {30, 120, 4}, {120, 28, 4}, {70, 86, 3}};
    for (const auto& f : flakes) {
        cairo_new_path(cr);
        cairo_arc(cr, f[0], f[1], f[2], 0, 2 * std::numbers::pi);
        setColor(cr, hex(0xffffff, 0.9));
        cairo_fill(cr);
    }
}

void magnifier(cairo_t* cr) {
    // The handle first, so the rim covers its end.
    cairo_new_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 160, 160);
    cairo_line_to(cr, 214, 214);
    setColor(cr, hex(0x3a2418));
    cairo_set_line_width(cr, 34);
    cairo_stroke(cr);
    cairo_move_to(cr, 166, 166);
    cairo_line_to(cr, 210, 210);
    setColor(cr, hex(0xb8322a));
    cairo_set_line_width(cr, 22);
    cairo_stroke(cr);
    // The glass: a pale lens over which the star shows through.
    cairo_new_path(cr);
    cairo_arc(cr, 112, 112, 70, 0, 2 * std::numbers::pi);
    setColor(cr, hex(0xbfe3ff, 0.28));
    cairo_fill_preserve(cr);
    outline(cr, hex(0xe8c25a), 16);
    cairo_new_path(cr);
    cairo_arc(cr, 112, 112, 70, 0, 2 * std::numbers::pi);
    outline(cr, hex(0x3a2418), 4);
}

void drawIcon(cairo_t* cr, int size) {
    cairo_save(cr);
    cairo_scale(cr, size / kUnits, size / kUnits);
    tile(cr);
    if (size >= 32) snow(cr);
    festiveStar(cr, 112, 114, 54, true);
    magnifier(cr);
    if (size >= 48) shine(cr, 86, 80, 20, 12, 0.6);
    cairo_restore(cr);
}

} // namespace

const std::vector<int>& appIconSizes() {
    static const std::vector<int> sizes{16, 22, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

void writeAppIcon(const std::filesystem::path& file, int size) {
    Picture pic(size, size);
    drawIcon(pic.cr(), size);
    pic.save(file);
}

void writeAppIcons(const std::filesystem::path& dir, const std::string& name) {
    for (int size : appIconSizes()) {
        Picture pic(size, size);
        drawIcon(pic.cr(), size);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::create_directories(dir / folder / "apps");
        pic.save(dir / folder / "apps" / (name + ".png"));
    }
}

} // namespace assetgen
