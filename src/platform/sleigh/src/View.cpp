#include "sleigh/View.h"

namespace sleigh {

namespace {
// Set once by the application before any view exists; read by backends when they make one.
GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}
} // namespace

std::unique_ptr<View> View::create(const std::string& name) {
    return std::unique_ptr<View>(new View(name));
}

void View::setGLContextAttrs(GLContextAttrs attrs) {
    contextAttrs() = attrs;
}

GLContextAttrs View::getGLContextAttrs() {
    return contextAttrs();
}

} // namespace sleigh
