// The item box over the page "ui_messageBoxitem".
#include "game/UISystem/MessageBox/MessageBoxItem.h"

#include "engine/Button.h"
#include "engine/Text.h"
#include "game/Enum/DataFileType.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Log.h"

#include <string>

namespace {

void setLabel(const engine::Node* parent, int tag, std::string_view text) {
    if (engine::Text* label = UI_GetText(parent, tag)) label->setString(std::string(text));
}

// The close button: the box goes without acting, and the ring steps back by one.
void closeItemBox(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    MessageBox_SetPageRecord(kMessageBoxItemPage, nullptr);
    UI_ClosePageLayerByName(kMessageBoxItemPage);
    MessageBox_StepBack();
}

}  // namespace

void MessageBoxItem_Create(int itemID, MessageBoxFunc confirmFun, MessageBoxParam params) {
    // Without its row the box could name neither the item nor what it does: none is shown, and
    // no slot of the ring is taken for it.
    if (!Util_GetItemRow(itemID)) {
        script::log().warn("item box: no item row for id {}", itemID);
        return;
    }
    const qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    const qorex::CProItemData* owned = account ? account->GetProItemById(itemID) : nullptr;

    MessageBoxRecord record;
    record.Type = MessageBoxType_Item;
    record.itemID = itemID;
    record.price = CommUIFunc_GetShopPrice(itemID);
    record.cnt = owned ? owned->GetItemCnt() : 0;
    record.confirmFun = std::move(confirmFun);
    record.params = std::move(params);
    MessageBox_CreateItem(MessageBox_StoreRecord(std::move(record)));
}

void MessageBox_CreateItem(std::shared_ptr<const MessageBoxRecord> record) {
    if (!record) return;
    engine::Widget* page = UI_GetPageLayerByName(kMessageBoxItemPage);
    if (!page) {
        page = UI_CreatePageLayerByFileName(kMessageBoxItemPage, EUIOpenAction_Enlarge,
                                            enZorderMsgBox);
    }
    if (!page) {
        script::log().warn("message box page {} could not be created", kMessageBoxItemPage);
        return;
    }
    MessageBox_SetPageRecord(kMessageBoxItemPage, record);
    if (engine::Button* close = UI_GetButton(page, kItemBoxCloseTag))
        close->addTouchEventListener(closeItemBox);

    if (const qorex::CDataRow* row = Util_GetItemRow(record->itemID)) {
        Util_SetIcon(dynamic_cast<engine::Widget*>(UI_GetNode(page, kItemBoxIconTag)), row);
        setLabel(page, kItemBoxNameTag, GetGameTextChar(row->GetChar("STR_LC_T")));
        setLabel(page, kItemBoxDescriptionTag, GetGameTextChar(row->GetChar("STR_LC_D")));
    }
    setLabel(page, kItemBoxOwnedCaptionTag, GetGameTextChar("LC_COMMON_Own1"));
    setLabel(page, kItemBoxOwnedCountTag, std::to_string(record->cnt));

    engine::Button* use = UI_GetButton(page, kItemBoxUseTag);
    engine::Button* getUse = UI_GetButton(page, kItemBoxGetUseTag);
    for (engine::Button* button : {use, getUse}) {
        if (!button) continue;
        button->setVisible(false);
        button->addTouchEventListener(MessageBox_CallBack);
    }
    if (record->cnt > 0) {
        if (use) {
            use->setVisible(true);
            setLabel(use, kItemBoxUseLabelTag, GetGameTextChar("LC_COMMON_Use"));
        }
    } else if (getUse && record->price > 0) {
        // An item the shop does not sell (no price) cannot be got here: the box only shows it.
        getUse->setVisible(true);
        setLabel(getUse, kItemBoxGetUseLabelTag, GetGameTextChar("LC_COMMON_Get_Use"));
        setLabel(getUse, kItemBoxPriceTag, std::to_string(record->price));
    }
}
