// The diamond shop: package list, store prices, the shop and detail pages, the panel cache, the
// buy tap and its sign answer.
#include "game/ui/menubar/MainMenuBar/DiamondShop.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/login/Login/LoginSteps.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/menubar/MainMenuBar/ShopState.h"
#include "qorex/CDataManager.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/Cjson.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/KeptGlobals.h"
#include "script/Log.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <unordered_set>

using mainmenubar::shop::buy;
using mainmenubar::shop::loadPushOffers;
using mainmenubar::shop::priceText;
using mainmenubar::shop::setPushStyle;
using mainmenubar::shop::setTitles;
using mainmenubar::shop::ShopState;
using mainmenubar::shop::shopState;
using mainmenubar::shop::storedList;

namespace {

script::ModuleState<ShopState>& shopModuleState() {
    static auto* s = new script::ModuleState<ShopState>();
    return *s;
}

// The title key of a plain diamond offer.
constexpr const char* kPlainOfferTitle = "LC_OTHER_IAP_PurchaseS2";
// Content rows a shop panel shows; the detail page shows them all.
constexpr int kPanelRows = 3;
// A content entry of this type is a gift box whose kind is the item id.
constexpr int kGiftBoxEntry = 2;

IAPPriceTable& priceTable() {
    return script::KeptGlobals::instance().keep<IAPPriceTable>(kIAPListPriceGlobal);
}

IAPPanelCache& panelCache() {
    return script::KeptGlobals::instance().keep<IAPPanelCache>(kIAPPanelCacheGlobal);
}

bool& needQuery() {
    return script::KeptGlobals::instance().keep<bool>(kNeedQueryGlobal, true);
}

// The cached panel of a package, cloned from `source` the first time its id is shown.
std::shared_ptr<engine::Widget> panelOf(int packageId, const engine::Layout* source) {
    IAPPanelCache& cache = panelCache();
    if (auto it = cache.find(packageId); it != cache.end()) return it->second;
    std::shared_ptr<engine::Layout> made = UI_GetCloneLayout(source);
    if (!made) return nullptr;
    cache.emplace(packageId, made);
    return made;
}

// Drops the cached panels of packages that neither the latest list nor the list shown now holds,
// so the cache stays as large as those lists however many packages a login sees.
void keepListedPanels(const protocol::IAPListInfo& shown) {
    std::unordered_set<int> listed;
    for (const protocol::IAPPackageInfo& p : storedList().list()) listed.insert(p.id());
    for (const protocol::IAPPackageInfo& p : shown.list()) listed.insert(p.id());
    std::erase_if(panelCache(), [&](const auto& entry) { return !listed.contains(entry.first); });
}

// One content entry into a row: a gift box by its kind, or an item of the item table. A row
// whose item has no table row keeps the template's look.
void fillContent(engine::Widget* row, const protocol::IAPItemInfo& entry, int iconTag, int nameTag,
                 int amountTag, bool boxIcon) {
    const int id = entry.item().id();
    const std::string amount = std::to_string(entry.item().amount());
    if (entry.type() == kGiftBoxEntry) {
        UI_SetTextByTag(row, nameTag,
                        GetGameTextChar("LC_IAP_FactionGift_Type" + std::to_string(id)));
        UI_SetTextByTag(row, amountTag, amount);
        if (boxIcon) {
            if (engine::ImageView* icon = UI_GetImageView(row, iconTag))
                icon->loadTexture("icon_box" + std::to_string(id) + ".png",
                                  engine::TextureResType::Plist);
        }
        return;
    }
    const qorex::CDataRow* item = qorex::CDataManager::GetInstance()->GetGameData(DataFileItem, id);
    if (!item) return;
    Util_SetIcon(UI_GetImageView(row, iconTag), item);
    UI_SetTextByTag(row, nameTag, GetGameTextChar(item->GetChar("STR_LC_T")));
    UI_SetTextByTag(row, amountTag, amount);
}

std::string plusSubTitle(const protocol::IAPPackageInfo& package) {
    return "+" + package.subtitle2();
}

void onShopBuy(int number) {
    const protocol::IAPListInfo& shown = shopState().shown;
    if (number < 1 || number > shown.list_size()) return;
    buy(shown.list(number - 1));
}

void onShopMore(int number) {
    const protocol::IAPListInfo& shown = shopState().shown;
    if (number < 1 || number > shown.list_size()) return;
    // A copy: the detail page may outlive the list this opening shows.
    const protocol::IAPPackageInfo package = shown.list(number - 1);
    MainMenuBar_OpenGodsDetail(package);
}

void closeShop() {
    UI_ClosePageLayerByName(kDiamondShopPage);
}

void closeDetail() {
    UI_ClosePageLayerByName(kGodsDetailPage);
}

void defineShopNames() {
    script::Registry& registry = script::Registry::instance();
    registry.define(byname::MaiMenuBar_ClickDiamondShop, MaiMenuBar_ClickDiamondShop);
    registry.define(byname::MaiMenuBar_IAPListPrice, MaiMenuBar_IAPListPrice);
    registry.define(byname::ClearIAPInfo, ClearIAPInfo);
    registry.define(byname::MaiMenuBar_IAPListRsp, MaiMenuBar_IAPListRsp);
    registry.define(byname::MaiMenuBar_IAPSignRsp, MaiMenuBar_IAPSignRsp);
    qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    callbacks->RegisterScriptFunc(IAP_LIST_RSP, byname::MaiMenuBar_IAPListRsp);
    callbacks->RegisterScriptFunc(IAP_SIGN_RSP, byname::MaiMenuBar_IAPSignRsp);
}

}  // namespace

