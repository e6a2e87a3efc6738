#pragma once
/// A particle emitter node simulated from a ParticleDescription.

#include "sleigh/Node.h"
#include "sleigh/ParticleDescription.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace sleigh {

/// Emits and simulates particles while it is running and the stage is not paused. Particles
/// move freely in the parent's space once emitted. A description file that is missing or
/// malformed gives one diagnostic naming the file and the fault, and an empty system.
class ParticleSystem : public Node {
  public:
    static std::unique_ptr<ParticleSystem> create(const std::string& file);
    static std::unique_ptr<ParticleSystem> create(const ParticleDescription& description);
    const ParticleDescription& description() const { return desc_; }
    /// False for the empty system made from a bad file.
    bool isValid() const { return valid_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    /// True while it still emits (duration not yet over).
    bool isActive() const { return active_; }
    void stopSystem();
    void resetSystem();
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& world) override;

    struct Particle {
        Vec2 pos, startPos, dir;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0, timeToLive = 0;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    const std::vector<Particle>& particles() const { return particles_; }

  private:
    void emit();
    void advance(Particle& p, float dt) const;
    /// A uniform number in [-1, 1] from the system's own generator.
    float random11();
    ParticleDescription desc_;
    bool valid_ = true;
    bool active_ = true;
    float elapsed_ = 0.0f;
    float emitCounter_ = 0.0f;
    std::vector<Particle> particles_;
    std::mt19937 rng_;
    std::string texturePath_; ///< resolved textureFileName; empty draws flat squares
};

} // namespace sleigh
