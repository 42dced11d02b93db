// The boxes of a refusal for want of diamonds or of a resource, the one refusal with a box of
// its own, using an item with the missing count bought, and the flag and switch helpers.
#include "game/Util/Util.h"

#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/ExtraState.h"
#include "game/names/Gamelogic_Names.h"
#include "game/names/Material_List_Names.h"

#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CQXUtils.h"

#include <algorithm>

namespace {

// Items whose shop price a refused rename or portrait change names, and the prices to show
// when the shop has no row for them.
constexpr int kRenameItemId = 110;
constexpr int kRenameFallbackPrice = 40;
constexpr int kPortraitItemId = 116;
constexpr int kPortraitFallbackPrice = 200;

// Operation of a purchase: buy with diamonds and use at once.
constexpr int kBuyAndUse = 1;

int shopPrice(int itemId, int fallback) {
    const qorex::CDataRow* row = Util_GetShopItemConfByItemId(itemId);
    return row ? row->GetInt("INT_ShopPrice") : fallback;
}

int resourceOfRefusal(int code) {
    switch (code) {
        case kRefusalNoCoin:
            return RES_COIN;
        case kRefusalNoStone:
            return RES_STONE;
        case kRefusalNoIron:
            return RES_IRON;
        case kRefusalNoWood:
            return RES_WOOD;
        case kRefusalNoFood:
        default:
            return RES_FOOD;
    }
}

// A shortage box: cancel on the left, a green "get" on the right.
void shortageBox(const std::string& message, MessageBoxFunc get) {
    MessageBox_CreateTwo(message, GetGameTextChar("LC_COMMON_splash_hint_1_title"),
                         GetGameTextChar("LC_COMMON_Cancel"), {}, {},
                         GetGameTextChar("LC_COMMON_Get"), std::move(get), {}, true);
}

}  // namespace

void Util_DiamondNotEnough(std::optional<std::string_view> text, std::optional<int> command) {
    std::string message;
    // A refusal without a text still says what is missing.
    if (!text || !command || text->empty()) {
        message = GetGameTextChar("LC_ALERT_diamond_limit");
    } else if (*command == RENAME_REQ) {
        message = GameTextStringReplace(GetGameTextChar("LC_CHAT_role_change7"),
                                        shopPrice(kRenameItemId, kRenameFallbackPrice), 1);
    } else if (*command == SET_USER_ICON_REQ) {
        message = GameTextStringReplace(GetGameTextChar("LC_CHAT_role_change7"),
                                        shopPrice(kPortraitItemId, kPortraitFallbackPrice), 1);
    } else {
        message = std::string(*text);
    }
    shortageBox(message, [](const MessageBoxParam&) { byname::GameLogic_IapListReq(); });
}

void Util_ResourceNotEnough(std::optional<std::string_view> textKey, int code) {
    // A refusal whose key is empty or not in the text table still says what is missing.
    std::string message = textKey ? GetGameTextChar(*textKey) : std::string();
    if (message.empty()) message = GetGameTextChar("LC_COMMON_Resouece_lack");
    const int resType = resourceOfRefusal(code);
    shortageBox(message,
                [resType](const MessageBoxParam&) { byname::Material_List_OpenPage(resType); });
}

bool Util_DoNormalErrorInfo(std::optional<int> code, std::optional<std::string_view> text) {
    if (!code || !text) return false;
    if (*code != kRefusalRedBagExpired) return false;
    if (text->empty()) return false;
    MessageBox_CreateOne(*text, GetGameTextChar("LC_COMMON_sever_restart_title"),
                         GetGameTextChar("LC_COMMON_Ok"));
    return true;
}

void Util_UseAndBuyItem(int itemId, int count) {
    if (count <= 0 || itemId <= 0) return;
    const qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    if (!account) return;
    const qorex::CProItemData* item = account->GetProItemById(itemId);
    const int owned = item ? std::max(item->GetItemCnt(), 0) : 0;
    const int used = std::min(count, owned);
    const int bought = count - used;
    if (used > 0) {
        WaitingConnnect_Start();
        protocol::UseItemInfo use;
        use.set_itemid(itemId);
        use.set_optype(0);
        use.set_itemcnt(used);
        Packet_Full(USE_ITEM_REQ, use);
    }
    if (bought > 0) {
        WaitingConnnect_Start();
        protocol::BuyItemInfo buy;
        buy.set_itemid(itemId);
        buy.set_operation(kBuyAndUse);
        buy.set_discountid(0);
        buy.set_cnt(bought);
        Packet_Full(BUY_ITEM_REQ, buy);
    }
}

// ---------------------------------------------------------------------------------------------
// Flags and switches

bool Util_CheckFlag(int64_t value, int bit) {
    return qorex::CQXUtils::IsHasFlags(value, bit);
}

void Util_SetVipDisplayEnable(bool on) {
    game::util::extraState().vipDisplayEnable = on;
}

bool Util_IsVipDisplayEnable() {
    return game::util::extraState().vipDisplayEnable.value_or(false);
}
