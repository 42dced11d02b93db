// The module `ui/Temple_GodExp`: the commander's experience page, its header and item rows (fresh
// copies of the row template at every build), and the item requests.
#include "game/ui/temple/Temple_GodExp.h"

#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/research/Library_Research/Library_Research.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include "CProto.pb.h"

#include <map>

namespace {

// Builds the experience page from the account, the item table and the shop prices, and sends the
// item requests its buttons ask for. Opening and refreshing share the same two steps, the header
// and then the rows, and both rebuild every row, so counts and prices are read afresh. The map
// from list position to item id is rebuilt along with the rows and must match them. Using or
// buying changes nothing on the page by itself; new counts show once a refresh runs.
enum : int {
    kHeader = 12,
    kBack = 30,
    kTitle = 138,
    kDiamonds = 538,
    kLevel = 2155,
    kExpBar = 2634,
    kExpText = 2847,
    kList = 131,
    kRowTemplate = 539,
    kIcon = 540,
    kName = 542,
    kDesc = 1615,
    kAmount = 496,
    kOwnLabel = 1259,
    kOwnCount = 1260,
    kBuy = 544,
    kBuyDiamond = 546,
    kBuyLabel = 545,
    kBuyPrice = 547,
    kUse = 1257,
    kUseLabel = 1258,
};

struct GodExpState {
    // Positions start at 1 and have no gaps, because skipped items take no number.
    std::map<int, int> rowItems;  // list position -> item id
};

script::ModuleState<GodExpState>& templeGodExpState() {
    static auto* s = new script::ModuleState<GodExpState>();
    return *s;
}

engine::Widget* godExpPage() {
    return UI_GetPageLayerByName(kTempleGodExpPage);
}

const qorex::CDataRow* row(int table, int key) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(table, key) : nullptr;
}

void refreshHeader(engine::Widget* p) {
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    const qorex::QXProperty* god = account->GetMyGodInfo()->GetSubParam();
    const int level = god->GetInt("Level");
    const int64_t exp = god->GetInt64("Exp");
    // The bar and the text below use this same mark, so they cannot disagree about the goal.
    const int64_t mark = Temple_GodExp_FullMark(level);
    UI_SetTextByTag(p, kDiamonds,
                    GetFormatNumberString(CommUIFunc_GetResNumByResType(RES_DIAMOND), true));
    UI_SetTextByTag(p, kLevel, GetGameTextChar("LC_COMMON_Level1") + std::to_string(level));
    if (engine::LoadingBar* bar = UI_GetLoadingBar(p, kExpBar))
        bar->setPercent(static_cast<float>(Library_Research_Percent(exp, mark)));
    UI_SetTextByTag(p, kExpText,
                    GetFormatNumberString(static_cast<double>(exp)) + "/" +
                        GetFormatNumberString(static_cast<double>(mark)));
}

void fillRow(engine::Node* r, int itemId, const qorex::CDataRow* item, int owned, int price) {
    Util_SetIcon(dynamic_cast<engine::Widget*>(UI_GetNode(r, kIcon)), item);
    UI_SetTextByTag(r, kName, GetGameTextChar(item->GetChar("STR_LC_T")));
    UI_SetTextByTag(r, kDesc, GetGameTextChar(item->GetChar("STR_LC_D")));
    UI_SetTextByTag(r, kAmount, item->GetChar("STR_Pic"));
    UI_SetTextByTag(r, kOwnLabel, GetGameTextChar("LC_COMMON_Own"));
    UI_SetTextByTag(r, kOwnCount, std::to_string(owned));
    engine::Node* buy = UI_GetNode(r, kBuy);
    engine::Node* use = UI_GetNode(r, kUse);
    UI_SetTextByTag(buy, kBuyLabel, GetGameTextChar("LC_COMMON_Get_Use"));
    UI_SetTextByTag(buy, kBuyPrice, GetFormatNumberString(price));
    UI_SetTextByTag(use, kUseLabel, GetGameTextChar("LC_COMMON_Use"));
    // Ownership alone picks the button: with 3 owned the use button shows and the purchase parts
    // hide, with 0 it is the reverse. The price plays no part here.
    const bool has = owned > 0;
    for (engine::Node* n : {use, UI_GetNode(r, kUseLabel)})
        if (n) n->setVisible(has);
    for (int tag : {kBuyDiamond, kBuyLabel, kBuyPrice}) UI_SetVisibleByTag(r, tag, !has);
    if (buy) buy->setVisible(!has);
    // The handlers copy the item id, as they run long after the loop that built the row has ended.
    UI_OnRelease(use, [itemId] { Temple_GodExp_UseItem(itemId); });
    UI_OnRelease(buy, [itemId] { Temple_GodExp_BuyAndUseItem(itemId); });
}

