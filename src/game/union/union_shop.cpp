// The module `union/union_shop`: the alliance shop's goods list (unlocked goods by id, then the
// locked ones of the shop table), buying, the stock notice and the purchase records page.
#include "game/union/union_shop.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "game/union/union_research.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <memory>

namespace {

// The columns of a shop table row that the locked part of the list needs, copied once by
// Union_ShopInit so that a redraw does not scan the data table again.
struct ShopRow {
    int id = 0;
    int itemId = 0;
    int preTech = 0;
    int price = 0;
};

// goods is replaced by each list answer and its counts are then adjusted in place, while table is
// filled once per module load. nextRow counts the cached rows already placed in the list during
// the current redraw.
struct UnionShopState {
    std::vector<protocol::AllianceShopGoods> goods;  // m_AllianceShopGoods
    std::vector<ShopRow> table;                      // m_AllianceShopData
    bool tableBuilt = false;
    size_t nextRow = 0;  // m_cachePanelIndex, from 0
};

script::ModuleState<UnionShopState>& unionShopState() {
    static auto* s = new script::ModuleState<UnionShopState>();
    return *s;
}

// g_goodCachePanelTab: row widgets kept for the whole run, across pages and reloads, so that a
// redraw clones nothing once enough rows exist.
std::vector<std::shared_ptr<engine::Layout>>& rowCache() {
    static auto* rows = new std::vector<std::shared_ptr<engine::Layout>>();
    return *rows;
}

engine::Widget* unionShopPage() {
    return UI_GetPageLayerByName(kUnionShopPage);
}

bool Union_ShopComps(const protocol::AllianceShopGoods& a, const protocol::AllianceShopGoods& b) {
    return a.goodsid() < b.goodsid();
}

// Hands out the row at the current index without advancing it; append does that. A caller that
// skips append gets the same widget again. The cache grows by at most one clone per call, made
// from the template of the page passed in.
engine::Layout* nextRow(engine::Widget* p) {
    UnionShopState& s = *unionShopState();
    auto& cache = rowCache();
    if (s.nextRow >= cache.size()) {
        auto clone = UI_GetCloneLayout(UI_GetLayout(p, EUIUnionShop_RowTemplate));
        if (!clone) return nullptr;
        clone->setVisible(true);
        cache.push_back(clone);
    }
    return cache[s.nextRow].get();
}

// Must follow a successful nextRow, which guarantees that the index is within the cache. The list
// shares the widget with the cache, so emptying the list does not destroy the row.
void append(engine::ListView* view) {
    UnionShopState& s = *unionShopState();
    view->pushBackCustomItem(rowCache()[s.nextRow]);
    ++s.nextRow;
}

// The part common to unlocked and locked rows. The item must not be null, which both callers check
// first. Without account data, or when the player holds none of the item, the owned count shows 0.
void drawItem(engine::Layout* row, const qorex::CDataRow* item, int itemId) {
    Util_SetIcon(UI_GetImageView(row, 71), item);
    UI_SetTextByTag(row, 102, Util_GetItemCaption(item));
    UI_SetTextByTag(row, EUIUnionShop_RowName, GetGameTextChar(item->GetChar("STR_LC_T")));
    UI_SetTextByTag(row, 108, GetGameTextChar(item->GetChar("STR_LC_D")));
    UI_SetTextByTag(row, 171, GetGameTextChar("LC_COMMON_Own"));
    const qorex::CAccountData* account = GetAccountData();
    const qorex::CProItemData* owned = account ? account->GetProItemById(itemId) : nullptr;
    UI_SetTextByTag(row, EUIUnionShop_RowOwned, std::to_string(owned ? owned->GetItemCnt() : 0));
}

void buy(int goodsId) {
    protocol::AllianceShopBuy ask;
    ask.set_goodsid(goodsId);
    Packet_Full(ALLIANCE_SHOP_BUY_REQ, ask);
}

// One cycle takes 3 seconds, 1.5 fading in and 1.5 fading out. Cached rows come here again on
// every redraw, so the earlier endless action is stopped first; otherwise they would pile up on
// the same node.
void blink(engine::Node* tip) {
    tip->stopAllActions();
    tip->setOpacity(0);
    tip->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::EaseAction::create(engine::FadeIn::create(1.5), engine::Easing::Out, 1.2),
         engine::EaseAction::create(engine::FadeOut::create(1.5), engine::Easing::In, 1.2)})));
}

