/*
 * Loads a display and a plain font named in a list file, measures and draws text with them, and
 * copies the fonts and their licences to the output. FontBook owns the FreeType library and
 * cairo's font faces, so it must outlive the text drawn with them. The text functions save and
 * restore the context, which brings back the caller's font and colour. drawText() still discards
 * the caller's current path, because cairo's save does not cover it.
 */
#include "Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace fs = std::filesystem;

FontBook::FontBook(const fs::path& fontList) {
    std::ifstream in(fontList);
    if (!in) throw std::runtime_error("cannot read font list " + fontList.string());
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        std::string role;
        FontSource s;
        std::string file, licence;
        // Fields are split at white space, so neither names nor paths may contain spaces.
        if (!(f >> role >> s.name >> file >> licence >> s.licenceName))
            throw std::runtime_error(fontList.string() + ": bad line '" + line + "'");
        s.file = file;
        s.licence = licence;
        (role == "display" ? displaySource_ : plainSource_) = s;
    }
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType does not start");
    library_ = lib;
    auto open = [&](const FontSource& s, void*& ftOut) {
        FT_Face face = nullptr;
        // A role missing from the list leaves its path empty and ends here as a load error.
        if (s.file.empty() || FT_New_Face(lib, s.file.c_str(), 0, &face) != 0)
            throw std::runtime_error("font does not load: " + s.file.string());
        ftOut = face;
        cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
        // cairo keeps the face in its caches after we let go; it frees the FreeType face
        // itself when the last reference goes.
        static cairo_user_data_key_t key;
        // cairo identifies user data by the key's address, so the key has to be static. Both fonts
        // can share it because the data is attached to each face separately.
        cairo_font_face_set_user_data(cf, &key, face,
                                      [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
        return cf;
    };
    display_ = open(displaySource_, displayFt_);
    plain_ = open(plainSource_, plainFt_);
}

FontBook::~FontBook() {
    // Dropping our references and cairo's caches frees the FreeType faces (user data above)
    // before the library goes.
    if (display_) cairo_font_face_destroy(display_);
    if (plain_) cairo_font_face_destroy(plain_);
    // Clears cairo's caches for the whole process, so other cairo objects must be gone before the
    // FontBook is destroyed.
    cairo_debug_reset_static_data();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

static void setFont(cairo_t* cr, const TextStyle& s) {
    cairo_set_font_face(cr, s.face);
    cairo_set_font_size(cr, s.size);
}

double textWidth(cairo_t* cr, const std::string& text, const TextStyle& s) {
    cairo_save(cr);
    setFont(cr, s);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    // The advance includes the space around the glyphs, so it can differ from the inked width that
    // drawText() centres on.
    return e.x_advance;
}

void drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& s) {
    cairo_save(cr);
    setFont(cr, s);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the ink, not the advance: with cx 100, width 40 and bearing 2, x is 78 and the ink
    // spans 80 to 120. The height is treated the same way, so texts with and without descenders
    // get different baselines for the same `cy`.
    const double x = cx - e.width / 2 - e.x_bearing;
    const double y = cy - e.height / 2 - e.y_bearing;
    if (s.shadow.a > 0) {
        cairo_new_path(cr);
        // The offset grows with the font: size 40 moves the shadow 2 right and 2.8 down.
        cairo_move_to(cr, x + s.size * 0.05, y + s.size * 0.07);
        cairo_text_path(cr, text.c_str());
        setColor(cr, s.shadow);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (s.stroke.a > 0 && s.strokeWidth > 0) {
        setColor(cr, s.stroke);
        cairo_set_line_width(cr, s.strokeWidth);
        // The stroke is centred on the glyph edge and the fill goes on top, so with an opaque fill
        // a width of 6 shows as 3 outside the letter. The path is kept for that fill.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, s.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

static void copyOne(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    std::ifstream in(from, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + from.string());
    std::ofstream o(to, std::ios::binary | std::ios::trunc);
    o << in.rdbuf();
    // An empty source also ends here, because inserting no characters sets the stream's fail
    // state.
    if (!o) throw std::runtime_error("cannot write " + to.string());
}

void copyFonts(const FontBook& fonts, const fs::path& out) {
    for (const FontSource* s : {&fonts.displaySource(), &fonts.plainSource()}) {
        // The packaged names may contain subfolders, since copyOne() creates them. A licence
        // listed for both fonts under one name is simply written twice.
        copyOne(s->file, out / s->name);
        copyOne(s->licence, out / s->licenceName);
    }
}

} // namespace assetgen
