// The module `event/prize`: the prize centre's list, its page and the claims.
#include "game/event/prize.h"

#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Particles.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CParticleManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "qorex/UIConstants.h"
#include "script/KeptGlobals.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <memory>

namespace {

// Keeps the player's unclaimed prizes as one list in the module state, fed by three server
// messages, and draws them on the award-centre page. A full answer replaces the list, a notice
// updates or appends one prize, and a claim answer takes one out; the page and the menu bar are
// then told as each case needs. A claim runs in a circle: the row's button sends the id it
// carries, the waiting page stays up until the answer, and only that answer changes the list.
// Drawing reads the list at the moment a row is filled, so the list must be changed before a
// refresh.
constexpr const char* kCacheGlobal = "g_prizeCachePanelTab";
// Time between the start of the claim effect and the redraw that drops the claimed row.
constexpr double kRemoveDelaySeconds = 0.6;

using PanelCache = std::vector<std::shared_ptr<engine::Layout>>;

// Dropped when the module unloads, unlike the panel cache, which lives in KeptGlobals.
struct PrizeState {
    // Oldest first: notices append at the end and the page reads it backwards.
    PrizeListData list;
    // Shared with the page's background layout, so that Prize_Remove can restart the effect
    // without looking it up.
    std::shared_ptr<engine::ParticleSystem> particle;
};

// Created on first use and never deleted, so no destructor of it runs at exit while other statics
// are going down.
script::ModuleState<PrizeState>& prizeState() {
    static auto* s = new script::ModuleState<PrizeState>();
    return *s;
}

// Kept across module reloads; released by Prize_CachePanelClear.
PanelCache& panels() {
    return script::KeptGlobals::instance().keep<PanelCache>(kCacheGlobal);
}

// Null while the page is closed; callers take that as nothing to draw.
engine::Widget* openPrizePage() {
    return UI_GetPageLayerByName(kAwardCenterPage);
}

// Fills one item slot from the item's data row; the amount comes from the prize, the icon, name
// and caption from the row.
void fillPrizeSlot(engine::Node* slot, const protocol::ProItemInfo& item) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* row = data ? data->GetGameData(DataFileItem, item.id()) : nullptr;
    // An item id without a data row leaves the slot's widgets as they were.
    if (!row) return;
    Util_SetIcon(UI_GetImageView(slot, kPrizeSlotIcon), row);
    UI_SetTextByTag(slot, kPrizeSlotName, GetGameTextChar(row->GetChar("STR_LC_T")));
    UI_SetTextByTag(slot, kPrizeSlotAmount, std::to_string(item.amount()));
    // An item with no caption on its icon shows no empty label there.
    const std::string caption = Util_GetItemCaption(row);
    UI_SetTextByTag(slot, kPrizeSlotPic, caption);
    UI_SetVisibleByTag(slot, kPrizeSlotPic, !caption.empty());
}

void fillPrizeRow(engine::Layout* row, const protocol::PrizeInfo& prize) {
    // Prize_Remove finds the claimed row by this id.
    row->setUserInt64(prize.id());
    UI_SetTextByTag(row, kPrizeRowText, Prize_Description(prize));
    if (engine::Button* claim = UI_GetButton(row, kPrizeRowClaim)) {
        UI_SetTextByTag(claim, kPrizeRowClaimLabel,
                        GetGameTextChar("LC_EVENT_ComeBack_Signin_Btn_2"));
        // The release handler reads the id from the button, not from the row, so both must carry
        // it.
        claim->setUserInt64(prize.id());
    }
    const int items = prize.info().item_size();
    // The slots are the row's children tagged 1 to 4, while items count from 0. With 2 items,
    // slots 1 and 2 are filled from items 0 and 1, and slots 3 and 4 are hidden; a fifth item is
    // not shown.
    for (int j = 1; j <= 4; ++j) {
        engine::Node* slot = UI_GetNode(row, j);
        if (!slot) continue;
        slot->setVisible(items >= j);
        if (items >= j) fillPrizeSlot(slot, prize.info().item(j - 1));
    }
}

