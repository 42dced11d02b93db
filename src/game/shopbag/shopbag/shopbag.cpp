// The module `shopbag/shopbag`: the item bag page, its use routing and red point, and the
// buy-or-use-many dialog (shopbag/BuyOrUseMore.cpp) and the dock shop (shopbag/ShopDock.cpp).
#include "game/shopbag/shopbag/shopbag.h"

#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/shopbag/shopbag/ShopDock.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/Cjson.h"
#include "script/KeptGlobals.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <array>
#include <memory>
#include <unordered_map>

namespace {

// The tutorial's command that opens the god carousel outside the tutorial.
constexpr int kCinematicOpenSelectGod = 121;
constexpr int kMenuBarRightPanel = 230;
constexpr int kMenuBarBagLayout = 232;
constexpr int kMenuBarBagRedPoint = 144;

// The entry of needFill at index page - 1 says that the page's list is out of date. ShopBag_Open
// and ShopBag_RefreshShown set all five, ShopBag_Refresh clears the one it fills, and touchTab
// reads it, so a hidden page costs nothing until the player selects it.
struct ShopBagState {
    int page = 1;
    std::array<bool, K_MAX_PAGEINDEX> needFill{};
    int shieldId = -1;  // the shield waiting for the player's confirmation
};

// The holder is allocated on first use and never deleted, so it stays valid during static
// destruction; the module's load callback gives it a fresh state.
script::ModuleState<ShopBagState>& shopbagState() {
    static auto* s = new script::ModuleState<ShopBagState>();
    return *s;
}

// Item id -> its row, shared by the five pages. Kept across module reloads; logout releases it.
using RowCache = std::unordered_map<int, std::shared_ptr<engine::Layout>>;
RowCache& rowCache() {
    return script::KeptGlobals::instance().keep<RowCache>("g_cacheShopBagPanel");
}

// Finds the shop row under the item row's "ItemID" text. A nullptr result is normal and means that
// no purchase is offered for the item.
const qorex::CDataRow* shopRow(const qorex::CDataRow* item) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data && item ? data->GetGameDataStrKey(DataFileShop, item->GetChar("ItemID")) : nullptr;
}

engine::Widget* bagPage() {
    return UI_GetPageLayerByName(kShopBagPage);
}

// Both ends belong to the range, 96 to 99, so the idle value -1 of shieldId is not a shield.
bool isShield(int itemId) {
    return itemId >= kShopBagFirstShieldItemId && itemId <= kShopBagLastShieldItemId;
}

void sendUseOne(int itemId) {
    protocol::UseItemInfo info;
    info.set_itemid(itemId);
    info.set_optype(0);
    info.set_itemcnt(1);
    Packet_Full(USE_ITEM_REQ, info);
}

std::string caption(const qorex::CDataRow* item) {
    return Util_GetItemCaption(item);
}

// Page numbers start at 1, hence the - 1: page 3 gives 10001 - 1 + 3 = 10003.
engine::ListView* pageList(const engine::Node* page, int index) {
    return UI_GetListView(page, EUIShopBag_FirstList - 1 + index);
}

// The item id is read from the button at the moment of release, so the button must carry it as its
// user int; ShopBag_GetPanel sets it.
void onItemButton(engine::Node* button, void (*fn)(int itemId)) {
    UI_OnRelease(button, [fn](engine::Widget* sender) { fn(sender->getUserInt()); });
}

// Switches first and fills second, and only when the page is marked out of date. A tap on the
// selected tab does nothing, so its list is not rebuilt.
void touchTab(int index) {
    if (index == shopbagState()->page) return;
    ShopBag_ChangeIndex(index);
    if (shopbagState()->needFill[static_cast<size_t>(index - 1)]) ShopBag_Refresh(index);
}

}  // namespace

// 7 becomes three spaces and "7", 999 becomes one space and "999". Only 1 to 999 reach the
// padding, so there are one to three digits and 4 - size cannot wrap below zero.
std::string ShopBag_PriceStr(int price) {
    if (price <= 0) return {};
    if (price >= 1000) return GetFormatNumberString(price);
    std::string digits = std::to_string(price);
    return std::string(4 - digits.size(), ' ') + digits;
}

int ShopBag_GetCurrentPage() {
    return shopbagState()->page;
}

void ShopBag_InitData() {
    if (qorex::CAccountData* account = GetAccountData()) account->ShopBag_ItemInit(K_MAX_PAGEINDEX);
}

void ShopBag_CheckRedPoint() {
    engine::Widget* bar = UI_GetPageLayerByName(kMainMenuBarPage);
    qorex::CAccountData* account = GetAccountData();
    if (!bar || !account) return;
    bool anyNew = false;
    // The loop ends at the first page with a new item, since one is enough for the point.
    for (int i = 1; i <= K_MAX_PAGEINDEX && !anyNew; ++i) anyNew = account->ShopBag_HasNewItem(i);
    engine::Node* layout = UI_GetNode(UI_GetNode(bar, kMenuBarRightPanel), kMenuBarBagLayout);
    UI_SetVisibleByTag(layout, kMenuBarBagRedPoint, anyNew);
}

