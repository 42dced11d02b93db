// The buy-or-use-many dialog over the bag: a count between 1 and the mode's maximum, chosen by
// slider, plus and minus or typed, then one buy or one use request for it.
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/shopbag/shopbag/shopbag.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Lives while the dialog is open; a new opening replaces it whole.
struct Dialog {
    int itemId = 0;
    bool buy = false;
    // For buying this is kShopBagBuyMax; for using it is the smaller of kShopBagUseMax and the
    // number owned.
    int max = 0;
    int count = 0;
    // Stays 0 when the dialog is for using, where no price is shown.
    int unitPrice = 0;
};
Dialog& dialog() {
    static Dialog d;
    return d;
}

engine::Widget* dialogPage() {
    return UI_GetPageLayerByName(kShopBagBuyPage);
}

// Brings the field and the price in line with the stored count, so the count must be stored before
// this is called. At a unit price of 20 and a count of 3 the price text is made from 60.
void refreshTexts() {
    engine::Widget* p = dialogPage();
    if (!p) return;
    const Dialog& d = dialog();
    if (engine::EditBox* field = UI_GetTextField(p, EUIShopBagBuy_Field))
        field->setText(std::to_string(d.count));
    if (d.buy) UI_SetTextByTag(p, EUIShopBagBuy_Price, ShopBag_PriceStr(d.unitPrice * d.count));
}

// Does not limit the count: the plus and minus buttons and the typed field check the range before
// they call it.
void setCount(int count) {
    dialog().count = count;
    if (engine::Slider* slider = UI_GetSlider(dialogPage(), EUIShopBagBuy_Slider))
        slider->setPercent(count);
    refreshTexts();
}

void closeDialog() {
    dialog() = Dialog{};
    UI_ClosePageLayerByName(kShopBagBuyPage);
}

void confirm() {
    // A copy, so the request is built from values that closeDialog's reset cannot touch.
    const Dialog d = dialog();
    // closeDialog puts the count back to 0, so a second release after the first sends no second
    // request.
    if (d.count < 1) return;
    if (d.buy) {
        protocol::BuyItemInfo info;
        info.set_itemid(d.itemId);
        info.set_operation(0);
        info.set_discountid(0);
        info.set_cnt(d.count);
        WaitingConnnect_Start();
        Packet_Full(BUY_ITEM_REQ, info);
    } else {
        protocol::UseItemInfo info;
        info.set_itemid(d.itemId);
        info.set_optype(0);
        info.set_itemcnt(d.count);
        Packet_Full(USE_ITEM_REQ, info);
    }
    closeDialog();
}

// A typed count: no number counts as 0; the result is kept within 1 and the maximum.
int typedCount(const std::string& text, int max) {
    // The comparison with the maximum is made on the double, before the cast, so a number too
    // large for an int never reaches it. With a maximum of 99, 2.9 gives 2 and 3000000000 gives
    // 99; infinity is not finite and gives 1.
    const double n = ToNumber(text);
    if (!std::isfinite(n) || n < 1) return 1;
    return n >= max ? max : std::max(1, static_cast<int>(n));
}

}  // namespace

// Asks for the page first, because the stored count is reset only by closeDialog and could outlast
// a page that was closed some other way.
int ShopBag_BuyOrUseMoreCount() {
    return dialogPage() ? dialog().count : 0;
}
int ShopBag_BuyOrUseMoreMax() {
    return dialogPage() ? dialog().max : 0;
}

