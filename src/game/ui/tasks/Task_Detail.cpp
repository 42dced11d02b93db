// The module `ui/Task_Detail`: answers that change one quest, a main quest's texts, the claim
// particle, and the detail page of one quest group.
#include "game/ui/tasks/Task_Detail.h"

#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Particles.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Touch.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBoxItem.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/tasks/Task_Store.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CParticleManager.h"
#include "qorex/CProgManager.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "qorex/UIConstants.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace {

// Tag under which SetGetParticle stores its effect and finds it again; another child of the same
// parent must not use it.
constexpr int kParticleTag = 999;
// At most this many finished main quests appear in the claimable section.
constexpr int kCapClaimable = 5;
constexpr int kDailyResetItem = 106;
constexpr int kAllianceResetItem = 107;
constexpr const char* kClaimSound = "Sfx_RewardReceived.ogg";

// What a row's buttons need to build a request: the quest id and, for timed quests, the class (1
// daily, 2 alliance). Main quest rows store class 0.
struct RowData {
    int id = 0;
    int dclass = 0;
};

// Shared by the page, its row buttons and the server answers. `openTaskType` decides which
// refresher may work, and `rows` belongs to the list now shown, while `caches` outlives a closing
// of the page.
struct TaskDetailState {
    int openTaskType = 0;  // the group on show
    int timedClass = 0;    // 1 daily, 2 alliance, 0 otherwise
    // Keyed by row number, which counts from 1 and is also the row widget's tag.
    std::map<int, RowData> rows;
    // Row clones by row number: timed quests, activities, main quests, titles.
    std::array<std::map<int, std::shared_ptr<engine::Layout>>, 4> caches;
};

script::ModuleState<TaskDetailState>& taskDetailState() {
    // Allocated once and never deleted, so the state object is not destroyed during program exit.
    static auto* s = new script::ModuleState<TaskDetailState>();
    return *s;
}

// Gives null when there is no data manager, so callers need a single check for both a missing
// manager and a missing row.
const qorex::CDataRow* row(int table, int id) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(table, id) : nullptr;
}

engine::Widget* openPage() {
    return UI_GetPageLayerByName(kTaskDetailPage);
}

// The award columns above 0, as the reward pop-up takes them.
RewardResTable awardsOf(const qorex::CDataRow& r, bool diamonds) {
    RewardResTable out;
    const std::pair<const char*, int> columns[] = {
        {"INT_FoodAward", RES_FOOD}, {"INT_WoodAward", RES_WOOD},       {"INT_IronAward", RES_IRON},
        {"INT_CoinAward", RES_COIN}, {"INT_DiamondAward", RES_DIAMOND}, {"INT_ExpAward", RES_EXP}};
    for (auto [column, res] : columns) {
        // Diamonds count only when the caller asks: the main quest award passes true, the timed
        // quest award false.
        if (res == RES_DIAMOND && !diamonds) continue;
        if (const int64_t v = r.GetInt(column); v > 0) out[res] = v;
    }
    return out;
}

// Packs the positive awards into the slots from the left, without gaps. With 200 wood and 50
// coins, wood takes slots[0], coins slots[1], and the last three are hidden. There are five
// columns for five slots, so `next` cannot run past the array; diamonds have no slot.
void fillRewardSlots(const engine::Node* parent, const int (&slots)[5], const qorex::CDataRow& r) {
    const std::pair<const char*, int> columns[] = {{"INT_FoodAward", RES_FOOD},
                                                   {"INT_WoodAward", RES_WOOD},
                                                   {"INT_IronAward", RES_IRON},
                                                   {"INT_CoinAward", RES_COIN},
                                                   {"INT_ExpAward", RES_EXP}};
    size_t next = 0;
    for (auto [column, res] : columns) {
        const int v = r.GetInt(column);
        if (v <= 0) continue;
        engine::Node* slot = UI_GetNode(parent, slots[next++]);
        if (!slot) continue;
        slot->setVisible(true);
        if (engine::ImageView* img = UI_GetImageView(slot, kSlotImage))
            img->loadTexture(CommUIFunc_GetSmallIconByResType(res), engine::TextureResType::Plist);
        UI_SetTextByTag(slot, kSlotText, GetFormatNumberString(v, true));
    }
    // Rows are reused from the cache, so slots left over from a quest with more awards have to be
    // hidden explicitly.
    for (; next < 5; ++next) UI_SetVisibleByTag(parent, slots[next], false);
}

// The row number a row button sits in and the row data kept for it.
const RowData* rowOf(engine::Widget* sender) {
    // The button's parent is the row, and the row's tag is the key into `rows`. Handlers stay
    // bound to a cached row while the quest in it changes, so the lookup happens at the click.
    // After `rows` is cleared it gives null and the click does nothing.
    const engine::Node* r = sender ? sender->getParent() : nullptr;
    if (!r) return nullptr;
    const auto it = taskDetailState()->rows.find(r->getTag());
    return it == taskDetailState()->rows.end() ? nullptr : &it->second;
}

// Only sends the request. The quest leaves the store and the page when the answer reaches
// Task_Detail_OnQuestAwardAck.
void onMainClaim(engine::Widget* sender) {
    const RowData* d = rowOf(sender);
    if (!d) return;
    protocol::QuestGetRewardReqInfo req;
    req.set_id(d->id);
    Packet_Full(QUEST_GET_REWARD_REQ, req);
}

