#include "sleigh/Application.h"

namespace sleigh {

namespace {
// The one registered application: the platform side reaches the game through it.
Application* registered = nullptr;
} // namespace

Application::Application() {
    registered = this;
}

Application::~Application() {
    if (registered == this) registered = nullptr;
}

Application* Application::getInstance() {
    return registered;
}

} // namespace sleigh
