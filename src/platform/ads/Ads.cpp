#include "platform/ads/Ads.h"

#include <cstdio>

namespace {
// The record of requests is the ad package's own state: the platform side would hold it too.
std::vector<std::string>& record() {
    static std::vector<std::string> requests;
    return requests;
}

bool& noted() {
    static bool on = true;
    return on;
}

void note(std::string request) {
    if (noted()) std::fprintf(stderr, "ads: %s\n", request.c_str());
    record().push_back(std::move(request));
}
} // namespace

void Ads::showAdmobBanner(int position) {
    note("admob-banner-show " + std::to_string(position));
}
void Ads::hideAdmobBanner() {
    note("admob-banner-hide");
}
void Ads::showAdmobFullscreen() {
    note("admob-fullscreen");
}
void Ads::showChartboostFullscreen() {
    note("chartboost-fullscreen");
}
const std::vector<std::string>& Ads::requests() {
    return record();
}
void Ads::clearRequests() {
    record().clear();
}
void Ads::setNoted(bool on) {
    noted() = on;
}
