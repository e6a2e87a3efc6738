// Particle descriptions (XML property lists) and the small pictures they use.
#include "Canvas.h"
#include "Groups.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

namespace {

/// One description: keys in the order written, numbers written as <real> or <integer>.
struct Plist {
    // Kept apart from the numeric values and written after them as textureFileName. It must match
    // the name under which one of the draw functions saves its picture.
    std::string texture;
    // A list rather than a map, so order is kept and a key set twice would be written twice.
    std::vector<std::pair<std::string, double>> values;
    // Returns the object itself so that calls can be chained.
    Plist& set(const char* key, double v) {
        values.emplace_back(key, v);
        return *this;
    }
    // Appends four entries by adding the channel to the prefix; "startColor" gives startColorRed,
    // startColorGreen, startColorBlue and startColorAlpha.
    Plist& rgba(const char* prefix, double r, double g, double b, double a) {
        const std::string p = prefix;
        for (auto [suffix, v] : {std::pair{"Red", r}, {"Green", g}, {"Blue", b}, {"Alpha", a}})
            values.emplace_back(p + suffix, v);
        return *this;
    }
};

// Values are all stored as double, so the key alone decides the tag. A new whole-number setting
// must be listed here or it is written as real.
bool isInteger(const std::string& key) {
    return key == "maxParticles" || key == "emitterType" || key == "blendFuncSource" ||
           key == "blendFuncDestination";
}

// Keys and texture names go out without escaping, so they must be plain XML text. Stream errors
// persist: if the file cannot be opened, the later output does nothing and the check at the end
// throws.
void write(const Plist& p, const std::filesystem::path& file) {
    std::ofstream o(file, std::ios::trunc);
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, v] : p.values) {
        char num[64];
        if (isInteger(key))
            std::snprintf(num, sizeof num, "%ld", std::lround(v));
        else
            std::snprintf(num, sizeof num, "%.4g", v);
        const char* tag = isInteger(key) ? "integer" : "real";
        o << "\t<key>" << key << "</key>\n\t<" << tag << ">" << num << "</" << tag << ">\n";
    }
    o << "\t<key>textureFileName</key>\n\t<string>" << p.texture << "</string>\n";
    o << "</dict>\n</plist>\n";
    if (!o) throw std::runtime_error("cannot write " + file.string());
}

// Doubles because they pass through Plist::set. Snow blends over what lies behind it, while
// sparkles and ring use the additive factor and brighten it.
constexpr double kAlphaBlend = 771, kAdditive = 1, kSrcAlpha = 770;

// Shared settings of falling snow; `count`, `speed` and `life` make it dense or gentle.
Plist snow(int count, double speed, double life, double size, double alpha) {
    // The spreads scale with the arguments, so one call stays in proportion. With speed 70, life
    // 11 and size 14 the variances are 28, 2.75 and 8.4.
    Plist p{"particle_snow.png", {}};
    p.set("maxParticles", count).set("duration", -1).set("emitterType", 0);
    p.set("angle", 270)
        .set("angleVariance", 12)
        .set("speed", speed)
        .set("speedVariance", speed * 0.4);
    // Spread across but not in height, so the flakes start along a horizontal line.
    p.set("sourcePositionVariancex", 512).set("sourcePositionVariancey", 0);
    p.set("gravityx", 6).set("gravityy", -4);
    p.set("radialAcceleration", 0).set("radialAccelVariance", 0);
    p.set("tangentialAcceleration", 0).set("tangentialAccelVariance", 4);
    p.set("particleLifespan", life).set("particleLifespanVariance", life * 0.25);
    p.set("startParticleSize", size).set("startParticleSizeVariance", size * 0.6);
    p.set("finishParticleSize", size * 0.8).set("finishParticleSizeVariance", size * 0.4);
    p.set("rotationStart", 0).set("rotationStartVariance", 180);
    p.set("rotationEnd", 90).set("rotationEndVariance", 180);
    p.rgba("startColor", 1, 1, 1, alpha).rgba("startColorVariance", 0, 0, 0, 0.15);
    p.rgba("finishColor", 0.95, 0.97, 1, alpha * 0.7).rgba("finishColorVariance", 0, 0, 0, 0.1);
    p.set("blendFuncSource", kSrcAlpha).set("blendFuncDestination", kAlphaBlend);
    return p;
}

