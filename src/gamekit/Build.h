#pragma once
/// Making a screen's layer: allocated without throwing, then built by its init().

#include <memory>
#include <new>

namespace gamekit {

/// A new `T`, built; null when it cannot be allocated or its init() fails, so a screen that
/// cannot be built is an empty scene and never an exception.
template <class T> std::unique_ptr<T> build() {
    std::unique_ptr<T> p(new (std::nothrow) T());
    if (!p || !p->init()) return nullptr;
    return p;
}

} // namespace gamekit
