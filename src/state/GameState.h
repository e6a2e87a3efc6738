#pragma once
/// The game's process-wide progress state and the names of its persistent keys.
/// Plain globals, read and written directly by the scene classes on the main thread.

#include <string>

class Coman_Panal;
namespace sleigh {
class KeyValueStore;
}

/// The level that the next level scene builds (loaded from "GET_LEVEL_NO" at start-up).
extern int Get_Level_No;
/// Hints left per level in this run of the process (3 each at start).
extern int Level_1_HINTS;
extern int Level_2_HINTS;
extern int Level_3_HINTS;
extern int Level_4_HINTS;
extern int Level_5_HINTS;
extern int Level_6_HINTS;
extern int Level_7_HINTS;
extern int Level_8_HINTS;
extern int Level_9_HINTS;
extern int Level_10_HINTS;
/// Running score of the level in play.
extern int Is_Level_Score;
/// Zeroed with Is_Level_Score whenever a play panel is built; nothing else uses them.
extern int Is_Level_2_Score;
extern int Is_Level_3_Score;
extern int Is_Level_4_Score;
extern int Is_Level_5_Score;
extern int Is_Level_6_Score;
extern int Is_Level_7_Score;
extern int Is_Level_8_Score;
extern int Is_Level_9_Score;
extern int Is_Level_10_Score;
/// Sound switch: 1 is on.
extern int MUSIC;
/// 1 once the player asked for the next level: the loading screen then leads to a level.
extern int isnext;
/// The play panel of the most recently built level scene (not owning).
extern Coman_Panal* Coman_Panal_obj;

namespace state {

inline constexpr const char* kIsRunMoreThanOnce = "isRunMoreThanOnce";
inline constexpr const char* kGetLevelNo = "GET_LEVEL_NO";
inline constexpr const char* kSetLevelScore = "SET_LEVEL_SCORE";

/// The stored progress read for use: 0..10, where anything above 10 (an old or damaged store)
/// means every level is open and anything below 0 means none but the first. The key itself is
/// left as it is until a completion writes it.
int storedProgress(sleigh::KeyValueStore& store);

/// The hint counter of level 1..10, or null for any other number.
int* hintCounter(int level);
/// The key written after a hint of level 1..10: "Level_<n>_Get_Hint".
std::string hintKey(int level);
/// Puts every global back to its process-start value (tests run many launches in one process).
void resetToProcessStart();

} // namespace state
