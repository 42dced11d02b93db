// The dock shop "UI/dock_shop": the server's offers at their discounted prices, the featured sale
// offer, the rows still locked by VIP level, the refresh and the purchase, and the rule of the
// dock's sale bubble.
#include "game/shopbag/shopbag/ShopDock.h"

#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/RichText.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/items/Material_List.h"
#include "game/ui/items/Vip.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Keeps the last offer list the server sent and draws the dock page from it. Shop_DockNtf parses,
// sorts and stores a list, then redraws the open page or raises the sale notice. Shop_Open does
// nothing until a list is stored; it wires the fixed buttons and then fills the page. Shop_Refresh
// splits the stored list into the featured panel and the row vectors of DockState, which the list
// view's callbacks read by index. Buying and refreshing only send requests, and changed offers
// come back as a new list.
constexpr int kUnlockLevels[] = {2, 5, 8, 12, 15};
// The order is shared with the page and with `shown` in Shop_Open: entry 0 belongs to button tag 1
// and amount tag 11, entry 3 to tags 4 and 14. Reordering one means reordering the others.
constexpr int kResourceButtons[] = {RES_FOOD, RES_WOOD, RES_IRON, RES_COIN};

struct DockState {
    // Empty until the first list parses; the page cannot open before that.
    std::optional<protocol::DockInfo> offers;
    // Cleared by opening the dock and set again by a list that arrives while the page is closed.
    bool saleNotice = true;
    // The list's rows: offers by their place in `offers`, then the VIP levels still locked.
    std::vector<int> listedOffers;
    // Both vectors are rebuilt together by Shop_Refresh, as the listed places are only right for
    // the list they were taken from.
    std::vector<int> lockedLevels;
};

// The unlock text a locked row adds beside its name, found again when the row is bound anew.
constexpr int kShopDockUnlockTextTag = 0x0D0C;

// Allocated once and not freed, so no destructor runs at program exit while other code might still
// reach the state.
script::ModuleState<DockState>& shopDockState() {
    static auto* s = new script::ModuleState<DockState>();
    return *s;
}

engine::Widget* dockShopPage() {
    return UI_GetPageLayerByName(kDockShopPage);
}

std::string priceText(int64_t price, int costType) {
    return GetFormatNumberString(static_cast<double>(price), costType != RES_DIAMOND);
}

// The discount is the share of the price still paid, in percent: 70 reads "-30%".
std::string discountText(int discount) {
    return "-" + std::to_string(100 - discount) + "%";
}

// The badge of what an offer takes off its price; an offer at its full price shows none.
void setDiscount(engine::Node* parent, int tag, int discount) {
    // The text is written in both cases, so a reused row going from 70 to 100 loses its old badge.
    const bool off = discount < 100;
    UI_SetTextByTag(parent, tag, off ? discountText(discount) : std::string());
    UI_SetVisibleByTag(parent, tag, off);
}

// Shop_DockRefreshAck ends the wait started here; the new offers themselves come through
// Shop_DockNtf.
void sendRefresh() {
    WaitingConnnect_Start();
    Packet_Cmd(DOCK_REFRESH_REQ);
}

// Serves the list rows and the featured panel alike. The offer id travels in the button's user
// int, put there by setButton, and a disabled button sends nothing.
void buy(engine::Widget* sender) {
    if (!sender || !sender->isEnabled()) return;
    protocol::SingleInt32 ask;
    ask.set_id(sender->getUserInt());
    WaitingConnnect_Start();
    Packet_Full(DOCK_BUY_ITEM_REQ, ask);
}

// Stores the offer's id, not its place in the list, since places can change with the next list.
// Only status 0 leaves the button enabled.
void setButton(engine::Node* node, const protocol::ProDockItemInfo& offer) {
    auto* button = dynamic_cast<engine::Widget*>(node);
    if (!button) return;
    button->setUserInt(offer.id());
    button->setEnabled(offer.status() == 0);
    button->setBright(offer.status() == 0);
}

void setCaption(engine::Node* parent, int tag, const qorex::CDataRow* item) {
    // An item with no caption on its icon shows no empty label there.
    const std::string caption = Util_GetItemCaption(item);
    UI_SetTextByTag(parent, tag, caption);
    UI_SetVisibleByTag(parent, tag, !caption.empty());
}

