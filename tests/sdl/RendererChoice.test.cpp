// Which renderer a window draws with: accelerated only on a real GPU driver, the software
// renderer otherwise; the command line beats the environment, and the choice is said once.
#include "SdlTestSupport.h"

#include "sleigh/sdl/RendererChoice.h"

#include <cstdlib>
#include <optional>

using namespace sdltest;
using sleigh::sdl::RendererChoice;

namespace {

// The backend reads the variable the program names; tests name their own.
constexpr const char* kVariable = "TEST_RENDERER";

TEST(RendererChoice, DriversThatDrawOnTheCpuAreToldApart) {
    struct Case {
        const char* glRenderer;
        bool cpu;
    };
    // "LLVM" alone must not decide: it stands in the llvmpipe name, which draws on the CPU, and
    // also in the Radeon name, which is a real GPU.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"", true}, // a driver without a name proves nothing
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sleigh::sdl::isSoftwareRasterizer(c.glRenderer), c.cpu) << c.glRenderer;
}

TEST(RendererChoice, TheCommandLineBeatsTheEnvironmentWhichBeatsTheDriver) {
    struct Case {
        RendererChoice asked;
        const char* environment;
        RendererChoice result;
        bool problem;
    };
    // An empty variable counts as unset. The environment decides only when Automatic was asked, so
    // Software with "accelerated" set stays Software. An unknown word such as "opengl" leaves the
    // choice Automatic and reports a problem instead of picking a renderer.
    const Case cases[] = {
        {RendererChoice::Automatic, nullptr, RendererChoice::Automatic, false},
        {RendererChoice::Automatic, "", RendererChoice::Automatic, false},
        {RendererChoice::Automatic, "software", RendererChoice::Software, false},
        {RendererChoice::Automatic, "accelerated", RendererChoice::Accelerated, false},
        {RendererChoice::Software, "accelerated", RendererChoice::Software, false},
        {RendererChoice::Accelerated, "software", RendererChoice::Accelerated, false},
        {RendererChoice::Automatic, "opengl", RendererChoice::Automatic, true},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that a problem reported by one case cannot show up in
        // the next.
        std::string problem;
        EXPECT_EQ(sleigh::sdl::resolveRendererChoice(c.asked, kVariable, c.environment, problem),
                  c.result)
            << (c.environment ? c.environment : "(unset)");
        EXPECT_EQ(problem.empty(), !c.problem) << problem;
        // The message has to name the variable, so that the user knows which setting to correct.
        if (c.problem) {
            EXPECT_NE(problem.find(kVariable), std::string::npos);
        }
    }
    // Matching is case-sensitive: the capital S makes this an unknown word, which gives no value
    // rather than a default.
    EXPECT_EQ(sleigh::sdl::parseRendererChoice("Software"), std::nullopt);
}

/// Sets an environment variable (or unsets it for null) for the object's lifetime.
class Env {
  public:
    Env(const char* name, const char* value) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Objects for the same variable must end in reverse order of creation, as locals do, or an
    // inner value would be put back last.
    ~Env() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass a constant.
    const char* name_;
    // Optional tells a variable that was unset from one set to an empty string, and each is
    // restored as it was.
    std::optional<std::string> old_;
};

class RendererInAWindow : public StageOnSdl {
  protected:
    /// Opens a window with `choice` and returns the one diagnostic that names the renderer.
    std::string open(RendererChoice choice) {
        // GTEST_SKIP cannot be used in a function that returns a value, so each test checks for a
        // display itself before calling this.
        if (!hasDisplay()) return "";
        sleigh::Stage::instance().reset();
        sleigh::sdl::SdlOptions options;
        options.visibleSize = {320, 240};
        options.audio = false;
        options.vsync = false;
        options.renderer = choice;
        options.rendererVariable = kVariable;
        // Created before the backend opens, since the line about the renderer is said during open.
        Diagnostics said;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function
        // returns a string. After a failed open the function goes on and returns whatever line was
        // found, or an empty string.
        EXPECT_TRUE(backend.open(options)) << backend.error();
        EXPECT_EQ(said.countMentioning("renderer:"), 1) << "said once";
        for (const std::string& line : said.lines)
            if (line.find("renderer:") != std::string::npos) return line;
        return "";
    }
};

TEST_F(RendererInAWindow, WithoutAGpuTheWindowDrawsInSoftware) {
    if (!hasDisplay()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    // A value left in the caller's environment would otherwise decide in place of the automatic
    // choice.
    Env unset(kVariable, nullptr);
    // With a GPU device node present the automatic choice may be another renderer, so the
    // expectation holds only on machines without one.
    if (fs::exists("/dev/dri") || fs::exists("/dev/nvidia0")) GTEST_SKIP() << "a GPU is here";
    const std::string line = open(RendererChoice::Automatic);
    EXPECT_EQ(backend.rendererName(), "software") << line;
    EXPECT_NE(line.find("no GPU device"), std::string::npos) << line;
}

TEST_F(RendererInAWindow, AskedForSoftwareItIsSoftwareWhateverTheEnvironmentSays) {
    if (!hasDisplay()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    Env accelerated(kVariable, "accelerated");
    // The request and the variable disagree on purpose: if the environment won, the backend would
    // not be asked for software.
    const std::string line = open(RendererChoice::Software);
    EXPECT_EQ(backend.rendererName(), "software") << line;
}

TEST_F(RendererInAWindow, TheEnvironmentPicksWhenNothingWasAsked) {
    if (!hasDisplay()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    Env software(kVariable, "software");
    const std::string line = open(RendererChoice::Automatic);
    EXPECT_EQ(backend.rendererName(), "software") << line;
    // The line must also give the reason: on a machine without a GPU the automatic choice is
    // software too, so the name alone would not prove that the variable was read.
    EXPECT_NE(line.find("from the environment"), std::string::npos) << line;
}

TEST_F(RendererInAWindow, AskedForAcceleratedItTriesOpenGlAndStillDraws) {
    if (!hasDisplay()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    Env unset(kVariable, nullptr);
    const std::string line = open(RendererChoice::Accelerated);
    // An accelerated renderer even on the CPU, or, where SDL has none, software with the reason.
    EXPECT_NE(line.find("accelerated"), std::string::npos) << line;
    // The name is not compared with a fixed value, because it depends on what SDL offers on the
    // machine; the test asks only that some renderer is in place.
    EXPECT_FALSE(backend.rendererName().empty());
    EXPECT_NE(backend.services().renderer, nullptr);
}

} // namespace