void onEventClaim(engine::Widget* sender) {
    if (!sender) return;
    protocol::GetDailyEventRewardReq req;
    // Event rows have no entry in `rows`: RefreshHuoyueTask writes the event id into the claim
    // button's name as digits, and it is read back here.
    req.set_id(static_cast<int>(ToNumber(sender->getName())));
    Packet_Full(GET_DAILY_EVENT_REWARD_REQ, req);
}

// Shared by the start and claim requests of timed quests. `Req` must offer set_id and
// set_dailyoralliance, and `command` must be the one that belongs to that message type.
template <class Req>
void sendTimed(engine::Widget* sender, int command) {
    const RowData* d = rowOf(sender);
    if (!d) return;
    Req req;
    req.set_id(d->id);
    req.set_dailyoralliance(d->dclass);
    Packet_Full(command, req);
}

void onSpeedUp(engine::Widget* sender) {
    const RowData* d = rowOf(sender);
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    // The speed-up page opens only while the quest still has a progress entry; a quest that ended
    // since the row was drawn is ignored.
    if (!d || !progs || !progs->GetProgData(qorex::enProgType_DailyQuest, d->id)) return;
    SpeedUp_OpenSpeedUpPage(qorex::enProgType_DailyQuest, d->id);
}

// Class 1 uses the daily item, any other value the alliance item. It reads the current class at
// each call, so it must be called while a timed group is open.
int resetItem() {
    return taskDetailState()->timedClass == 1 ? kDailyResetItem : kAllianceResetItem;
}

// Attaches the button handlers to a new clone, chosen by its cache number. It runs once per clone,
// when the clone enters the cache; the handlers look up their quest at the click, so they stay
// right when the row is reused.
void bindOnce(engine::Layout* r, int cache) {
    auto bind = [r](int tag, void (*fn)(engine::Widget*), bool sound) {
        engine::Button* b = UI_GetButton(r, tag);
        if (!b) return;
        if (sound) b->setClickSound(kClaimSound);
        // The plain function pointer is copied into the handler. The handler keeps neither `r` nor
        // anything else local to this call.
        UI_OnRelease(b, [fn](engine::Widget* w) { fn(w); });
    };
    // The event and main rows' claim buttons carry no label of their own: the caption is the
    // button's title.
    auto caption = [r](int tag) {
        if (engine::Button* b = UI_GetButton(r, tag))
            b->setTitleText(GetGameTextChar("LC_COMMON_Get"));
    };
    switch (cache) {
        case 1:
            bind(
                kTimedClaim,
                [](engine::Widget* w) {
                    sendTimed<protocol::GetDailyQuestRewardReqInfo>(w, GET_DAILY_QUEST_REWARD_REQ);
                },
                true);
            bind(kTimedSpeed, onSpeedUp, false);
            bind(
                kTimedStart,
                [](engine::Widget* w) {
                    sendTimed<protocol::BeginDailyQuestReqInfo>(w, BEGIN_DAILY_QUEST_REQ);
                },
                false);
            break;
        case 2:
            bind(kEventClaim, onEventClaim, true);
            caption(kEventClaim);
            break;
        case 3:
            bind(kMainClaim, onMainClaim, true);
            caption(kMainClaim);
            break;
        // Title rows, cache 4, have no buttons.
        default:
            break;
    }
}

std::shared_ptr<engine::Layout> cached(int panelIndex, int index) {
    // The call creates the clone if needed and checks both numbers, so the array index and the map
    // entry below are known to exist. The list needs shared ownership, which the raw pointer
    // cannot give.
    if (!Task_Detail_GetCacheItemBuIndex(panelIndex, index)) return nullptr;
    return taskDetailState()->caches[static_cast<size_t>(panelIndex - 1)][index];
}

// Makes an uncached copy, used for section titles and empty-section rows, which need no handlers
// and no row number.
std::shared_ptr<engine::Layout> freshClone(int templateTag) {
    engine::Widget* page = openPage();
    return page ? UI_GetCloneLayout(UI_GetLayout(page, templateTag)) : nullptr;
}

engine::ListView* clearedList() {
    engine::Widget* page = openPage();
    engine::ListView* list = page ? UI_GetListView(page, kDetailList) : nullptr;
    // Emptying the list does not destroy the cached rows, since the cache shares their ownership;
    // they are filled again and put back.
    if (list) list->removeAllItems();
    // Cleared even when there is no list, so no click can reach a quest from the previous filling.
    taskDetailState()->rows.clear();
    return list;
}

