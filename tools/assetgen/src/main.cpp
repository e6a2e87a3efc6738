// assetgen: makes every packaged game file from the sources in assets/.
//   assetgen --sources DIR --out DIR --group NAME...   write the files of the named groups
//   assetgen --sources DIR --out DIR --check           check that every manifest file exists
//   assetgen --sheet ASSETDIR OUT.png                  contact sheet of every picture
//   assetgen --icons DIR NAME                          the application icon in hicolor sizes
//   assetgen --web-icons DIR                           the browser site's icons
// Each group checks its own manifest entries once written, so the build fails when a named
// file was not produced.

#include "Groups.h"
#include "Icons.h"
#include "Manifest.h"
#include "Sheet.h"
#include "Verify.h"
#include "WebIcons.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace assetgen;

const std::map<std::string, std::function<void(const Context&)>>& groups() {
    static const std::map<std::string, std::function<void(const Context&)>> all{
        {"objects", generateObjects}, {"backgrounds", generateBackgrounds},
        {"layers", generateLayers},   {"menu", generateMenu},
        {"play", generatePlay},       {"particles", generateParticles},
        {"sounds", generateSounds},   {"fonts", generateFonts},
    };
    return all;
}

int usage() {
    std::fprintf(stderr, "usage: assetgen --sources DIR --out DIR (--group NAME... | --check)\n"
                         "       assetgen --sheet ASSETDIR OUT.png\n"
                         "       assetgen --icons DIR NAME\n");
    return 2;
}

int run(int argc, char** argv) {
    std::filesystem::path sources, out;
    std::vector<std::string> wanted;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--web-icons" && i + 1 < argc) {
            writeWebIcons(argv[i + 1]);
            return 0;
        }
        if (a == "--sheet" && i + 2 < argc) {
            writeContactSheet(argv[i + 1], argv[i + 2]);
            return 0;
        }
        if (a == "--icons" && i + 2 < argc) {
            writeAppIcons(argv[i + 1], argv[i + 2]);
            return 0;
        }
        if (a == "--sources")
            sources = value();
        else if (a == "--out")
            out = value();
        else if (a == "--check")
            check = true;
        else if (a == "--group") {
            for (; i + 1 < argc && argv[i + 1][0] != '-'; ++i)
                wanted.emplace_back(argv[i + 1]);
        } else
            return usage();
    }
    if (sources.empty() || out.empty() || (wanted.empty() && !check)) return usage();
    const auto manifest = readManifest(sources / "manifest.txt");
    for (const auto& g : wanted)
        if (!groups().count(g)) {
            std::fprintf(stderr, "assetgen: unknown group '%s'\n", g.c_str());
            return 2;
        }
    if (!wanted.empty()) {
        FontBook fonts(sources / "fonts.txt");
        Context ctx{sources, out, fonts, readLayout(sources / "objects.txt")};
        for (const auto& g : wanted)
            groups().at(g)(ctx);
    }
    int missing = 0;
    for (const ManifestEntry& e : manifest) {
        if (!check && std::find(wanted.begin(), wanted.end(), e.group) == wanted.end()) continue;
        const std::string problem = verifyEntry(out, e);
        if (!problem.empty()) {
            std::fprintf(stderr, "assetgen: %s: %s\n", e.name.c_str(), problem.c_str());
            ++missing;
        }
    }
    return missing == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
}