// A spray of golden sparkles from one point.
Plist sparkles(int count, double duration, double speed, double life, double size) {
    Plist p{"particle_spark.png", {}};
    p.set("maxParticles", count).set("duration", duration).set("emitterType", 0);
    // A variance of 180 to either side covers the full circle, so sparks leave in every direction.
    p.set("angle", 90)
        .set("angleVariance", 180)
        .set("speed", speed)
        .set("speedVariance", speed * 0.5);
    p.set("sourcePositionVariancex", 6).set("sourcePositionVariancey", 6);
    // A timed burst falls back in proportion to its speed: 160 gives a gravity of -160. A duration
    // of -1 fails the test and gets the mild -10.
    p.set("gravityx", 0).set("gravityy", duration > 0 ? -speed : -10);
    p.set("particleLifespan", life).set("particleLifespanVariance", life * 0.4);
    p.set("startParticleSize", size).set("startParticleSizeVariance", size * 0.4);
    p.set("finishParticleSize", size * 0.15).set("finishParticleSizeVariance", 2);
    p.set("rotationStart", 0).set("rotationStartVariance", 180);
    p.set("rotationEnd", 180).set("rotationEndVariance", 180);
    p.rgba("startColor", 1, 0.92, 0.55, 1).rgba("startColorVariance", 0, 0.08, 0.3, 0);
    // Alpha ends at 0, so sparks fade away instead of vanishing at the end of their life.
    p.rgba("finishColor", 1, 0.6, 0.2, 0).rgba("finishColorVariance", 0, 0, 0, 0);
    p.set("blendFuncSource", kSrcAlpha).set("blendFuncDestination", kAdditive);
    return p;
}

// A ring of glowing motes circling a point for `duration` seconds.
Plist ring(double duration, double radius) {
    Plist p{"particle_glow.png", {}};
    // Emitter type 1 goes with the radius and rotation keys below, in place of the speed and
    // gravity used by the type 0 descriptions.
    p.set("maxParticles", 90).set("duration", duration).set("emitterType", 1);
    p.set("angle", 0).set("angleVariance", 180);
    // With a radius of 50 the motes keep between about 42.5 and 54, so they read as a thin ring.
    p.set("maxRadius", radius).set("maxRadiusVariance", 4).set("minRadius", radius * 0.85);
    p.set("rotatePerSecond", 120).set("rotatePerSecondVariance", 20);
    p.set("particleLifespan", 1.0).set("particleLifespanVariance", 0.3);
    p.set("startParticleSize", 22).set("startParticleSizeVariance", 8);
    p.set("finishParticleSize", 8).set("finishParticleSizeVariance", 4);
    p.rgba("startColor", 1, 0.88, 0.4, 0.95).rgba("startColorVariance", 0, 0.1, 0.2, 0.05);
    p.rgba("finishColor", 1, 0.55, 0.15, 0).rgba("finishColorVariance", 0, 0, 0, 0);
    p.set("blendFuncSource", kSrcAlpha).set("blendFuncDestination", kAdditive);
    return p;
}

void drawSnowflakeDot(const Context& ctx) {
    Picture pic(32, 32);
    // Centred at 16 with a reach of 15, the glow leaves a margin of one pixel in the 32 pixel
    // picture. White lets the description's colours do the tinting.
    glow(pic.cr(), 16, 16, 15, {1, 1, 1, 1});
    cairo_new_path(pic.cr());
    ellipsePath(pic.cr(), 16, 16, 6, 6);
    setColor(pic.cr(), {1, 1, 1, 0.9});
    cairo_fill(pic.cr());
    ctx.save(pic, "particle_snow.png");
}

void drawSpark(const Context& ctx) {
    Picture pic(32, 32);
    cairo_t* cr = pic.cr();
    glow(cr, 16, 16, 14, {1, 1, 0.9, 0.8});
    cairo_new_path(cr);
    starPath(cr, 16, 16, 15, 2.5, 4);
    setColor(cr, {1, 1, 1, 1});
    cairo_fill(cr);
    ctx.save(pic, "particle_spark.png");
}

void drawGlow(const Context& ctx) {
    Picture pic(64, 64);
    glow(pic.cr(), 32, 32, 31, {1, 1, 1, 1});
    // A second, smaller glow over the first gives the mote a brighter core.
    glow(pic.cr(), 32, 32, 12, {1, 1, 1, 1});
    ctx.save(pic, "particle_glow.png");
}

} // namespace

// The folder is made first because opening an output stream does not create directories; an
// existing folder is fine. Descriptions refer to pictures by name only, so the order between the
// two groups is free. An exception from one write leaves the files before it in place.
void generateParticles(const Context& ctx) {
    std::filesystem::create_directories(ctx.out);
    drawSnowflakeDot(ctx);
    drawSpark(ctx);
    drawGlow(ctx);
    write(snow(160, 70, 11, 14, 0.9), ctx.out / "mainscreen_bg_plist.plist");
    write(snow(70, 50, 16, 10, 0.7), ctx.out / "coman_bg_plist.plist");
    // The only sparkle without a time limit, hence its low speed and count compared with the short
    // burst after it.
    write(sparkles(45, -1, 22, 1.3, 30), ctx.out / "tree_Star.plist");
    write(sparkles(70, 0.3, 160, 0.8, 24), ctx.out / "Object_Found_plist.plist");
    write(ring(4.0, 50), ctx.out / "Find_obj_plist.plist");
    write(sparkles(24, 0.4, 45, 0.6, 22), ctx.out / "Find_obj_1_plist.plist");
}

} // namespace assetgen
