/*
 * Holds the game's global progress variables with their start values, plus helpers that work on
 * them as a set. Two pointer tables give indexed access to the separately named hint and score
 * variables, so a level number can find its counter and a reset can loop. The start values stand
 * both in the definitions and in resetToProcessStart, so a change to one needs the other.
 */
#include "state/GameState.h"

#include <sleigh/KeyValueStore.h>

#include <algorithm>

int Get_Level_No = 0;
int Level_1_HINTS = 3;
int Level_2_HINTS = 3;
int Level_3_HINTS = 3;
int Level_4_HINTS = 3;
int Level_5_HINTS = 3;
int Level_6_HINTS = 3;
int Level_7_HINTS = 3;
int Level_8_HINTS = 3;
int Level_9_HINTS = 3;
int Level_10_HINTS = 3;
int Is_Level_Score = 0;
int Is_Level_2_Score = 0;
int Is_Level_3_Score = 0;
int Is_Level_4_Score = 0;
int Is_Level_5_Score = 0;
int Is_Level_6_Score = 0;
int Is_Level_7_Score = 0;
int Is_Level_8_Score = 0;
int Is_Level_9_Score = 0;
int Is_Level_10_Score = 0;
int MUSIC = 1;
int isnext = 0;
Coman_Panal* Coman_Panal_obj = nullptr;

namespace state {

namespace {
int* const kHintCounters[] = {&Level_1_HINTS, &Level_2_HINTS, &Level_3_HINTS, &Level_4_HINTS,
                              &Level_5_HINTS, &Level_6_HINTS, &Level_7_HINTS, &Level_8_HINTS,
                              &Level_9_HINTS, &Level_10_HINTS};
// Is_Level_Score is not in this table; the reset clears it on its own.
int* const kExtraScores[] = {&Is_Level_2_Score, &Is_Level_3_Score, &Is_Level_4_Score,
                             &Is_Level_5_Score, &Is_Level_6_Score, &Is_Level_7_Score,
                             &Is_Level_8_Score, &Is_Level_9_Score, &Is_Level_10_Score};
} // namespace

int storedProgress(sleigh::KeyValueStore& store) {
    // A stored 14 reads as 10 and -3 as 0.
    return std::clamp(store.getInt(kGetLevelNo), 0, 10);
}

int* hintCounter(int level) {
    // Also stops level 0, the start value of Get_Level_No, from reading slot -1.
    if (level < 1 || level > 10) return nullptr;
    return kHintCounters[level - 1];
}

std::string hintKey(int level) {
    return "Level_" + std::to_string(level) + "_Get_Hint";
}

void resetToProcessStart() {
    Get_Level_No = 0;
    for (int* h : kHintCounters)
        *h = 3;
    Is_Level_Score = 0;
    for (int* s : kExtraScores)
        *s = 0;
    MUSIC = 1;
    isnext = 0;
    Coman_Panal_obj = nullptr;
}

} // namespace state
