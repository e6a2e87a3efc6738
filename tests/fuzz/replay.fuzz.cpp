// Replay files: any text is read without crashing, and whatever reads writes back to lines that
// read back to the same events (same kinds, exactly the same points, times at most a
// microsecond earlier), and writing those again gives the very same text.
#include "app/Replay.h"
#include "FuzzSupport.h"

#include <cmath>
#include <string>
#include <string_view>

namespace {

std::string written(const std::vector<app::ReplayEvent>& events) {
    std::string text;
    for (const auto& e : events)
        text += app::formatReplayEvent(e) + "\n";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    auto first = app::parseReplay(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!first.ok()) {
        if (first.errorLine < 1 || !first.events.empty())
            fuzz::broken("a refusal without its line");
        for (char c : first.error) {
            if (static_cast<unsigned char>(c) < 0x20) fuzz::broken("a message with controls");
        }
        return 0;
    }
    const std::string text = written(first.events);
    auto second = app::parseReplay(text);
    if (!second.ok()) fuzz::broken("written lines are refused: " + second.error + "\n" + text);
    if (second.events.size() != first.events.size()) fuzz::broken("events lost in writing");
    for (std::size_t i = 0; i < first.events.size(); ++i) {
        const auto& a = first.events[i];
        const auto& b = second.events[i];
        if (a.kind != b.kind || (app::hasPoint(a.kind) && !(a.point == b.point))) {
            fuzz::broken("event " + std::to_string(i) + " reads back different: " + text);
        }
        if (b.time > a.time || a.time - b.time > 1e-6 * std::max(1.0, a.time * 1e-9) + 1e-6) {
            fuzz::broken("event " + std::to_string(i) + " moves in time: " + text);
        }
    }
    if (written(second.events) != text) fuzz::broken("writing is not stable: " + text);
    return 0;
}