void ShopBag_RefreshDiamond() {
    if (engine::Widget* page = bagPage()) {
        UI_SetTextByTag(page, EUIShopBag_Diamonds,
                        GetFormatNumberString(CommUIFunc_GetResNumByResType(RES_DIAMOND)));
    }
}

// Only the cache's share of the rows is released here; ShopBag_GetPanel builds a row anew from the
// template the next time its item is listed.
void ShopBag_Clear() {
    rowCache().clear();
}

void ShopBag_RefreshShown() {
    engine::Widget* p = bagPage();
    // A hidden bag can be skipped because ShopBag_Open marks every page out of date before showing
    // it again.
    if (!p || !p->isVisible()) return;
    ShopBagState& s = *shopbagState();
    // All pages are marked, then ShopBag_Refresh below takes the mark off the current one again.
    s.needFill.fill(true);
    ShopBag_ChangeIndex(s.page);
    ShopBag_Refresh(s.page);
}

void ShopBag_ChangeIndex(int page) {
    if (page < 1 || page > K_MAX_PAGEINDEX) return;
    // The page is recorded before the widget and the account are checked, so the choice holds even
    // when there is nothing to redraw.
    shopbagState()->page = page;
    engine::Widget* p = bagPage();
    qorex::CAccountData* account = GetAccountData();
    if (!p || !account) return;
    UI_SetVisibleByTag(p, EUIShopBag_EmptyNote, account->ShopBag_GetSize(page) == 0);
    engine::Node* tabs = UI_GetNode(p, EUIShopBag_TabBar);
    for (int i = 1; i <= K_MAX_PAGEINDEX; ++i) {
        if (engine::ListView* list = pageList(p, i)) list->setVisible(i == page);
        UI_SetVisibleByTag(tabs, i, i == page);
    }
    // Selecting a tab takes away its new-item mark: page 2 hides tag 32. The marks of the other
    // tabs stay as they are.
    UI_SetVisibleByTag(tabs, 30 + page, false);
}

// Takes the item's row from the cache, or builds it from the template.
engine::Layout* ShopBag_GetPanel(int itemId, const engine::Layout* rowTemplate,
                                 const qorex::CDataRow* item) {
    RowCache& cache = rowCache();
    // A cached row is returned as it was first built, without a look at rowTemplate or item.
    // Whatever can change while the player is logged in therefore belongs in ShopBag_SetPanel, not
    // here.
    if (auto it = cache.find(itemId); it != cache.end()) return it->second.get();
    if (!rowTemplate || !item) return nullptr;
    std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(rowTemplate);
    if (!row) return nullptr;
    Util_SetIcon(dynamic_cast<engine::Widget*>(UI_GetNode(row.get(), EUIShopBag_RowIcon)), item);
    // The caption over the icon shows only for an item that has one.
    UI_SetTextByTag(row.get(), EUIShopBag_RowCaption, caption(item));
    UI_SetVisible(UI_GetNode(row.get(), EUIShopBag_RowCaption), !caption(item).empty());
    UI_SetTextByTag(row.get(), EUIShopBag_RowName, GetGameTextChar(item->GetChar("STR_LC_T")));
    UI_SetTextByTag(row.get(), EUIShopBag_RowDesc, GetGameTextChar(item->GetChar("STR_LC_D")));
    engine::Node* use = UI_GetNode(row.get(), EUIShopBag_RowUse);
    engine::Node* get = UI_GetNode(row.get(), EUIShopBag_RowGet);
    UI_SetTextByTag(use, EUIShopBag_RowUseLabel, GetGameTextChar("LC_COMMON_Use"));
    // Both buttons carry the item id, which the release handlers set below read back.
    for (engine::Node* button : {use, get}) {
        if (button) button->setUserInt(itemId);
    }
    onItemButton(use, ShopBag_UseItem);
    onItemButton(get, [](int id) { ShopBag_BuyOrUseMoreOpen(id, true); });
    // The cache must take its share before the raw pointer is returned; otherwise the row would be
    // destroyed with the local shared_ptr.
    cache[itemId] = row;
    return row.get();
}

