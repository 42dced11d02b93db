// The module `ui/Material_Single`: the instant-buy list of one item's shop offers.
#include "game/ui/items/Material_Single.h"
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/items/Material_List.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <string>
#include <vector>

namespace {

// Lists the shop offers for one item on a page and sends the buy request for the row that is
// tapped. Opening empties the state, stores the item id, draws the two counts, then looks up
// offers by text key and appends one row for each. A row's tag is its place in the shared `rows`
// vector counted from 1, and a tap uses it to get back to the offer's item id. Closing empties
// that vector and refreshes the building upgrade page.
struct MaterialSingleState {
    // The item the page was opened for, not an offer's id; the refresh reads it for the owned
    // count.
    int itemId = 0;
    std::vector<int> rows;  // list position - 1 -> the offer's item id
};

// The holder is made on first use and not deleted, so no static destructor can end it while other
// code still reaches for it.
script::ModuleState<MaterialSingleState>& materialSingleState() {
    static auto* s = new script::ModuleState<MaterialSingleState>();
    return *s;
}

engine::Widget* materialSinglePage() {
    return UI_GetPageLayerByName(kMaterialSinglePage);
}

// Relies on the button's direct parent being the row that addOffer tagged: tag 2 sends rows[1]. A
// sender without a parent counts as tag 0.
void onBuy(engine::Widget* sender) {
    engine::Node* row = sender ? sender->getParent() : nullptr;
    const auto& rows = materialSingleState()->rows;
    const int n = row ? row->getTag() : 0;
    // Has to come before the subtraction, as a 0 would wrap to a huge index. A tap after the rows
    // were cleared also ends here.
    if (n < 1 || static_cast<size_t>(n) > rows.size()) return;
    protocol::BuyItemInfo info;
    info.set_itemid(rows[static_cast<size_t>(n) - 1]);
    info.set_operation(0);
    info.set_discountid(0);
    WaitingConnnect_Start();
    Packet_Full(BUY_ITEM_REQ, info);
}

// ShopID serves both as the key into the item table and as the id sent when buying. If the list or
// the clone is missing, neither `rows` nor the list grows, so tags and positions stay in step.
void addOffer(engine::Widget* p, const qorex::CDataRow* shop) {
    engine::ListView* list = UI_GetListView(p, EUIMaterialList_List);
    std::shared_ptr<engine::Layout> row =
        UI_GetCloneLayout(UI_GetLayout(p, EUIMaterialList_RowTemplate));
    if (!list || !row) return;
    MaterialSingleState& s = *materialSingleState();
    const int offerItem = shop->GetInt("ShopID");
    // Read before the push below, so the first row gets 1.
    row->setTag(static_cast<int>(s.rows.size()) + 1);
    // Not tested for null, because Material_Single_OpenPage gets here only after a lookup through
    // the same instance.
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (const qorex::CDataRow* item = data->GetGameData(DataFileItem, offerItem)) {
        Util_SetIcon(dynamic_cast<engine::Widget*>(UI_GetNode(row.get(), EUIMaterialList_RowIcon)),
                     item);
        UI_SetTextByTag(row.get(), EUIMaterialList_RowName,
                        GetGameTextChar(item->GetChar("STR_LC_T")));
        UI_SetTextByTag(row.get(), EUIMaterialSingle_RowDesc,
                        GetGameTextChar(item->GetChar("STR_LC_D")));
        // The caption over the icon only for an item that has one.
        const std::string& caption = item->GetChar("STR_Pic");
        UI_SetTextByTag(row.get(), EUIMaterialSingle_RowAmount, caption);
        UI_SetVisibleByTag(row.get(), EUIMaterialSingle_RowAmount, !caption.empty());
        UI_SetTextByTag(row.get(), EUIMaterialList_RowPrice,
                        GetFormatNumberString(shop->GetInt("INT_ShopPrice")));
        engine::Node* buy = UI_GetNode(row.get(), EUIMaterialList_RowBuy);
        UI_SetTextByTag(buy, EUIMaterialList_RowBuyLabel, GetGameTextChar("LC_CHAT_Send_envelope"));
        UI_OnRelease(buy, onBuy);
    }
    s.rows.push_back(offerItem);
    list->pushBackCustomItem(row);
}

}  // namespace

void Material_Single_OpenPage(int itemID) {
    // Cleared before the page is made, so that tags start again at 1 and a failed opening leaves
    // no old offers behind.
    materialSingleState()->rows.clear();
    engine::Widget* p = UI_CreatePageLayerByFileName(kMaterialSinglePage);
    if (!p) return;
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    // Must precede Material_Single_RefreshPage, which counts the owned items by this id.
    materialSingleState()->itemId = itemID;
    UI_SetTextByTag(p, EUIMaterialList_Title, GetGameTextChar("LC_STORE_Instant_Buy_Title"));
    UI_OnRelease(UI_GetNode(UI_GetNode(p, EUIMaterialList_BackNode), EUIMaterialList_Back), [] {
        UI_ClosePageLayerByName(kMaterialSinglePage);
        Material_Single_Close();
    });
    Material_Single_RefreshPage();
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* item = data ? data->GetGameData(DataFileItem, itemID) : nullptr;
    if (!item) return;
    const std::string key = item->GetChar("ItemID");
    // An offer under the plain key wins, and the numbered ones are then not looked up.
    if (const qorex::CDataRow* exact = data->GetGameDataStrKey(DataFileShop, key)) {
        addOffer(p, exact);
        return;
    }
    // A numbered series: "_1", "_2", ... up to the first number without a row.
    for (int n = 1;; ++n) {
        // With rows "gem_1", "gem_2" and "gem_4" for the key "gem", two offers are listed: the gap
        // at 3 ends the search.
        const qorex::CDataRow* shop =
            data->GetGameDataStrKey(DataFileShop, key + "_" + std::to_string(n));
        if (!shop) break;
        addOffer(p, shop);
    }
}

// Updates only the two counts and leaves the offer rows alone; with the page closed it does
// nothing.
void Material_Single_RefreshPage() {
    engine::Widget* p = materialSinglePage();
    if (!p) return;
    UI_SetTextByTag(p, EUIMaterialList_Diamonds,
                    GetFormatNumberString(CommUIFunc_GetResNumByResType(RES_DIAMOND)));
    UI_SetTextByTag(p, EUIMaterialSingle_Owned,
                    GetGameTextChar("LC_COMMON_Own") + " " +
                        GetFormatNumberString(Util_GetItemCount(materialSingleState()->itemId)));
}

// Does not close the page itself; the back button's handler does that first.
void Material_Single_Close() {
    materialSingleState()->rows.clear();
    Script_gc();
    BuildingLvup_RefreshPage();
}

// Hands out a copy, and an empty one while the page is closed, even if the state still holds rows.
std::vector<int> Material_Single_RowItems() {
    return materialSinglePage() ? materialSingleState()->rows : std::vector<int>{};
}

namespace {

script::ModuleRegistrar materialSingleModule(
    {"ui/Material_Single",
     {},
     [] {
         // Reset before the names are defined, so that calls made through them start from fresh
         // state.
         materialSingleState().reset();
         auto& r = script::Registry::instance();
         r.define(byname::Material_Single_OpenPage, Material_Single_OpenPage);
         r.define(byname::Material_Single_RefreshPage, Material_Single_RefreshPage);
         r.define(byname::Material_Single_Close, Material_Single_Close);
     },
     [] { materialSingleState().drop(); }});

}  // namespace
