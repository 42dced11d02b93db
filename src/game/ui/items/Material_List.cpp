// The module `ui/Material_List`: the resource item list, its rows, uses, batches and purchases.
#include "game/ui/items/Material_List.h"

#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/Director.h"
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
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/research/Library_Research/Library_Research_Lvup.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// Lists the items that give one resource kind and turns presses on their rows into use and buy
// requests. Opening the page or touching a tab sets the kind and rebuilds the rows from the owned
// counts and shop prices. A row's tag is its list position, through which a press finds its item
// id. Using an item of which more are owned also brings up the batch panel, whose buttons work on
// that remembered item. The counts are not changed here after a request; the refresh functions
// read them again and redraw.
constexpr int kBatchCounts[] = {10, 30};  // the first and the second batch button

// Both vectors are indexed by list position but live differently: rows is refilled at every build
// and emptied on close, while cache keeps its clones until Material_List_PerClear and may be
// longer than rows.
struct MaterialListState {
    int resType = 0;  // the resource kind shown
    // Set by onUse and kept while the panel is hidden; Material_List_Close puts it back to 0.
    int batchItem = 0;
    std::vector<int> rows;                               // list position - 1 -> item id
    std::vector<std::shared_ptr<engine::Layout>> cache;  // list position - 1 -> its row
};

// Allocated on first use and never deleted, so the state holder does not depend on the order in
// which static objects are built and destroyed.
script::ModuleState<MaterialListState>& materialListState() {
    static auto* s = new script::ModuleState<MaterialListState>();
    return *s;
}

engine::Widget* materialListPage() {
    return UI_GetPageLayerByName(kMaterialListPage);
}

// Gives 0 both when there is no account data and when the account has no entry for the item.
int owned(int itemId) {
    const qorex::CAccountData* account = GetAccountData();
    const qorex::CProItemData* item = account ? account->GetProItemById(itemId) : nullptr;
    return item ? item->GetItemCnt() : 0;
}

void sendUse(int itemId, int count) {
    protocol::UseItemInfo info;
    info.set_itemid(itemId);
    info.set_optype(0);
    info.set_itemcnt(count);
    WaitingConnnect_Start();
    Packet_Full(USE_ITEM_REQ, info);
}

// How far the panel placed at `at` must move so both batch buttons lie on the screen: a use button
// near the screen's edge would otherwise leave one of them out of reach.
engine::Vec2 batchPanelShift(engine::Node* panel) {
    // Works in world coordinates with the screen running from 0 to its size. The panel must
    // already stand at its intended place, because the buttons are measured where they are now.
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    // These start values describe a box that fits the screen exactly, so a panel with neither
    // button gives a shift of 0. The first button found replaces them, and the second widens the
    // box.
    float loX = 0, loY = 0, hiX = screen.width, hiY = screen.height;
    bool any = false;
    for (int tag : {EUIMaterialList_BatchFirst, EUIMaterialList_BatchSecond}) {
        engine::Node* b = UI_GetNode(panel, tag);
        if (!b) continue;
        const engine::Size s = b->getContentSize();
        const engine::Vec2 lo = b->convertToWorldSpace({0, 0});
        const engine::Vec2 hi = b->convertToWorldSpace({s.width, s.height});
        loX = any ? std::min(loX, lo.x) : lo.x;
        loY = any ? std::min(loY, lo.y) : lo.y;
        hiX = any ? std::max(hiX, hi.x) : hi.x;
        hiY = any ? std::max(hiY, hi.y) : hi.y;
        any = true;
    }
    // With a screen 1000 wide, a box from 900 to 1040 gives -40 and one from -30 to 200 gives 30.
    // A box that sticks out on both sides is moved by its low edge.
    const auto shift = [](float lo, float hi, float size) {
        if (lo < 0) return -lo;
        return hi > size ? size - hi : 0.0f;
    };
    return {shift(loX, hiX, screen.width), shift(loY, hiY, screen.height)};
}

// Shows the batch panel with the middle of its lower edge at the world point `at`, or hides it.
void setBatchPanel(bool show, engine::Vec2 at = {}) {
    engine::Widget* p = materialListPage();
    engine::Node* panel = UI_GetNode(p, EUIMaterialList_BatchPanel);
    if (!panel) return;
    if (show) {
        // Found below the page, the panel always has a parent.
        engine::Node* parent = panel->getParent();
        const engine::Size size = panel->getContentSize();
        const engine::Vec2 anchor = panel->getAnchorPoint();
        // Turns the wanted middle of the lower edge into the anchor's position. For a panel 200
        // wide and 80 high, an anchor of (0, 0) is set 100 to the left of the point, and one of
        // (0.5, 0.5) is set 40 above it.
        const auto place = [&](engine::Vec2 world) {
            const engine::Vec2 local = parent->convertToNodeSpace(world);
            panel->setPosition(
                {local.x + (anchor.x - 0.5f) * size.width, local.y + anchor.y * size.height});
        };
        // Placed twice: the first time so that the buttons can be measured at the target, the
        // second time with the correction that measurement gives.
        place(at);
        const engine::Vec2 shift = batchPanelShift(panel);
        place({at.x + shift.x, at.y + shift.y});
    }
    panel->setVisible(show);
}

