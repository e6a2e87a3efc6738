#pragma once
/// A node that draws one picture file.

#include "sleigh/Node.h"

#include <string>

namespace sleigh {

/// Draws a picture file (an asset name, resolved against the stage's asset folder). Its content
/// size is the picture's size in pixels. A picture that cannot be read gets a small placeholder
/// size and one diagnostic; the sprite still works.
class Sprite : public Node {
  public:
    static std::unique_ptr<Sprite> create(const std::string& file);
    /// Replaces the picture by file name; the content size follows the new picture.
    void setTexture(const std::string& file);
    const std::string& getTextureFile() const { return file_; }
    /// The resolved file path of the picture (empty when the name was refused).
    const std::string& getPicturePath() const { return path_; }
    /// True when the world point lies on a pixel of the picture that can be seen (alpha at
    /// least half), through the sprite's whole transform and its flip. Where the backend cannot
    /// read the picture's pixels, its content box answers instead.
    bool isOpaqueAt(Vec2 world) const;
    void draw(Renderer& renderer, const Affine& world) override;

  private:
    std::string file_;
    std::string path_;
};

} // namespace sleigh