// Without an item row or a panel nothing is touched. The buy action is not set here, because
// Shop_Open wires this fixed button once.
void drawFeatured(engine::Widget* p, const protocol::ProDockItemInfo& offer) {
    const qorex::CDataRow* item = Util_GetItemRow(offer.item().id());
    engine::Node* panel = UI_GetNode(p, EUIDockShop_SalePanel);
    if (!item || !panel) return;
    UI_SetTextByTag(panel, EUIDockShop_SaleName, GetGameTextChar(item->GetChar("STR_LC_T")));
    UI_SetVisibleByTag(panel, EUIDockShop_SaleSold, offer.status() > 0);
    engine::Node* button = UI_GetNode(panel, EUIDockShop_SaleBuy);
    setButton(button, offer);
    Util_SetIcon(dynamic_cast<engine::Widget*>(UI_GetNode(panel, EUIDockShop_SaleIcon)), item);
    setCaption(panel, EUIDockShop_SaleCaption, item);
    // In the featured panel both prices and the cost icon are children of the buy button, whereas
    // in a list row they belong to the row.
    UI_SetTextByTag(button, EUIDockShop_SaleFull, priceText(offer.cost(), offer.costtype()));
    UI_SetTextByTag(button, EUIDockShop_SalePrice,
                    priceText(Shop_DiscountedPrice(offer), offer.costtype()));
    if (engine::ImageView* icon = UI_GetImageView(button, EUIDockShop_SaleCostIcon))
        icon->loadTexture(CommUIFunc_GetSmallIconByResType(offer.costtype()),
                          engine::TextureResType::Plist);
    setDiscount(panel, EUIDockShop_SaleDiscount, offer.discount());
}

// A row widget can be bound to one offer after another, so the sold mark, caption, badge and tint
// are each written for both outcomes rather than only switched on.
void fillRow(engine::Widget* row, const protocol::ProDockItemInfo& offer) {
    const qorex::CDataRow* item = Util_GetItemRow(offer.item().id());
    if (!item) return;
    engine::Node* button = UI_GetNode(row, EUIDockShop_RowBuy);
    setButton(button, offer);
    UI_OnRelease(button, buy);
    UI_SetTextByTag(row, EUIDockShop_RowFull, priceText(offer.cost(), offer.costtype()));
    UI_SetTextByTag(row, EUIDockShop_RowPrice,
                    priceText(Shop_DiscountedPrice(offer), offer.costtype()));
    if (engine::ImageView* icon = UI_GetImageView(row, EUIDockShop_RowCostIcon))
        icon->loadTexture(CommUIFunc_GetSmallIconByResType(offer.costtype()),
                          engine::TextureResType::Plist);
    UI_SetTextByTag(row, EUIDockShop_RowName, GetGameTextChar(item->GetChar("STR_LC_T")));
    UI_SetTextByTag(row, EUIDockShop_RowDesc, GetGameTextChar(item->GetChar("STR_LC_D")));
    Util_SetIcon(dynamic_cast<engine::Widget*>(UI_GetNode(row, EUIDockShop_RowIcon)), item);
    setCaption(row, EUIDockShop_RowCaption, item);
    UI_SetVisibleByTag(row, EUIDockShop_RowSold, offer.status() > 0);
    setDiscount(row, EUIDockShop_RowDiscount, offer.discount());
    if (auto* bg = dynamic_cast<engine::Widget*>(UI_GetNode(row, EUIDockShop_RowBackground))) {
        bg->setGray(false);
        bg->setColor(Shop_RowTint(offer));
    }
}

