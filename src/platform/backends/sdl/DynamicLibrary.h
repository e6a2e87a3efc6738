#pragma once
/// A shared library opened by its run-time name when first needed instead of with the program.

#include <dlfcn.h>

#include <string>

namespace sleigh::sdl::detail {

/// Opens the library `name` (as a program linked against it would load it) on construction.
/// The library is never closed: what it made (decoded pictures, sounds) stays in use until the
/// process ends, so this object may go away as soon as the functions are found.
class DynamicLibrary {
  public:
    explicit DynamicLibrary(const char* name) : name_(name) {
        handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = dlerror();
            error_ = why ? why : std::string("cannot load ") + name;
        }
    }

    /// Sets `out` to the function `symbol`; false, with the reason in error(), when the
    /// library did not open or has no such function.
    template <typename F> bool find(const char* symbol, F& out) {
        if (!handle_) return false;
        void* found = dlsym(handle_, symbol);
        if (!found) {
            error_ = std::string(name_) + " has no " + symbol;
            return false;
        }
        out = reinterpret_cast<F>(found);
        return true;
    }

    /// Why the library or a function could not be found; empty while nothing failed.
    const std::string& error() const { return error_; }

  private:
    const char* name_;
    void* handle_ = nullptr;
    std::string error_;
};

} // namespace sleigh::sdl::detail