void loadPrize() {
    // A reload starts with an empty list, before any handler can be reached by name.
    prizeState().reset();
    script::Registry& r = script::Registry::instance();
    using qorex::calls::PacketHandler;
    r.define(byname::Prize_ListAck, Prize_ListAck);
    r.define(byname::Prize_NewNtf, Prize_NewNtf);
    r.define(byname::Prize_Ack, Prize_Ack);
    // The name is declared with a plain int, the function with an optional one; the lambda bridges
    // the two.
    r.define(byname::Prize_HasPrize, [](int s) { return Prize_HasPrize(s); });
    r.define(byname::Prize_Open, Prize_Open);
    r.define(byname::Prize_Refresh, Prize_Refresh);
    r.define(byname::Prize_CachePanelClear, Prize_CachePanelClear);
    panels();
    qorex::ClientSinkCallbackMgr* sink = qorex::ClientSinkCallbackMgr::GetInstance();
    // The sink is given names, not functions, so each name here must be one defined above.
    sink->RegisterScriptFunc(GET_PRIZE_LIST_ACK, byname::Prize_ListAck);
    sink->RegisterScriptFunc(NEW_PRIZE_NTF, byname::Prize_NewNtf);
    sink->RegisterScriptFunc(GET_PRIZE_ACK, byname::Prize_Ack);
}

script::ModuleRegistrar prizeModule({"event/prize", {}, loadPrize, [] { prizeState().drop(); }});

}  // namespace

bool Prize_ApplyNotice(PrizeListData& list, const protocol::PrizeInfo& prize) {
    // An id already held is overwritten where it stands, so the prize keeps its place on the page
    // and the count does not change.
    for (protocol::PrizeInfo& held : list) {
        if (held.id() == prize.id()) {
            held = prize;
            return false;
        }
    }
    // Past the centre's maximum the oldest goes; the server still holds it.
    if (list.size() >= static_cast<size_t>(kPrizeKeptMax)) list.erase(list.begin());
    // A full list still reports an append: at 1000 prizes one leaves, one enters, and the result
    // is true.
    list.push_back(prize);
    return true;
}

std::optional<protocol::PrizeInfo> Prize_TakeFirst(PrizeListData& list, int64_t id) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [id](const protocol::PrizeInfo& p) { return p.id() == id; });
    if (it == list.end()) return std::nullopt;
    // Moved out before the erase, which invalidates the iterator and destroys the element.
    protocol::PrizeInfo taken = std::move(*it);
    list.erase(it);
    return taken;
}

std::string Prize_Description(const protocol::PrizeInfo& prize) {
    // A custom prize names its own text key in `content`, and its parameters fill the placeholders
    // in order.
    if (prize.type() == PRIZE_CENTER_CUSTOM_PRIZE) {
        std::vector<TextValue> values(prize.info().param().begin(), prize.info().param().end());
        return GameTextStringReplaceTab(GetGameTextChar(prize.info().content()), values);
    }
    // The text key is numbered from the type: type 403 reads "LC_OTHER_PrizeCenter_Type3".
    return GetGameTextChar("LC_OTHER_PrizeCenter_Type" + std::to_string(prize.type() - 400));
}

std::string Prize_CountText(size_t count) {
    // The first number may exceed the second, since up to 1000 prizes are kept: 250 prizes give
    // "250/200".
    return GameTextStringReplace(GetGameTextChar("LC_OTHER_PrizeCenter_Tips1"),
                                 std::to_string(count) + "/" + std::to_string(kPrizeShownRoom), 1);
}

