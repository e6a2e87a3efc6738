// Reads a particle description from an XML property list: a <dict> of <key> names, each
// followed by its value element. Every setting is looked up in one table, so the set of keys
// understood is visible in a single place.

#include "sleigh/ParticleDescription.h"

#include "sleigh/Log.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace sleigh {

namespace {

using Setter = void (*)(ParticleDescription&, double);

// One row of the key table. The setters are lambdas without captures, so they convert to plain
// function pointers and the table can be constexpr. A new float setting needs only a new row; a
// key that needs a range check belongs in applyInteger and in the integerKey test of applyKey
// instead.
struct Field {
    const char* key;
    Setter set;
};

// Narrows the double that readNumber parsed to the float the description stores; the explicit cast
// keeps each table row short.
float f(double v) {
    return static_cast<float>(v);
}

// clang-format off
constexpr Field kFields[] = {
    {"duration", [](ParticleDescription& d, double v) { d.duration = f(v); }},
    {"angle", [](ParticleDescription& d, double v) { d.angle = f(v); }},
    {"angleVariance", [](ParticleDescription& d, double v) { d.angleVariance = f(v); }},
    {"speed", [](ParticleDescription& d, double v) { d.speed = f(v); }},
    {"speedVariance", [](ParticleDescription& d, double v) { d.speedVariance = f(v); }},
    {"sourcePositionVariancex", [](ParticleDescription& d, double v) { d.sourcePositionVariance.x = f(v); }},
    {"sourcePositionVariancey", [](ParticleDescription& d, double v) { d.sourcePositionVariance.y = f(v); }},
    {"gravityx", [](ParticleDescription& d, double v) { d.gravity.x = f(v); }},
    {"gravityy", [](ParticleDescription& d, double v) { d.gravity.y = f(v); }},
    {"radialAcceleration", [](ParticleDescription& d, double v) { d.radialAcceleration = f(v); }},
    {"radialAccelVariance", [](ParticleDescription& d, double v) { d.radialAccelVariance = f(v); }},
    {"tangentialAcceleration", [](ParticleDescription& d, double v) { d.tangentialAcceleration = f(v); }},
    {"tangentialAccelVariance", [](ParticleDescription& d, double v) { d.tangentialAccelVariance = f(v); }},
    {"particleLifespan", [](ParticleDescription& d, double v) { d.particleLifespan = f(v); }},
    {"particleLifespanVariance", [](ParticleDescription& d, double v) { d.particleLifespanVariance = f(v); }},
    {"startParticleSize", [](ParticleDescription& d, double v) { d.startParticleSize = f(v); }},
    {"startParticleSizeVariance", [](ParticleDescription& d, double v) { d.startParticleSizeVariance = f(v); }},
    {"finishParticleSize", [](ParticleDescription& d, double v) { d.finishParticleSize = f(v); }},
    {"finishParticleSizeVariance", [](ParticleDescription& d, double v) { d.finishParticleSizeVariance = f(v); }},
    {"rotationStart", [](ParticleDescription& d, double v) { d.rotationStart = f(v); }},
    {"rotationStartVariance", [](ParticleDescription& d, double v) { d.rotationStartVariance = f(v); }},
    {"rotationEnd", [](ParticleDescription& d, double v) { d.rotationEnd = f(v); }},
    {"rotationEndVariance", [](ParticleDescription& d, double v) { d.rotationEndVariance = f(v); }},
    {"startColorRed", [](ParticleDescription& d, double v) { d.startColor.r = f(v); }},
    {"startColorGreen", [](ParticleDescription& d, double v) { d.startColor.g = f(v); }},
    {"startColorBlue", [](ParticleDescription& d, double v) { d.startColor.b = f(v); }},
    {"startColorAlpha", [](ParticleDescription& d, double v) { d.startColor.a = f(v); }},
    {"startColorVarianceRed", [](ParticleDescription& d, double v) { d.startColorVariance.r = f(v); }},
    {"startColorVarianceGreen", [](ParticleDescription& d, double v) { d.startColorVariance.g = f(v); }},
    {"startColorVarianceBlue", [](ParticleDescription& d, double v) { d.startColorVariance.b = f(v); }},
    {"startColorVarianceAlpha", [](ParticleDescription& d, double v) { d.startColorVariance.a = f(v); }},
    {"finishColorRed", [](ParticleDescription& d, double v) { d.finishColor.r = f(v); }},
    {"finishColorGreen", [](ParticleDescription& d, double v) { d.finishColor.g = f(v); }},
    {"finishColorBlue", [](ParticleDescription& d, double v) { d.finishColor.b = f(v); }},
    {"finishColorAlpha", [](ParticleDescription& d, double v) { d.finishColor.a = f(v); }},
    {"finishColorVarianceRed", [](ParticleDescription& d, double v) { d.finishColorVariance.r = f(v); }},
    {"finishColorVarianceGreen", [](ParticleDescription& d, double v) { d.finishColorVariance.g = f(v); }},
    {"finishColorVarianceBlue", [](ParticleDescription& d, double v) { d.finishColorVariance.b = f(v); }},
    {"finishColorVarianceAlpha", [](ParticleDescription& d, double v) { d.finishColorVariance.a = f(v); }},
    {"maxRadius", [](ParticleDescription& d, double v) { d.maxRadius = f(v); }},
    {"maxRadiusVariance", [](ParticleDescription& d, double v) { d.maxRadiusVariance = f(v); }},
    {"minRadius", [](ParticleDescription& d, double v) { d.minRadius = f(v); }},
    {"rotatePerSecond", [](ParticleDescription& d, double v) { d.rotatePerSecond = f(v); }},
    {"rotatePerSecondVariance", [](ParticleDescription& d, double v) { d.rotatePerSecondVariance = f(v); }},
};
// clang-format on

constexpr int kMaxParticlesLimit = 10000;

// Linear search by exact, case-sensitive name. The pointer returned refers to the static table, so
// it stays valid; nullptr means the key is unknown, which applyKey treats as something to skip and
// not as an error.
const Field* findField(std::string_view key) {
    for (const Field& field : kFields) {
        if (key == field.key) return &field;
    }
    return nullptr;
}

// A number from a <real>, <integer> or <string> element (files in the wild use all three),
// or <true/>/<false/> as 1/0. The whole text must be a finite number.
bool readNumber(const pugi::xml_node& value, double& out, std::string& error,
                const std::string& key) {
    const std::string_view kind = value.name();
    // A property list carries a boolean in the element name itself, so there is no text to parse.
    // An emitterType given as <true/> therefore reads as 1 and selects the radial emitter.
    if (kind == "true" || kind == "false") {
        out = kind == "true" ? 1.0 : 0.0;
        return true;
    }
    // Containers such as <array> or <dict> under a known key are refused here, before their text
    // is looked at.
    if (kind != "real" && kind != "integer" && kind != "string") {
        error = "key \"" + key + "\" has a <" + std::string(kind) + "> where a number belongs";
        return false;
    }
    const std::string text = value.text().get();
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would make a good number look out of range.
    errno = 0;
    out = std::strtod(begin, &end);
    // Trailing blanks are allowed, as in "12.5\n". The test for '\0' has to come before strchr,
    // because strchr also finds the terminator of its own list and the loop would then run past
    // the end of the text.
    while (end != nullptr && *end != '\0' && std::strchr(" \t\r\n", *end) != nullptr)
        ++end;
    // Each test catches a different input: "abc" leaves end at begin, "12px" stops at the p,
    // "1e999" sets ERANGE, and "inf" or "nan" parse but are not finite. Later range checks can
    // therefore rely on never seeing a NaN, which would slip through comparisons such as v < 0.
    if (end == begin || end == nullptr || *end != '\0' || errno == ERANGE || !std::isfinite(out)) {
        error = "key \"" + key + "\" is not a number: \"" + text + "\"";
        return false;
    }
    return true;
}

// The texture name is taken from the file, which is outside input: only its last path
// component is kept, so it can name nothing but a picture beside the description.
std::string safeTextureName(const std::string& raw, const std::string& descriptionName) {
    // Both separators count, whatever the platform, since the file may have been written on
    // another one.
    const std::size_t slash = raw.find_last_of("/\\");
    std::string base = slash == std::string::npos ? raw : raw.substr(slash + 1);
    // An empty result means no texture: ParticleSystem then draws plain coloured quads. A name
    // that ends in a separator also comes out here, as nothing follows the last slash.
    if (base.empty() || base == "." || base == "..") return {};
    // The folder of the description is put in front, slash included: "../art/star.png" named in
    // "fx/find.plist" becomes "fx/star.png". The result is relative to the same root as the
    // description's own name, because ParticleSystem::create passes both through resolveAsset.
    const std::size_t folderEnd = descriptionName.find_last_of('/');
    if (folderEnd == std::string::npos) return base;
    return descriptionName.substr(0, folderEnd + 1) + base;
}

// Stores the settings that need a check before they leave double. The last branch takes every key
// not named above it, so a key added to integerKey needs its own branch here or it would be stored
// as a blend factor.
bool applyInteger(ParticleDescription& d, const std::string& key, double v, std::string& error) {
    if (key == "maxParticles") {
        // The range is checked before the cast, since converting a double that does not fit in an
        // int is undefined. A fraction is dropped: 99.9 is stored as 99.
        if (v < 0 || v > kMaxParticlesLimit) {
            error = format("maxParticles must be between 0 and %d, not %g", kMaxParticlesLimit, v);
            return false;
        }
        d.maxParticles = static_cast<int>(v);
    } else if (key == "emitterType") {
        // Compared exactly, so 0.5 is refused and not rounded to one of the two modes.
        if (v != 0.0 && v != 1.0) {
            error = format("emitterType must be 0 (gravity) or 1 (radial), not %g", v);
            return false;
        }
        d.emitterType =
            v == 0.0 ? ParticleDescription::Emitter::Gravity : ParticleDescription::Emitter::Radial;
    } else { // blendFuncSource / blendFuncDestination
        // Unlike maxParticles, a fraction is an error here: 770 passes, 770.5 does not.
        if (v < 0 || v > 0xffff || v != std::floor(v)) {
            error = format("%s is not a blend constant: %g", key.c_str(), v);
            return false;
        }
        (key == "blendFuncSource" ? d.blend.src : d.blend.dst) = static_cast<unsigned>(v);
    }
    return true;
}

// Routes one key and its value to the right setter. False means that error has been filled in and
// the whole parse must stop; an ignored key returns true.
bool applyKey(ParticleDescription& d, const std::string& key, const pugi::xml_node& value,
              const std::string& baseName, std::string& error) {
    // Handled before the numeric path because its value is text, which readNumber would reject.
    if (key == "textureFileName") {
        d.textureFileName = safeTextureName(value.text().get(), baseName);
        return true;
    }
    const bool integerKey = key == "maxParticles" || key == "emitterType" ||
                            key == "blendFuncSource" || key == "blendFuncDestination";
    const Field* field = integerKey ? nullptr : findField(key);
    // Returns before the value is read, so an unknown key may hold any kind of element, even a
    // nested container.
    if (!integerKey && field == nullptr) return true; // not ours to interpret
    double v = 0.0;
    if (!readNumber(value, v, error, key)) return false;
    if (integerKey) return applyInteger(d, key, v, error);
    field->set(d, v);
    return true;
}

} // namespace

