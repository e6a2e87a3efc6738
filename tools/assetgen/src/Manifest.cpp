/*
 * Reads the manifest line by line into entries the generator and tests can use. Each line is cut
 * at its comment, parsed into one entry, and then copied once for every name its ranges expand to,
 * so all copies share group, kind and limits. Errors from the expansion are caught and thrown
 * again with the file and line in front.
 */
#include "Manifest.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

// Expands the first range and calls itself on each result for the ranges that remain, so the last
// range varies fastest. A name without a brace comes back unchanged. If from is greater than to,
// as in {3..1}, the result is empty and the line yields no entries.
std::vector<std::string> expandRanges(const std::string& pattern) {
    const auto open = pattern.find('{');
    if (open == std::string::npos) return {pattern};
    const auto dots = pattern.find("..", open);
    const auto close = pattern.find('}', open);
    if (dots == std::string::npos || close == std::string::npos || dots > close)
        throw std::runtime_error("bad range in '" + pattern + "'");
    int from = 0, to = 0;
    try {
        from = std::stoi(pattern.substr(open + 1, dots - open - 1));
        to = std::stoi(pattern.substr(dots + 2, close - dots - 2));
    } catch (const std::logic_error&) {
        throw std::runtime_error("bad range in '" + pattern + "'");
    }
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        const std::string once =
            pattern.substr(0, open) + std::to_string(i) + pattern.substr(close + 1);
        for (auto& s : expandRanges(once))
            out.push_back(std::move(s));
    }
    return out;
}

static ManifestEntry parseLine(const std::string& line, const std::string& where) {
    std::istringstream in(line);
    ManifestEntry e;
    std::string extra;
    if (!(in >> e.name >> e.group >> e.kind))
        throw std::runtime_error(where + ": expected name group kind");
    in >> extra;
    // For a picture, a missing size or "-" leaves width and height at 0, which means free.
    // "380x440" gives 380 and 440.
    if (e.kind == "png" && !extra.empty() && extra != "-") {
        const auto x = extra.find('x');
        if (x == std::string::npos) throw std::runtime_error(where + ": size must be WxH");
        e.width = std::stoi(extra.substr(0, x));
        e.height = std::stoi(extra.substr(x + 1));
    } else if (e.kind == "mp3") {
        if (extra.empty()) throw std::runtime_error(where + ": a sound needs its shortest length");
        e.minSeconds = std::stod(extra);
    } else if (e.kind != "png" && e.kind != "plist" && e.kind != "font" && e.kind != "text") {
        throw std::runtime_error(where + ": unknown kind '" + e.kind + "'");
    }
    return e;
}

std::vector<ManifestEntry> readManifest(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read manifest " + file.string());
    std::vector<ManifestEntry> entries;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string where = file.string() + ":" + std::to_string(number);
        ManifestEntry e = parseLine(line, where);
        std::vector<std::string> names;
        try {
            names = expandRanges(e.name);
        } catch (const std::runtime_error& err) {
            throw std::runtime_error(where + ": " + err.what());
        }
        for (auto& name : names) {
            ManifestEntry one = e;
            one.name = std::move(name);
            entries.push_back(std::move(one));
        }
    }
    return entries;
}

} // namespace assetgen
