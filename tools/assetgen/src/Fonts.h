#pragma once
/// The two typefaces the game ships, opened once for drawing text into pictures, and the
/// copying of those fonts (with their licences) into the asset folder.

#include "Canvas.h"

#include <cairo.h>

#include <filesystem>
#include <string>

namespace assetgen {

/// One font the game ships: where it comes from and where it goes.
struct FontSource {
    std::string name;              ///< packaged name, e.g. "COASBL_.TTF"
    std::filesystem::path file;    ///< the font file of a Debian package
    std::filesystem::path licence; ///< that package's copyright file
    std::string licenceName;       ///< packaged licence name beside the font
};

/// Reads assets/fonts.txt: `role name fontFile licenceFile licenceName`, role "display" or
/// "plain". Opens both faces with FreeType. Owns the faces; they live as long as the book.
/// Throws std::runtime_error when a file is missing or does not load.
class FontBook {
  public:
    explicit FontBook(const std::filesystem::path& fontList);
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    cairo_font_face_t* display() const { return display_; } ///< bold, friendly face
    cairo_font_face_t* plain() const { return plain_; }     ///< plain sans face
    const FontSource& displaySource() const { return displaySource_; }
    const FontSource& plainSource() const { return plainSource_; }

  private:
    FontSource displaySource_, plainSource_;
    void* library_ = nullptr; // FT_Library, kept opaque so FreeType stays out of this header
    void* displayFt_ = nullptr;
    void* plainFt_ = nullptr;
    cairo_font_face_t* display_ = nullptr;
    cairo_font_face_t* plain_ = nullptr;
};

/// How a line of text is drawn.
struct TextStyle {
    cairo_font_face_t* face = nullptr;
    double size = 30;
    Rgb fill{1, 1, 1, 1};
    Rgb stroke{0, 0, 0, 0}; ///< outline colour; alpha 0 for none
    double strokeWidth = 0;
    Rgb shadow{0, 0, 0, 0}; ///< drop shadow colour; alpha 0 for none
};

/// Draws `text` centred on (cx, cy).
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& s);
/// The width the text takes at the style's size.
double textWidth(cairo_t* cr, const std::string& text, const TextStyle& s);

/// Copies both fonts and their licences into `out`.
void copyFonts(const FontBook& fonts, const std::filesystem::path& out);

} // namespace assetgen
