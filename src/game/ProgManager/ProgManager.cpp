// The module `ProgManager/ProgManager`: the adders of progress records, the march show rule, the
// deferred marches and the alliance-help counters.
#include "game/ProgManager/ProgManager.h"

#include "CProto.pb.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/names/FightFunction_Names.h"
#include "game/names/MainMenuBar_Names.h"
#include "game/names/maincity_Names.h"

#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CFightUserData.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CWildMapBuilding.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <set>

namespace {

// Creates and updates progress records in the native manager, and tracks marches that may not be
// displayed yet. The adders share one path: findOrMake fetches or creates the record, writeCommon
// writes its kind, id and times, the adder writes its own keys, and commit hands a new record
// over. Marches from the network have their own path, because another player's march goes to a
// separate list. March ids left out of the menu bar wait in the module state until
// ProgManager_UpdateCheckMarchProg finds them showable or gone. Alliance-help counts go only into
// records that already exist.
struct ProgManagerState {
    // Marches the menu bar was not allowed to show when it last listed the records.
    std::set<int> unshownMarches;
};

// The holder is allocated on first use and never deleted, so it is ready for whichever static
// initializer or module hook asks first and is not destroyed at exit.
script::ModuleState<ProgManagerState>& progManagerState() {
    static auto* s = new script::ModuleState<ProgManagerState>();
    return *s;
}

// The first hook resets the state, so a load of the module starts with no waiting marches; the
// second drops it.
script::ModuleRegistrar progManagerModule({"ProgManager/ProgManager",
                                           {},
                                           [] { progManagerState().reset(); },
                                           [] { progManagerState().drop(); }});

// The record of (type, id), made if the manager holds none. `made` owns a new record until it
// is handed over; `record` is the one to write either way.
struct Slot {
    // Does not own. It points at the manager's record or at the object held by `made`, so writers
    // need not know which case they have.
    qorex::CProgData* record = nullptr;
    std::unique_ptr<qorex::CProgData> made;
};

// A found record leaves `made` empty, and that is how commit later tells an update from a new
// record.
Slot findOrMake(qorex::CProgManager* manager, int type, int id) {
    Slot slot;
    slot.record = manager->GetProgData(type, id);
    if (!slot.record) {
        slot.made = qorex::CProgData::create();
        slot.record = slot.made.get();
    }
    return slot;
}

// Writes the keys every record has, then hands a new record to the manager (filed under the
// kind and id just written).
qorex::CProgData* commit(qorex::CProgManager* manager, Slot slot) {
    // Moving the owner does not move the object, so `slot.record` still points at the record just
    // handed over. For an update there is nothing to add, since the manager already holds it.
    if (slot.made) manager->AddProgData(std::move(slot.made));
    return slot.record;
}

// Must run before commit, because a new record is filed under the ProgType and ProgID written
// here. The bag is returned so that the caller can add the keys of its own kind.
qorex::QXProperty* writeCommon(Slot& slot, int type, int id, int64_t start, int64_t end) {
    qorex::QXProperty* bag = slot.record->GetSubParam();
    bag->SetInt("ProgType", type);
    bag->SetInt("ProgID", id);
    bag->SetInt64("ProgStart", start);
    bag->SetInt64("ProgEnd", end);
    return bag;
}

// The help id's kind to the record kind it names; 0 for a kind that is none of the three.
int recordTypeOfHelpKind(int64_t kind) {
    // The kinds in a help id are numbered apart from the record kinds, so they are mapped one by
    // one. The 0 tells ProgManager_AddAllianceHelpTimes to ignore the id.
    if (kind == PROG_BUILDING) return enProgType_Build;
    if (kind == PROG_RESEARCH) return enProgType_Research;
    if (kind == PROG_REPAIR) return enProgType_Treat;
    return 0;
}

}  // namespace

void AddBuildingProg(int buildingId, int64_t start, int64_t end, bool joinedAs) {
    qorex::CProgManager* manager = qorex::CProgManager::GetInstance();
    if (!manager) return;
    Slot slot = findOrMake(manager, enProgType_Build, buildingId);
    writeCommon(slot, enProgType_Build, buildingId, start, end)->SetBoolean("JoinedAs", joinedAs);
    commit(manager, std::move(slot));
}

// IsWait and AttackerType are written before commit, so a new record reaches the manager with its
// keys complete.
qorex::CProgData* AddTroopProg(int progId, int64_t start, int64_t end, bool isWait, int armyType) {
    qorex::CProgManager* manager = qorex::CProgManager::GetInstance();
    if (!manager) return nullptr;
    Slot slot = findOrMake(manager, enProgType_Troops, progId);
    qorex::QXProperty* bag = writeCommon(slot, enProgType_Troops, progId, start, end);
    bag->SetBoolean("IsWait", isWait);
    bag->SetInt("AttackerType", armyType);
    return commit(manager, std::move(slot));
}