void drawAmounts() {
    engine::Widget* p = materialListPage();
    if (!p) return;
    const std::pair<int, int> amounts[] = {{EUIMaterialList_Diamonds, RES_DIAMOND},
                                           {EUIMaterialList_Food, RES_FOOD},
                                           {EUIMaterialList_Wood, RES_WOOD},
                                           {EUIMaterialList_Iron, RES_IRON},
                                           {EUIMaterialList_Coin, RES_COIN}};
    for (auto [tag, type] : amounts)
        UI_SetTextByTag(p, tag, GetFormatNumberString(CommUIFunc_GetResNumByResType(type), true));
}

// A kind without a tab, such as RES_STONE, leaves all four marks hidden.
void drawTabMarks() {
    const std::pair<int, int> marks[] = {{RES_FOOD, EUIMaterialList_MarkFood},
                                         {RES_WOOD, EUIMaterialList_MarkWood},
                                         {RES_IRON, EUIMaterialList_MarkIron},
                                         {RES_COIN, EUIMaterialList_MarkCoin}};
    for (auto [type, tag] : marks)
        UI_SetVisibleByTag(materialListPage(), tag, materialListState()->resType == type);
}

// Needs the button to be a direct child of its row. Tag 3 gives rows[2]; a missing row or a tag
// outside the list gives 0, which the callers take as nothing to do.
int rowItem(engine::Widget* sender) {
    engine::Node* row = sender ? sender->getParent() : nullptr;
    const auto& rows = materialListState()->rows;
    const int n = row ? row->getTag() : 0;
    return n >= 1 && static_cast<size_t>(n) <= rows.size() ? rows[static_cast<size_t>(n) - 1] : 0;
}

// Sends one item at once and offers the batch afterwards. With 1 owned the panel is not shown, as
// nothing would be left for it; with 2 or more it is.
void onUse(engine::Widget* sender) {
    const int itemId = rowItem(sender);
    if (itemId <= 0) return;
    sendUse(itemId, 1);
    // The count is still the one from before the answer.
    if (owned(itemId) > 1) {
        materialListState()->batchItem = itemId;
        // The batch buttons stand on the tapped button's top edge: the button stays in reach.
        const engine::Size size = sender->getContentSize();
        setBatchPanel(true, sender->convertToWorldSpace({size.width / 2, size.height}));
    }
}

// A batch asks for at most what is owned; once that reaches the owned count the panel goes.
void onBatch(int which) {
    // The parameter is an index into kBatchCounts, so it must be 0 or 1.
    const int itemId = materialListState()->batchItem;
    const int held = owned(itemId);
    if (itemId <= 0 || held <= 0) {
        setBatchPanel(false);
        return;
    }
    // With 12 owned, the second button sends 12 instead of 30 and the panel goes; with 45 owned,
    // the first sends 10 and the panel stays for another press.
    const int count = std::min(kBatchCounts[which], held);
    sendUse(itemId, count);
    if (count >= held) setBatchPanel(false);
}

void onBuy(engine::Widget* sender) {
    const int itemId = rowItem(sender);
    if (itemId <= 0) return;
    protocol::BuyItemInfo info;
    info.set_itemid(itemId);
    info.set_operation(1);
    info.set_discountid(0);
    WaitingConnnect_Start();
    Packet_Full(BUY_ITEM_REQ, info);
    // The panel may still stand for an item used earlier, so buying puts it away.
    setBatchPanel(false);
}

// Gives the row for list position n, which starts at 1; 0 would index before the cache. A clone
// that fails is not stored, so the next build tries again.
engine::Layout* cachedRow(size_t n, const engine::Layout* rowTemplate) {
    auto& cache = materialListState()->cache;
    if (n <= cache.size() && cache[n - 1]) return cache[n - 1].get();
    std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(rowTemplate);
    if (!row) return nullptr;
    if (cache.size() < n) cache.resize(n);
    cache[n - 1] = row;
    // Bound once per clone, not per item. A reused row may carry another item later, and the
    // handlers still find the right one because they look it up by the row's tag.
    UI_OnRelease(UI_GetNode(row.get(), EUIMaterialList_RowUse), onUse);
    UI_OnRelease(UI_GetNode(row.get(), EUIMaterialList_RowBuy), onBuy);
    return row.get();
}

