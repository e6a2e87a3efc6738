#pragma once
/// A particle description: every setting of an emitter, read from an XML property list.

#include "sleigh/Types.h"

#include <optional>
#include <string>

namespace sleigh {

/// The emitter settings, with defaults for every key a file may leave out. Keys of the file
/// (maxParticles, duration, emitterType, angle, ...) map to the fields of the same meaning.
struct ParticleDescription {
    enum class Emitter { Gravity = 0, Radial = 1 };
    int maxParticles = 100;
    float duration = -1.0f; ///< seconds; -1 emits for ever
    Emitter emitterType = Emitter::Gravity;
    float angle = 90.0f, angleVariance = 0.0f;
    float speed = 0.0f, speedVariance = 0.0f;
    Vec2 sourcePositionVariance;
    Vec2 gravity;
    float radialAcceleration = 0.0f, radialAccelVariance = 0.0f;
    float tangentialAcceleration = 0.0f, tangentialAccelVariance = 0.0f;
    float particleLifespan = 1.0f, particleLifespanVariance = 0.0f;
    float startParticleSize = 10.0f, startParticleSizeVariance = 0.0f;
    float finishParticleSize = -1.0f, finishParticleSizeVariance = 0.0f; ///< -1: same as start
    float rotationStart = 0.0f, rotationStartVariance = 0.0f;
    float rotationEnd = 0.0f, rotationEndVariance = 0.0f;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    float maxRadius = 0.0f, maxRadiusVariance = 0.0f, minRadius = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;
    BlendFunc blend = BlendFunc::alpha();
    /// The particle picture as an asset name beside the description (empty: a plain square).
    std::string textureFileName;
};

/// Reads a description from XML text. On malformed input returns nothing and sets `error` to
/// what is wrong. `baseName` is the asset name of the file, used to place textureFileName
/// beside it.
std::optional<ParticleDescription>
parseParticleDescription(const std::string& xml, const std::string& baseName, std::string& error);

} // namespace sleigh