void loadTaskDetail() {
    // The state is renewed before any handler is registered, so answers after a load start with no
    // open group and no cached rows.
    taskDetailState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Task_Detail_OnQuestCompleteNtf, Task_Detail_OnQuestCompleteNtf);
    r.define(byname::Task_Detail_OnQuestAwardAck, Task_Detail_OnQuestAwardAck);
    r.define(byname::Task_Detail_OnDailyQuestBeginAck, Task_Detail_OnDailyQuestBeginAck);
    r.define(byname::Task_Detail_OnDailyQuestAwardNtf, Task_Detail_OnDailyQuestAwardNtf);
    r.define(byname::Task_Detail_OnDailyQuestSpeedAck, Task_Detail_OnDailyQuestSpeedAck);
    r.define(byname::Task_Detail_OnDailyQuestSingleUpdateAck,
             Task_Detail_OnDailyQuestSingleUpdateAck);
    r.define(byname::Task_Detail_OnDailyEventAwardAck, Task_Detail_OnDailyEventAwardAck);
    r.define(byname::Task_Detail_SetQuestNameAndDesc, Task_Detail_SetQuestNameAndDesc);
    r.define(byname::Task_Detail_OpenTaskDetailPage, Task_Detail_OpenTaskDetailPage);
    r.define(byname::Task_Detail_RefreshJidiTask, Task_Detail_RefreshJidiTask);
    r.define(byname::Task_Detail_RefreshHuoyueTask, Task_Detail_RefreshHuoyueTask);
    r.define(byname::Task_Detail_RefreshRichangLianMengTask,
             Task_Detail_RefreshRichangLianMengTask);
    r.define(byname::Task_Detail_PerClear, Task_Detail_PerClear);
    r.define(byname::Task_Detail_GetRiChangLianmengClass, Task_Detail_GetRiChangLianmengClass);
    // The message sink receives names, not functions, so each name used below must also be defined
    // in the registry above.
    qorex::ClientSinkCallbackMgr* sink = qorex::ClientSinkCallbackMgr::GetInstance();
    sink->RegisterScriptFunc(QUEST_COMPLETE_NTF, byname::Task_Detail_OnQuestCompleteNtf);
    sink->RegisterScriptFunc(QUEST_GET_REWARD_ACK, byname::Task_Detail_OnQuestAwardAck);
    sink->RegisterScriptFunc(BEGIN_DAILY_QUEST_ACK, byname::Task_Detail_OnDailyQuestBeginAck);
    sink->RegisterScriptFunc(GET_DAILY_QUEST_REWARD_ACK, byname::Task_Detail_OnDailyQuestAwardNtf);
    sink->RegisterScriptFunc(DAILY_QUEST_SPEED_ACK, byname::Task_Detail_OnDailyQuestSpeedAck);
    sink->RegisterScriptFunc(DAILY_QUEST_ONE_ACK, byname::Task_Detail_OnDailyQuestSingleUpdateAck);
    sink->RegisterScriptFunc(GET_DAILY_EVENT_REWARD_ACK, byname::Task_Detail_OnDailyEventAwardAck);
}

script::ModuleRegistrar taskDetailModule({"ui/Task_Detail", {}, loadTaskDetail, [] {
                                              taskDetailState().drop();
                                          }});

// Copies a timed quest's new state into its record, when held, and rebuilds the mirror.
void updateTimed(const protocol::DailyQuestInfo& q) {
    qorex::CAccountData* a = GetAccountData();
    if (!a) return;
    // A quest the account does not hold is not added, yet the progress mirror is rebuilt either
    // way.
    if (qorex::CQXBaseData* held = a->GetDailyQuestListInfo()->GetDailyQuestByID(q.id()))
        Task_List_SetSingleDailyQuestInfo(held, q);
    byname::Task_List_UpdateDailyQuestProg();
}

}  // namespace

void Task_Detail_OnQuestCompleteNtf(const std::string& body) {
    protocol::QuestCompleteNtfInfo ntf;
    qorex::CAccountData* a = GetAccountData();
    if (!game::proto::ParseAnswer(ntf, body, "QUEST_COMPLETE_NTF") || !a) return;
    // Only the status of a quest already held is changed; an unknown id is passed over, and the
    // list and the recommended task are refreshed all the same.
    if (qorex::CQXBaseData* q = a->GetQuestListInfo()->GetQuestByID(ntf.info().id()))
        q->GetSubParam()->SetInt("Status", ntf.info().status());
    byname::Task_List_RefreshList();
    MainMenuBar_RefreshRecommandTask();
}

void Task_Detail_OnQuestAwardAck(const std::string& body) {
    protocol::QuestGetRewardAckInfo ack;
    qorex::CAccountData* a = GetAccountData();
    if (!game::proto::ParseAnswer(ack, body, "QUEST_GET_REWARD_ACK") || !a) return;
    if (ack.result()) {
        // The quest leaves the store before the page is rebuilt, otherwise its row would come
        // back. The award is then read from the data table, which does not depend on the removed
        // record.
        a->GetQuestListInfo()->RemoveQuestBylD(ack.id());
        Task_Detail_RefreshJidiTask();
        if (const qorex::CDataRow* r = row(DataFileQuest, ack.id()))
            RewardShowManager_ShowResReward(awardsOf(*r, true));
    }
    // Runs for a refused claim too, so the list matches the store in both cases.
    byname::Task_List_RefreshList();
    MainMenuBar_RefreshRecommandTask();
}

void Task_Detail_OnDailyQuestBeginAck(const std::string& body) {
    protocol::BeginDailyQuestAckInfo ack;
    if (!game::proto::ParseAnswer(ack, body, "BEGIN_DAILY_QUEST_ACK")) return;
    // The new state has to be in the store before the refresh, which sorts the quest into its
    // running, claimable or startable group from the stored status.
    updateTimed(ack.questinfo());
    Task_Detail_RefreshRichangLianMengTask();
}

void Task_Detail_OnDailyQuestAwardNtf(const std::string& body) {
    protocol::GetDailyQuestRewardAckInfo ack;
    qorex::CAccountData* a = GetAccountData();
    if (!game::proto::ParseAnswer(ack, body, "GET_DAILY_QUEST_REWARD_ACK") || !a) return;
    // Removal comes first so that the rebuilt page no longer offers the quest. If it was the last
    // of its class, this same refresh can bring up the reset panel.
    a->GetDailyQuestListInfo()->RemoveQuestBylD(ack.id());
    Task_Detail_RefreshRichangLianMengTask();
    if (const qorex::CDataRow* r = row(DataFileDailyQuest, ack.id()))
        RewardShowManager_ShowResReward(awardsOf(*r, false));
    byname::Task_List_RefreshList();
}