// Adds nothing for an item without a data row, or for one that is neither owned nor has a price.
// Skipped items take no position, so the tags run on without gaps.
void addRow(engine::ListView* list, const engine::Layout* rowTemplate, int itemId) {
    const qorex::CDataRow* item = Util_GetItemRow(itemId);
    if (!item) return;
    const int price = CommUIFunc_GetShopPrice(itemId);
    const int count = owned(itemId);
    if (count <= 0 && price <= 0) return;
    MaterialListState& s = *materialListState();
    const size_t n = s.rows.size() + 1;
    engine::Layout* row = cachedRow(n, rowTemplate);
    if (!row) return;
    row->setTag(static_cast<int>(n));
    Util_SetIcon(dynamic_cast<engine::Widget*>(UI_GetNode(row, EUIMaterialList_RowIcon)), item);
    UI_SetTextByTag(row, EUIMaterialList_RowName, GetGameTextChar(item->GetChar("STR_LC_T")));
    // The amount text is taken from the column STR_Pic, whatever its name suggests.
    UI_SetTextByTag(row, EUIMaterialList_RowAmount, item->GetChar("STR_Pic"));
    UI_SetTextByTag(row, EUIMaterialList_RowOwnLabel, GetGameTextChar("LC_COMMON_Own"));
    UI_SetTextByTag(row, EUIMaterialList_RowOwnCount, std::to_string(count));
    UI_SetTextByTag(row, EUIMaterialList_RowBuyLabel, GetGameTextChar("LC_COMMON_Get_Use"));
    UI_SetTextByTag(row, EUIMaterialList_RowPrice, GetFormatNumberString(price));
    UI_SetTextByTag(row, EUIMaterialList_RowUseLabel, GetGameTextChar("LC_COMMON_Use"));
    // Owned items show the use button and missing ones the buy button with its price: 3 owned at
    // price 50 shows use, 0 owned at price 50 shows buy. Both groups are set every time because a
    // reused row still has the visibility of its last item.
    const bool has = count > 0;
    for (int tag : {EUIMaterialList_RowUse, EUIMaterialList_RowUseLabel})
        UI_SetVisibleByTag(row, tag, has);
    for (int tag : {EUIMaterialList_RowBuy, EUIMaterialList_RowBuyDiamond,
                    EUIMaterialList_RowBuyLabel, EUIMaterialList_RowPrice})
        UI_SetVisibleByTag(row, tag, !has);
    // The id and the row must be added together, since rowItem relies on list position n matching
    // rows[n - 1].
    s.rows.push_back(itemId);
    list->pushBackCustomItem(s.cache[n - 1]);
}

void buildRows() {
    engine::Widget* p = materialListPage();
    if (!p) return;
    MaterialListState& s = *materialListState();
    s.rows.clear();
    engine::ListView* list = UI_GetListView(p, EUIMaterialList_List);
    if (!list) return;
    // Emptied first because the same cached row objects are added again below. The cache holds its
    // own references, so the clones outlive their removal from the list.
    list->removeAllItems();
    const engine::Layout* rowTemplate = UI_GetLayout(p, EUIMaterialList_RowTemplate);
    // Owned items the shop does not sell come first. If 601 is the one owned for food, it takes
    // position 1 and the buyable series starts at position 2.
    for (int id : Material_List_UnBuyItems(s.resType)) {
        if (owned(id) > 0) addRow(list, rowTemplate, id);
    }
    for (int id : Material_List_BuyItems(s.resType)) addRow(list, rowTemplate, id);
}

// The kind must be stored before the two redraws, as both read it from the state.
void touchTab(int resType) {
    materialListState()->resType = resType;
    drawTabMarks();
    buildRows();
}

script::ModuleRegistrar materialListModule(
    {"ui/Material_List",
     {},
     [] {
         materialListState().reset();
         auto& r = script::Registry::instance();
         r.define(byname::Material_List_RefreshPage, Material_List_RefreshPage);
         r.define(byname::Material_List_RefreshList, Material_List_RefreshList);
         r.define(byname::Material_List_Close, Material_List_Close);
         r.define(byname::Material_List_PerClear, Material_List_PerClear);
         r.define(byname::Material_List_OpenPage, Material_List_OpenPage);
     },
     [] { materialListState().drop(); }});

}  // namespace

// A kind without an entry, such as RES_STONE here, gives a shared empty list. The lists are
// static, so the returned reference stays valid.
const std::vector<int>& Material_List_UnBuyItems(int resType) {
    static const std::map<int, std::vector<int>> lists = {{RES_FOOD, {600, 601}},
                                                          {RES_WOOD, {602, 603}},
                                                          {RES_IRON, {604, 605}},
                                                          {RES_COIN, {606, 607}}};
    static const std::vector<int> none;
    auto it = lists.find(resType);
    return it == lists.end() ? none : it->second;
}

