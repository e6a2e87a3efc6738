// Particle systems: emission rate, particle life, duration, pause, free movement after
// emission, the two emitter modes, replayable randomness, drawing, and bad files.

#include "Harness.h"

#include "sleigh/ParticleSystem.h"
#include "sleigh/Scene.h"
#include "sleigh/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using sleigh::ParticleDescription;
using sleigh::ParticleSystem;
using sleigh::Vec2;
using sleigh::headless::DrawCall;

// A still emitter: particles stay where they are born unless a test gives them motion.
ParticleDescription still(int maxParticles, float lifespan) {
    // Speed, gravity and the variances keep their defaults, and the tests rely on these giving no
    // motion. The two values set here fix the birth rate, maxParticles / lifespan: 120 over 2 s is
    // 60 a second.
    ParticleDescription d;
    d.maxParticles = maxParticles;
    d.particleLifespan = lifespan;
    return d;
}

// Adds a system to the running scene (made first if there is none) and returns it.
ParticleSystem* start(const ParticleDescription& d, Vec2 at = {100, 100}) {
    sleigh::Stage& stage = sleigh::Stage::instance();
    // A second call in the same test reuses the scene, so two systems can run side by side. The
    // scene owns the system; the returned pointer is good only while the system stays in it.
    if (stage.getRunningScene() == nullptr) stage.runWithScene(sleigh::Scene::create());
    auto* system = stage.getRunningScene()->addChild(ParticleSystem::create(d));
    system->setPosition(at);
    return system;
}

TEST(ParticleSystem, EmitsMaxParticlesPerLifespan) {
    Harness h;
    // 120 particles over 2 s of life: 60 per second, one per frame.
    ParticleSystem* p = start(still(120, 2.0f));
    // At one birth per frame the counts follow the frames: 30, then 30 + 60 = 90. After 300 more,
    // births and deaths balance at 120.
    h.frames(30);
    EXPECT_EQ(p->getParticleCount(), 30);
    h.seconds(1.0);
    EXPECT_EQ(p->getParticleCount(), 90);
    h.seconds(5.0); // full, and never above the maximum
    EXPECT_EQ(p->getParticleCount(), 120);
}

TEST(ParticleSystem, ParticlesDieAtTheEndOfTheirLife) {
    Harness h;
    // One birth per frame, each living 6 frames.
    ParticleSystem* p = start(still(6, 0.1f));
    // 20 frames are well past the first death at this 6-frame life, so the count is steady at 6.
    // After the stop nothing replaces the dead and one goes each frame: 6 - 5 = 1, then 0.
    h.frames(20);
    EXPECT_EQ(p->getParticleCount(), 6);
    p->stopSystem();
    h.frames(5);
    EXPECT_EQ(p->getParticleCount(), 1); // the youngest has one frame left
    h.frames(1);
    EXPECT_EQ(p->getParticleCount(), 0);
}

TEST(ParticleSystem, DurationStopsEmissionButLetsParticlesLiveOut) {
    Harness h;
    ParticleDescription d = still(60, 1.0f);
    d.duration = 0.5f;
    ParticleSystem* p = start(d);
    // 0.5 s is 30 frames at one birth each, hence 30 born.
    h.seconds(0.5);
    EXPECT_FALSE(p->isActive());
    const int born = p->getParticleCount();
    EXPECT_EQ(born, 30);
    // 24 frames later, at frame 54, even the oldest particle is younger than its 60 frames, so
    // none may be missing. The next wait ends at frame 96, after the last one, born around frame
    // 30, has run out.
    h.seconds(0.4);
    EXPECT_EQ(p->getParticleCount(), born);
    h.seconds(0.7);
    EXPECT_EQ(p->getParticleCount(), 0);
    h.seconds(1.0);
    EXPECT_EQ(p->getParticleCount(), 0);

    p->resetSystem(); // starts over
    EXPECT_TRUE(p->isActive());
    h.frames(3);
    EXPECT_EQ(p->getParticleCount(), 3);
}

TEST(ParticleSystem, StandsStillWhileTheStageIsPaused) {
    Harness h;
    ParticleDescription d = still(100, 1.0f);
    // Without a speed the position checks could not tell a paused system from a running one.
    d.speed = 50;
    ParticleSystem* p = start(d);
    h.frames(10);
    const int count = p->getParticleCount();
    // Copied by value, because the particle itself moves on once the stage resumes.
    const Vec2 first = p->particles().front().pos;
    sleigh::Stage::instance().pause();
    // Longer than the 1 s life: if time leaked through the pause, the particles would age and the
    // count or position would change.
    h.seconds(2.0);
    EXPECT_EQ(p->getParticleCount(), count);
    EXPECT_EQ(p->particles().front().pos, first);
    sleigh::Stage::instance().resume();
    // 100 births a second is about 1.67 a frame, so a single frame is enough for a new particle.
    h.frames(1);
    EXPECT_GT(p->getParticleCount(), count);
    EXPECT_NE(p->particles().front().pos, first);
}

