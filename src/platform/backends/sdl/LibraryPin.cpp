#include "LibraryPin.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace sleigh::sdl::detail {

void keepLoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    // RTLD_NOLOAD only finds what is already mapped; the handle adds one reference, and
    // RTLD_NODELETE keeps the library mapped even when every other reference is dropped.
    // RTLD_LAZY: RTLD_NOW would bind every function of every library at once, which costs
    // milliseconds before the first frame and buys nothing.
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace sleigh::sdl::detail
