#pragma once
// Small helpers shared by the play panel's scenario tests.

#include "Harness.h"
#include "panel/Coman_Panal.h"

#include <gtest/gtest.h>

#include <string>

/// "1024x768" for a parameterised case at that visible size.
inline std::string sizeName(const ::testing::TestParamInfo<sleigh::Size>& param) {
    return std::to_string(static_cast<int>(param.param.width)) + "x" +
           std::to_string(static_cast<int>(param.param.height));
}

/// Runs a scene holding one panel and returns the panel once it is on the stage.
inline Coman_Panal* startPanel(Harness& h) {
    sleigh::Stage::instance().runWithScene(Coman_Panal::createScene());
    h.frames(1);
    return h.find<Coman_Panal>();
}

inline int countEffect(Harness& h, const std::string& name) {
    return h.audio().countEffect(name);
}

/// True when every play of `name` comes right after a stop of all effects.
inline bool stopsBefore(Harness& h, const std::string& name) {
    const auto& calls = h.audio().calls();
    bool seen = false;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].text != "playEffect " + name) continue;
        seen = true;
        if (i == 0 || calls[i - 1].kind != sleigh::headless::AudioCall::Kind::StopAllEffects)
            return false;
    }
    return seen;
}
