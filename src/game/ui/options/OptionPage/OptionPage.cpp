// The module `ui/OptionPage`: the player page, its profile refreshers and the function grid. The
// settings sub-page and the blacklist page are in optionpage/.
#include "game/ui/options/OptionPage/OptionPage.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Text.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/login/Login/AccountCentre.h"
#include "game/login/Login/LoginSteps.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/options/OptionPage/OptionPageState.h"
#include "game/ui/options/Rename/Rename.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "game/ui/options/UserOption_language/UserOption_language_Push.h"
#include "game/ui/options/UserOption_rank.h"
#include "game/union/union/union.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <algorithm>
#include <array>

namespace game::optionpage {
script::ModuleState<State>& optionPageState() {
    // The state is allocated once and never deleted, so it stays valid for code that still runs
    // while static objects are destroyed at exit.
    static auto* s = new script::ModuleState<State>();
    return *s;
}
}  // namespace game::optionpage

namespace {

// Each channel is 85 of 255, so a closed entry's picture is tinted to about a third of its
// brightness.
constexpr engine::Color3B kClosedEntryTint{0x55, 0x55, 0x55};

// The size in the type has to match the rows. If a row were removed without lowering it, the last
// entry would be filled with zeros, and OptionPage_InitSubFunctions would read through its null
// nameKey. Entries marked closed still need an action, since they are wired like the others.
const std::array<OptionPageGridEntry, 10> kGrid = {{
    {19, 20, true, "", "LC_OTHER_More_account_title", OptionPage_EventShowAccountCenter},
    {17, 18, true, "", "LC_OTHER_More_setting_title", OptionPage_EventOpenSetPage},
    {15, 16, true, "", "LC_COMMON_Mod_3", OptionPage_EventOpenHelpShift},
    {13, 14, true, "", "LC_OTHER_Setting_language_title", OptionPage_EventOpenLanguage},
    {11, 12, true, "", "LC_OTHER_Setting_push_title", OptionPage_EventPush},
    {9, 10, true, "", "LC_OTHER_Setting_National_title", OptionPage_EventOpenFlag},
    {7, 8, false, "", "LC_OTHER_exchange_code_title", OptionPage_EventNotOpen},
    {5, 6, false, "", "LC_OTHER_More_search_title", OptionPage_EventNotOpen},
    {2, 1, true, "", "LC_COMMON_Block", OptionPage_EventOpenBlacklist},
    {200, 201, true, "", "LC_ALLIANCE_rank_entry", OptionPage_EventOpenRank},
}};

engine::Widget* pageOr(engine::Widget* page) {
    return page ? page : UI_GetPageLayerByName(kOptionPage);
}

void onTouchEnded(engine::Widget* widget,
                  void (*handler)(engine::Widget*, engine::TouchEventType)) {
    // The listener receives the other phases of a touch as well as its end. The selection happens
    // in the handlers, so a handler passed here must test the type itself.
    if (widget) {
        widget->setTouchEnabled(true);
        widget->addTouchEventListener(handler);
    }
}

void loadOptionPage() {
    // The state is reset before the names are defined, so each load starts with fresh state.
    game::optionpage::optionPageState().reset();
    script::Registry& r = script::Registry::instance();
    // The lambdas supply the default arguments, which are not part of a function's type. Through
    // these names the refreshers therefore get a null page and look up the open one.
    r.define(byname::OptionPage_OpenPage, [] { OptionPage_OpenPage(); });
    r.define(byname::OptionPage_RefreshDiamond, [] { OptionPage_RefreshDiamond(); });
    r.define(byname::OptionPage_RefreshUserHead, [] { OptionPage_RefreshUserHead(); });
    r.define(byname::OptionPage_RefreshUserName, [] { OptionPage_RefreshUserName(); });
    r.define(byname::OptionPage_InitSubFunctions, [] { OptionPage_InitSubFunctions(); });
    r.define(byname::OpitonPage_Close, [] { OpitonPage_Close(); });
}

// This is an object at namespace scope, so the module is registered during static initialisation,
// without a call from elsewhere. Its load function resets the state and the last function drops
// it.
script::ModuleRegistrar optionPageModule({"ui/OptionPage", {}, loadOptionPage, [] {
                                              game::optionpage::optionPageState().drop();
                                          }});

}  // namespace

