// The module `Cinematic/Guide_Filter`: the guide trigger tables.
#include "game/Cinematic/Guide_Filter.h"

#include "game/Enum/DataFileType.h"

#include "qorex/CDataManager.h"
#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

// Allocated on first use and never deleted, so it can be reached during static initialisation,
// whatever the order, and is not destroyed at exit.
script::ModuleState<GuideFilterTables>& guideFilterState() {
    static auto* s = new script::ModuleState<GuideFilterTables>();
    return *s;
}

void loadGuideFilter() {
    guideFilterState().reset();
    script::Registry::instance().define(byname::Guide_Filter_FilterGuide, Guide_Filter_FilterGuide);
}

script::ModuleRegistrar guideFilterModule({"Cinematic/Guide_Filter", {}, loadGuideFilter, nullptr});

}  // namespace

GuideFilterTables& Guide_Filter_Tables() {
    return *guideFilterState();
}

// The separator keeps number pairs apart: type 1 at level 12 gives "1|12", type 11 at level 2
// gives "11|2"; plain joining would give "112" for both.
std::string Guide_Filter_BuildingKey(int type, int level) {
    return std::to_string(type) + "|" + std::to_string(level);
}

void Guide_Filter_FilterGuide() {
    GuideFilterTables& t = *guideFilterState();
    // Emptied before the scan, so keys from an earlier run whose rows have since changed do not
    // survive.
    t = GuideFilterTables{};
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    for (int row = 1; row <= kGuideMaxID; ++row) {
        const qorex::CDataRow* r = data->GetGameData(DataFileGuide, row);
        // A missing row is a gap, not the end of the table, so the scan goes on to the last id.
        if (!r) continue;
        const int guide = r->GetInt("INT_ScriptID");
        switch (r->GetInt("INT_Type")) {
            case g_Guide_Filter_TypeBuilding:
                t.building[Guide_Filter_BuildingKey(r->GetInt("INT_BulidingType"),
                                                    r->GetInt("INT_BulidingLv"))] = guide;
                break;
            case g_Guide_Filter_TypeTask:
                t.task[r->GetInt("INT_TaskID")] = guide;
                break;
            case g_Guide_Filter_TypeNext:
                t.next[r->GetInt("INT_NextID")] = guide;
                break;
            case g_Guide_Filter_TypeSenate:
                t.senate[r->GetInt("INT_CityLv")] = guide;
                break;
            case g_Guide_Filter_TypeNewbie:
                // This kind has the single key 1: if rows 4 and 9 are both of it, row 9's guide
                // stays.
                t.newbie[1] = guide;
                break;
            default:
                break;
        }
    }
}
