// The module `ui/Temple_Believe`: the talent store (page records in the native account data, the
// page in use and its points as account keys), the rune-page answers and the temple's entry.
#include "game/ui/temple/Temple_Believe/Temple_Believe.h"

#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/temple/Temple_Believe/Temple_Believe_State.h"
#include "game/ui/temple/Temple_ChooseGod.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

#include "CProto.pb.h"

namespace {

using game::temple::believeState;
using game::temple::cachedPage;
using game::temple::pageInUse;

// TalentPoint follows the points of the page in use, whichever answer brings them.
void setPointsIfInUse(int page, int points) {
    // With page 0 in use, an answer for page 2 leaves TalentPoint alone; that page's points then
    // live only in its own record.
    if (page != pageInUse()) return;
    if (qorex::CAccountData* account = GetAccountData())
        account->SetIntParam("TalentPoint", points);
}

// Replaces a page's record whole with the answer's.
void storePage(const protocol::ProRunePage& msg) {
    // The old record is cleared before the new one is added, so a page number never ends up with
    // two records from here and talents absent from the answer do not linger.
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    qorex::stTalentInfo* talents = account->GetTalentInfo();
    talents->ClearTalentByPageID(msg.pagenum());
    auto record = qorex::stProRunePage::create();
    record->GetSubParam()->SetInt("PageNum", msg.pagenum());
    record->GetSubParam()->SetInt("Point", msg.point());
    for (const auto& skill : msg.list()) record->AddTalentItemScript(skill.type(), skill.level());
    // Ownership moves to the talent store here, so the record has to be filled completely before
    // this line and not used after it.
    talents->AddTalentScript(std::move(record));
}

// Runs when the module loads: fresh state first, then the functions are defined under their names,
// then the pages are loaded, and last the server commands are bound to those names.
void loadTempleBelieve() {
    believeState().reset();
    auto& r = script::Registry::instance();
    r.define(byname::Temple_Believe_OpenTalentPage, Temple_Believe_OpenTalentPage);
    r.define(byname::Temple_Believe_GetCurrTalentPageLeftPoint,
             Temple_Believe_GetCurrTalentPageLeftPoint);
    // The order of this table matters, because the defines below pick the names by position: entry
    // 3 is the reset answer and must stay paired with Temple_Believe_OnResetTalentAck. A new entry
    // needs its own define line at the same index.
    const std::pair<int, const script::Fn<qorex::calls::PacketHandler>*> handlers[] = {
        {GET_RUNE_PAGE_ACK, &byname::Temple_Believe_OnTalentAck},
        {UPGRADE_RUNE_PAGE_SKILL_ACK, &byname::Temple_Believe_OnTalentUpgradeAck},
        {UPDATE_RUNE_POINT_NTF, &byname::Temple_Believe_OnUpdateAllTalentPointsNtf},
        {RESET_RUNE_PAGE_ACK, &byname::Temple_Believe_OnResetTalentAck},
        {ADD_RUNE_PAGE_ACK, &byname::Temple_Believe_OnAddTalentPageAck},
        {SELECT_RUNE_PAGE_ACK, &byname::Temple_Believe_OnUseTalentAck},
        {RENAME_RUNE_PAGE_ACK, &byname::Temple_Believe_OnRenameTalentName},
    };
    r.define(*handlers[0].second, Temple_Believe_OnTalentAck);
    r.define(*handlers[1].second, Temple_Believe_OnTalentUpgradeAck);
    r.define(*handlers[2].second, Temple_Believe_OnUpdateAllTalentPointsNtf);
    r.define(*handlers[3].second, Temple_Believe_OnResetTalentAck);
    r.define(*handlers[4].second, Temple_Believe_OnAddTalentPageAck);
    r.define(*handlers[5].second, Temple_Believe_OnUseTalentAck);
    r.define(*handlers[6].second, Temple_Believe_OnRenameTalentName);
    game::temple::loadPages();
    // The sink is given the registered name, not the function, so each name is defined above
    // before its command is bound.
    for (const auto& [command, name] : handlers)
        qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(command, *name);
}

// The registrar ties the loader to the module name; the last lambda drops the state that the
// loader set up.
script::ModuleRegistrar templeBelieveModule({"ui/Temple_Believe", {}, loadTempleBelieve, [] {
                                                 believeState().drop();
                                             }});

}  // namespace

// The entry from outside. The selection is set to the page in use first, even when the visit ends
// at the god choice, so a page picked earlier is not kept.
void Temple_Believe_OpenTalentPage() {
    const qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    believeState()->sel.page = pageInUse();
    // Without a chosen god the talent page is neither opened nor requested.
    if (account->GetIntParam("GodID") <= 0) {
        Temple_ChooseGod_OpenGodPage();
        return;
    }
    // A cached page opens at once. Otherwise the page is requested, and Temple_Believe_OnTalentAck
    // opens the layer when its answer comes.
    if (cachedPage(believeState()->sel.page))
        Temple_Believe_InitTalentPage();
    else
        Temple_Believe_RequestPage(believeState()->sel.page);
}