const OptionPageGridEntry* OptionPage_GridEntries(int* count) {
    if (count) *count = static_cast<int>(kGrid.size());
    // The pointer leads into a constant array that lives for the whole run; callers must not free
    // it. The count may be null if the caller does not need it.
    return kGrid.data();
}

void OptionPage_OpenPage() {
    engine::Widget* page = UI_CreatePageLayerByFileName(kOptionPage);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    page->setVisible(true);
    // The new page is passed on directly, so these steps need no lookup by name. They run each
    // time the page is opened and fill it from the current account data.
    OptionPage_RefreshUserHead(page);
    OptionPage_RefreshUserName(page);
    OptionPage_RefreshUserBaseInfo(page);
    OptionPage_RefreshDiamond(page);
    OptionPage_InitButtonFunctions(page);
}

void OptionPage_RefreshDiamond(engine::Widget* page) {
    page = pageOr(page);
    if (engine::Text* text = page ? UI_GetText(page, EUIUserOption_Diamonds) : nullptr)
        text->setString(GetFormatNumberString(CommUIFunc_GetResNumByResType(RES_DIAMOND), true));
}

void OptionPage_RefreshUserHead(engine::Widget* page) {
    page = pageOr(page);
    engine::Layout* profile = page ? UI_GetLayout(page, EUIUserOption_Profile) : nullptr;
    engine::Button* head = profile ? UI_GetButton(profile, EUIUserOption_Head) : nullptr;
    CommUIFunc_LoadMyHeadIcon(head);
}

void OptionPage_RefreshUserName(engine::Widget* page) {
    page = pageOr(page);
    const qorex::CAccountData* account = GetAccountData();
    // Both the page and the account data are needed; if either is missing, the name on screen
    // stays as it was.
    if (engine::Text* name = page && account ? UI_GetText(page, EUIUserOption_Name) : nullptr)
        name->setString(account->GetStringParam("Name"));
}

void OptionPage_RefreshUserBaseInfo(engine::Widget* page) {
    page = pageOr(page);
    engine::Layout* profile = page ? UI_GetLayout(page, EUIUserOption_Profile) : nullptr;
    const qorex::CAccountData* account = GetAccountData();
    if (!profile || !account) return;
    engine::Text* id = UI_GetText(profile, EUIUserOption_UserId);
    engine::Text* tiles = UI_GetText(profile, EUIUserOption_Tiles);
    engine::Text* power = UI_GetText(profile, EUIUserOption_Power);
    engine::ImageView* god = UI_GetImageView(profile, EUIUserOption_GodIcon);
    engine::ImageView* back = UI_GetImageView(profile, EUIUserOption_GodBack);
    // All five widgets are fetched and checked before the first is written, so a layout lacking
    // one of them does not end up with a half-updated profile.
    if (!id || !tiles || !power || !god || !back) return;
    id->setString("id: " + std::to_string(account->GetInt64Param("ID")));
    // A negative count is shown as 0.
    tiles->setString(std::to_string(std::max(0, account->GetIntParam("OwnTiles"))));
    power->setString(
        GetFormatNumberString(static_cast<double>(account->GetInt64Param("Power")), false));
    const int godId = account->GetIntParam("GodID");
    god->loadTexture(CommUIFunc_GetGodIconByID(godId), engine::TextureResType::Plist);
    const engine::Color4B colour = Union_GetGodColorByGodID(godId);
    // The god's id chooses both the picture and the tint behind it, so the two always change
    // together. The tint takes three channels, and the alpha of the colour is dropped.
    back->setColor({colour.r, colour.g, colour.b});
}

void OptionPage_InitButtonFunctions(engine::Widget* page) {
    if (!page) return;
    // The close button is wired before the profile is looked up, so a page without a profile
    // layout can still be closed.
    UI_OnRelease(UI_GetButton(UI_GetNode(page, EUIUserOption_TopBar), EUIUserOption_Close),
                 [] { UI_ClosePageLayerByName(kOptionPage); });
    engine::Layout* profile = UI_GetLayout(page, EUIUserOption_Profile);
    if (!profile) return;
    // The handler is given as a string, so the compiler does not notice a mismatch; the spelling
    // must be exactly the one under which the handler is known.
    UI_OnTouchByName(UI_GetButton(page, EUIUserOption_BuyDiamonds), "MaiMenuBar_ClickDiamondShop");
    onTouchEnded(UI_GetButton(profile, EUIUserOption_Rename), OptionPage_EventChangeName);
    onTouchEnded(UI_GetButton(profile, EUIUserOption_Sign), OptionPage_EventChangeSign);
    onTouchEnded(UI_GetButton(profile, EUIUserOption_Head), OptionPage_EventChangeHeader);
    // This call takes no page and finds it under kOptionPage, so the page must already be open
    // under that name at this point.
    OptionPage_InitSubFunctions();
    UI_SetTextByTag(profile, EUIUserOption_Declaration, GetGameTextChar("LC_TUT_Vellor_Sign"));
}