void Prize_ListAck(const std::string& body) {
    protocol::PrizeList list;
    if (!game::proto::ParseAnswerBounded(list, body, "GET_PRIZE_LIST_ACK",
                                         protocol::PrizeList::kListFieldNumber, kPrizeKeptMax))
        return;
    // The answer is the whole list, so it replaces what notices had gathered; an answer that fails
    // to parse returned earlier and leaves the old list standing.
    prizeState()->list.assign(list.list().begin(), list.list().end());
    MainMenuBar_RefreshAwardCenter(enGameState_MainCity);
}

void Prize_NewNtf(const std::string& body) {
    protocol::PrizeInfo prize;
    if (!game::proto::ParseAnswer(prize, body, "NEW_PRIZE_NTF")) return;
    const bool appended = Prize_ApplyNotice(prizeState()->list, prize);
    // Redrawn in both cases, because a replaced prize may have new text or items; the menu bar
    // only hears of an added one.
    Prize_Refresh();
    if (appended) MainMenuBar_RefreshAwardCenter();
}

void Prize_Ack(const std::string& body) {
    // Ends the wait begun by Prize_Claim before anything can return, so a broken answer or an
    // unknown id does not leave the waiting page up.
    WaitingConnnect_End();
    protocol::SingleInt64 ack;
    if (!game::proto::ParseAnswer(ack, body, "GET_PRIZE_ACK")) return;
    // Taking the prize out also yields its items for the reward display. A second answer for the
    // same id finds nothing and shows no reward twice.
    std::optional<protocol::PrizeInfo> granted = Prize_TakeFirst(prizeState()->list, ack.id());
    if (!granted) return;
    RewardShowManager_ShowItemReward(granted->info().item());
    // Comes after the list has lost the prize, as the refresh that Prize_Remove runs or schedules
    // draws from the list.
    Prize_Remove(ack.id());
    MainMenuBar_RefreshAwardCenter();
}

bool Prize_HasPrize(std::optional<int> gameState) {
    // The core is asked for its state only when the caller gives none.
    const int s = gameState ? *gameState : qorex::CGameLogic::GetInstance()->GetCurrentStateType();
    return s == enGameState_MainCity && !prizeState()->list.empty();
}

const PrizeListData& Prize_GetList() {
    return prizeState()->list;
}

void Prize_Open() {
    engine::Widget* page = UI_CreatePageLayerByFileName(kAwardCenterPage);
    if (!page) {
        script::log().warn("Prize_Open error");
        return;
    }
    page->addSubFlag(qorex::EUIWidgetFlag_HideMapLevel);
    if (engine::Node* node = UI_GetNode(page, kPrizeBackNode))
        UI_OnRelease(UI_GetButton(node, kPrizeBack),
                     [] { UI_ClosePageLayerByName(kAwardCenterPage); });
    UI_SetTextByTag(page, kPrizeTitle, GetGameTextChar("LC_OTHER_PrizeCenter"));
    UI_SetTextByTag(page, kPrizeHint, GetGameTextChar("LC_OTHER_PrizeCenter_Tips2"));
    UI_SetTextByTag(page, kPrizeEmpty, GetGameTextChar("LC_OTHER_PrizeCenter_Tips3"));
    prizeState()->particle =
        qorex::CParticleManager::GetInstance()->CreateParticleEffect("UI_GetPrize.bin", false);
    if (prizeState()->particle) {
        // Created with the page but held still; Prize_Remove starts it at the claimed row.
        prizeState()->particle->stopSystem();
        if (engine::Layout* bg = UI_GetLayoutByName(page, "BGLayout"))
            bg->addChild(prizeState()->particle, 1, kPrizeParticleTag);
    }
    // Last, since it finds the page by name and fills the count, the empty hint and the rows.
    Prize_Refresh();
}