// All or nothing: the first bad entry discards everything read so far. Error is written only on
// failure, and ParticleSystem::create puts it into its diagnostic. Keys absent from the file keep
// the defaults of ParticleDescription.
std::optional<ParticleDescription>
parseParticleDescription(const std::string& xml, const std::string& baseName, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = format("malformed XML (%s at byte %lld)", parsed.description(),
                       static_cast<long long>(parsed.offset));
        return std::nullopt;
    }
    // A bare <dict> as the root is accepted too, for files without the <plist> wrapper.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) {
        error = "no <plist><dict> in the file";
        return std::nullopt;
    }
    ParticleDescription d;
    for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        if (std::string_view(node.name()) != "key") {
            error = format("<%s> without a <key> before it", node.name());
            return std::nullopt;
        }
        const std::string key = node.text().get();
        pugi::xml_node value = node.next_sibling();
        while (value && value.type() != pugi::node_element)
            value = value.next_sibling();
        // Two <key> elements in a row mean that the first lacks its value. Taking the second as
        // the value would shift every later pair by one.
        if (!value || std::string_view(value.name()) == "key") {
            error = "key \"" + key + "\" has no value";
            return std::nullopt;
        }
        if (!applyKey(d, key, value, baseName, error)) return std::nullopt;
        // Moves onto the value so that the loop's next_sibling steps past it to the next key.
        // Without this the value itself would be reported as an element without a key. If a key
        // occurs twice, the later value wins.
        node = value;
    }
    return d;
}

} // namespace sleigh
