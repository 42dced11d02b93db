// The module `hero/hero`: the captain list, its queries, the advance rule and the show page.
#include "game/hero/hero/hero.h"
#include "game/hero/hero/HeroPage.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CParticleManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "qorex/UIConstants.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr const char* kShowPage = "UI/Soldier_GetHero";
// The delay between the message about a new captain and its greeting; another new captain within
// this span starts the wait again.
constexpr double kShowDelaySeconds = 0.5;

// Ids in `heroes` stay unique: keptList filters whole lists, and Hero_SyncHeroInfo appends a
// captain only after finding no record with its id.
struct HeroState {
    std::vector<protocol::BaseHero> heroes;
    // A copy, not a pointer into `heroes`, so a list replaced or sorted before the greeting opens
    // cannot change which captain is shown.
    std::optional<protocol::BaseHero> lastAdded;
    bool levelUpEffect = false;
    // 0 while no greeting is pending.
    engine::ScheduleId showSchedule = 0;
};

script::ModuleState<HeroState>& heroState() {
    // Allocated once and never deleted, so no destructor runs on it at program exit.
    static auto* s = new script::ModuleState<HeroState>();
    return *s;
}

engine::Scheduler* scheduler() {
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    return logic ? logic->getScheduler() : nullptr;
}

// A pending greeting belongs to this login only.
void cancelShow() {
    if (!heroState().live() || !heroState()->showSchedule) return;
    if (engine::Scheduler* s = scheduler()) s->unschedule(heroState()->showSchedule);
    heroState()->showSchedule = 0;
}

// Looks the captain up by id and level together, so each advance level can carry its own Icon,
// Name and Cost. Null without a data manager.
const qorex::CDataRow* heroRow(int id, int level) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(DataFileHero, id, level) : nullptr;
}

void loadHero() {
    // Must come before the reset: the reset discards showSchedule, and without that id the pending
    // greeting could no longer be unscheduled and would fire into the fresh state.
    cancelShow();
    heroState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Hero_CheckCanUpGrade, Hero_CheckCanUpGrade);
    r.define(byname::Hero_GetCountByType, Hero_GetCountByType);
    r.define(byname::Hero_GetTotalCount, Hero_GetTotalCount);
    r.define(byname::Hero_NewHeroShow, Hero_NewHeroShow);
    r.define(byname::Hero_SyncHeroList, Hero_SyncHeroList);
    r.define(byname::Hero_SyncHeroInfo, Hero_SyncHeroInfo);
    r.define(byname::Hero_GetListByType, Hero_GetListByType);
    qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    callbacks->RegisterScriptFunc(SYNC_HERO_LIST, byname::Hero_SyncHeroList);
    callbacks->RegisterScriptFunc(SYNC_HERO_INFO, byname::Hero_SyncHeroInfo);
    Hero_LoadPage();
}

script::ModuleRegistrar heroModule({"hero/hero", {}, loadHero, [] {
                                        // As at load, the greeting is unscheduled while its id is
                                        // still held, and only then is the state dropped.
                                        cancelShow();
                                        heroState().drop();
                                        Hero_DropPage();
                                    }});

// A list from the server keeps one record per captain id (its first) and at most
// kHeroListMax records, so the queries and the page's carousel stay small.
template <class It>
std::vector<protocol::BaseHero> keptList(It first, It last, const char* what) {
    std::vector<protocol::BaseHero> out;
    std::unordered_set<int> seen;
    size_t dropped = 0;
    for (It it = first; it != last; ++it) {
        // Ids 7, 9, 7 keep the first two records and count one as dropped. Once kHeroListMax
        // records are kept, every further one is dropped, whether or not its id is new.
        if (!seen.insert(it->id()).second || out.size() >= kHeroListMax) {
            ++dropped;
            continue;
        }
        out.push_back(*it);
    }
    if (dropped > 0)
        script::log().warn("{}: {} captain records dropped (repeated ids or beyond {})", what,
                           dropped, kHeroListMax);
    return out;
}

// Strictly greater, since the sort needs equal levels to compare as equivalent; `>=` would break
// its ordering rule.
bool byLevelDesc(const protocol::BaseHero& a, const protocol::BaseHero& b) {
    return a.advlevel() > b.advlevel();
}

}  // namespace

