// The quest groups and the timed quest record both quest pages share.
#include "game/ui/tasks/Task_Store.h"

#include "qorex/CAccountData.h"

#include "CProto.pb.h"

// Turns a quest group number into its title key and icon tint, and flattens a timed quest message
// into the property set of a data record. The two lookups keep no state and answer a number
// outside 1 to 4 through their default branch, so callers need no range check. The copy overwrites
// the record's values key by key.
const char* Task_List_GroupTitle(int group) {
    switch (group) {
        case g_Task_List_Task1:
            return "LC_QUEST_Quest_title1";
        case g_Task_List_Task2:
            return "LC_QUEST_Daily_title";
        case g_Task_List_Task3:
            return "LC_QUEST_Quest_title2";
        case g_Task_List_Task4:
            return "LC_QUEST_Quest_title3";
        default:
            return "";
    }
}

uint32_t Task_List_GroupTint(int group) {
    switch (group) {
        case g_Task_List_Task1:
            return 0x6FDBFF;
        case g_Task_List_Task2:
            return 0xFFD777;
        case g_Task_List_Task3:
            return 0xFF8C71;
        case g_Task_List_Task4:
            return 0x77A7FF;
        default:
            return 0xFFFFFF;
    }
}

// A null record is ignored. Values go in by plain assignment, so a zero in the message replaces an
// older value instead of leaving it.
void Task_List_SetSingleDailyQuestInfo(qorex::CQXBaseData* stQuest,
                                       const protocol::DailyQuestInfo& m) {
    if (!stQuest) return;
    qorex::QXProperty* q = stQuest->GetSubParam();
    q->SetInt("ID", m.id());
    q->SetInt("DType", m.dtype());
    q->SetInt("DClass", m.dclass());
    q->SetInt("Status", m.status());
    // These three go through the 64-bit setter, unlike the other fields.
    q->SetInt64("ProgStart", m.progstart());
    q->SetInt64("ProgEnd", m.progend());
    q->SetInt64("NeedTime", m.needtime());
    q->SetInt("FoodAward", m.foodaward());
    q->SetInt("WoodAward", m.woodaward());
    q->SetInt("StoneAward", m.stoneaward());
    q->SetInt("IronAward", m.ironaward());
    q->SetInt("CoinAward", m.coinaward());
    q->SetInt("Item1Award", m.item1award());
    q->SetInt("Item1Cnt", m.item1cnt());
    q->SetInt("Item2Award", m.item2award());
    q->SetInt("Item2Cnt", m.item2cnt());
    q->SetInt("ExpAward", m.expaward());
    q->SetInt("Loyal", m.loyal());
    q->SetInt("Funds", m.funds());
    q->SetInt("ChipAward", m.chipaward());
}