// Pressing a locked row opens the VIP page instead of buying.
void fillLockedRow(engine::Widget* row, int level) {
    UI_OnRelease(row, [] { byname::Vip_OpenPage(); });
    if (engine::Text* name = UI_GetText(row, EUIDockShop_RowName)) {
        // The unlock line stands in the name's place; the empty name is hidden under it.
        name->setString("");
        name->setVisible(false);
        // The name lies inside the row, so it always has a parent to hold the line.
        engine::Node* holder = name->getParent();
        // Binding the same row again would otherwise stack a second unlock line on the first.
        holder->removeChildByTag(kShopDockUnlockTextTag);
        auto rich = engine::RichText::create();
        rich->setTag(kShopDockUnlockTextTag);
        rich->setContentSize(name->getContentSize());
        rich->setAnchorPoint({0.5f, 0.5f});
        const engine::Size size = name->getContentSize();
        const engine::Vec2 anchor = name->getAnchorPoint();
        // Turns the name's position, which refers to its own anchor, into the centre that the new
        // text is anchored at. A name at x 10 with anchor 0 and width 200 gives 10 + 0.5 * 200 =
        // 110; an anchor of 0.5 gives no shift.
        rich->setPosition({name->getPosition().x + (0.5f - anchor.x) * size.width,
                           name->getPosition().y + (0.5f - anchor.y) * size.height});
        rich->pushBackElement(engine::RichElement::makeText(
            1, {255, 255, 255}, 255,
            GameTextStringReplace(GetGameTextChar("LC_VIP_VIP_Unlock"), level, 0),
            "font/myfont_nocn.ttf", 22));
        holder->addChild(rich);
    }
    for (int tag : {EUIDockShop_RowIcon, EUIDockShop_RowBackground}) {
        if (auto* w = dynamic_cast<engine::Widget*>(UI_GetNode(row, tag))) w->setGray(true);
    }
}

// Row `index` of the offer list: an offer, or after them a locked VIP level.
void bindShopDockRow(engine::Widget& row, int index) {
    const DockState& s = *shopDockState();
    const auto at = static_cast<size_t>(index);
    // With three offers and two locked levels, indexes 0 to 2 are offers, 3 and 4 are the levels
    // at places 0 and 1, and 5 binds nothing.
    if (at < s.listedOffers.size()) {
        if (s.offers) fillRow(&row, s.offers->items(s.listedOffers[at]));
    } else if (at - s.listedOffers.size() < s.lockedLevels.size()) {
        fillLockedRow(&row, s.lockedLevels[at - s.listedOffers.size()]);
    }
}

}  // namespace

// Widened to 64 bits before multiplying: a cost of 30000000 at 80 passes through 2400000000, more
// than a 32-bit int holds. The division drops the fraction, so 99 at 75 costs 74.
int64_t Shop_DiscountedPrice(const protocol::ProDockItemInfo& offer) {
    return int64_t{offer.cost()} * offer.discount() / 100;
}

// The order of the tests matters: a sold offer is white whatever its discount, and each later
// limit relies on the smaller ones having failed. A discount of 55 is yellow, 56 to 70 purple, 71
// to 85 blue and anything above green.
engine::Color3B Shop_RowTint(const protocol::ProDockItemInfo& offer) {
    if (offer.status() > 0) return {0xFF, 0xFF, 0xFF};
    if (offer.discount() <= 55) return {0xFF, 0xF0, 0x8D};
    if (offer.discount() <= 70) return {0xCD, 0x8D, 0xFF};
    if (offer.discount() <= 85) return {0x62, 0xC6, 0xFF};
    return {0x81, 0xF7, 0x8F};
}

// Gives nullptr before the first list. The pointer leads into the module state, so what it shows
// changes with the next list and it should not be kept.
const protocol::DockInfo* Shop_GetDockInfo() {
    return shopDockState()->offers ? &*shopDockState()->offers : nullptr;
}

bool DackShop_CheckNeedSaleNotice() {
    const DockState& s = *shopDockState();
    if (!s.saleNotice || !s.offers) return false;
    for (const auto& offer : s.offers->items()) {
        // The first special offer alone decides, the same one Shop_Refresh features; once it is
        // sold there is no bubble even if another special follows.
        if (offer.type() == SPECIAL_ITEM) return offer.status() == 0;
    }
    return false;
}

void Shop_RefreshRes() {
    engine::Widget* p = dockShopPage();
    if (!p) return;
    UI_SetTextByTag(p, EUIDockShop_Diamonds,
                    GetFormatNumberString(CommUIFunc_GetResNumByResType(RES_DIAMOND)));
    engine::Node* panel = UI_GetNode(p, EUIDockShop_ResPanel);
    for (int i = 1; i <= 4; ++i) {
        UI_SetTextByTag(
            panel, 10 + i,
            GetFormatNumberString(CommUIFunc_GetResNumByResType(kResourceButtons[i - 1]), true));
    }
}

