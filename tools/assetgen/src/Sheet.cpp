/*
 * Builds one picture from a folder tree of PNG files. The paths are gathered and sorted, their
 * count fixes the grid size, and each picture is then scaled into its own cell over a checkerboard
 * with a label below. An empty folder or missing label font throws before anything is drawn, while
 * a picture that fails to decode only changes its label. The font object is declared before the
 * sheet and so outlives it, which its destructor relies on.
 */
#include "Sheet.h"

#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// The thumbnail leaves 6 pixels each side of a 200-wide cell, and 26 below it for the label.
constexpr int kColumns = 8, kCellW = 200, kCellH = 170, kThumbW = 188, kThumbH = 138;

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // Squares are drawn whole, so 188 pixels take 19 columns and overhang by 2; the clip trims
    // that, and the restore lifts it again.
    cairo_clip(cr);
    for (int j = 0; j * 10 < h; ++j)
        for (int i = 0; i * 10 < w; ++i) {
            setColor(cr, (i + j) % 2 ? hex(0x9a9aa4) : hex(0x7a7a84));
            cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// The labels use the packaged plain font, read straight from the asset folder, so the sheet
// needs no system font lookup.
class LabelFont {
  public:
    explicit LabelFont(const fs::path& file) {
        // A failure here or below leaves the font null, which the caller tests through face().
        if (FT_Init_FreeType(&lib_) != 0) return;
        if (FT_New_Face(lib_, file.c_str(), 0, &face_) != 0) face_ = nullptr;
        if (face_) font_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
    }
    ~LabelFont() {
        if (font_) cairo_font_face_destroy(font_);
        cairo_debug_reset_static_data(); // lets cairo drop the face before FreeType does
        if (face_) FT_Done_Face(face_);
        if (lib_) FT_Done_FreeType(lib_);
    }
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;
    cairo_font_face_t* face() const { return font_; }

  private:
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
    cairo_font_face_t* font_ = nullptr;
};

} // namespace

void writeContactSheet(const fs::path& assetDir, const fs::path& out) {
    std::vector<fs::path> pictures;
    for (const auto& e : fs::recursive_directory_iterator(assetDir))
        if (e.is_regular_file() && e.path().extension() == ".png") pictures.push_back(e.path());
    if (pictures.empty()) throw std::runtime_error("no pictures in " + assetDir.string());
    // Directory iteration has no specified order, so sorting keeps the layout stable.
    std::sort(pictures.begin(), pictures.end());
    // Rounds up: 17 pictures give (17 + 7) / 8 = 3 rows.
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    LabelFont font(assetDir / "fonts/arial.ttf");
    if (!font.face()) throw std::runtime_error("no label font in " + assetDir.string());
    Picture sheet(kColumns * kCellW, rows * kCellH);
    cairo_t* cr = sheet.cr();
    setColor(cr, hex(0x2a2a30));
    cairo_paint(cr);
    for (std::size_t n = 0; n < pictures.size(); ++n) {
        const double x = static_cast<double>(n % kColumns) * kCellW + 6;
        const double y = static_cast<double>(n / kColumns) * kCellH + 6;
        checkerboard(cr, x, y, kThumbW, kThumbH);
        cairo_surface_t* img = cairo_image_surface_create_from_png(pictures[n].c_str());
        std::string label = fs::relative(pictures[n], assetDir).string();
        if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
            const int w = cairo_image_surface_get_width(img),
                      h = cairo_image_surface_get_height(img);
            // The 1.0 keeps small pictures at their own size. A 512x512 picture gets 138/512,
            // about 0.27, and is drawn 138x138, centred 25 pixels in from the left.
            const double k = std::min({1.0, kThumbW / double(w), kThumbH / double(h)});
            cairo_save(cr);
            // Moves before scaling, so the offset counts in sheet pixels.
            cairo_translate(cr, x + (kThumbW - w * k) / 2, y + (kThumbH - h * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            label += "  " + std::to_string(w) + "x" + std::to_string(h);
        } else {
            label += "  (unreadable)";
        }
        // A failed load still returns a surface object, so both branches release it here.
        cairo_surface_destroy(img);
        cairo_set_font_face(cr, font.face());
        cairo_set_font_size(cr, 10.5);
        setColor(cr, hex(0xf0f0f0));
        cairo_move_to(cr, x, y + kThumbH + 16);
        cairo_show_text(cr, label.c_str());
    }
    sheet.save(out);
    // Drops the context's reference to the label face before the font is torn down.
    cairo_set_font_face(cr, nullptr);
}

} // namespace assetgen