// Stone has no tab of its own; its series is listed when a refusal opens the list for it.
const std::vector<int>& Material_List_BuyItems(int resType) {
    static const std::map<int, std::vector<int>> lists = {{RES_FOOD, {1, 2, 3, 4, 5, 6}},
                                                          {RES_STONE, {7, 8, 9, 10, 11, 12}},
                                                          {RES_WOOD, {13, 14, 15, 16, 17, 18}},
                                                          {RES_IRON, {19, 20, 21, 22, 23, 24}},
                                                          {RES_COIN, {25, 26, 27, 28, 29, 30}}};
    static const std::vector<int> none;
    auto it = lists.find(resType);
    return it == lists.end() ? none : it->second;
}

void Material_List_OpenPage(int resType) {
    engine::Widget* p = UI_CreatePageLayerByFileName(kMaterialListPage);
    if (!p) return;
    // A full-screen list: the map beneath is not drawn.
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    // Set once the page exists, so a failed opening keeps the earlier kind, and before the marks
    // and rows are drawn from it.
    materialListState()->resType = resType;
    UI_SetTextByTag(p, EUIMaterialList_Title, GetGameTextChar("LC_COMMON_Resource"));
    UI_OnRelease(UI_GetNode(UI_GetNode(p, EUIMaterialList_BackNode), EUIMaterialList_Back), [] {
        UI_ClosePageLayerByName(kMaterialListPage);
        Material_List_Close();
    });
    engine::Node* panel = UI_GetNode(p, EUIMaterialList_BatchPanel);
    UI_OnRelease(UI_GetNode(panel, EUIMaterialList_BatchFirst), [] { onBatch(0); });
    UI_OnRelease(UI_GetNode(panel, EUIMaterialList_BatchSecond), [] { onBatch(1); });
    // The captions come from the same table that onBatch reads, so a changed count shows on the
    // button as well.
    UI_SetTextByTag(panel, EUIMaterialList_BatchFirstLabel, "x" + std::to_string(kBatchCounts[0]));
    UI_SetTextByTag(panel, EUIMaterialList_BatchSecondLabel, "x" + std::to_string(kBatchCounts[1]));
    if (auto* catcher =
            dynamic_cast<engine::Widget*>(UI_GetNode(p, EUIMaterialList_TouchCatcher))) {
        catcher->setTouchEnabled(true);
        // The touch also goes on to what lies beneath. The panel is hidden when a touch begins,
        // while a use button acts on release, so pressing use in another row can bring the panel
        // up again there.
        catcher->setSwallowTouches(false);
        catcher->addTouchEventListener([](engine::Widget*, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Began) setBatchPanel(false);
        });
    }
    UI_OnTouchByName(UI_GetNode(p, EUIMaterialList_DiamondShop), "MaiMenuBar_ClickDiamondShop");
    const std::pair<int, int> tabs[] = {{EUIMaterialList_TabFood, RES_FOOD},
                                        {EUIMaterialList_TabWood, RES_WOOD},
                                        {EUIMaterialList_TabIron, RES_IRON},
                                        {EUIMaterialList_TabCoin, RES_COIN}};
    // The init capture copies the kind into the listener: a structured binding cannot be captured
    // by name before C++20, and a reference would dangle once this function returns.
    for (auto [tag, type] : tabs)
        UI_OnRelease(UI_GetNode(p, tag), [type = type] { touchTab(type); });
    setBatchPanel(false);
    drawAmounts();
    drawTabMarks();
    buildRows();
}

// Still gives the last kind after the page has closed, since Material_List_Close leaves it alone.
int Material_List_GetResType() {
    return materialListState()->resType;
}
int Material_List_GetBatchItem() {
    return materialListState()->batchItem;
}

// Asks for the page as well, because rows would still hold the old ids if the page went away
// without Material_List_Close.
std::vector<int> Material_List_RowItems() {
    return materialListPage() ? materialListState()->rows : std::vector<int>{};
}

// The tab marks are left out, as a refresh does not change the kind.
void Material_List_RefreshPage() {
    if (!materialListPage()) return;
    drawAmounts();
    buildRows();
}

void Material_List_RefreshList() {
    buildRows();
}

// Does not close the page itself; the back button does that first. The cached rows stay for the
// next opening.
void Material_List_Close() {
    MaterialListState& s = *materialListState();
    s.rows.clear();
    s.batchItem = 0;
    Script_gc();
    BuildingLvup_RefreshPage();
    byname::Library_Research_RefreshLvupPage();
}

// Drops the cache's references to the clones; the next build copies the template again for each
// position.
void Material_List_PerClear() {
    materialListState()->cache.clear();
}