// May be called at any time: with the page closed or no list stored it does nothing. The row
// vectors are rebuilt from scratch on each call.
void Shop_Refresh() {
    engine::Widget* p = dockShopPage();
    const DockState& s = *shopDockState();
    if (!p || !s.offers) return;
    const protocol::DockInfo& dock = *s.offers;
    engine::Node* refresh = UI_GetNode(p, EUIDockShop_RefreshPanel);
    // At least one millisecond, so a refresh time already past starts a countdown of 0.001 seconds
    // instead of zero or a negative one.
    const int64_t left = std::max<int64_t>(1, MsUntilServerTime(dock.freshtime()));
    qorex::StartCountDown(UI_GetTextBMFont(refresh, EUIDockShop_CountDown),
                          static_cast<double>(left) / 1000.0);
    // Free refreshes and the cost exclude each other on the panel: with any left, the cost and its
    // images are hidden and the number left is shown.
    const bool paid = dock.freetimes() <= 0;
    for (int tag : {EUIDockShop_CostImage1, EUIDockShop_CostImage2, EUIDockShop_Cost})
        UI_SetVisibleByTag(refresh, tag, paid);
    UI_SetVisibleByTag(refresh, EUIDockShop_FreeTimes, !paid);
    if (paid) {
        UI_SetTextByTag(refresh, EUIDockShop_Cost, GetFormatNumberString(dock.frestcost(), true));
    } else {
        UI_SetTextByTag(refresh, EUIDockShop_FreeTimes,
                        GetGameTextChar("LC_BUILD_Blackmarket_Reset_button") + " " +
                            std::to_string(dock.freetimes()));
    }
    // Points into the stored list, which this function does not change. The row loop below
    // compares addresses to leave out just this offer, so further special offers appear as
    // ordinary rows.
    const protocol::ProDockItemInfo* featured = nullptr;
    for (const auto& offer : dock.items()) {
        if (offer.type() == SPECIAL_ITEM) {
            featured = &offer;
            break;
        }
    }
    if (featured) drawFeatured(p, *featured);
    engine::ListView* list = UI_GetListView(p, EUIDockShop_List);
    if (!list) return;
    DockState& st = *shopDockState();
    st.listedOffers.clear();
    st.lockedLevels.clear();
    // Offers without an item row have nothing to show.
    for (int i = 0; i < dock.items_size(); ++i)
        if (&dock.items(i) != featured && Util_GetItemRow(dock.items(i).item().id()))
            st.listedOffers.push_back(i);
    const qorex::CAccountData* account = GetAccountData();
    // A missing account counts as VIP 0, which lists all the unlock levels as locked.
    const int vip = account ? account->GetIntParam("VIP") : 0;
    // A level equal to the player's own is already open: VIP 5 leaves 8, 12 and 15.
    for (int level : kUnlockLevels)
        if (level > vip) st.lockedLevels.push_back(level);
    // The row source is set once per list view. Its callbacks look the state up at each call, so
    // later refreshes need only new vectors and a new count.
    if (!list->hasRowSource()) {
        const engine::Layout* offer = UI_GetLayout(p, EUIDockShop_RowTemplate);
        const engine::Layout* locked = UI_GetLayout(p, EUIDockShop_LockedTemplate);
        if (!offer || !locked) return;
        list->setRowSource(
            {UI_GetCloneLayout(offer), UI_GetCloneLayout(locked)},
            [](int index) {
                // The number returned picks from the template pair above: 0 is the offer row, 1
                // the locked row.
                return static_cast<size_t>(index) < shopDockState()->listedOffers.size() ? 0 : 1;
            },
            bindShopDockRow);
    }
    // Comes last, since the rows it asks for are bound from the vectors filled above.
    list->setRowCount(static_cast<int>(st.listedOffers.size() + st.lockedLevels.size()));
}