engine::Layout* Prize_GetPanel(const engine::Layout* clonePanel, size_t index) {
    PanelCache& cache = panels();
    if (index < 1) return nullptr;
    // Grows the cache one clone at a time up to `index`: asking for 3 with 1 cached makes two
    // clones. A failed clone returns null and keeps those already made.
    while (cache.size() < index) {
        std::shared_ptr<engine::Layout> clone = UI_GetCloneLayout(clonePanel);
        if (!clone) return nullptr;
        UI_OnRelease(UI_GetButton(clone.get(), kPrizeRowClaim),
                     [](engine::Widget* w) { Prize_Claim(w->getUserInt64()); });
        cache.push_back(std::move(clone));
    }
    // The cache keeps ownership; the caller gets a plain pointer that Prize_CachePanelClear may
    // end.
    return cache[index - 1].get();
}

// Safe to call at any time in the sense that it does nothing without the page, so handlers and the
// delayed action need not check first.
void Prize_Refresh() {
    engine::Widget* page = openPrizePage();
    if (!page) return;
    const PrizeListData& list = prizeState()->list;
    UI_SetTextByTag(page, kPrizeCount, Prize_CountText(list.size()));
    engine::ListView* view = UI_GetListView(page, kPrizeList);
    if (!view) return;
    UI_SetVisibleByTag(page, kPrizeEmpty, list.empty());
    // The row source is set once per list view; later refreshes only change the row count.
    if (!view->hasRowSource()) {
        engine::Layout* model = Prize_GetPanel(UI_GetLayout(page, kPrizeTemplate), 1);
        if (!model) return;
        // The newest on top: row 0 shows the last prize of the list.
        view->setRowSource(model->cloneAs<engine::Widget>(), [](engine::Widget& row, int index) {
            // Read from the state at each fill, not captured, so a row drawn later shows the list
            // as it is then. With 3 prizes, row 0 takes index 2 and row 2 takes index 0.
            const PrizeListData& prizes = prizeState()->list;
            if (static_cast<size_t>(index) >= prizes.size()) return;
            if (auto* layout = dynamic_cast<engine::Layout*>(&row))
                fillPrizeRow(layout, prizes[prizes.size() - 1 - static_cast<size_t>(index)]);
        });
    }
    view->setRowCount(static_cast<int>(list.size()));
}

// Plays the claim effect over the row and redraws after the delay; the caller has already taken
// the prize from the list.
void Prize_Remove(int64_t removeID) {
    engine::Widget* page = openPrizePage();
    engine::ListView* view = page ? UI_GetListView(page, kPrizeList) : nullptr;
    if (!view) return;
    const auto& rows = view->getItems();
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const auto& p) { return p->getUserInt64() == removeID; });
    // A row out of view has no effect to show; the list closes up at once.
    if (it == rows.end()) {
        Prize_Refresh();
        return;
    }
    // Without an effect the delay still runs and the row still goes.
    if (engine::ParticleSystem* effect = prizeState()->particle.get()) {
        const engine::Node& row = **it;
        const engine::Size size = row.getContentSize();
        const engine::Vec2 anchor{row.getAnchorPoint().x * size.width,
                                  row.getAnchorPoint().y * size.height};
        // For a row anchored at (0, 0), this is its lower left corner and half the size leads to
        // its middle: a 600 by 120 row at (20, 300) puts the effect at (320, 360).
        const engine::Vec2 world = row.convertToWorldSpace(anchor);
        effect->setPosition({world.x + size.width / 2, world.y + size.height / 2});
        effect->resetSystem();
    }
    // Run on the page, so the pending refresh belongs to the page and not to a row that may be
    // reused.
    page->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kRemoveDelaySeconds), engine::CallFunc::create(Prize_Refresh)}));
}

void Prize_CachePanelClear() {
    // Empties the cache but keeps the kept global itself; the next Prize_GetPanel clones afresh.
    panels().clear();
}

void Prize_Claim(int64_t prizeId) {
    // Shown before the request goes out; Prize_Ack takes it down.
    WaitingConnnect_Start();
    protocol::SingleInt64 req;
    req.set_id(prizeId);
    Packet_Full(GET_PRIZE_REQ, req);
}