void Task_Detail_OnDailyQuestSpeedAck(const std::string& body) {
    protocol::DailyQuestInfo q;
    if (!game::proto::ParseAnswer(q, body, "DAILY_QUEST_SPEED_ACK")) return;
    updateTimed(q);
    byname::Task_List_RefreshList();
}

void Task_Detail_OnDailyQuestSingleUpdateAck(const std::string& body) {
    protocol::DailyQuestInfo q;
    if (!game::proto::ParseAnswer(q, body, "DAILY_QUEST_ONE_ACK")) return;
    updateTimed(q);
    Task_Detail_RefreshRichangLianMengTask();
    byname::Task_List_RefreshList();
}

void Task_Detail_OnDailyEventAwardAck(const std::string& body) {
    protocol::GetDailyEventRewardAckInfo ack;
    if (!game::proto::ParseAnswer(ack, body, "GET_DAILY_EVENT_REWARD_ACK")) return;
    // Here the item and its count come from the answer itself, not from a data table.
    RewardShowManager_ShowItemReward({RewardItem{ack.itemid(), ack.itemcnt()}}, ack.crit());
    byname::Task_List_RefreshList();
}

// Chooses the values for the placeholders by quest type. Type 4 with a name and param2 = 5 passes
// {name, 5}; types 1, 3 and 7 add param3; types 5 and 6 pass param2 alone. A type that needs a
// name but has none passes no values at all, so numbers cannot slip into the name's position.
std::pair<std::string, std::string> Task_Detail_FillQuestTexts(
    std::string title, std::string brief, int type, int param2, int param3,
    const std::optional<std::string>& name) {
    std::vector<TextValue> values;
    switch (type) {
        case 1:
        case 3:
        case 7:
            if (name) values = {*name, param2, param3};
            break;
        case 4:
            if (name) values = {*name, param2};
            break;
        case 5:
        case 6:
            values = {param2};
            break;
        default:
            break;
    }
    return {GameTextStringReplaceTab(title, values), GameTextStringReplaceTab(brief, values)};
}

// Returns the title and the brief of a main quest with their values filled in, or two empty
// strings for an unknown quest. The type decides which table INT_Param1 points into: the type
// definitions for 1, 3 and 7, the warrior data for 4.
std::pair<std::string, std::string> Task_Detail_SetQuestNameAndDesc(int questID) {
    const qorex::CDataRow* q = row(DataFileQuest, questID);
    if (!q) return {"", ""};
    const int type = q->GetInt("INT_Type");
    const int p1 = q->GetInt("INT_Param1");
    std::optional<std::string> name;
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* named = nullptr;
    if (type == 1 || type == 3 || type == 7) {
        // Maps the quest type to the first key of the type table: 1 to 1, 3 to 2, 7 to 3.
        const int kind = type == 1 ? 1 : type == 3 ? 2 : 3;
        // `data` needs no check of its own: `q` was found through the same manager, so it exists
        // here.
        named = data->GetGameData(DataFileTypeDefine, kind, p1);
        if (named) name = GetGameTextChar(named->GetChar("STR_Loc"));
    } else if (type == 4) {
        named = data->GetGameData(DataFileWarriorData, p1);
        if (named) name = GetGameTextChar(named->GetChar("STR_LC_N"));
    }
    return Task_Detail_FillQuestTexts(GetGameTextChar(q->GetChar("STR_LocTitle")),
                                      GetGameTextChar(q->GetChar("STR_LocBrief")), type,
                                      q->GetInt("INT_Param2"), q->GetInt("INT_Param3"), name);
}

// Shows the claim effect on a node, at most one per node. Cached rows are refreshed again and
// again, so an effect already there is restarted instead of a second one being added.
void Task_Detail_SetGetParticle(engine::Node* parentNode, const std::string& parName) {
    if (!parentNode) return;
    if (auto* held =
            dynamic_cast<engine::ParticleSystem*>(parentNode->getChildByTag(kParticleTag))) {
        // The held effect is kept even if `parName` differs from the name it was created with.
        held->resetSystem();
        return;
    }
    auto effect = qorex::CParticleManager::GetInstance()->CreateParticleEffect(
        parName.empty() ? "UI_Get_Shrink.bin" : parName);
    if (!effect) return;
    effect->setPosition({0, 0});
    parentNode->addChild(effect, -1, kParticleTag);
    effect->resetSystem();
}

// Percentage for a progress bar, limited to 0 to 100 and rounded down: 3 of 7 gives 300 / 7 = 42,
// and 199 of 200 gives 99, so the bar is not full before the goal is reached.
int Task_Detail_BarPercent(int64_t current, int64_t need, bool reached) {
    // Without a positive goal there is nothing to divide by, so `reached` alone decides.
    if (need <= 0) return reached ? 100 : 0;
    if (current <= 0) return 0;
    if (current >= need) return 100;
    // Widened: points near the 64-bit range must not overflow the product.
    return static_cast<int>(static_cast<__int128>(current) * 100 / need);
}

