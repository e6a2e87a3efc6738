#pragma once
/// Running the real game program from a test: its exit status, standard output and standard
/// error, and reading lines out of them.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef YULEFIND_BINARY_DIR
#define YULEFIND_BINARY_DIR "."
#endif

namespace app_test {

struct ProcessResult {
    int status = -1; ///< exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

inline std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') {
            q += "'\\''";
        } else {
            q += c;
        }
    }
    return q + "'";
}

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

/// Runs build/<preset>/yulefind with `args`; its outputs are caught in files of `scratch`
/// (named after `tag`, so that several runs may share a folder).
/// `environment` is put in front of the command (for example "env -u DISPLAY").
inline ProcessResult runYulefind(const std::vector<std::string>& args,
                                 const std::filesystem::path& scratch,
                                 const std::string& tag = "run",
                                 const std::string& environment = "") {
    std::string cmd =
        environment + " " + shellQuoted(std::string(YULEFIND_BINARY_DIR) + "/yulefind");
    for (const auto& a : args)
        cmd += " " + shellQuoted(a);
    auto outPath = scratch / (tag + ".stdout");
    auto errPath = scratch / (tag + ".stderr");
    cmd += " >" + shellQuoted(outPath.string()) + " 2>" + shellQuoted(errPath.string()) +
           " </dev/null";
    int raw = std::system(cmd.c_str());
    ProcessResult r;
    r.status = (raw != -1 && WIFEXITED(raw)) ? WEXITSTATUS(raw) : -1;
    r.out = readFile(outPath);
    r.err = readFile(errPath);
    return r;
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

/// Checks that `expected` occur in `actual` in this order (other lines may stand between).
inline ::testing::AssertionResult containsInOrder(const std::vector<std::string>& actual,
                                                  const std::vector<std::string>& expected) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        while (at < actual.size() && actual[at] != expected[i])
            ++at;
        if (at == actual.size()) {
            return ::testing::AssertionFailure()
                   << "expected line " << i << " \"" << expected[i] << "\" not found (in order) in "
                   << actual.size() << " lines";
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

inline int count(const std::vector<std::string>& actual, const std::string& line) {
    int n = 0;
    for (const auto& a : actual)
        n += a == line ? 1 : 0;
    return n;
}

} // namespace app_test