void buildRows(engine::Widget* p) {
    // Cleared before the widget check, so a page without its list or template answers 0 for every
    // position instead of naming old items.
    templeGodExpState()->rowItems.clear();
    engine::ListView* list = UI_GetListView(p, kList);
    const engine::Layout* model = UI_GetLayout(p, kRowTemplate);
    if (!list || !model) return;
    list->removeAllItems();
    const qorex::CAccountData* account = GetAccountData();
    for (int itemId : kGodExpItemIds) {
        const qorex::CDataRow* item = row(DataFileItem, itemId);
        if (!item) continue;
        const int price = CommUIFunc_GetShopPrice(itemId);
        const qorex::CProItemData* held = account ? account->GetProItemById(itemId) : nullptr;
        const int owned = held ? held->GetItemCnt() : 0;
        // An item that is neither owned nor for sale has no button to offer. With 2 owned and
        // price 0 it still gets a row, for use only.
        if (owned <= 0 && price <= 0) continue;
        auto copy = UI_GetCloneLayout(model);
        if (!copy) continue;
        // Counted from the rows already recorded: if item 40 is skipped, 39 gets position 1 and 41
        // gets position 2.
        const int position = static_cast<int>(templeGodExpState()->rowItems.size()) + 1;
        copy->setTag(position);
        fillRow(copy.get(), itemId, item, owned, price);
        // Recorded only once the copy exists, so a failed clone uses up no position.
        templeGodExpState()->rowItems[position] = itemId;
        list->pushBackCustomItem(copy);
    }
}

void loadTempleGodExp() {
    templeGodExpState().reset();
    auto& r = script::Registry::instance();
    r.define(byname::Temple_GodExp_OpenPage, Temple_GodExp_OpenPage);
    r.define(byname::Temple_GodExp_RefreshPage, Temple_GodExp_RefreshPage);
}

script::ModuleRegistrar templeGodExpModule({"ui/Temple_GodExp", {}, loadTempleGodExp, [] {
                                                templeGodExpState().drop();
                                            }});

}  // namespace

int64_t Temple_GodExp_FullMark(int level) {
    int64_t mark = 0;
    // The top level's mark is read first as the fallback, then replaced if the next level has a
    // row. Level 4 takes the mark of row 5; a level with no row after it keeps the top one.
    // Swapping the two reads would give every level the top mark.
    if (const qorex::CDataRow* top = row(DataFileGodLevel, HERO_MAX_LEVEL))
        mark = top->GetInt64("INT_Exp");
    if (const qorex::CDataRow* next = row(DataFileGodLevel, level + 1))
        mark = next->GetInt64("INT_Exp");
    return mark;
}

void Temple_GodExp_OpenPage() {
    templeGodExpState()->rowItems.clear();
    // An open page is reused and refilled, so opening twice does not stack two copies.
    engine::Widget* p = godExpPage();
    if (!p) p = UI_CreatePageLayerByFileName(kTempleGodExpPage);
    if (!p) return;
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    engine::Node* header = UI_GetNode(p, kHeader);
    UI_SetTextByTag(header, kTitle, GetGameTextChar("LC_COMMON_Hero_xp"));
    UI_OnRelease(UI_GetNode(header, kBack), [] { Temple_GodExp_Close(); });
    refreshHeader(p);
    buildRows(p);
}

void Temple_GodExp_RefreshPage() {
    engine::Widget* p = godExpPage();
    // Without an open page there is nothing to redraw, so callers by name need not check first.
    if (!p) return;
    refreshHeader(p);
    buildRows(p);
}

void Temple_GodExp_Close() {
    UI_ClosePageLayerByName(kTempleGodExpPage);
    templeGodExpState()->rowItems.clear();
    Script_gc();
}

int Temple_GodExp_ItemAt(int position) {
    // Uses find, as indexing the map would insert an entry for an unknown position.
    const auto it = templeGodExpState()->rowItems.find(position);
    return it == templeGodExpState()->rowItems.end() ? 0 : it->second;
}

void Temple_GodExp_UseItem(int itemId) {
    protocol::UseItemInfo info;
    info.set_itemid(itemId);
    info.set_optype(0);
    // One tap uses one item, however many are owned.
    info.set_itemcnt(1);
    // The waiting page goes up before the packet is sent, so it already covers the page when the
    // answer arrives.
    WaitingConnnect_Start();
    Packet_Full(USE_ITEM_REQ, info);
}

// The request names the item but not the price, so the amount shown on the row is for display
// only.
void Temple_GodExp_BuyAndUseItem(int itemId) {
    protocol::BuyItemInfo info;
    info.set_itemid(itemId);
    info.set_operation(1);
    info.set_discountid(0);
    WaitingConnnect_Start();
    Packet_Full(BUY_ITEM_REQ, info);
}