void openLocked(int tech) {
    UI_ClosePageLayerByName(kUnionShopPage);
    byname::Union_Reseach_JumpToPreCondTech_2(tech);
}

void loadUnionShop() {
    unionShopState().reset();
    script::Registry& r = script::Registry::instance();
    using Handler = qorex::calls::PacketHandler;
    // Pairs each command with the name its handler is published under and the function itself, so
    // that one loop can do both registrations.
    const std::pair<int, std::pair<const script::Fn<Handler>*, Handler*>> handlers[] = {
        {ALLIANCE_SHOP_LIST_ACK, {&byname::Union_ShopListAck, Union_ShopListAck}},
        {ALLIANCE_SHOP_BUY_ACK, {&byname::Union_ShopBuyAck, Union_ShopBuyAck}},
        {ALLIANCE_SHOP_RECORD_ACK, {&byname::Union_ShopRecordAck, Union_ShopRecordAck}},
        {ALLIANCE_SHOP_SOLD_OUT_NTF, {&byname::Union_ShopSoldOutNtf, Union_ShopSoldOutNtf}},
    };
    auto* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    for (const auto& [command, named] : handlers) {
        r.define(*named.first, named.second);
        // The callback is registered through the name, not the function, so the name is defined
        // first. Without a callback manager the names are still defined.
        if (callbacks) callbacks->RegisterScriptFunc(command, *named.first);
    }
    r.define(byname::Union_Shop, Union_Shop);
    r.define(byname::Union_ShopRefreshDomino, Union_ShopRefreshDomino);
}

script::ModuleRegistrar unionShopModule({"union/union_shop", {}, loadUnionShop, [] {
                                             unionShopState().drop();
                                         }});

}  // namespace

const std::vector<protocol::AllianceShopGoods>& Union_ShopGoods() {
    return unionShopState()->goods;
}

// The waiting page opened here is closed by Union_ShopListAck, which also opens the shop; nothing
// of the shop shows before the answer.
void Union_Shop() {
    WaitingConnnect_Start();
    Packet_Full(ALLIANCE_SHOP_LIST_REQ, protocol::CommOption());
}

void Union_ShopInit() {
    UnionShopState& s = *unionShopState();
    if (s.tableBuilt) return;
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!data) return;
    // Set only once the data manager exists, so a call that comes too early leaves the table to be
    // built by a later one.
    s.tableBuilt = true;
    const int n = data->GetGameDataCount(DataFileAllianceShop);
    for (int i = 0; i < n; ++i) {
        const qorex::CDataRow* row = data->GetGameDataByIndex(DataFileAllianceShop, i);
        if (!row || row->GetInt("InShop") != 1) continue;
        s.table.push_back({row->GetInt("ID"), row->GetInt("ItemID"), row->GetInt("PreTech1"),
                           row->GetInt("Price")});
    }
}

void Union_ShopListAck(const std::string& body) {
    // Comes before the parsing, so that an unreadable answer also takes the waiting page away.
    WaitingConnnect_End();
    protocol::AllianceShopList ack;
    if (!game::proto::ParseAnswer(ack, body, "Union_ShopListAck")) return;
    UnionShopState& s = *unionShopState();
    s.goods.assign(ack.goods().begin(), ack.goods().end());
    // Union_ShopRefresh draws the goods in stored order, so sorting here fixes the order on the
    // page. Goods with equal ids keep the order of the answer.
    std::stable_sort(s.goods.begin(), s.goods.end(), Union_ShopComps);
    Union_ShopOpen();
}

void Union_ShopOpen() {
    Union_ShopInit();
    engine::Widget* p = UI_CreatePageLayerByFileName(kUnionShopPage);
    if (!p) return;
    if (engine::Node* bar = UI_GetNode(p, EUIUnionShop_TitleBar))
        UI_OnRelease(UI_GetButton(bar, 30), [] { UI_ClosePageLayerByName(kUnionShopPage); });
    if (engine::Button* record = UI_GetButton(p, EUIUnionShop_Record)) {
        UI_SetTextByTag(p, 1322, GetGameTextChar("LC_ALLIANCE_guild_Alliance_shop_button"));
        UI_OnRelease(record, [] { Packet_Full(ALLIANCE_SHOP_RECORD_REQ, protocol::CommOption()); });
    }
    UI_SetTextByTag(p, 1111, GetGameTextChar("LC_ALLIANCE_Function1"));
    UI_OnRelease(UI_GetButton(p, 149), [] {
        Util_ShowDescription(GetGameTextChar("LC_BUILD_coins_info_title"),
                             GetGameTextChar("LC_BUILD_coins_info_text"));
    });
    Union_ShopRefresh();
    Union_ShopRefreshDomino();
}