// Stores the page before anything is drawn, then moves the selection to the answered page and back
// to the military tree. This also completes a page change that had to wait for the server.
void Temple_Believe_OnTalentAck(const std::string& body) {
    protocol::ProRunePage msg;
    if (!game::proto::ParseAnswer(msg, body, "Temple_Believe_OnTalentAck")) return;
    setPointsIfInUse(msg.pagenum(), msg.point());
    storePage(msg);
    believeState()->sel.page = msg.pagenum();
    believeState()->sel.tree = kTalentTreeMilitary;
    // When the layer is not open it is built from the new state and the refreshes below are
    // skipped; an open layer is only refreshed in place.
    if (!UI_GetPageLayerByName(kTempleBelievePage, false)) {
        Temple_Believe_InitTalentPage();
        return;
    }
    Temple_Believe_RefreshTalentTabState();
    Temple_Believe_RefreshTalentList();
    Temple_Believe_RefreshTalentOtherInfo();
}

void Temple_Believe_OnTalentUpgradeAck(const std::string& body) {
    protocol::UpgradeRunePageNtf msg;
    if (!game::proto::ParseAnswer(msg, body, "Temple_Believe_OnTalentUpgradeAck")) return;
    // Done before the cache check, so the account's points are right even when the page has no
    // record and the handler stops below.
    setPointsIfInUse(msg.page(), msg.point());
    qorex::stProRunePage* record = cachedPage(msg.page());
    // The item is null both when the page is not cached and when the page lacks this talent type;
    // either way no level is written.
    qorex::stTalentItem* item = record ? record->GetTalentItemByType(msg.type()) : nullptr;
    if (!item) {
        script::log().warn("UPGRADE_RUNE_PAGE_SKILL_ACK: page {} or its talent {} is not cached",
                           msg.page(), msg.type());
        return;
    }
    record->GetSubParam()->SetInt("Point", msg.point());
    item->GetSubParam()->SetInt("Level", msg.level());
    // Stored and target level are both set to the confirmed one, so no pending change is left: a
    // stored 3 with a target of 5 becomes 5 and 5 once level 5 is confirmed.
    believeState()->sel.stored = msg.level();
    believeState()->sel.target = msg.level();
    Temple_Believe_RefreshTalentList();
    Temple_Believe_RefreshTalentDetail();
    Temple_Believe_RefreshTalentOtherInfo();
}

void Temple_Believe_OnUpdateAllTalentPointsNtf(const std::string& body) {
    protocol::UpdatePointListInfo msg;
    if (!game::proto::ParseAnswer(msg, body, "Temple_Believe_OnUpdateAllTalentPointsNtf")) return;
    // Entries are handled one by one. With page 0 in use, entries (0, 12) and (1, 9) put 12 and 9
    // into the cached records and 12 into TalentPoint. A page that is not cached is skipped
    // without a warning.
    for (const auto& entry : msg.list()) {
        if (qorex::stProRunePage* record = cachedPage(entry.page()))
            record->GetSubParam()->SetInt("Point", entry.point());
        setPointsIfInUse(entry.page(), entry.point());
    }
    Temple_Believe_RefreshTalentOtherInfo();
    Temple_Believe_RefreshTalentDetail();
}

void Temple_Believe_OnResetTalentAck(const std::string& body) {
    protocol::ProRunePage msg;
    if (!game::proto::ParseAnswer(msg, body, "Temple_Believe_OnResetTalentAck")) return;
    setPointsIfInUse(msg.pagenum(), msg.point());
    qorex::stProRunePage* record = cachedPage(msg.pagenum());
    if (!record) {
        script::log().warn("RESET_RUNE_PAGE_ACK: page {} is not cached", msg.pagenum());
        return;
    }
    record->GetSubParam()->SetInt("Point", msg.point());
    // The talents stay in the record and only their levels go to 0, so the list can still show
    // them without asking for the page again.
    for (int i = 0; i < record->GetTalentItemLen(); ++i)
        record->GetTalentItemByIndex(i)->GetSubParam()->SetInt("Level", 0);
    Temple_Believe_RefreshTalentList();
    Temple_Believe_RefreshTalentOtherInfo();
}

// Only caches the added page; neither the selection nor the open page is touched.
void Temple_Believe_OnAddTalentPageAck(const std::string& body) {
    protocol::ProRunePage msg;
    if (!game::proto::ParseAnswer(msg, body, "Temple_Believe_OnAddTalentPageAck")) return;
    storePage(msg);
}

// The body is not read and nothing is stored here; the refreshes draw from the state as it stands.
void Temple_Believe_OnUseTalentAck(const std::string&) {
    Temple_Believe_RefreshTalentTabState();
    Temple_Believe_RefreshTalentList();
    Temple_Believe_RefreshTalentOtherInfo();
}

void Temple_Believe_OnRenameTalentName(const std::string& body) {
    protocol::RenameInfo msg;
    if (!game::proto::ParseAnswer(msg, body, "Temple_Believe_OnRenameTalentName")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    qorex::stTalentInfo* talents = account->GetTalentInfo();
    // Pages count from 0, so with three names only 0, 1 and 2 pass. The check comes before the
    // store is written.
    if (msg.page() < 0 || msg.page() >= talents->GetTalentNameLen()) {
        script::log().warn("RENAME_RUNE_PAGE_ACK: page {} has no name", msg.page());
        return;
    }
    talents->UpdateTalentPageNameByPageID(msg.page(), msg.name());
    // Rows count from 1, so page 0 is row 1. The call does nothing when that row's label is not
    // known.
    Temple_Believe_SetRowName(msg.page() + 1, msg.name());
    // The rename page closes only here, on an accepted answer, or by its own close button; sending
    // the request leaves it open.
    UI_ClosePageLayerByName(kTempleChangeNamePage);
    Temple_Believe_RefreshTalentOtherInfo();
}
