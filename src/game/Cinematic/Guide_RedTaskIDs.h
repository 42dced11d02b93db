// The main quests the tutorial wants noticed: the menu bar's recommended task shows its highlight
// while the recommended quest is one of them.
#pragma once

#include <unordered_set>

// g_Guide_RedTaskIDs_RedTaskIDs: the quest ids, 40 of them.
const std::unordered_set<int>& g_Guide_RedTaskIDs_RedTaskIDs();
