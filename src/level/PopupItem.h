#pragma once
/// One button of a level popup, as data: which field keeps it, its picture, its design point
/// and the member called when it is touched (none for the popup's picture).

#include "level/All_Phase.h"

struct PopupItem {
    sleigh::ImageMenuItem* All_Phase::*field;
    const char* picture;
    float x;
    float y;
    void (All_Phase::*action)(sleigh::Node*);
};
