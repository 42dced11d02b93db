// The troops overview: the statistics request and answer, and the page.
#include "game/ui/troops/Soldier_Overview.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "qorex/UIConstants.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <algorithm>
#include <cmath>

namespace {

// Asks the server for the army bonuses, stores the answer in the account data and builds the
// overview page. Soldier_Overview_EventOpen sends the bare request; the answer's handler must
// store the statistics before it opens the page, because the bonus panels read them back through
// GetBuffInfoByAtkType. The other figures come from the account's troop lists and repair list, the
// heroes and the warrior table. The page is filled once, when it is created. The load function
// names the handlers in the registry and binds the answer's command to one of them.
constexpr const char* kSoldierOverviewPage = "UI/Soldier_Overview";

// Counts arrive as double, which is exact for whole numbers up to 2^53; beyond that the figure
// shown may be rounded.
std::string full(double n) {
    return GetFormatNumberString(n);
}
// A bonus in per cent as the server's float means it: to its hundredths, so 12.3f reads 12.3%.
std::string percentText(float bonus) {
    // 12.3f widens to about 12.3000002; times 100 it rounds to 1230, and divided by 100 it gives
    // the double nearest to 12.3, without the float's tail.
    return Util_NumberText(std::round(static_cast<double>(bonus) * 100) / 100) + "%";
}

// Looks for an entry of the type and ignores its count, so a type listed with a count of 0 is
// still held and gets a slot.
bool holds(const qorex::CTroopInfo& troops, int troopId) {
    const auto& list = troops.GetTotalTroops();
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& e) { return e.armyType == troopId; });
}

// A star badge is a frame of the loaded sheets, shown at the frame's own size.
void soldierOverviewShowBadge(engine::ImageView* badge, int star) {
    badge->ignoreContentAdaptWithSize(true);
    badge->loadTexture(CommUIFunc_GetSoldierStartIconByStarLv(star), engine::TextureResType::Plist);
}

// Fills one cloned row. The owned types are packed to the front: with two of them, slots 1 and 2
// show and slots 3 and 4 are hidden, wherever the two stood in the key list. The parameter star
// serves only the row's own badge; each slot's badge takes the level from the troop's data row.
void fillRow(engine::Layout* row, int star, const std::vector<int>& owned,
             const qorex::CTroopInfo& troops, const qorex::CDataManager& data) {
    if (engine::ImageView* badge = UI_GetImageView(row, kOverviewRowBadge))
        soldierOverviewShowBadge(badge, star);
    // Sums only the slots filled below: a type whose slot node or data row is not found adds
    // nothing to the row's total.
    int64_t total = 0;
    const int slots[] = {kOverviewSlot1, kOverviewSlot2, kOverviewSlot3, kOverviewSlot4};
    for (size_t i = 0; i < 4; ++i) {
        engine::Node* slot = UI_GetNode(row, slots[i]);
        if (!slot) continue;
        slot->setVisible(i < owned.size());
        if (i >= owned.size()) continue;
        const qorex::CDataRow* w = data.GetGameData(DataFileWarriorData, owned[i]);
        if (!w) continue;
        const int64_t count = troops.GetTotlalTroopsNumByType(owned[i]);
        total = game::util::SaturatingAdd(total, count);
        const int level = w->GetInt("INT_Level");
        // The mark needs a level of 3 or more and the account's consent for this attack type at
        // that level; for levels 1 and 2 the account is not asked.
        if (engine::Node* elite = UI_GetNode(slot, kOverviewSlotElite))
            elite->setVisible(level > 2 &&
                              AccountData_IsHeigherSoldierOpened(w->GetInt("INT_AtkType"), level));
        if (engine::ImageView* icon = UI_GetImageView(slot, kOverviewSlotIcon))
            icon->loadTexture(w->GetChar("Icon"), engine::TextureResType::Plist);
        // Searched from the slot, not from the row: this tag and kOverviewSlot3 are both 92, so
        // from the row the third slot would be found instead.
        if (engine::ImageView* badge = UI_GetImageView(slot, kOverviewSlotBadge))
            soldierOverviewShowBadge(badge, level);
        UI_SetTextByTag(slot, kOverviewSlotCount, full(static_cast<double>(count)));
    }
    UI_SetTextByTag(row, kOverviewRowTotal,
                    GetGameTextChar("LC_BUILD_My_Troops_3") + full(static_cast<double>(total)));
}

void loadSoldierOverview() {
    script::Registry& r = script::Registry::instance();
    r.define(byname::Soldier_Overview_EventOpen, Soldier_Overview_EventOpen);
    r.define(byname::Soldier_Overview_OpenPage, Soldier_Overview_OpenPage);
    r.define(byname::Task_List_OnSoldierBuffAck, Task_List_OnSoldierBuffAck);
    // The command is tied to the registered name, not to the function itself, so the name has to
    // be defined as well, as it is just above.
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(
        GET_ARMY_STATICS_ACK, byname::Task_List_OnSoldierBuffAck);
}

script::ModuleRegistrar soldierOverviewModule(
    {"ui/Soldier_Overview", {}, loadSoldierOverview, nullptr});

}  // namespace

// Sends the command without a body and opens nothing; the page appears only when the answer
// arrives.
void Soldier_Overview_EventOpen() {
    Packet_Cmd(GET_ARMY_STATICS_REQ);
}

void Task_List_OnSoldierBuffAck(const std::string& body) {
    protocol::UserArmySimpleStatics statics;
    // Parsed into a local message, so a body that fails leaves the stored statistics as they were
    // and opens no page.
    if (!game::proto::Parse(statics, body)) {
        script::log().warn("GET_ARMY_STATICS_ACK: body is no valid message, dropped");
        return;
    }
    AccountData_SetUserArmySimpleStatics(statics);
    Soldier_Overview_OpenPage();
}

