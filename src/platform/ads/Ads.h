#pragma once
/// The advertising package: four static requests. Nothing is shown; each request is recorded
/// (tests read the record) and noted on standard error. Nothing comes back to the caller.

#include <string>
#include <vector>

class Ads {
  public:
    /// Show the AdMob banner at a position (0 is the only one the game uses).
    static void showAdmobBanner(int position);
    static void hideAdmobBanner();
    static void showAdmobFullscreen();
    static void showChartboostFullscreen();

    /// Every request so far, oldest first: "admob-banner-show 0", "admob-banner-hide",
    /// "admob-fullscreen", "chartboost-fullscreen".
    static const std::vector<std::string>& requests();
    static void clearRequests();
    /// Whether requests are also noted on standard error (on by default; benchmarks turn it
    /// off so their output holds only figures). The record is kept either way.
    static void setNoted(bool noted);
};
