#pragma once
/// Damage done to a packaged asset for the kit's file checks: the whole file's bytes, the ways
/// of breaking them that every kind of file shares, and the loop that expects a check to find
/// each one with its reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace damaged {

using Bytes = std::vector<unsigned char>;
using Damage = std::function<Bytes(Bytes)>;

/// The bytes of the packaged asset `name` (a path below the asset folder).
inline Bytes packaged(const std::string& name) {
    std::ifstream in(std::filesystem::path(YULEFIND_ASSET_DIR) / name, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Replaces the file at `p` with `b`.
inline void write(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

/// The first half of the file, as a copy or a download stopped midway leaves it.
inline Bytes halve(Bytes b) {
    b.resize(b.size() / 2);
    return b;
}

/// The first `n` bytes only.
inline Damage cutTo(std::size_t n) {
    return [n](Bytes b) {
        b.resize(n);
        return b;
    };
}

/// Noise of the same size, the same for the same `seed`.
inline Damage noise(unsigned seed) {
    return [seed](Bytes b) {
        std::mt19937 r(seed);
        for (auto& c : b)
            c = static_cast<unsigned char>(r());
        return b;
    };
}

/// One way of damaging a file and a part of the reason its check must give.
struct Case {
    const char* name;
    Damage apply;
    const char* problem;
};

/// Writes each case's damage of `whole` to `path` and expects `check(path)` to refuse it with
/// the case's reason. `check` gives a result with `ok()` and `problem`.
template <class Check>
void expectEachFound(const Bytes& whole, const std::filesystem::path& path,
                     const std::vector<Case>& cases, Check check) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(path, c.apply(whole));
        const auto r = check(path.string());
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.problem.find(c.problem), std::string::npos) << r.problem;
    }
}

} // namespace damaged
