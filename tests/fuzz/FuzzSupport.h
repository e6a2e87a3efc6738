#pragma once
/// Shared pieces of the fuzz targets: a scratch folder per process and quiet logs.

#include <sleigh/Log.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

/// A folder of its own for this process, made once and reused by every input; it is left
/// behind under the system's temporary folder when the fuzzer stops.
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("yulefind-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

/// Writes `size` bytes to `path`, replacing what was there.
inline void writeBytes(const std::filesystem::path& path, const unsigned char* data,
                       std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

/// Drops the game log and the diagnostics: every bad input writes one, and printing them
/// would cost more than the run.
inline void silenceLogs() {
    sleigh::setLogSink([](std::string_view) {});
    sleigh::setDiagnosticSink([](std::string_view) {});
}

/// Stops the fuzzer with a message: an invariant of the code under test does not hold.
[[noreturn]] inline void broken(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

} // namespace fuzz