// The help bubble is asked for after commit, when the research record is already in the manager.
// Without a manager the early return skips the bubble too.
void AddResearchProg(int researchType, int64_t start, int64_t end, bool joinedAs, int status,
                     int level) {
    qorex::CProgManager* manager = qorex::CProgManager::GetInstance();
    if (!manager) return;
    Slot slot = findOrMake(manager, enProgType_Research, researchType);
    qorex::QXProperty* bag = writeCommon(slot, enProgType_Research, researchType, start, end);
    bag->SetBoolean("JoinedAs", joinedAs);
    bag->SetInt("Status", status);
    bag->SetInt("Level", level);
    commit(manager, std::move(slot));
    // The library's help bubble belongs to the city scene, reached by name.
    byname::maincity_setlibraryAllianceHelpButtonForResearch(researchType);
}

qorex::CProgData* AddWallProg(int progId, int64_t start, int64_t end) {
    qorex::CProgManager* manager = qorex::CProgManager::GetInstance();
    if (!manager) return nullptr;
    Slot slot = findOrMake(manager, enProgType_Wall, progId);
    writeCommon(slot, enProgType_Wall, progId, start, end);
    return commit(manager, std::move(slot));
}

qorex::CProgData* AddRepairProg(int progId, int64_t start, int64_t end, bool joinedAs) {
    qorex::CProgManager* manager = qorex::CProgManager::GetInstance();
    if (!manager) return nullptr;
    Slot slot = findOrMake(manager, enProgType_Treat, progId);
    writeCommon(slot, enProgType_Treat, progId, start, end)->SetBoolean("JoinedAs", joinedAs);
    return commit(manager, std::move(slot));
}

void AddDailyQuestProg(int questId, int64_t start, int64_t end, int questClass) {
    qorex::CProgManager* manager = qorex::CProgManager::GetInstance();
    if (!manager) return;
    Slot slot = findOrMake(manager, enProgType_DailyQuest, questId);
    writeCommon(slot, enProgType_DailyQuest, questId, start, end)->SetInt("DClass", questClass);
    commit(manager, std::move(slot));
}

namespace {

// The monster an own march heads for stays on the map until the march reaches it.
void keepMonsterAtDestination(int x, int y) {
    const qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    qorex::CWildMapBuilding* target = actors ? actors->FindWildMapBuildingByTilePos(x, y) : nullptr;
    // Only these two warrior types are marked. With no actor manager, or nothing on the tile, the
    // march is still recorded and nothing is marked.
    if (target && (target->GetType() == qorex::enActorType_WildGroupWarrior ||
                   target->GetType() == qorex::enActorType_WildSingleWarrior))
        target->SetWillNotRemove(true);
}

}  // namespace

bool AddMarchProgByNet(const protocol::MarchNtfInfo* message) {
    qorex::CAccountData* account = GetAccountData();
    qorex::CProgManager* manager = qorex::CProgManager::GetInstance();
    if (!message || !account || !manager) return false;

    const protocol::SimpleMarch& march = message->simplemarch();
    const int marchId = march.marchid();
    // Ownership picks the store for both the lookup here and the hand-over below. The two must
    // agree, or a later notification would not find the record and would make a second one.
    const bool own = march.userid() == account->GetInt64Param("ID");
    qorex::CProgData* record = own ? manager->GetProgData(enProgType_March, marchId)
                                   : manager->GetOtherMarchProgObj(marchId);

    // Stays null for an update, and that is the test used further down for a new march. On an
    // early return it frees a record that was not handed over.
    std::unique_ptr<qorex::CFightUserData> made;
    if (!record) {
        // The creator is called by name, so there may be no result at all; that case and a null
        // result both end in false.
        made = byname::FightFunction_CreateArmyData(message->troops()).value_or(nullptr);
        if (!made) return false;
        // Kind and id are written once, at creation. The keys below are written again by each
        // notification.
        made->GetSubParam()->SetInt("ProgType", enProgType_March);
        made->GetSubParam()->SetInt("ProgID", marchId);
        record = made.get();
    }
    qorex::QXProperty* bag = record->GetSubParam();
    if (!bag) return false;

    bag->SetInt64("ProgStart", march.progstart());
    bag->SetInt64("ProgEnd", march.progend());
    bag->SetInt("MarchType", march.marchtype());
    bag->SetInt("SrcTilePosX", march.srcpos().xpos());
    bag->SetInt("SrcTilePosY", march.srcpos().ypos());
    bag->SetInt("EndTilePosX", message->dstx());
    bag->SetInt("EndTilePosY", message->dsty());
    bag->SetInt("DstTileType", message->dsttiletype());
    bag->SetInt("OccupyType", message->occupytype());
    bag->SetInt("MarchFlag", message->marchflag());
    bag->SetInt64("UserID", march.userid());
    bag->SetInt("ArmyID", message->mapgroupid());
    bag->SetBoolean("CanEnter", message->canenter());
    bag->SetInt("FightTilePosX", message->dstx());
    bag->SetInt("FightTilePosY", message->dsty());
    // A message without an alliance leaves the key alone, so an updated record keeps the alliance
    // it had.
    if (message->has_allianceid()) bag->SetInt("AllianceID", message->allianceid());
    // The first hero stands for the march, and -1 means it has none. Unlike the hero list, this
    // key follows updates.
    bag->SetInt("HeroID", message->herolist_size() > 0 ? message->herolist(0).heroid() : -1);

    if (made) {
        // Only a new record takes the heroes: an update keeps the list it was created with.
        for (const protocol::GroupHeroInfo& hero : message->herolist()) {
            std::unique_ptr<qorex::QXProperty> heroBag = qorex::QXProperty::create();
            heroBag->SetInt("HeroID", hero.heroid());
            if (hero.has_advlevel()) heroBag->SetInt("AdvLevel", hero.advlevel());
            made->AddHeroList(std::move(heroBag));
        }
        // The heroes are added before this point because `made` is empty once it has been moved.
        // The monster is marked only when an own march is first recorded, not on its updates.
        if (own) {
            manager->AddProgData(std::move(made));
            keepMonsterAtDestination(message->dstx(), message->dsty());
        } else {
            manager->AddOtherMarchData(std::move(made));
        }
    }
    return true;
}

