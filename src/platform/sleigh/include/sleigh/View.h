#pragma once
/// The render view the application asks for: its title and its context attributes.

#include <memory>
#include <string>

namespace sleigh {

/// Colour, depth and stencil bits asked for every view.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
    bool operator==(const GLContextAttrs&) const = default;
};

/// The view a backend shows the stage in. The backend reads the title for its window.
class View {
  public:
    static std::unique_ptr<View> create(const std::string& name);
    const std::string& getTitle() const { return title_; }
    /// The attributes for every view created afterwards.
    static void setGLContextAttrs(GLContextAttrs attrs);
    static GLContextAttrs getGLContextAttrs();

  private:
    explicit View(std::string t) : title_(std::move(t)) {}
    std::string title_;
};

} // namespace sleigh