// Writes the changing part of a row: new mark, count, price and buttons. An item without an
// account record counts as 0 owned and not new, which is how items that can only be bought are
// drawn.
void ShopBag_SetPanel(engine::Layout* row, int itemId, const qorex::CDataRow* item) {
    if (!row || !item) return;
    qorex::CAccountData* account = GetAccountData();
    qorex::CProItemData* record = account ? account->GetProItemById(itemId) : nullptr;
    const int count = record ? record->GetItemCnt() : 0;
    UI_SetVisibleByTag(row, EUIShopBag_RowNewMark, record && record->GetIsNew());
    // The flag is cleared after the line above has read it, so the mark is seen on this fill and
    // gone on the next one.
    if (record && bagPage()) record->SetIsNew(false);
    const qorex::CDataRow* shop = shopRow(item);
    engine::Node* get = UI_GetNode(row, EUIShopBag_RowGet);
    // The purchase button shows only for an item that is on sale and of which none is owned; the
    // price is written under the same condition.
    if (get) get->setVisible(shop && count == 0);
    if (shop && count == 0)
        UI_SetTextByTag(get, EUIShopBag_RowPrice, ShopBag_PriceStr(shop->GetInt("INT_ShopPrice")));
    UI_SetVisibleByTag(row, EUIShopBag_RowUse, item->GetInt("INT_Use") > 0);
    UI_SetTextByTag(row, EUIShopBag_RowOwnLabel, GetGameTextChar("LC_COMMON_Own"));
    UI_SetTextByTag(row, EUIShopBag_RowOwnCount, GetFormatNumberString(count));
    UI_SetVisibleByTag(row, EUIShopBag_RowOwnLabel, count > 0);
    UI_SetVisibleByTag(row, EUIShopBag_RowOwnCount, count > 0);
}

// Fills one page's list from the account's items, taking rows from ShopBag_GetPanel and updating
// them with ShopBag_SetPanel. It does not change which page is selected.
void ShopBag_Refresh(int page) {
    engine::Widget* p = bagPage();
    qorex::CAccountData* account = GetAccountData();
    if (!p || !account || page < 1 || page > K_MAX_PAGEINDEX) return;
    const int senate = Util_GetMainLevel();
    engine::ListView* list = pageList(p, page);
    if (!list) return;
    // The rows are reused from the cache, so the list has to be emptied before they are pushed
    // again.
    list->removeAllItems();
    // Cleared only once the list has been found, so a fill that returned early stays due.
    shopbagState()->needFill[static_cast<size_t>(page - 1)] = false;
    const engine::Layout* rowTemplate = UI_GetLayout(p, EUIShopBag_RowTemplate);
    // Sorting comes before the reads by index below, which follow the sorted order.
    account->ShopBag_Sort(page);
    const int size = account->ShopBag_GetSize(page);
    for (int i = 0; i < size; ++i) {
        const int itemId = account->ShopBag_GetItemIDByIndex(page, i);
        const qorex::CDataRow* item = Util_GetItemRow(itemId);
        // An item shows from its own level on: INT_Level 10 is left out at main level 9 and listed
        // at 10.
        if (!item || item->GetInt("INT_Level") > senate) continue;
        engine::Layout* row = ShopBag_GetPanel(itemId, rowTemplate, item);
        if (!row) continue;
        ShopBag_SetPanel(row, itemId, item);
        // The list takes a shared_ptr while ShopBag_GetPanel returns a raw pointer, so the owner
        // is fetched from the cache. The entry exists whenever that call returned a row.
        auto it = rowCache().find(itemId);
        list->pushBackCustomItem(it->second);
    }
}

void ShopBag_Open() {
    // Done before the branch, so a reused page and a new one both refill each tab at its first
    // selection.
    shopbagState()->needFill.fill(true);
    // The page is only hidden on closing, so its handlers, fixed texts and copied lists are still
    // in place and must not be set up twice.
    if (engine::Widget* existing = bagPage()) {
        ShopBag_ChangeIndex(1);
        ShopBag_Refresh(1);
        existing->setVisible(true);
        UI_ExecuteSetOnTop(existing);
        return;
    }
    engine::Widget* p =
        UI_CreatePageLayerByFileName(kShopBagPage, EUIOpenAction_None, enZorderUI, true);
    if (!p) return;
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    UI_OnRelease(UI_GetNode(UI_GetNode(p, EUIShopBag_BackNode), EUIShopBag_Back), [] {
        if (engine::Widget* page = bagPage()) page->setVisible(false);
    });
    UI_OnTouchByName(UI_GetNode(p, EUIShopBag_DiamondShop), "MaiMenuBar_ClickDiamondShop");
    UI_SetTextByTag(p, EUIShopBag_EmptyNote, GetGameTextChar("LC_ALERT_not_have_itemtype"));
    UI_SetTextByTag(p, EUIShopBag_Title, GetGameTextChar("LC_COMMON_Ui_Items"));
    ShopBag_RefreshDiamond();
    if (engine::ListView* first = pageList(p, 1)) {
        // Lists 2 to 5 are copies of list 1 and get the tags 10002 to 10005, under which pageList
        // finds them. They are made before ShopBag_Refresh puts the first rows into list 1.
        for (int i = 2; i <= K_MAX_PAGEINDEX; ++i) {
            std::shared_ptr<engine::ListView> copy = UI_GetCloneListView(first);
            if (!copy || !first->getParent()) continue;
            copy->setTag(EUIShopBag_FirstList - 1 + i);
            first->getParent()->addChild(copy);
        }
    }
    engine::Node* tabs = UI_GetNode(p, EUIShopBag_TabBar);
    qorex::CAccountData* account = GetAccountData();
    // Tab 2, for example, has title 22 with the text "LC_STORE_Button2", button 12 and mark 32.
    // The marks must be read before the fill below, because ShopBag_SetPanel clears the new flags
    // of the items it draws.
    for (int i = 1; i <= K_MAX_PAGEINDEX; ++i) {
        UI_SetTextByTag(tabs, 20 + i, GetGameTextChar("LC_STORE_Button" + std::to_string(i)));
        UI_OnRelease(UI_GetNode(tabs, 10 + i), [i] { touchTab(i); });
        UI_SetVisibleByTag(tabs, 30 + i, account && account->ShopBag_HasNewItem(i));
    }
    // Comes after the loop, since it hides the mark of tab 1 that the loop may have shown.
    ShopBag_ChangeIndex(1);
    ShopBag_Refresh(1);
}

