// Particle emitters. Particles are born at the system's position in its parent's space and
// then live there on their own, so moving the system later leaves emitted particles where
// they are. The simulation advances only by the dt the stage hands to update(), and all
// randomness comes from a generator seeded by the stage, so a run replays exactly.

#include "sleigh/ParticleSystem.h"

#include "sleigh/AssetDiagnostic.h"
#include "sleigh/Log.h"
#include "sleigh/Renderer.h"
#include "sleigh/Stage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>

namespace sleigh {

namespace {

constexpr int kMaxParticlesLimit = 10000;
// A particle whose remaining life is within this of zero is dead: float time steps of 1/60
// do not sum exactly to a whole lifespan.
constexpr float kLifeEpsilon = 1e-5f;

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F clampColor(Color4F c) {
    return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)};
}

std::uint8_t toByte(float unit, std::uint8_t tint) {
    return static_cast<std::uint8_t>(std::lround(clamp01(unit) * static_cast<float>(tint)));
}

// Reads in chunks: the iterator-based one-liner trips a false null-dereference warning in
// optimised builds.
std::string readAll(std::istream& in) {
    std::string out;
    std::array<char, 4096> chunk{};
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        out.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    return out;
}

} // namespace

std::unique_ptr<ParticleSystem> ParticleSystem::create(const ParticleDescription& description) {
    auto system = std::make_unique<ParticleSystem>();
    system->desc_ = description;
    system->desc_.maxParticles = std::clamp(description.maxParticles, 0, kMaxParticlesLimit);
    system->rng_.seed(Stage::instance().nextSeed());
    system->particles_.reserve(static_cast<std::size_t>(system->desc_.maxParticles));
    if (!system->desc_.textureFileName.empty()) {
        system->texturePath_ = Stage::instance().resolveAsset(system->desc_.textureFileName);
    }
    system->init();
    return system;
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    std::string error;
    std::optional<ParticleDescription> description;
    const std::string path = Stage::instance().resolveAsset(file);
    if (path.empty()) {
        // The stage has already said why the name was refused.
        error.clear();
    } else if (std::ifstream in{path, std::ios::binary}; !in) {
        error = "the file cannot be read";
    } else {
        description = parseParticleDescription(readAll(in), file, error);
    }
    if (description) return create(*description);

    // Named once: a level makes a system from the same description at every find.
    if (!error.empty()) {
        assetDiagnostic(path, "particle description %s: %s; showing nothing instead", file.c_str(),
                        error.c_str());
    }
    ParticleDescription empty;
    empty.maxParticles = 0;
    auto system = create(empty);
    system->valid_ = false;
    system->active_ = false;
    return system;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0.0f;
}

void ParticleSystem::resetSystem() {
    lookChanged();
    particles_.clear();
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    active_ = valid_;
}

float ParticleSystem::random11() {
    // Our own mapping of the generator's output keeps runs identical across standard libraries.
    return static_cast<float>(static_cast<double>(rng_()) / 4294967295.0 * 2.0 - 1.0);
}