namespace mainmenubar::shop {

ShopState::~ShopState() {
    RemoveSchedule(cardCheckSchedule);
}

ShopState& shopState() {
    return *shopModuleState();
}

protocol::IAPListInfo& storedList() {
    return script::KeptGlobals::instance().keep<protocol::IAPListInfo>(kIAPListInfoGlobal);
}

std::string priceText(const protocol::IAPPackageInfo& package) {
    const IAPPriceTable& prices = priceTable();
    // A device that knows no price for the product answers an empty text: the package's own
    // price text shows instead of a blank.
    if (auto it = prices.find(package.productid()); it != prices.end() && !it->second.empty())
        return it->second;
    return package.disprice();
}

void buy(const protocol::IAPPackageInfo& package) {
    WaitingConnnect_Start();
    protocol::IAPCommonReq req;
    req.set_iaptype(Util_IsGooglePlay_PlanB() ? IAP_TYPE_GPLAY_1 : IAP_TYPE_GPLAY);
    req.set_token(s_GameServerPath().m_token);
    req.set_appstore("");
    req.set_packageid(package.id());
    req.set_packagecount(1);
    req.set_productid(package.productid());
    req.set_touserid(0);
    req.set_extdata("");
    shopState().pendingOrder = package;
    Packet_Full(IAP_SIGN_REQ, req);
}

void setTitles(engine::Widget* panel, const protocol::IAPPackageInfo& package, bool countDown,
               int64_t nowMs, std::function<void()> onEnd) {
    UI_SetTextByTag(panel, EUIIapPanel_Title, GetGameTextChar(package.title()));
    UI_SetTextByTag(panel, EUIIapPanel_SubTitle1, GetGameTextChar(package.subtitle1()));
    engine::TextBMFont* label = UI_GetTextBMFont(panel, EUIIapPanel_CountDown);
    UI_SetVisibleByTag(panel, EUIIapPanel_CountDown, countDown);
    UI_SetVisibleByTag(panel, EUIIapPanel_CountDownDeco, countDown);
    if (!label) return;
    if (!countDown) {
        qorex::StopCountDown(label);
        return;
    }
    const double seconds =
        static_cast<double>(game::util::SaturatingSub(package.endtime(), nowMs)) / 1000.0;
    qorex::StartCountDown(label, seconds, std::move(onEnd));
}

void setPushStyle(engine::Widget* panel, int titleColour) {
    const bool purple = titleColour == 1;
    if (engine::ImageView* back = UI_GetImageView(panel, EUIIapPanel_Background)) {
        back->loadTexture(purple ? "ui_gift_bg_purple.png" : "ui_gift_bg_red.png",
                          engine::TextureResType::Plist);
    }
    UI_SetVisibleByTag(panel, EUIIapPanel_PurpleDeco, purple);
    UI_SetVisibleByTag(panel, EUIIapPanel_RedDeco, !purple);
}

}  // namespace mainmenubar::shop

