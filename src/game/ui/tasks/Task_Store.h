// What the quest list and quest detail pages share, below both: the four quest groups, their
// titles and tints, a timed quest's record, and the names by which the detail page refreshes the
// list.
#pragma once

#include "script/Registry.h"

#include <cstdint>

namespace qorex {
class CQXBaseData;
}
namespace protocol {
class DailyQuestInfo;
}

// The four quest groups, as numbered on the list page and the detail page.
inline constexpr int g_Task_List_Task1 = 1;  // main quests
inline constexpr int g_Task_List_Task2 = 2;  // daily activities
inline constexpr int g_Task_List_Task3 = 3;  // daily quests (timed, class 1)
inline constexpr int g_Task_List_Task4 = 4;  // alliance quests (timed, class 2)

// Title key and icon tint (0xRRGGBB) of group 1 to 4; an empty key and white for any other.
const char* Task_List_GroupTitle(int group);
uint32_t Task_List_GroupTint(int group);

// Copies every field of the message into the record under the same key names.
void Task_List_SetSingleDailyQuestInfo(qorex::CQXBaseData* stQuest,
                                       const protocol::DailyQuestInfo& newRecvData);

// The list's refreshes, defined by the list page (ui/Task_List) and reached by name.
namespace byname {
inline const script::Fn<void()> Task_List_RefreshList{"Task_List_RefreshList"};
inline const script::Fn<void()> Task_List_UpdateDailyQuestProg{"Task_List_UpdateDailyQuestProg"};
}  // namespace byname