std::vector<QuestSection> Task_Detail_GroupMainQuests(const std::vector<MainQuestEntry>& quests) {
    // Type sections in page order: (quest type, title key).
    static constexpr std::pair<int, const char*> kSections[] = {{4, "LC_QUEST_Quest_type4"},
                                                                {1, "LC_QUEST_Quest_type3"},
                                                                {6, "LC_QUEST_Quest_type7"},
                                                                {7, "LC_QUEST_Quest_type5"},
                                                                {5, "LC_QUEST_Quest_type8"}};
    QuestSection claimable{"LC_QUEST_Quest_type2", {}};
    std::vector<QuestSection> out;
    // All five type sections are created in advance, in page order, and are returned even when
    // empty; the page then shows a placeholder row under the title.
    for (auto [type, key] : kSections) out.push_back({key, {}});
    for (const MainQuestEntry& q : quests) {
        if (q.finished) {
            // A finished quest goes only to the claimable section. With seven finished quests, the
            // first five in input order are listed and the other two appear in no section until
            // places become free.
            if (static_cast<int>(claimable.ids.size()) < kCapClaimable)
                claimable.ids.push_back(q.id);
            continue;
        }
        // `out` and kSections share their indexes here, which holds because the claimable section
        // is inserted only after the loop. A quest whose type has no section, such as 3, is not
        // listed.
        for (size_t i = 0; i < std::size(kSections); ++i)
            if (kSections[i].first == q.type) out[i].ids.push_back(q.id);
    }
    // The claimable section goes to the front and, unlike the type sections, is left out when
    // empty.
    if (!claimable.ids.empty()) out.insert(out.begin(), claimable);
    return out;
}

// Splits timed quests into three groups and keeps the input order within each. A status that is
// neither finished nor opened counts as startable.
TimedQuestOrder Task_Detail_OrderTimedQuests(const std::vector<TimedQuestEntry>& quests) {
    TimedQuestOrder order;
    for (const TimedQuestEntry& q : quests) {
        if (q.status == DAQUEST_FINISH)
            order.claimable.push_back(q.id);
        else if (q.status == DAQUEST_OPENED)
            order.running.push_back(q.id);
        else
            order.startable.push_back(q.id);
    }
    // One timed quest runs at a time within the entries given: any running one disables the start
    // buttons.
    order.startEnabled = order.running.empty();
    return order;
}

void Task_Detail_OpenTaskDetailPage(int taskType) {
    TaskDetailState& s = *taskDetailState();
    // The old state is dropped before the page is created. If creation fails, the group stays 0
    // and the refreshers called by later answers do nothing.
    s.rows.clear();
    s.openTaskType = 0;
    s.timedClass = 0;
    engine::Widget* page = UI_CreatePageLayerByFileName(kTaskDetailPage);
    if (!page) return;
    page->addSubFlag(qorex::EUIWidgetFlag_HideMapLevel);
    // Must be set before the switch below, because each refresher returns at once unless its own
    // group is open.
    s.openTaskType = taskType;
    engine::Node* head = UI_GetNode(page, kDetailHead);
    if (engine::Node* node = UI_GetNode(page, kDetailBackNode))
        UI_OnRelease(UI_GetButton(node, kDetailBack), [] { Task_Detail_EventClosePage(); });
    if (head)
        UI_OnRelease(UI_GetButton(head, kDetailHeadClose), [] { Task_Detail_EventClosePage(); });
    if (engine::Node* reset = UI_GetNode(page, kDetailReset)) {
        // resetItem() runs at the click, not here: the timed class is still 0 at this point and is
        // set further down.
        UI_OnRelease(UI_GetButton(reset, kDetailResetButton), [] {
            MessageBoxItem_Create(
                resetItem(), [](const MessageBoxParam&) { Task_Detail_ResetDailyQuestConfirm(); });
        });
        // Stays hidden until the timed refresh finds no quest to show; the other groups never show
        // it.
        reset->setVisible(false);
    }
    UI_SetVisibleByTag(page, kDetailEmpty, false);
    UI_SetTextByTag(page, kDetailEmpty, GetGameTextChar("LC_Quest_Log_None"));
    UI_SetTextByTag(page, kDetailTitle, GetGameTextChar("LC_COMMON_Ui_Quest"));
    if (head) {
        if (engine::Node* icon = UI_GetNode(head, kDetailHeadIcon)) {
            // The tint is packed as 0xRRGGBB. For 0x62C6FF the shifts give 0x62, 0xC6 and 0xFF,
            // each cast cutting off the higher bits.
            const uint32_t rgb = Task_List_GroupTint(taskType);
            icon->setColor({static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                            static_cast<uint8_t>(rgb)});
        }
        UI_SetTextByTag(head, kDetailHeadTitle, GetGameTextChar(Task_List_GroupTitle(taskType)));
    }
    switch (taskType) {
        case g_Task_List_Task1:
            Task_Detail_RefreshJidiTask();
            break;
        case g_Task_List_Task2:
            UI_SetTextByTag(page, kDetailTitle, GetGameTextChar(Task_List_GroupTitle(taskType)));
            Task_Detail_RefreshHuoyueTask();
            break;
        case g_Task_List_Task3:
        case g_Task_List_Task4:
            // The class has to be known before the refresh, which keeps only the quests of that
            // class.
            s.timedClass = taskType == g_Task_List_Task3 ? 1 : 2;
            Task_Detail_RefreshRichangLianMengTask();
            break;
        default:
            break;
    }
}

// Clears the group and the rows, so later answers no longer draw and clicks find no quest. The
// cached clones are kept for the next opening; only Task_Detail_PerClear or a reset of the state
// lets them go.
void Task_Detail_EventClosePage() {
    UI_ClosePageLayerByName(kTaskDetailPage);
    TaskDetailState& s = *taskDetailState();
    s.rows.clear();
    s.openTaskType = 0;
    s.timedClass = 0;
    Script_gc();
}