void OptionPage_InitSubFunctions() {
    engine::Widget* page = UI_GetPageLayerByName(kOptionPage);
    engine::Layout* grid = page ? UI_GetLayout(page, EUIUserOption_Grid) : nullptr;
    if (!qorex::CGameLogic::GetInstance() || !grid) return;
    // The guest point is set on each pass, so calling this function again after the account
    // changes brings it up to date.
    UI_SetVisibleByTag(grid, EUIUserOption_GuestPoint, g_isGuestAcc());
    for (const OptionPageGridEntry& entry : kGrid) {
        if (engine::ImageView* image = UI_GetImageView(grid, entry.imageTag)) {
            if (*entry.icon) image->loadTexture(entry.icon, engine::TextureResType::Plist);
            // Two entries carry a flag as a child of their image, recognised by the image tag. It
            // is loaded from the current language or chosen flag on each call, so a change of
            // either appears after another call. If these tags change in the grid, the constants
            // must change with them.
            if (entry.imageTag == EUIUserOption_LanguageImage) {
                if (engine::ImageView* flag = UI_GetImageView(image, EUIUserOption_LanguageFlag))
                    flag->loadTexture(UserOption_language_GetFlagImageByLanguage(
                                          userOption_Language_GetLanguage()),
                                      engine::TextureResType::Plist);
            } else if (entry.imageTag == EUIUserOption_FlagImage) {
                if (engine::ImageView* flag = UI_GetImageView(image, EUIUserOption_NationalFlag))
                    flag->loadTexture(UserOption_language_GetFlagImageByFlag(
                                          userOption_Language_GetUserSetFlag()),
                                      engine::TextureResType::Plist);
            }
            // Closed entries are wired too: their action shows a tip, so a tap on a darkened
            // picture still gets a response.
            UI_OnRelease(image, entry.action);
            if (!entry.open) image->setColor(kClosedEntryTint);
        }
        // The name is written even when the entry's image is missing, since the text is looked up
        // in the grid on its own.
        if (*entry.nameKey) UI_SetTextByTag(grid, entry.textTag, GetGameTextChar(entry.nameKey));
    }
}

void OptionPage_EventShowAccountCenter() {
    Login_AccountCenterOpen();
}
void OptionPage_EventOpenSetPage() {
    OptionPage_OpenMusicOption();
}
void OptionPage_EventOpenHelpShift() {
    Util_Helpshift();
}
void OptionPage_EventOpenLanguage() {
    byname::UserOption_language_OpenPage();
}
void OptionPage_EventPush() {
    // The waiting display starts before the request is sent. No page is opened here; this function
    // ends with the request.
    WaitingConnnect_Start();
    Packet_Cmd(GET_SETTING_REQ);
}
void OptionPage_EventOpenFlag() {
    byname::UserOption_Flag_OpenPage(std::nullopt);
}
void OptionPage_EventNotOpen() {
    // The entries marked closed in the grid share this action, so opening one means changing both
    // its flag and its action.
    TipsManager_ShowTips(GetGameTextChar("LC_POPBOX_Monument_D2"));
}
void OptionPage_EventOpenBlacklist() {
    OptionPage_OpenBlacklist();
}
void OptionPage_EventOpenRank() {
    byname::UserOption_rank_OpenPage();
}

void OptionPage_EventChangeName(engine::Widget*, engine::TouchEventType type) {
    // One tap delivers several touch events. Without this test the page would be asked for at the
    // start of the touch as well as at its end.
    if (type == engine::TouchEventType::Ended) byname::Rename_OpenPage(false);
}
void OptionPage_EventChangeHeader(engine::Widget*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) byname::Rename_OpenChgIconPage();
}
void OptionPage_EventChangeSign(engine::Widget*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) UI_ClosePageLayerByName(kOptionPage);
}