void MainMenuBar_LoadShop() {
    shopModuleState().reset();
    script::KeptGlobals& kept = script::KeptGlobals::instance();
    kept.keep<protocol::IAPListInfo>(kIAPListInfoGlobal);
    // The prices and the flag that they are still to be asked for are made together, once a run.
    if (!kept.has(kIAPListPriceGlobal)) {
        kept.keep<IAPPriceTable>(kIAPListPriceGlobal);
        kept.erase(kNeedQueryGlobal);
        kept.keep<bool>(kNeedQueryGlobal, true);
    }
    kept.keep<IAPPanelCache>(kIAPPanelCacheGlobal);
    defineShopNames();
    loadPushOffers();
}

void MainMenuBar_ShopOnBarCreated() {
    if (needQuery()) GameLogic_IapListReq();
}

void MaiMenuBar_ClickDiamondShop(engine::Widget*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) GameLogic_IapListReq();
}

void MaiMenuBar_IAPListRsp(const std::string& body) {
    WaitingConnnect_End();
    protocol::IAPListInfo list;
    if (!game::proto::Parse(list, body)) {
        script::log().warn("IAP_LIST_RSP: body does not parse ({} bytes)", body.size());
        return;
    }
    protocol::IAPListInfo& stored = storedList();
    stored = std::move(list);
    if (needQuery()) {
        QuerySku(stored.list());
        needQuery() = false;
        return;
    }
    MainMenuBar_OpenDiamondShop();
}

void MaiMenuBar_IAPListPrice(const qorex::Cjson& prices) {
    IAPPriceTable& table = priceTable();
    for (const protocol::IAPPackageInfo& p : storedList().list())
        table[p.productid()] = prices.GetValueStr(p.productid());
    const std::optional<protocol::IAPListInfo>& pushed = shopState().pushed;
    if (pushed && pushed->list_size() > 0) {
        const protocol::IAPListInfo offers = *pushed;
        MainMenuBar_OpenDiamondShop(&offers);
    }
}

void MainMenuBar_OpenDiamondShop(const protocol::IAPListInfo* list) {
    // Copied first: the list given may be the one this opening replaces.
    protocol::IAPListInfo packages = list ? *list : storedList();
    engine::Widget* page =
        UI_CreatePageLayerByFileName(kDiamondShopPage, EUIOpenAction_None, enZorderUI);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    UI_OnRelease(UI_GetNode(UI_GetNode(page, EUIDiamondShop_CloseFrame), EUIDiamondShop_Close),
                 closeShop);
    const int64_t now = GetCurrServerTime();
    engine::ListView* view = UI_GetListView(page, EUIDiamondShop_List);
    if (!view) {
        script::log().warn("{}: no package list in the layout", kDiamondShopPage);
        return;
    }
    view->removeAllItems();
    const engine::Layout* plain = UI_GetLayout(page, EUIDiamondShop_PlainTemplate);
    const engine::Layout* package = UI_GetLayout(page, EUIDiamondShop_PackageTemplate);
    const engine::Layout* pushed = UI_GetLayout(page, EUIDiamondShop_PushTemplate);
    const engine::Layout* row = UI_GetLayout(page, EUIDiamondShop_RowTemplate);

    // Only an offer still running counts down; one whose end has passed would ask for the list
    // at once, and its answer would list it again.
    ShopState& state = shopState();
    state.shown = std::move(packages);
    keepListedPanels(state.shown);
    for (int i = 0; i < state.shown.list_size(); ++i) {
        const protocol::IAPPackageInfo& p = state.shown.list(i);
        const int number = i + 1;
        const int type = p.type();
        std::shared_ptr<engine::Widget> panel;
        if (type == IAP_COMMON_PKG || type == IAP_SPECIAL_PKG) {
            if (p.title() == kPlainOfferTitle) {
                panel = panelOf(p.id(), plain);
            } else if ((panel = panelOf(p.id(), package))) {
                setTitles(panel.get(), p, p.endtime() > now, now, GameLogic_IapListReq);
            }
        } else if (type == IAP_MONTHLY_CARD || type == IAP_WEEKLY_CARD) {
            if ((panel = panelOf(p.id(), package))) setTitles(panel.get(), p, false, now, {});
        } else if (type == IAP_PUSH_PKG) {
            if ((panel = panelOf(p.id(), pushed))) {
                setTitles(panel.get(), p, p.endtime() > now, now, GameLogic_IapListReq);
                setPushStyle(panel.get(), p.titlecorlor());
            }
        } else {
            continue;  // a kind the shop does not know; later packages keep their numbers
        }
        if (!panel) continue;
        MaiMenuBar_IAP_SetPanel(panel.get(), p, row);
        if (engine::Button* buyButton = UI_GetButton(panel.get(), EUIIapPanel_Buy)) {
            buyButton->setUserInt(number);
            UI_OnRelease(buyButton, [number] { onShopBuy(number); });
            UI_SetTextByTag(buyButton, EUIIapPanel_Price, priceText(p));
        }
        if (engine::Button* more = UI_GetButton(panel.get(), EUIIapPanel_More)) {
            more->setUserInt(number);
            UI_OnRelease(more, [number] { onShopMore(number); });
        }
        view->pushBackCustomItem(panel);
    }
}