engine::Layout* Task_Detail_GetCacheItemBuIndex(int panelIndex, int index) {
    // In the order of the caches and of bindOnce's cases: timed, event, main, title. `panelIndex`
    // counts from 1, so the three must change together.
    static constexpr int kTemplates[] = {kDetailTimedTemplate, kDetailEventTemplate,
                                         kDetailMainTemplate, kDetailTitleTemplate};
    engine::Widget* page = openPage();
    // Checked before any indexing. The page must be open even for a row already cached.
    if (!page || index < 1 || panelIndex < 1 || panelIndex > 4) return nullptr;
    auto& cache = taskDetailState()->caches[static_cast<size_t>(panelIndex - 1)];
    // A reused row still shows its previous quest, so the caller has to set every text and
    // visibility again.
    if (auto it = cache.find(index); it != cache.end()) return it->second.get();
    std::shared_ptr<engine::Layout> r =
        UI_GetCloneLayout(UI_GetLayout(page, kTemplates[panelIndex - 1]));
    if (!r) return nullptr;
    bindOnce(r.get(), panelIndex);
    // The cache owns the clone; the pointer returned is valid only as long as the cache entry is.
    cache[index] = r;
    return r.get();
}

// Rebuilds the main quest list: the stored quests become plain entries, GroupMainQuests sorts them
// into sections, and each section is written as a title followed by its rows or a placeholder. It
// does nothing unless the main group is open, so any answer may call it.
void Task_Detail_RefreshJidiTask() {
    if (!openPage() || taskDetailState()->openTaskType != g_Task_List_Task1) return;
    engine::ListView* list = clearedList();
    qorex::CAccountData* a = GetAccountData();
    if (!list || !a) return;
    const qorex::stQuestListInfo* store = a->GetQuestListInfo();
    std::vector<MainQuestEntry> entries;
    for (int i = 0; i < store->GetQuestLen(); ++i) {
        const qorex::QXProperty* q = store->GetQuestByIndex(i)->GetSubParam();
        const qorex::CDataRow* r = row(DataFileQuest, q->GetInt("ID"));
        // Quests without a table row are left out here, which is what allows the row to be
        // dereferenced without a check further down.
        if (!r) continue;
        entries.push_back(
            {q->GetInt("ID"), q->GetInt("Status") == QSTATUS_FINISH, r->GetInt("INT_Type")});
    }
    // Counts quest rows across all sections, not titles or placeholders, so each quest row has its
    // own tag, cache entry and `rows` key.
    int n = 0;
    for (const QuestSection& section : Task_Detail_GroupMainQuests(entries)) {
        if (auto title = freshClone(kDetailTitleTemplate)) {
            UI_SetTextByTag(title.get(), kDetailTitleText, GetGameTextChar(section.titleKey));
            list->pushBackCustomItem(title);
        }
        if (section.ids.empty()) {
            if (auto empty = freshClone(kDetailEmptyTemplate)) {
                UI_SetTextByTag(empty.get(), kDetailEmptyName,
                                GetGameTextChar("LC_QUEST_Quest_name_776"));
                UI_SetTextByTag(empty.get(), kDetailEmptyBrief,
                                GetGameTextChar("LC_QUEST_Quest_brief_776"));
                list->pushBackCustomItem(empty);
            }
            continue;
        }
        for (int id : section.ids) {
            std::shared_ptr<engine::Layout> r = cached(3, ++n);
            if (!r) continue;
            // The tag and the `rows` entry must carry the same number, since rowOf finds the quest
            // through it.
            r->setTag(n);
            taskDetailState()->rows[n] = {id, 0};
            const auto [name, brief] = Task_Detail_SetQuestNameAndDesc(id);
            UI_SetTextByTag(r.get(), kMainName, name);
            UI_SetTextByTag(r.get(), kMainBrief, brief);
            // A reused row may still show the claim button or particle of its last quest, so all
            // three are hidden before the status decides.
            for (int tag : {kMainClaim, kMainGoTo, kMainParticle})
                UI_SetVisibleByTag(r.get(), tag, false);
            fillRewardSlots(r.get(), kMainSlots, *row(DataFileQuest, id));
            // The status is read again from the store because a section carries only ids.
            if (store->GetQuestByID(id)->GetSubParam()->GetInt("Status") == QSTATUS_FINISH) {
                UI_SetVisibleByTag(r.get(), kMainClaim, true);
                UI_SetVisibleByTag(r.get(), kMainParticle, true);
                Task_Detail_SetGetParticle(UI_GetNode(r.get(), kMainParticle));
            }
            list->pushBackCustomItem(r);
        }
    }
}