TEST(ParticleSystem, EmittedParticlesStayWhereTheyWereWhenTheSystemMoves) {
    Harness h;
    ParticleSystem* p = start(still(100, 10.0f), {100, 100});
    h.frames(5);
    const int before = p->getParticleCount();
    p->setPosition(400, 300);
    h.frames(5);
    ASSERT_GT(p->getParticleCount(), before);
    for (int i = 0; i < p->getParticleCount(); ++i) {
        // The index stands for age: particles born after the move must follow the older ones in
        // the list. That holds here because nothing with a 10 s life dies within these ten frames.
        const Vec2 expected = i < before ? Vec2{100, 100} : Vec2{400, 300};
        EXPECT_EQ(p->particles()[static_cast<std::size_t>(i)].pos, expected) << i;
    }
}

TEST(ParticleSystem, GravityModeAcceleratesAndRadialModeSpiralsInward) {
    Harness h;
    ParticleDescription fall = still(1, 10.0f);
    fall.gravity = {0, -100};
    fall.duration = 0.0f; // one particle at the first frame, then no more
    // Raises the rate from 1/10 to 600/10 = 60 a second, so that the first frame yields a whole
    // particle before the zero duration ends emission.
    fall.maxParticles = 600;
    ParticleSystem* g = start(fall, {0, 1000});
    h.frames(1);
    ASSERT_EQ(g->getParticleCount(), 1);
    // The tolerance of 0.1 pins the order of integration, velocity first and then position. The
    // exact curve would fall 50 points and the reverse order about 49.2.
    h.seconds(1.0);
    // Semi-implicit Euler over 60 steps: 100 * (1/60)^2 * (60 * 61 / 2) = 50.8 points.
    EXPECT_NEAR(g->particles()[0].pos.y, 1000 - 50.83f, 0.1f);
    EXPECT_NEAR(g->particles()[0].pos.x, 0.0f, 1e-3f);

    ParticleDescription spiral = still(60, 1.0f);
    spiral.emitterType = ParticleDescription::Emitter::Radial;
    spiral.maxRadius = 100;
    spiral.minRadius = 0;
    spiral.angle = 0;
    spiral.rotatePerSecond = 180;
    spiral.duration = 0.0f;
    // Starts at angle 0 on maxRadius, so x is 500 + 100 = 600. After half the life the radius is
    // 50 and the angle 180 * 0.5 = 90 degrees, which gives (500, 550).
    ParticleSystem* r = start(spiral, {500, 500});
    h.frames(1);
    ASSERT_EQ(r->getParticleCount(), 1);
    EXPECT_NEAR(r->particles()[0].pos.x, 600.0f, 1e-3f);
    h.seconds(0.5); // half its life: half the radius, a quarter turn (90 degrees)
    EXPECT_NEAR(r->particles()[0].pos.x, 500.0f, 0.1f);
    EXPECT_NEAR(r->particles()[0].pos.y, 550.0f, 0.1f);
}