void Hero_SetHeroList(const std::vector<protocol::BaseHero>& heroes) {
    heroState()->heroes = keptList(heroes.begin(), heroes.end(), "captain list");
}

// A reference to the live list, not a snapshot: a sync message or Hero_SortHeroList changes what
// the caller sees through it.
const std::vector<protocol::BaseHero>& g_heroList() {
    return heroState()->heroes;
}

int Hero_GetCountByType(int status) {
    const auto& heroes = heroState()->heroes;
    return static_cast<int>(
        std::count_if(heroes.begin(), heroes.end(),
                      [&](const protocol::BaseHero& h) { return h.status() == status; }));
}

std::vector<protocol::BaseHero> Hero_GetListByType(int status) {
    std::vector<protocol::BaseHero> out;
    for (const protocol::BaseHero& h : heroState()->heroes) {
        if (h.status() == status) out.push_back(h);
    }
    // Stable, so captains of the same level keep the order they have in the stored list, which is
    // the page's order once Hero_SortHeroList has run.
    std::stable_sort(out.begin(), out.end(), byLevelDesc);
    return out;
}

std::vector<protocol::BaseHero> Hero_GetHeroList() {
    std::vector<protocol::BaseHero> out = heroState()->heroes;
    std::stable_sort(out.begin(), out.end(), byLevelDesc);
    return out;
}

// Points into the stored vector. Use it at once: a new list or an appended captain can invalidate
// it, and a sort can leave another captain's record at the same address.
const protocol::BaseHero* Hero_GetHeroByID(int heroId) {
    for (const protocol::BaseHero& h : heroState()->heroes) {
        if (h.id() == heroId) return &h;
    }
    return nullptr;
}

bool Hero_IsOwn(int heroId) {
    return Hero_GetHeroByID(heroId) != nullptr;
}

int Hero_GetTotalCount() {
    return static_cast<int>(heroState()->heroes.size());
}

bool Hero_CanUpGrade(int heroId, int level) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* advance = data ? data->GetGameData(DataFileHeroAdvance, level) : nullptr;
    // With MinSenateLv 10, a main level of 9 fails and 10 passes.
    if (!advance || advance->GetInt("MinSenateLv") > Util_GetMainLevel()) return false;
    const qorex::CDataRow* row = heroRow(heroId, level);
    // An empty Cost has to be refused here, because a loop that finds no item lacking ends in
    // true.
    if (!row || row->GetChar("Cost").empty()) return false;
    // Entries are "item#count" joined by ";". For "101#5;102#20" with 5 and 19 held, the first
    // entry passes and the second returns false. An entry without a count needs 0.
    for (const std::string& entry : StringSplite(row->GetChar("Cost"), ";")) {
        const std::vector<std::string> parts = StringSplite(entry, "#");
        const double item = parts.empty() ? 0 : ToNumber(parts[0]);
        const double need = parts.size() < 2 ? 0 : ToNumber(parts[1]);
        if (Util_GetItemCount(static_cast<int>(item)) < need) return false;
    }
    return true;
}

bool Hero_CheckCanUpGrade() {
    for (const protocol::BaseHero& h : heroState()->heroes)
        if (Hero_CanUpGrade(h.id(), h.advlevel())) return true;
    return false;
}

void Hero_SortHeroList() {
    auto& heroes = heroState()->heroes;
    std::vector<std::pair<bool, protocol::BaseHero>> keyed;
    keyed.reserve(heroes.size());
    // The advance rule is evaluated once per captain before sorting, so the comparator does no
    // table or item lookups and its answers cannot vary during the sort.
    for (const protocol::BaseHero& h : heroes)
        keyed.emplace_back(Hero_CanUpGrade(h.id(), h.advlevel()), h);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first;
        if (a.second.advlevel() != b.second.advlevel())
            return a.second.advlevel() > b.second.advlevel();
        // Ids are unique, so this last key leaves no ties and the same records always end in the
        // same order, even though std::sort is not stable.
        return a.second.id() < b.second.id();
    });
    // `keyed` holds exactly one entry per record, so the indexes match and the list keeps its
    // size.
    for (size_t i = 0; i < heroes.size(); ++i) heroes[i] = keyed[i].second;
}