void ParticleSystem::emit() {
    const ParticleDescription& d = desc_;
    Particle p;
    p.timeToLive = std::max(0.0f, d.particleLifespan + d.particleLifespanVariance * random11());
    const float life = std::max(p.timeToLive, kLifeEpsilon);

    const Vec2 origin = getPosition();
    p.startPos = origin;
    p.pos = {origin.x + d.sourcePositionVariance.x * random11(),
             origin.y + d.sourcePositionVariance.y * random11()};

    const Color4F start = clampColor({d.startColor.r + d.startColorVariance.r * random11(),
                                      d.startColor.g + d.startColorVariance.g * random11(),
                                      d.startColor.b + d.startColorVariance.b * random11(),
                                      d.startColor.a + d.startColorVariance.a * random11()});
    const Color4F end = clampColor({d.finishColor.r + d.finishColorVariance.r * random11(),
                                    d.finishColor.g + d.finishColorVariance.g * random11(),
                                    d.finishColor.b + d.finishColorVariance.b * random11(),
                                    d.finishColor.a + d.finishColorVariance.a * random11()});
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.0f, d.startParticleSize + d.startParticleSizeVariance * random11());
    if (d.finishParticleSize >= 0.0f) {
        const float endSize =
            std::max(0.0f, d.finishParticleSize + d.finishParticleSizeVariance * random11());
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = d.rotationStart + d.rotationStartVariance * random11();
    const float endRotation = d.rotationEnd + d.rotationEndVariance * random11();
    p.deltaRotation = (endRotation - p.rotation) / life;

    const float direction = radians(d.angle + d.angleVariance * random11());
    if (d.emitterType == ParticleDescription::Emitter::Gravity) {
        const float speed = d.speed + d.speedVariance * random11();
        p.dir = {std::cos(direction) * speed, std::sin(direction) * speed};
        p.radialAccel = d.radialAcceleration + d.radialAccelVariance * random11();
        p.tangentialAccel = d.tangentialAcceleration + d.tangentialAccelVariance * random11();
    } else {
        p.radius = d.maxRadius + d.maxRadiusVariance * random11();
        p.deltaRadius = (d.minRadius - p.radius) / life;
        p.angle = direction;
        p.degreesPerSecond = radians(d.rotatePerSecond + d.rotatePerSecondVariance * random11());
        p.pos = p.startPos + Vec2{std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (desc_.emitterType == ParticleDescription::Emitter::Gravity) {
        Vec2 radial = p.pos - p.startPos;
        const float length = std::hypot(radial.x, radial.y);
        radial = length > 0.0f ? radial * (1.0f / length) : Vec2{};
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + desc_.gravity;
        p.dir = p.dir + accel * dt;
        p.pos = p.pos + p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = p.startPos + Vec2{std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
    }
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
               p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (!(dt > 0.0f)) return;
    // Live particles move and an active system emits: either way the frame looks different.
    if (!particles_.empty() || active_) lookChanged();
    // Age and move what is alive first; particles born this frame start moving next frame.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= kLifeEpsilon) {
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        advance(p, dt);
        ++i;
    }
    if (!active_) return;
    elapsed_ += dt;
    const float lifespan = desc_.particleLifespan;
    if (desc_.maxParticles > 0 && lifespan > 0.0f) {
        // maxParticles over one lifespan keeps the system full once it has warmed up.
        const float interval = lifespan / static_cast<float>(desc_.maxParticles);
        emitCounter_ += dt;
        while (emitCounter_ + kLifeEpsilon >= interval && getParticleCount() < desc_.maxParticles) {
            emit();
            emitCounter_ -= interval;
        }
        // A full system does not save up births for later bursts.
        if (getParticleCount() >= desc_.maxParticles)
            emitCounter_ = std::min(emitCounter_, interval);
    }
    if (desc_.duration >= 0.0f && elapsed_ + kLifeEpsilon >= desc_.duration) stopSystem();
}

void ParticleSystem::draw(Renderer& renderer, const Affine& world) {
    if (particles_.empty()) return;
    const float sx = getScaleX(), sy = getScaleY();
    if (sx == 0.0f || sy == 0.0f) return;
    // Particles live in the parent's space: undo this node's own transform.
    const Affine parentWorld = world * nodeToParentTransform().inverse();
    const Color4B tint = displayColor();
    for (const Particle& p : particles_) {
        const float hw = p.size * sx * 0.5f, hh = p.size * sy * 0.5f;
        if (hw <= 0.0f && hh <= 0.0f) continue;
        // Clockwise rotation, as for nodes.
        const float r = -radians(p.rotation);
        const float c = std::cos(r), s = std::sin(r);
        auto corner = [&](float x, float y) {
            return parentWorld.apply({p.pos.x + x * c - y * s, p.pos.y + x * s + y * c});
        };
        Quad q;
        q.pos = {corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh)};
        q.color = {toByte(p.color.r, tint.r), toByte(p.color.g, tint.g), toByte(p.color.b, tint.b),
                   toByte(p.color.a, tint.a)};
        if (texturePath_.empty()) {
            renderer.drawSolid(q, desc_.blend, this);
        } else {
            renderer.drawPicture(texturePath_, q, desc_.blend, this);
        }
    }
}

} // namespace sleigh