// Rebuilds the whole list from the stored state, and does nothing when the page is not open. Since
// any cached row may have served the other kind before, both loops must set every property in
// which unlocked and locked rows differ.
void Union_ShopRefresh() {
    engine::Widget* p = unionShopPage();
    engine::ListView* view = p ? UI_GetListView(p, EUIUnionShop_List) : nullptr;
    if (!view) return;
    UnionShopState& s = *unionShopState();
    // The rows leave the list before the index returns to 0, so that no cached row is handed out
    // while it still sits there.
    view->removeAllItems();
    s.nextRow = 0;
    for (const auto& good : s.goods) {
        const qorex::CDataRow* item = Util_GetItemRow(good.itemid());
        // A good whose item is unknown is passed over before a row is taken, so it leaves no gap
        // in the list.
        if (!item) continue;
        engine::Layout* row = nextRow(p);
        if (!row) return;
        // A row last used for a locked good still carries its release handler; with touch off it
        // cannot lead to the technology page.
        row->setTouchEnabled(false);
        drawItem(row, item, good.itemid());
        UI_SetVisibleByTag(row, EUIUnionShop_RowLock, false);
        if (engine::Node* tip = UI_GetNode(row, EUIUnionShop_RowLockedTip)) {
            tip->stopAllActions();
            tip->setVisible(false);
        }
        if (engine::Button* button = UI_GetButton(row, EUIUnionShop_RowBuy)) {
            button->setVisible(true);
            button->setEnabled(good.leftcnt() > 0);
            button->setBright(good.leftcnt() > 0);
            // The handler keeps a copy of the id because the goods vector can be replaced while
            // the button is still on screen.
            const int id = good.goodsid();
            UI_OnRelease(button, [id] { buy(id); });
            UI_SetTextByTag(button, EUIUnionShop_RowPrice,
                            GetFormatNumberString(good.price(), true));
        }
        UI_SetVisibleByTag(row, EUIUnionShop_RowSoldOut, good.leftcnt() == 0);
        UI_SetVisibleByTag(row, EUIUnionShop_RowDim, good.leftcnt() == 0);
        UI_SetVisibleByTag(row, EUIUnionShop_RowStock, good.leftcnt() > 0);
        UI_SetTextByTag(
            row, EUIUnionShop_RowStock,
            GetGameTextChar("LC_ALLIANCE_guild_Alliance_shop_4") + std::to_string(good.leftcnt()));
        append(view);
    }
    for (const ShopRow& locked : s.table) {
        // A table entry counts as unlocked when its ID is among the goods ids of the server's
        // list; the first loop has drawn it then, so it is skipped here.
        const bool unlocked = std::any_of(s.goods.begin(), s.goods.end(),
                                          [&](const auto& g) { return g.goodsid() == locked.id; });
        const qorex::CDataRow* item = unlocked ? nullptr : Util_GetItemRow(locked.itemId);
        if (!item) continue;
        engine::Layout* row = nextRow(p);
        if (!row) return;
        row->setTouchEnabled(true);
        // Integer division drops the last two digits: a PreTech1 of 1203 gives 12, the number
        // handed to the research page.
        const int tech = locked.preTech / 100;
        row->setUserInt(tech);
        UI_OnRelease(row, [tech] { openLocked(tech); });
        drawItem(row, item, locked.itemId);
        UI_SetVisibleByTag(row, EUIUnionShop_RowDim, true);
        UI_SetVisibleByTag(row, EUIUnionShop_RowLock, true);
        if (engine::Node* tip = UI_GetNode(row, EUIUnionShop_RowLockedTip)) {
            tip->setVisible(true);
            UI_SetTextByTag(row, EUIUnionShop_RowLockedTip,
                            GetGameTextChar("LC_ALLIANCE_guild_Alliance_shop_tips_1"));
            blink(tip);
        }
        if (engine::Button* button = UI_GetButton(row, EUIUnionShop_RowBuy)) {
            button->setVisible(false);
            UI_SetTextByTag(button, EUIUnionShop_RowPrice, std::to_string(locked.price));
        }
        UI_SetVisibleByTag(row, EUIUnionShop_RowSoldOut, false);
        UI_SetVisibleByTag(row, EUIUnionShop_RowStock, false);
        append(view);
    }
}

