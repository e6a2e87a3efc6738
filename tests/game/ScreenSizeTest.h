#pragma once
/// The base of the screens' scenario tests that run once a screen size.

#include "platform/ads/Ads.h"
#include "state/GameState.h"

#include "sleigh/Types.h"

#include <gtest/gtest.h>

/// A test run at the screen size that is its parameter (in pixels): every test starts with
/// fresh process globals and an empty ad record, and sx(), sy() and design() turn points of
/// the 1024 x 768 design into points of this screen.
class ScreenSizeTest : public ::testing::TestWithParam<sleigh::Size> {
  protected:
    void SetUp() override {
        state::resetToProcessStart();
        Ads::clearRequests();
    }
    float sx() const { return GetParam().width / 1024.0f; }
    float sy() const { return GetParam().height / 768.0f; }
    sleigh::Vec2 design(float x, float y) const { return {x * sx(), y * sy()}; }
};