// Routes by item id first, then by INT_Use and the owned count. Nothing happens for an item that
// has no account record, has no data row or has INT_Use 0.
void ShopBag_UseItem(int itemId) {
    qorex::CAccountData* account = GetAccountData();
    const qorex::CProItemData* record = account ? account->GetProItemById(itemId) : nullptr;
    const qorex::CDataRow* item = Util_GetItemRow(itemId);
    if (!record || !item) return;
    const int use = item->GetInt("INT_Use");
    if (use == 0) return;
    // A change of god is one use whatever the count: it goes through the god choice, never the
    // use-many dialog, whose request the server does not take for it.
    if (itemId == kShopBagGodChangeItemId) {
        auto& commands = Cinematic_Function_List();
        auto it = commands.find(kCinematicOpenSelectGod);
        if (it == commands.end()) {
            script::log().warn("bag: the god choice is not available");
            return;
        }
        auto step = qorex::Cjson::Create();
        // The handler takes its arguments as a JSON step, so one is built here for this single
        // call.
        step->SetValueInt("cmd", kCinematicOpenSelectGod);
        step->SetValueBool("IsGameState", true);
        it->second(*step);
        return;
    }
    // With INT_Use 2, three owned send a single use at once and four open the dialog; with INT_Use
    // 1 a single use is sent whatever the count.
    if (use == 1 || record->GetItemCnt() <= kShopBagUseOneUpTo) {
        if (isShield(itemId) && CommUIFunc_IsCityStatusOpened(CITY_STATUS_SHIELD)) {
            // The id is kept in the module state because Shopbag_UseShield takes no argument.
            shopbagState()->shieldId = itemId;
            MessageBox_CreateTwo(GetGameTextChar("LC_POPBOX_Buff_Replace_Detail1"),
                                 GetGameTextChar("LC_COMMON_Warning"),
                                 GetGameTextChar("LC_COMMON_Cancel"), {}, {},
                                 GetGameTextChar("LC_COMMON_Ok"),
                                 [](const MessageBoxParam&) { Shopbag_UseShield(); }, {});
            return;
        }
        sendUseOne(itemId);
        return;
    }
    if (use == 2) ShopBag_BuyOrUseMoreOpen(itemId, false);
}

// Also registered by name, so it can run with no shield waiting; the range check then stops it.
// Resetting the id after sending makes a second call do nothing.
void Shopbag_UseShield() {
    const int id = shopbagState()->shieldId;
    if (!isShield(id)) return;
    sendUseOne(id);
    shopbagState()->shieldId = -1;
}

namespace {

script::ModuleRegistrar shopbagModule(
    {"shopbag/shopbag",
     {},
     [] {
         // The state is renewed before the names are defined, so nothing called by name meets old
         // values. The row cache is left alone here and on unload.
         shopbagState().reset();
         auto& r = script::Registry::instance();
         r.define(byname::ShopBag_Open, ShopBag_Open);
         r.define(byname::ShopBag_InitData, ShopBag_InitData);
         r.define(byname::ShopBag_CheckRedPoint, ShopBag_CheckRedPoint);
         r.define(byname::ShopBag_RefreshDiamond, ShopBag_RefreshDiamond);
         r.define(byname::ShopBag_Clear, ShopBag_Clear);
         r.define(byname::ShopBag_RefreshShown, ShopBag_RefreshShown);
         r.define(byname::Shopbag_UseShield, Shopbag_UseShield);
         ShopDock_Load();
     },
     [] {
         shopbagState().drop();
         ShopDock_Drop();
     }});

}  // namespace