void Task_Detail_RefreshHuoyueTask() {
    engine::Widget* page = openPage();
    if (!page || taskDetailState()->openTaskType != g_Task_List_Task2) return;
    engine::ListView* list = clearedList();
    qorex::CAccountData* a = GetAccountData();
    if (!list || !a) return;
    const qorex::stDailyEventInfo* store = a->GetDailyEventInfo();
    // Rows are collected in two groups so that claimable events come before running ones, each
    // group in store order.
    std::vector<std::shared_ptr<engine::Layout>> claimable, running;
    for (int i = 0; i < store->GetDailyEventLen(); ++i) {
        const qorex::QXProperty* e = store->GetDailyEventByIndex(i)->GetSubParam();
        // The row number is the position in the store plus one, so the cached clones are shared by
        // position and not by event id.
        std::shared_ptr<engine::Layout> r = cached(2, i + 1);
        if (!r) continue;
        r->setTag(i + 1);
        const int id = e->GetInt("ID");
        if (const qorex::CDataRow* desc = row(DataFileDailyEventDesc, id)) {
            UI_SetTextByTag(r.get(), kEventName, GetGameTextChar(desc->GetChar("STR_lc_t")));
            if (engine::ImageView* icon = UI_GetImageView(r.get(), kEventIcon))
                icon->loadTexture(desc->GetChar("STR_Icon"), engine::TextureResType::Plist);
        }
        const int status = e->GetInt("Status");
        const int64_t cur = e->GetInt64("CurPoints"), need = e->GetInt64("NeedPoints");
        if (engine::LoadingBar* bar = UI_GetLoadingBar(r.get(), kEventBar))
            bar->setPercent(
                static_cast<float>(Task_Detail_BarPercent(cur, need, status != QSTATUS_NORMAL)));
        UI_SetTextByTag(r.get(), kEventPoints, std::to_string(cur) + "/" + std::to_string(need));
        engine::Button* claim = UI_GetButton(r.get(), kEventClaim);
        // Disabled first because the clone may have been claimable before; only a finished event
        // enables it again.
        if (claim) claim->setEnabled(false);
        UI_SetVisibleByTag(r.get(), kEventClaimImage, false);
        UI_SetVisibleByTag(r.get(), kEventParticle, false);
        if (status == QSTATUS_FINISH) {
            if (claim) {
                claim->setEnabled(true);
                // onEventClaim reads the event id from this name, so it must be set whenever the
                // button is enabled.
                claim->setName(std::to_string(id));
            }
            UI_SetVisibleByTag(r.get(), kEventClaimImage, true);
            UI_SetVisibleByTag(r.get(), kEventParticle, true);
            Task_Detail_SetGetParticle(UI_GetNode(r.get(), kEventParticle), "UI_LogBox_Award.bin");
            claimable.push_back(r);
        } else if (status == QSTATUS_NORMAL) {
            running.push_back(r);
        }
    }
    for (auto& r : claimable) list->pushBackCustomItem(r);
    for (auto& r : running) list->pushBackCustomItem(r);
    // The empty label also covers the case where the store has events but none of them is listed.
    UI_SetVisibleByTag(page, kDetailEmpty, claimable.empty() && running.empty());
}

namespace {
const char* qualityKey(int quality) {
    static constexpr const char* kKeys[] = {
        "LC_QUEST_Quest_dailylevel_1", "LC_QUEST_Quest_dailylevel_2",
        "LC_QUEST_Quest_dailylevel_3", "LC_QUEST_Quest_dailylevel_4",
        "LC_QUEST_Quest_dailylevel_5", "LC_QUEST_Quest_dailylevel_6"};
    // Quality 1 to 6 maps to entries 0 to 5; anything else gives null, and the caller then uses
    // the quest's own text.
    return quality >= 1 && quality <= 6 ? kKeys[quality - 1] : nullptr;
}
engine::Color3B qualityTint(int quality) {
    static constexpr engine::Color3B kTints[] = {{0xff, 0xff, 0xff}, {0x81, 0xf7, 0x8f},
                                                 {0x62, 0xc6, 0xff}, {0xcd, 0x8d, 0xff},
                                                 {0xff, 0xf0, 0x8d}, {0xff, 0x95, 0x8d}};
    // The same range as qualityKey, but with a default colour outside it instead of null.
    return quality >= 1 && quality <= 6 ? kTints[quality - 1] : engine::Color3B{};
}
}  // namespace