bool CheckProgCanShow(const qorex::CProgData* record) {
    if (!record) return false;
    if (record->GetProgType() != enProgType_March) return true;
    // With a start 800 ms ahead the march is held back; at exactly 500 ms, or once the start has
    // passed, it goes on to the army check.
    if (MsUntilServerTime(record->GetProgStart()) > kMarchShowLeadMs) return false;
    const qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    if (!actors) return false;
    const qorex::CArmy* army = actors->FindArmyByUniID(record->GetSubParam()->GetInt("ArmyID"));
    // No army on the map means nothing can be holding the march back, so it may be shown.
    if (!army) return true;
    return !army->CheckThisMarchIsCached(record->GetProgID());
}

void ProgManager_AddUnshowMarch(int marchId) {
    // The set takes an id once, so a march reported on several listings still counts as one.
    progManagerState()->unshownMarches.insert(marchId);
}

int ProgManager_GetUnshowMarchCount() {
    return static_cast<int>(progManagerState()->unshownMarches.size());
}

void ProgManager_UpdateCheckMarchProg() {
    std::set<int>& waiting = progManagerState()->unshownMarches;
    if (waiting.empty()) return;
    qorex::CProgManager* manager = qorex::CProgManager::GetInstance();
    if (!manager) return;
    bool refresh = false;
    // erase returns the next position, so the iterator moves on in just one of the two branches.
    for (auto it = waiting.begin(); it != waiting.end();) {
        const qorex::CProgData* record = manager->GetProgData(enProgType_March, *it);
        if (!record || CheckProgCanShow(record)) {
            // A march whose record is gone is dropped without a refresh. Of three waiting ids, one
            // gone, one showable and one still early, the first two leave the set and the lists
            // are refreshed once.
            refresh = refresh || record != nullptr;
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
    if (!refresh) return;
    // The menu bar's list is the menu bar's, reached by name.
    byname::MainMenu_RefreshBuildProgressBar();
    manager->AddMarchArmyInWildMap();
}

void ProgManager_AddAllianceHelpTimes(int helpId, int times, std::optional<int> maxTimes) {
    qorex::CProgManager* manager = qorex::CProgManager::GetInstance();
    if (!manager) return;
    // The high part is the kind and the low 16 bits are the id: 2 x 65536 + 7 = 131079 splits into
    // kind 2 and id 7.
    const int64_t kind = qorex::CQXUtils::BitRight(helpId, 16);
    const int id = static_cast<int>(qorex::CQXUtils::BitAnd(helpId, 0xFFFF));
    const int type = recordTypeOfHelpKind(kind);
    if (type == 0) {
        script::log().info("alliance help: id {} names no progress kind, ignored", helpId);
        return;
    }
    // A count for a progress the client does not hold (done already, or its record not yet
    // here) makes no record: a record without times would pass for a running progress.
    qorex::CProgData* record = manager->GetProgData(type, id);
    if (!record) {
        script::log().info("alliance help: no progress {} of kind {}, counters dropped", id, type);
        return;
    }
    qorex::QXProperty* bag = record->GetSubParam();
    // The count replaces the stored one and is not added to it. Without a maximum, the record
    // keeps any MaxTimes it had.
    bag->SetInt("Times", times);
    if (maxTimes) bag->SetInt("MaxTimes", *maxTimes);
}
