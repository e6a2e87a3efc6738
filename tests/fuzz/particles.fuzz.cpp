// Particle descriptions: any text is read without crashing; what reads makes a particle system
// that is put on a scene, stepped and drawn through the headless backend.
#include "FuzzSupport.h"

#include <sleigh/ParticleDescription.h>
#include <sleigh/headless/HeadlessBackend.h>
#include <sleigh/sleigh.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static sleigh::headless::HeadlessBackend* backend = [] {
        fuzz::silenceLogs();
        auto* b = new sleigh::headless::HeadlessBackend();
        b->install();
        return b;
    }();
    std::string error;
    auto description = sleigh::parseParticleDescription(
        std::string(reinterpret_cast<const char*>(data), size), "fuzz/particles.plist", error);
    if (!description) {
        if (error.empty()) fuzz::broken("a refusal without a reason");
        return 0;
    }
    auto& stage = sleigh::Stage::instance();
    auto scene = sleigh::Scene::create();
    auto system = sleigh::ParticleSystem::create(*description);
    system->setPosition(512, 384);
    scene->addChild(std::move(system));
    stage.runWithScene(std::move(scene));
    // A few seconds of frames: emission, ageing and the end of a finite duration.
    backend->step(200);
    stage.reset();
    return 0;
}
