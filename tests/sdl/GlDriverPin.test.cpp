// Windowed tests draw through the system's OpenGL driver, which SDL loads and unloads with
// every window. Leaks inside an unloaded library cannot be attributed to it, so the leak
// checker's suppressions for system libraries would not apply; pinning the driver in memory
// for the whole program keeps those reports attributable.
#include "SdlTestSupport.h"

#include <dlfcn.h>

namespace {

class PinGlDriver : public ::testing::Environment {
  public:
    void SetUp() override {
        if (!sdltest::hasDisplay()) return;
        for (const char* lib : {"libGL.so.1", "libGLX_mesa.so.0", "libEGL_mesa.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE); // absent ones are fine
    }
};

const auto* const kPin = ::testing::AddGlobalTestEnvironment(new PinGlDriver);

} // namespace