void Shop_Open() {
    DockState& s = *shopDockState();
    if (!s.offers) return;
    // Opening counts as having seen the sale, so the notice goes out until another list arrives
    // with the page closed.
    s.saleNotice = false;
    engine::Widget* p = UI_CreatePageLayerByFileName(kDockShopPage);
    if (!p) return;
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    UI_OnRelease(UI_GetNode(UI_GetNode(p, EUIDockShop_BackNode), EUIDockShop_Back),
                 [] { UI_ClosePageLayerByName(kDockShopPage); });
    UI_SetTextByTag(p, EUIDockShop_Title, GetGameTextChar("LC_BUILD_UI_Store"));
    engine::Node* panel = UI_GetNode(p, EUIDockShop_ResPanel);
    const ResourceShowFlags flags = GetResourceShowFlag(GetSenateBuildLevel());
    const bool shown[] = {flags.food, flags.wood, flags.iron, flags.coin};
    for (int i = 1; i <= 4; ++i) {
        const int type = kResourceButtons[i - 1];
        // The type is captured by value because the callback runs long after this loop has ended.
        UI_OnRelease(UI_GetNode(panel, i), [type] { Material_List_OpenPage(type); });
        // Each resource owns four widgets whose tags lie ten apart: the second one has 2, 12, 22
        // and 32, shown or hidden together.
        for (int tag : {i, 10 + i, 20 + i, 30 + i}) UI_SetVisibleByTag(panel, tag, shown[i - 1]);
    }
    UI_OnTouchByName(UI_GetNode(p, EUIDockShop_DiamondShop), "MaiMenuBar_ClickDiamondShop");
    engine::Node* refresh = UI_GetNode(p, EUIDockShop_RefreshPanel);
    UI_SetTextByTag(refresh, EUIDockShop_RefreshText,
                    GetGameTextChar("LC_BUILD_Blackmarket_Reset"));
    UI_OnRelease(UI_GetNode(refresh, EUIDockShop_RefreshButton), sendRefresh);
    UI_OnRelease(UI_GetNode(UI_GetNode(p, EUIDockShop_SalePanel), EUIDockShop_SaleBuy), buy);
    // Filling comes after the wiring; Shop_Refresh also runs alone later, when a new list reaches
    // the open page.
    Shop_RefreshRes();
    Shop_Refresh();
}

// Parses into a local message, so a body that does not parse leaves the previous offers in place.
void Shop_DockNtf(const std::string& body) {
    protocol::DockInfo info;
    if (!game::proto::Parse(info, body)) {
        script::log().warn("DOCK_NTF: body does not parse ({} bytes)", body.size());
        return;
    }
    // Sorted before storing, because the places in listedOffers refer to this order. It also fixes
    // which special offer counts as the first: the one with the lowest id.
    std::stable_sort(info.mutable_items()->begin(), info.mutable_items()->end(),
                     [](const auto& a, const auto& b) { return a.id() < b.id(); });
    DockState& s = *shopDockState();
    s.offers = std::move(info);
    // An open page is redrawn at once and needs no notice. A closed one rebuilds its row vectors
    // when it is next opened.
    if (dockShopPage()) {
        Shop_Refresh();
    } else {
        s.saleNotice = true;
    }
}

void Shop_DockRefreshAck(const std::string&) {
    WaitingConnnect_End();
}

// The wait ends before anything is checked, so an unreadable body cannot leave it running. The
// answer carries only an offer id; the item and amount for the reward display come from the stored
// list, and an unknown id shows nothing.
void Shop_DockBuyItemAck(const std::string& body) {
    WaitingConnnect_End();
    protocol::SingleInt32 ack;
    const DockState& s = *shopDockState();
    if (!game::proto::Parse(ack, body) || !s.offers) return;
    for (const auto& offer : s.offers->items()) {
        if (offer.id() != ack.id()) continue;
        RewardShowManager_ShowItemReward({RewardItem{offer.item().id(), offer.item().amount()}});
        return;
    }
}

// Starts from an empty state, then defines the functions by name before the sink is given those
// names for the three server messages.
void ShopDock_Load() {
    shopDockState().reset();
    auto& r = script::Registry::instance();
    r.define(byname::Shop_Open, Shop_Open);
    r.define(byname::Shop_Refresh, Shop_Refresh);
    r.define(byname::Shop_RefreshRes, Shop_RefreshRes);
    r.define(byname::DackShop_CheckNeedSaleNotice, DackShop_CheckNeedSaleNotice);
    r.define(byname::Shop_DockNtf, Shop_DockNtf);
    r.define(byname::Shop_DockRefreshAck, Shop_DockRefreshAck);
    r.define(byname::Shop_DockBuyItemAck, Shop_DockBuyItemAck);
    auto* sink = qorex::ClientSinkCallbackMgr::GetInstance();
    sink->RegisterScriptFunc(DOCK_NTF, byname::Shop_DockNtf);
    sink->RegisterScriptFunc(DOCK_REFRESH_ACK, byname::Shop_DockRefreshAck);
    sink->RegisterScriptFunc(DOCK_BUY_ITEM_ACK, byname::Shop_DockBuyItemAck);
}

void ShopDock_Drop() {
    shopDockState().drop();
}