void Union_ShopRefreshDomino() {
    engine::Widget* p = unionShopPage();
    if (!p) return;
    UI_SetTextByTag(p, EUIUnionShop_Coins,
                    GetFormatNumberString(CommUIFunc_GetResNumByResType(RES_DOMINO), true));
}

void Union_ShopBuyAck(const std::string& body) {
    protocol::SingleInt32 ack;
    if (!game::proto::ParseAnswer(ack, body, "Union_ShopBuyAck")) return;
    for (auto& good : unionShopState()->goods) {
        if (good.goodsid() != ack.id()) continue;
        // The answer is used only for its id, so the stock is counted down locally, from 3 to 2
        // for example, and never below 0.
        good.set_leftcnt(good.leftcnt() > 0 ? good.leftcnt() - 1 : 0);  // one bought
        // Shown as a reward of one piece, even if the shop page has been closed meanwhile, since
        // only the redraw depends on the page.
        const int item = good.itemid();
        Union_ShopRefresh();
        RewardShowManager_ShowItemReward({{item, 1}});
        return;
    }
}

void Union_ShopSoldOutNtf(const std::string& body) {
    protocol::AllianceShopGoods ntf;
    if (!game::proto::ParseAnswer(ntf, body, "Union_ShopSoldOutNtf")) return;
    // With the page closed the notice is dropped, as Union_Shop asks for a fresh list before the
    // page opens again.
    if (!unionShopPage()) return;
    for (auto& good : unionShopState()->goods) {
        if (good.goodsid() != ntf.goodsid()) continue;
        // Takes the count from the notice as it stands, unlike the purchase answer, which
        // subtracts one.
        good.set_leftcnt(ntf.leftcnt());
        Union_ShopRefresh();
        return;
    }
}

void Union_ShopRecordAck(const std::string& body) {
    protocol::AllianceShopRecordList ack;
    if (!game::proto::ParseAnswer(ack, body, "Union_ShopRecordAck")) return;
    Union_ShopRecord({ack.record().begin(), ack.record().end()});
}

void Union_ShopRecord(const std::vector<protocol::AllianceShopRecord>& records) {
    engine::Widget* p = UI_CreatePageLayerByFileName(kUnionShopRecordPage);
    if (!p) return;
    UI_OnRelease(UI_GetButton(p, 26), [] { UI_ClosePageLayerByName(kUnionShopRecordPage); });
    UI_SetTextByTag(p, 807, GetGameTextChar("LC_ALLIANCE_guild_Alliance_shop_1"));
    UI_SetTextByTag(p, 23, GetGameTextChar("LC_ALLIANCE_guild_Alliance_shop_2"));
    UI_SetTextByTag(p, 24, GetGameTextChar("LC_ALLIANCE_wage_history_lable3"));
    UI_SetTextByTag(p, EUIUnionShopRecord_Empty, GetGameTextChar("LC_BUILD_coins_info_text"));
    UI_SetVisibleByTag(p, EUIUnionShopRecord_Empty, records.empty());
    engine::ListView* view = UI_GetListView(p, EUIUnionShopRecord_List);
    const engine::Layout* templ = UI_GetLayout(p, 44);
    if (!view || !templ) return;
    // Walks backwards, so the last record of the answer becomes the top row: A, B, C is shown as
    // C, B, A. Records of unknown items are left out.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const qorex::CDataRow* item = Util_GetItemRow(it->item().id());
        if (!item) continue;
        auto row = UI_GetCloneLayout(templ);
        if (!row) return;
        row->setVisible(true);
        Util_SetIcon(UI_GetImageView(row.get(), 112), item);
        UI_SetTextByTag(row.get(), EUIUnionShopRecord_RowBuyer, it->username());
        // The division is done in integers before the cast, so 1999 becomes 1 and the remainder is
        // lost.
        UI_SetTextByTag(row.get(), EUIUnionShopRecord_RowTime,
                        GetFormatTimeYMDHMString(static_cast<double>(it->buytime() / 1000), "/"));
        view->pushBackCustomItem(row);
    }
}