// Returns the first stored entry for the attacker type, or null when no statistics are stored or
// the type is not among them. The pointer leads into the stored message, so use it at once and do
// not keep it past the next answer.
const protocol::ArmyFightBonus* GetBuffInfoByAtkType(int attackerType) {
    const protocol::UserArmySimpleStatics* statics = AccountData_GetUserArmySimpleStatics();
    if (!statics) return nullptr;
    for (const protocol::ArmyFightBonus& b : statics->list())
        if (b.armytype() == attackerType) return &b;
    return nullptr;
}

void Soldier_Overview_EventClosePage(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    UI_ClosePageLayerByName(kSoldierOverviewPage);
    Script_gc();
}

void Soldier_Overview_OpenPage() {
    // An answer that arrives while the page is open ends here: the new statistics are stored, but
    // the page is not built a second time and keeps its texts.
    if (UI_GetPageLayerByName(kSoldierOverviewPage)) return;
    engine::Widget* page = UI_CreatePageLayerByFileName(kSoldierOverviewPage);
    qorex::CAccountData* account = GetAccountData();
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!page || !account || !data) return;
    const qorex::CTroopInfo& troops = *account->GetTroopInfo();
    page->addSubFlag(qorex::EUIWidgetFlag_HideMapLevel);
    if (engine::Node* frame = UI_GetNode(page, kOverviewFrame))
        if (engine::Button* close = UI_GetButton(frame, kOverviewClose))
            close->addTouchEventListener(Soldier_Overview_EventClosePage);
    UI_SetTextByTag(page, kOverviewTitle, GetGameTextChar("LC_COMMON_My_Troops"));
    UI_SetTextByTag(page, 818, GetGameTextChar("LC_BUILD_UI_ArmyCount"));
    UI_SetTextByTag(page, 819, GetGameTextChar("LC_BUILD_My_Troops_1"));
    UI_SetTextByTag(page, 820, GetGameTextChar("LC_BUILD_New_building_info_queue_number"));
    UI_SetTextByTag(page, 141, GetGameTextChar("LC_BUILD_My_Troops_2"));

    int64_t total = 0, inCity = 0, wounded = 0;
    // Counts from the server: the sums stop at the top instead of wrapping.
    using game::util::SaturatingAdd;
    for (const auto& e : troops.GetTotalTroops()) total = SaturatingAdd(total, e.count);
    for (const auto& e : troops.GetCityTroops()) inCity = SaturatingAdd(inCity, e.count);
    // The wounded are the sum of ArmyCount over the account's repair entries; an index without an
    // entry is skipped.
    for (int i = 0; i < account->GetRepairLen(); ++i)
        if (const qorex::CQXBaseData* line = account->GetRepairInfo(i))
            wounded = SaturatingAdd(wounded, line->GetSubParam()->GetInt64("ArmyCount"));
    UI_SetTextByTag(page, kOverviewPower,
                    full(static_cast<double>(AccountData_GetTotalSoldiersPower())));
    UI_SetTextByTag(page, kOverviewTotal, full(static_cast<double>(total)));
    UI_SetTextByTag(page, kOverviewInCity, full(static_cast<double>(inCity)));
    UI_SetTextByTag(page, kOverviewWounded, full(static_cast<double>(wounded)));
    UI_SetTextByTag(page, kOverviewCaptains,
                    std::to_string(Hero_GetCountByType(HERO_MARCH)) + "/" +
                        std::to_string(Hero_GetTotalCount()));

    const std::pair<int, int> panels[] = {{TROOP_INFANTRY, kOverviewInfantry},
                                          {TROOP_ARCHER, kOverviewArcher},
                                          {TROOP_CAVALRY, kOverviewCavalry},
                                          {TROOP_CATAPULT, kOverviewCatapult}};
    for (auto [attacker, tag] : panels) {
        engine::Node* panel = UI_GetNode(page, tag);
        const protocol::ArmyFightBonus* bonus = GetBuffInfoByAtkType(attacker);
        // Without a bonus for the type, the panel keeps the texts it has from the layout.
        if (!panel || !bonus) continue;
        UI_SetTextByTag(panel, 10, percentText(bonus->attbonus()));
        UI_SetTextByTag(panel, 11, percentText(bonus->defbonus()));
        UI_SetTextByTag(panel, 12, percentText(bonus->healthbnous()));
    }

    engine::ListView* list = UI_GetListView(page, kOverviewList);
    auto* tmpl = dynamic_cast<engine::Layout*>(UI_GetNode(page, kOverviewRowTemplate));
    if (!list || !tmpl) return;
    // The template is itself part of the page, so it is hidden and serves only as the source of
    // clones; each clone is then made visible explicitly.
    tmpl->setVisible(false);
    const auto& keys = g_SoldierCamp_tableTroopKeyList();
    // The key list is read as four blocks of four, highest star first: block 0 is indices 0 to 3
    // and star 4, block 3 is indices 12 to 15 and star 1. The list must therefore hold at least 16
    // keys in this order, or rows get the wrong badge.
    for (int block = 0; block < 4; ++block) {
        std::vector<int> owned;
        for (int k = 0; k < 4; ++k) {
            const int troop = keys[static_cast<size_t>(block * 4 + k)];
            if (holds(troops, troop)) owned.push_back(troop);
        }
        if (owned.empty()) continue;
        std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(tmpl);
        if (!row) continue;
        row->setVisible(true);
        fillRow(row.get(), 4 - block, owned, troops, *data);
        list->pushBackCustomItem(row);
    }
}