// All table lookups come before the page is created, so an unknown item, or a purchase of an item
// with no shop row, opens nothing and leaves the dialog state alone.
void ShopBag_BuyOrUseMoreOpen(int itemId, bool buy) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* item = data ? data->GetGameData(DataFileItem, itemId) : nullptr;
    if (!item) return;
    const qorex::CDataRow* shop =
        buy ? data->GetGameDataStrKey(DataFileShop, item->GetChar("ItemID")) : nullptr;
    if (buy && !shop) return;
    engine::Widget* p = UI_CreatePageLayerByFileName(kShopBagBuyPage);
    if (!p) return;
    const qorex::CAccountData* account = GetAccountData();
    const qorex::CProItemData* record = account ? account->GetProItemById(itemId) : nullptr;
    const int owned = record ? record->GetItemCnt() : 0;

    Dialog& d = dialog();
    // Filled before the widgets are wired, since their callbacks and refreshTexts read this shared
    // state. With 7 owned and a larger kShopBagUseMax, a use dialog starts with maximum 7 and
    // count 1.
    d = Dialog{itemId, buy, buy ? kShopBagBuyMax : std::min(kShopBagUseMax, owned), 1,
               shop ? shop->GetInt("INT_ShopPrice") : 0};

    Util_SetIcon(dynamic_cast<engine::Widget*>(UI_GetNode(p, EUIShopBagBuy_Icon)), item);
    UI_SetTextByTag(p, EUIShopBagBuy_Name, GetGameTextChar(item->GetChar("STR_LC_T")));
    UI_SetTextByTag(p, EUIShopBagBuy_OwnLabel, GetGameTextChar("LC_COMMON_Own"));
    UI_SetTextByTag(p, EUIShopBagBuy_OwnCount, GetFormatNumberString(owned));

    engine::Node* get = UI_GetNode(p, EUIShopBagBuy_Get);
    engine::Node* ok = UI_GetNode(p, EUIShopBagBuy_Ok);
    UI_SetTextByTag(p, EUIShopBagBuy_Title,
                    GetGameTextChar(buy ? "LC_COMMON_Get" : "LC_COMMON_Use"));
    if (get) get->setVisible(buy);
    if (ok) ok->setVisible(!buy);
    UI_SetTextByTag(get, EUIShopBagBuy_GetLabel, GetGameTextChar("LC_COMMON_Get"));
    UI_SetTextByTag(ok, EUIShopBagBuy_OkLabel, GetGameTextChar("LC_COMMON_Ok"));
    // The page holds both buttons, but only the one left visible for this mode gets the confirm
    // action.
    UI_OnRelease(buy ? get : ok, confirm);
    UI_OnRelease(UI_GetNode(p, EUIShopBagBuy_Close), closeDialog);
    UI_OnRelease(UI_GetNode(p, EUIShopBagBuy_Plus), [] {
        // Reads dialog() at each press instead of capturing values, so it steps from wherever the
        // slider or the field last put the count. At the maximum a press does nothing.
        if (dialog().count < dialog().max) setCount(dialog().count + 1);
    });
    UI_OnRelease(UI_GetNode(p, EUIShopBagBuy_Minus), [] {
        if (dialog().count > 1) setCount(dialog().count - 1);
    });
    if (engine::Slider* slider = UI_GetSlider(p, EUIShopBagBuy_Slider)) {
        // The slider's percent is the count itself, not a hundredth: with a maximum of 20,
        // position 5 means five items. The scale is therefore set before the position.
        slider->setMaxPercent(d.max);
        slider->setPercent(d.count);
        // The slider reaches 0, but a count of nothing cannot be bought or used: its low end
        // stands for 1, as the field and the minus button keep it.
        slider->addEventListener([](engine::Slider* moved, int percent) {
            if (percent < 1) {
                percent = 1;
                moved->setPercent(percent);
            }
            // Stores the count directly rather than through setCount, because the slider already
            // stands at this position.
            dialog().count = percent;
            refreshTexts();
        });
    }
    if (engine::EditBox* field = UI_GetTextField(p, EUIShopBagBuy_Field)) {
        field->setPlaceHolder("");
        field->setEventListener([](engine::EditBox* sender, engine::EditBox::Event event) {
            // Typing alone changes nothing; the text becomes the count on Return, and setCount
            // then writes the limited number back into the field.
            if (event != engine::EditBox::Event::Return) return;
            setCount(typedCount(sender->getText(), dialog().max));
        });
    }
    refreshTexts();
}