// Rebuilds the daily or alliance list in the order claimable, running, startable, and offers a
// reset when nothing is left. Both groups share this code and differ only by the timed class. It
// returns early unless one of them is open.
void Task_Detail_RefreshRichangLianMengTask() {
    engine::Widget* page = openPage();
    const TaskDetailState& s = *taskDetailState();
    if (!page || (s.openTaskType != g_Task_List_Task3 && s.openTaskType != g_Task_List_Task4))
        return;
    engine::Node* reset = UI_GetNode(page, kDetailReset);
    UI_SetTextByTag(reset, kDetailResetLabel, GetGameTextChar("LC_QUEST_Quest_reset"));
    UI_SetTextByTag(reset, kDetailResetText, GetGameTextChar("LC_QUEST_Quest_button4"));
    qorex::CAccountData* a = GetAccountData();
    if (!a) return;
    qorex::stDailyQuestListInfo* store = a->GetDailyQuestListInfo();
    // Sorted before reading, since OrderTimedQuests keeps the store's order within each group.
    store->SortData();
    engine::ListView* list = clearedList();
    if (!list) return;
    std::vector<TimedQuestEntry> entries;
    for (int i = 0; i < store->GetDailyQuestLen(); ++i) {
        const qorex::QXProperty* q = store->GetDailyQuestByIndex(i)->GetSubParam();
        const qorex::CDataRow* r = row(DataFileDailyQuest, q->GetInt("ID"));
        // Keeps only quests of the open class that have a table row; `place` relies on that row
        // being there.
        if (!r || r->GetInt("INT_Class") != s.timedClass) continue;
        entries.push_back({q->GetInt("ID"), q->GetInt("Status")});
    }
    const TimedQuestOrder order = Task_Detail_OrderTimedQuests(entries);
    int n = 0;
    // Taken once, so all countdowns of this refresh start from the same moment.
    const int64_t now = GetCurrServerTime();
    // Fills and appends one row. The status comes from the group the quest was sorted into, with 0
    // standing for startable. The row number advances even when no clone can be made.
    auto place = [&](int id, int status) {
        std::shared_ptr<engine::Layout> r = cached(1, ++n);
        if (!r) return;
        const qorex::QXProperty* q = store->GetDailyQuestByID(id)->GetSubParam();
        const qorex::CDataRow& data = *row(DataFileDailyQuest, id);
        r->setTag(n);
        // The class is stored with the id because the start and claim requests have to send both.
        taskDetailState()->rows[n] = {id, s.timedClass};
        const int quality = data.GetInt("INT_Type");
        if (engine::ImageView* icon = UI_GetImageView(r.get(), kTimedIcon)) {
            icon->loadTexture("ui_bg_task2.png", engine::TextureResType::Plist);
            icon->setColor(qualityTint(quality));
        }
        // A quality outside the table names the quest by its own text key.
        const char* key = qualityKey(quality);
        UI_SetTextByTag(r.get(), kTimedName, GetGameTextChar(key ? key : data.GetChar("STR_LC_T")));
        if (engine::Node* claim = UI_GetNode(r.get(), kTimedClaim))
            UI_SetTextByTag(claim, kTimedClaimText, GetGameTextChar("LC_CHAT_Send_envelope"));
        if (engine::Node* start = UI_GetNode(r.get(), kTimedStart))
            UI_SetTextByTag(start, kTimedStartText, GetGameTextChar("LC_COMMON_Continue"));
        UI_SetTextByTag(r.get(), kTimedTime,
                        GetFormatTimeString(static_cast<double>(q->GetInt64("NeedTime")) / 1000.0));
        if (engine::Node* speed = UI_GetNode(r.get(), kTimedSpeed))
            UI_SetTextByTag(speed, kTimedSpeedText, GetGameTextChar("LC_COMMON_Speed_Up"));
        // Everything that depends on the status is hidden first, then each branch shows its own
        // part; otherwise a reused row would mix two states.
        for (int tag : {kTimedBar, kTimedBarBack, kTimedCount, kTimedClaim, kTimedStart,
                        kTimedSpeed, kTimedParticle, kTimedRewards})
            UI_SetVisibleByTag(r.get(), tag, false);
        bool rewards = false;
        if (status == DAQUEST_FINISH) {
            rewards = true;
            UI_SetVisibleByTag(r.get(), kTimedClaim, true);
            UI_SetVisibleByTag(r.get(), kTimedParticle, true);
            Task_Detail_SetGetParticle(UI_GetNode(r.get(), kTimedParticle));
        } else if (status == DAQUEST_OPENED) {
            for (int tag : {kTimedSpeed, kTimedBar, kTimedBarBack, kTimedCount})
                UI_SetVisibleByTag(r.get(), tag, true);
            qorex::StartTimedLoadingBar(UI_GetLoadingBar(r.get(), kTimedBar),
                                        q->GetInt64("ProgStart"), q->GetInt64("ProgEnd"));
            qorex::StartCountDown(
                UI_GetTextBMFont(r.get(), kTimedCount),
                static_cast<double>(game::util::SaturatingSub(q->GetInt64("ProgEnd"), now)) /
                    1000.0);
        } else {
            rewards = true;
            UI_SetVisibleByTag(r.get(), kTimedStart, true);
            if (engine::Button* start = UI_GetButton(r.get(), kTimedStart))
                start->setEnabled(order.startEnabled);
        }
        // Finished and startable quests show their awards, while a running one shows its bar,
        // countdown and speed-up button instead.
        if (rewards) {
            UI_SetVisibleByTag(r.get(), kTimedRewards, true);
            if (engine::Node* box = UI_GetNode(r.get(), kTimedRewards))
                fillRewardSlots(box, kTimedSlots, data);
        }
        list->pushBackCustomItem(r);
    };
    // The calling order is the order on the page, as each call appends to the list.
    for (int id : order.claimable) place(id, DAQUEST_FINISH);
    for (int id : order.running) place(id, DAQUEST_OPENED);
    for (int id : order.startable) place(id, 0);
    if (!reset) return;
    // In the alliance group, a player without an alliance gets no reset offer although the list is
    // empty.
    const bool noAlliance = s.timedClass == 2 && a->GetPlayerAllianceID() <= 0;
    reset->setVisible(n == 0 && !noAlliance);
    if (reset->isVisible()) {
        const qorex::QXProperty* own = store->GetSubParam();
        // The next renewal is the last update plus the interval, in milliseconds. With 1000000 +
        // 600000 and `now` at 1300000, 300000 ms remain and the countdown starts at 300 seconds.
        // Both steps saturate instead of overflowing.
        const int64_t renewal = game::util::SaturatingAdd(own->GetInt64("LastUpdateTime"),
                                                          own->GetInt("UpdateTimeLength"));
        qorex::StartCountDown(
            UI_GetTextBMFont(reset, kDetailResetCount),
            static_cast<double>(game::util::SaturatingSub(renewal, now)) / 1000.0);
    }
}

// Called from the message box. The item is chosen again from the current class, so it follows the
// group open at the confirmation.
void Task_Detail_ResetDailyQuestConfirm() {
    Util_UseAndBuyItem(resetItem(), 1);
}

// Empties the four caches but leaves `rows` and the open group alone. The next refresh clones the
// templates again and binds their buttons anew.
void Task_Detail_PerClear() {
    for (auto& cache : taskDetailState()->caches) cache.clear();
}

int Task_Detail_GetOpenTaskType() {
    return taskDetailState()->openTaskType;
}

int Task_Detail_GetRiChangLianmengClass() {
    return taskDetailState()->timedClass;
}