TEST(ParticleSystem, ColourAndSizeGoFromStartToFinishOverALife) {
    Harness h;
    ParticleDescription d = still(60, 1.0f);
    d.duration = 0.0f;
    d.startColor = {1, 0, 0, 1};
    d.finishColor = {0, 0, 1, 0};
    d.startParticleSize = 10;
    d.finishParticleSize = 30;
    d.rotationEnd = 90;
    ParticleSystem* p = start(d);
    h.frames(1);
    // 30 of 60 frames, so each value is halfway: size 10 + 20 / 2 = 20. The start rotation is left
    // at its default, and the expected 45 relies on that being 0.
    h.seconds(0.5);
    const ParticleSystem::Particle& q = p->particles()[0];
    EXPECT_NEAR(q.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(q.color.b, 0.5f, 1e-3f);
    EXPECT_NEAR(q.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(q.size, 20.0f, 1e-2f);
    EXPECT_NEAR(q.rotation, 45.0f, 1e-2f);
}

TEST(ParticleSystem, RandomnessReplaysExactlyInAFreshRun) {
    auto run = [] {
        // Lives inside the lambda so that each run gets its own harness and the random sequence
        // begins anew.
        Harness h;
        ParticleDescription d = still(50, 1.0f);
        d.speed = 80;
        d.speedVariance = 40;
        d.angleVariance = 180;
        d.sourcePositionVariance = {20, 20};
        ParticleSystem* p = start(d);
        h.seconds(0.5);
        // Plain numbers are copied out so that comparing the runs does not touch a system from a
        // finished one.
        std::vector<float> xs;
        for (const auto& q : p->particles())
            xs.push_back(q.pos.x);
        return xs;
    };
    const std::vector<float> first = run();
    // 50 a second for 0.5 s. This also keeps two empty runs from passing as equal; the comparison
    // after it has no tolerance on purpose.
    EXPECT_EQ(first.size(), 25u);
    EXPECT_EQ(run(), first);
}

TEST(ParticleSystem, DrawsOneQuadPerParticleWithItsSizeColourAndBlend) {
    Harness h;
    h.renderer().setRecording(true);
    sleigh::Stage::instance().setAssetRoot(YULEFIND_TEST_FIXTURES);
    ParticleDescription d = still(3, 0.05f); // one birth per frame, three frames of life
    d.startParticleSize = 8;
    d.startColor = d.finishColor = {1, 1, 1, 0.5f};
    d.blend = sleigh::BlendFunc::additive();
    ParticleSystem* flat = start(d, {50, 50});
    flat->setScale(2.0f);
    h.frames(3);
    const std::vector<DrawCall>& calls = h.renderer().lastFrame();
    ASSERT_EQ(calls.size(), 3u);
    for (const DrawCall& c : calls) {
        EXPECT_EQ(c.kind, DrawCall::Kind::Solid);
        EXPECT_EQ(c.blend, sleigh::BlendFunc::additive());
        EXPECT_EQ(c.source, flat);
        // 0.5 * 255 = 127.5, rounded up.
        EXPECT_EQ(c.quad.color.a, 128);
        // Born at (50, 50) in the parent's space, 8 points scaled by 2.
        EXPECT_NEAR(c.quad.pos[0].x, 42.0f, 1e-3f);
        EXPECT_NEAR(c.quad.pos[2].y, 58.0f, 1e-3f);
    }

    // Takes the first system's quads out of the next frame, where the one quad expected is the
    // first birth of the textured system.
    flat->removeFromParent();
    d.textureFileName = "spark-8x8.png";
    start(d);
    h.frames(1);
    ASSERT_EQ(h.renderer().lastFrame().size(), 1u);
    EXPECT_EQ(h.renderer().lastFrame()[0].kind, DrawCall::Kind::Picture);
    EXPECT_EQ(h.renderer().picturesDrawn(), std::vector<std::string>{"spark-8x8.png"});
}

TEST(ParticleSystem, BadFileGivesOneDiagnosticAndAnEmptySystem) {
    TempDir dir;
    {
        // Each temporary stream closes at the end of its statement, so the files are complete
        // before a system reads them. This one has a bad number as well as missing end tags, and
        // the XML error is the one that must be reported.
        std::ofstream(dir / "broken.plist") << "<plist><dict><key>speed</key><real>x</real>";
        std::ofstream(dir / "typo.plist") << "<plist><dict><key>speed</key><real>fast</real>"
                                             "</dict></plist>";
    }
    struct Case {
        std::string file, reason;
    };
    const std::vector<Case> cases = {{"missing.plist", "cannot be read"},
                                     {"broken.plist", "malformed XML"},
                                     {"typo.plist", "\"speed\" is not a number"}};
    for (const Case& c : cases) {
        // A new harness per case starts with no diagnostics, which the count of exactly one
        // depends on.
        Harness h;
        sleigh::Stage::instance().setAssetRoot(dir.path());
        auto scene = sleigh::Scene::create();
        auto* p = scene->addChild(ParticleSystem::create(c.file));
        // Moving the owner does not move the scene or its child, so p stays valid.
        sleigh::Stage::instance().runWithScene(std::move(scene));
        h.seconds(1.0);
        EXPECT_FALSE(p->isValid()) << c.file;
        EXPECT_FALSE(p->isActive()) << c.file;
        EXPECT_EQ(p->getParticleCount(), 0) << c.file;
        ASSERT_EQ(h.diagnostics().size(), 1u) << c.file;
        EXPECT_NE(h.diagnostics()[0].find(c.file), std::string::npos) << h.diagnostics()[0];
        EXPECT_NE(h.diagnostics()[0].find(c.reason), std::string::npos) << h.diagnostics()[0];
        p->resetSystem(); // an empty system stays empty
        h.frames(10);
        EXPECT_EQ(p->getParticleCount(), 0) << c.file;
    }
}

} // namespace