void MaiMenuBar_IAP_SetPanel(engine::Widget* panel, const protocol::IAPPackageInfo& package,
                             const engine::Layout* rowTemplate) {
    if (!panel) return;
    UI_SetTextByTag(panel, EUIIapPanel_Diamonds, GetFormatNumberString(package.diamonds(), false));
    UI_SetTextByTag(panel, EUIIapPanel_SubTitle2, plusSubTitle(package));
    // The detail button is drawn as a plain frame: its title says what it opens.
    if (engine::Button* more = UI_GetButton(panel, EUIIapPanel_More))
        more->setTitleText(GetGameTextChar("LC_COMMON_Ui_More"));
    engine::ListView* rows = UI_GetListView(panel, EUIIapPanel_Rows);
    // A panel keeps the rows of its first fill.
    if (!rows || !rowTemplate || !rows->getItems().empty()) return;
    const int n = std::min(kPanelRows, package.list_size());
    for (int i = 0; i < n; ++i) {
        std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(rowTemplate);
        fillContent(row.get(), package.list(i), EUIIapRow_Icon, EUIIapRow_Name, EUIIapRow_Amount,
                    true);
        rows->pushBackCustomItem(std::move(row));
    }
}

void MainMenuBar_OpenGodsDetail(const protocol::IAPPackageInfo& package) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kGodsDetailPage);
    if (!page) return;
    UI_OnRelease(UI_GetNode(page, EUIGodsDetail_Close), closeDetail);
    UI_OnRelease(UI_GetNode(page, EUIGodsDetail_CloseBack), closeDetail);
    const engine::Node* head = UI_GetNode(page, EUIGodsDetail_Head);
    UI_SetTextByTag(head, EUIIapPanel_Diamonds, GetFormatNumberString(package.diamonds(), false));
    UI_SetTextByTag(head, EUIIapPanel_SubTitle2, plusSubTitle(package));
    engine::ListView* view = UI_GetListView(page, EUIGodsDetail_List);
    const engine::Layout* source = UI_GetLayout(page, EUIGodsDetail_RowTemplate);
    if (!view || !source) return;
    // The page may be open already: its rows are this package's alone.
    view->removeAllItems();
    for (const protocol::IAPItemInfo& entry : package.list()) {
        std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(source);
        fillContent(row.get(), entry, EUIGodsDetail_RowIcon, EUIGodsDetail_RowName,
                    EUIGodsDetail_RowAmount, false);
        view->pushBackCustomItem(std::move(row));
    }
}

void MaiMenuBar_IAPSignRsp(const std::string& body) {
    WaitingConnnect_End();
    protocol::IAPCommonRsp answer;
    if (!game::proto::Parse(answer, body)) {
        script::log().warn("IAP_SIGN_RSP: body does not parse ({} bytes)", body.size());
        return;
    }
    // One answer per order: a late or repeated answer finds none pending and buys nothing.
    std::optional<protocol::IAPPackageInfo> order = std::move(shopState().pendingOrder);
    shopState().pendingOrder.reset();
    if (!order) {
        script::log().info("IAP_SIGN_RSP: no order pending, ignored");
        return;
    }
    if (answer.code() != 0) {
        script::log().info("IAP_SIGN_RSP: package {} refused with code {}", order->id(),
                           answer.code());
        return;
    }
    GooglePay(order->productid(), order->title(), order->id(), order->diamonds());
}

void ClearIAPInfo() {
    panelCache().clear();
}