void Hero_SendAdvance(int heroId) {
    protocol::SingleInt32 message;
    message.set_id(heroId);
    // The waiting page started here is ended by Hero_SyncHeroInfo.
    WaitingConnnect_Start();
    Packet_Full(HERO_ADVANCE_REQ, message);
}

// Reading does not clear the flag; it stays set until Hero_ClearLevelUpEffectFlag or a reset of
// the module's state.
bool Hero_GetLevelUpEffectFlag() {
    return heroState()->levelUpEffect;
}
void Hero_ClearLevelUpEffectFlag() {
    heroState()->levelUpEffect = false;
}

void Hero_SyncHeroList(const std::string& body) {
    protocol::HeroList list;
    if (!game::proto::Parse(list, body)) {
        script::log().warn("SYNC_HERO_LIST: body is no valid message, dropped");
        return;
    }
    // Replaces the whole list without comparing levels, so this message neither raises the
    // level-up flag nor schedules a greeting.
    heroState()->heroes = keptList(list.list().begin(), list.list().end(), "SYNC_HERO_LIST");
}

void Hero_SyncHeroInfo(const std::string& body) {
    // Ends the wait before parsing, so a body that is dropped does not leave the waiting page up.
    WaitingConnnect_End();
    protocol::BaseHero hero;
    if (!game::proto::Parse(hero, body)) {
        script::log().warn("SYNC_HERO_INFO: body is no valid message, dropped");
        return;
    }
    HeroState& s = *heroState();
    for (protocol::BaseHero& owned : s.heroes) {
        if (owned.id() != hero.id()) continue;
        // Must be compared before the record is overwritten. Going from 3 to 4 raises the flag; an
        // equal or lower level leaves it as it was.
        if (hero.advlevel() > owned.advlevel()) s.levelUpEffect = true;
        owned = hero;
        Hero_Refresh();
        return;
    }
    // Only new captains meet this limit; an owned one has already been updated above, even in a
    // full list.
    if (s.heroes.size() >= kHeroListMax) {
        script::log().warn("SYNC_HERO_INFO: captain {} beyond {} captains, dropped", hero.id(),
                           kHeroListMax);
        return;
    }
    s.heroes.push_back(hero);
    s.lastAdded = hero;
    engine::Scheduler* sched = scheduler();
    // Without a scheduler the captain is still kept, just not greeted.
    if (!sched) return;
    // One greeting is pending at a time: of two captains gained within the delay, only the later
    // is shown.
    if (s.showSchedule) sched->unschedule(s.showSchedule);
    s.showSchedule = sched->schedule(
        [](double) {
            // The id is cleared first, so neither cancelShow nor the next new captain unschedules
            // an entry that has already fired.
            heroState()->showSchedule = 0;
            byname::Hero_NewHeroShow();
        },
        kShowDelaySeconds, 0);
}

void Hero_NewHeroShow() {
    const auto& last = heroState()->lastAdded;
    if (!last) return;
    const qorex::CDataRow* row = heroRow(last->id(), last->advlevel());
    // Checked before the page is created, so a captain without a table row opens no empty page.
    if (!row) return;
    engine::Widget* page = UI_CreatePageLayerByFileName(kShowPage, qorex::EUIOpenAction_Enlarge);
    if (!page) return;
    if (engine::Button* close = UI_GetButton(page, kHeroGetHeroClose)) {
        close->addTouchEventListener([](engine::Widget*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) UI_ClosePageLayerByName(kShowPage);
        });
    }
    if (engine::ImageView* portrait = UI_GetImageView(page, kHeroGetHeroPortrait))
        portrait->loadTexture(row->GetChar("Icon"));
    if (engine::Text* name = UI_GetText(page, kHeroGetHeroName))
        name->setString(GetGameTextChar(row->GetChar("Name")));
    engine::Node* holder = UI_GetNode(page, kHeroGetHeroEffect);
    qorex::CParticleManager* particles = qorex::CParticleManager::GetInstance();
    // The effect is created only when there is a holder to own it.
    if (holder && particles) {
        if (auto effect = particles->CreateParticleEffect("UI_GetHero.bin", true))
            holder->addChild(effect);
    }
}
