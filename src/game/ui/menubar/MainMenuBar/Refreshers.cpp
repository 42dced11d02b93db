// The menu bar's refreshers: each redraws one indicator from the account data or another
// subsystem's state, and returns at once while the bar is not open. Also the bar's small
// effects and the hero preview page.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Particles.h"
#include "engine/Text.h"
#include "game/AccountData.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Rezerur/Rezerur_SkillEffect.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/event/event/event.h"
#include "game/event/prize.h"
#include "game/login/Login/LoginSteps.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/shopbag/shopbag/shopbag.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/menubar/MainMenuBar/MenuBarState.h"
#include "game/ui/tasks/Task_List.h"
#include "game/ui/tower/Tower_Enemy/Tower_Enemy.h"
#include "game/union/union/union.h"
#include "game/union/union/union_chests.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CParticleManager.h"
#include "qorex/CTimedWidgets.h"

#include <string>

using mainmenubar::ask;
using mainmenubar::bar;
using mainmenubar::count;
using mainmenubar::find;
using mainmenubar::onClick;

namespace {

// These are widget tags for lookups in the bar's layout, apart from kEffectTag, which this code
// gives to the particle effects it adds itself. Tags need to be distinct just within the node
// searched: kVipLabel and kEffectTag are both 999, but one is looked up under the top panel and
// the other under the alliance logo and the power-up holder.
enum : int {
    kAccountRedPoint = 220,
    kHead = 68,
    kWoodButton = 1839,
    kIronButton = 1840,
    kCoinButton = 1841,
    kFoodButton = 1838,
    kFoodLabel = 48,
    kWoodLabel = 49,
    kIronLabel = 47,
    kCoinLabel = 61,
    kDiamondLabel = 41,
    kPowerLabel = 42,
    kVipLabel = 999,
    kShieldIcon = 4700,
    kShieldCountDown = 5730,
    kEvents = 566,
    kEventsRedPoint = 567,
    kMailPanel = 233,
    kMailButton = 14,
    kMailCount = 180,
    kMailBadge = 179,
    kRedWarning = 20000,
    kBlueWarning = 30000,
    kRedWarningImage = 276,
    kBlueWarningImage = 430,
    kAwardCentre = 1949,
    kAllianceLogo = 143,
    kTaskListButton = 13,
    kTaskCount = 476,
    kTaskBadge = 475,
    kGodPenalty = 332,
    kPowerUpHolder = 2560,
    kScreenBlood = 198402,
    kEffectTag = 999,
};

// Writes a count into its text and shows text and badge only above 0.
void showCount(engine::Node* holder, int textTag, int badgeTag, int n) {
    auto* text = find<engine::Text>(holder, textTag);
    engine::Node* badge = UI_GetNode(holder, badgeTag);
    if (text) {
        // The text is written even when it is about to be hidden. With 3 it reads "3" and both
        // widgets show; with 0 it reads "0" and both hide, so no old number is left behind for the
        // next time the badge appears.
        text->setString(std::to_string(n));
        text->setVisible(n > 0);
    }
    UI_SetVisible(badge, n > 0);
}

void writeAmount(engine::Node* holder, int labelTag, int resType, const char* name) {
    auto* label = find<engine::TextBMFont>(holder, labelTag);
    if (!label) return;
    // The flag true asks for the shortened form of the number; MainMenuBar_RefreshPower passes
    // false to show its number in full.
    label->setString(GetFormatNumberString(CommUIFunc_GetResNumByResType(resType), true));
    label->setName(name);
}

}  // namespace

void MainMenuBar_UnionLogoRefresh() {
    engine::Node* bottom = UI_GetNode(bar(), EUIMainMenuBar_BottomPanel);
    auto* logo =
        find<engine::ImageView>(UI_GetNode(bottom, EUIMainMenuBar_AllianceButton), kAllianceLogo);
    if (!logo) return;
    // Id 0 selects the plus picture with the join effect. Any other id becomes part of the
    // picture's name: 7 loads "ui_icon_union_7.png".
    const int id = count(byname::Union_GetAllianceLogo);
    if (id == 0) {
        logo->loadTexture("ui_icon_union_Plus.png", engine::TextureResType::Plist);
        // The refresh can run many times with id 0. The tag shows that the effect already hangs on
        // the logo, and without this test each call would stack another one on top.
        if (logo->getChildByTag(kEffectTag)) return;
        auto e =
            qorex::CParticleManager::GetInstance()->CreateParticleEffect("UI_UnionJoinNotify.bin");
        if (!e) return;
        e->setPosition({44, 39});
        logo->addChild(e, 0, kEffectTag);
        e->resetSystem();
        return;
    }
    // This takes away the join effect added in the branch above, so a later return to id 0 finds
    // no tagged child and creates it anew. It also removes whatever else hangs on the logo, so
    // other widgets should not be made its children.
    logo->removeAllChildren();
    logo->loadTexture("ui_icon_union_" + std::to_string(id) + ".png",
                      engine::TextureResType::Plist);
}

void MainMenuBar_RefreshResource() {
    engine::Node* top = UI_GetNode(bar(), EUIMainMenuBar_TopPanel);
    if (!top) return;
    // The level of the senate building decides which of wood, iron and coin appear. Food and
    // diamonds have no flag here and are written on each refresh.
    const ResourceShowFlags show = GetResourceShowFlag(GetSenateBuildLevel());
    const struct {
        int button, label, res;
        bool shown;
        const char* name;
    } resources[] = {{kWoodButton, kWoodLabel, RES_WOOD, show.wood, "ResourceWood"},
                     {kIronButton, kIronLabel, RES_IRON, show.iron, "ResourceSteel"},
                     {kCoinButton, kCoinLabel, RES_COIN, show.coin, "ResourceCash"}};
    // Each label is searched below its own button, not below the top panel. A new resource with a
    // flag needs just another row in the table.
    for (const auto& r : resources) {
        engine::Node* button = UI_GetNode(top, r.button);
        UI_SetVisible(button, r.shown);
        // A hidden resource keeps its old text. That does no harm, because the refresh that shows
        // the button again also writes the current amount.
        if (r.shown) writeAmount(button, r.label, r.res, r.name);
    }
    writeAmount(UI_GetNode(top, kFoodButton), kFoodLabel, RES_FOOD, "ResourceFood");
    // The diamond label is looked up directly in the top panel, while the food label above is
    // looked up inside the food button.
    writeAmount(top, kDiamondLabel, RES_DIAMOND, "ResourceDiamond");
}

void MainMenuBar_RefreshPower() {
    auto* label = find<engine::TextBMFont>(UI_GetNode(bar(), EUIMainMenuBar_TopPanel), kPowerLabel);
    const qorex::CAccountData* account = GetAccountData();
    if (!label || !account) return;
    // The 64-bit power is converted to double for the formatter; whole numbers up to 2^53 survive
    // that exactly.
    label->setString(
        GetFormatNumberString(static_cast<double>(account->GetInt64Param("Power")), false));
}

void MainMenuBar_RefreshMailUnreadRedTip() {
    engine::Node* mail = UI_GetNode(
        UI_GetNode(UI_GetNode(bar(), EUIMainMenuBar_RightPanel), kMailPanel), kMailButton);
    if (!mail) return;
    // The unread total belongs to the mail module and is asked for anew on each call, so nothing
    // is counted or cached here. Whoever changes the number of unread mails has to call this
    // again.
    showCount(mail, kMailCount, kMailBadge, count(byname::Mail_Main_List_GetTotalUnreadCount));
}

void MainMenuBar_RefreshTaskUnGettedRedTip() {
    engine::Node* button = UI_GetNode(UI_GetNode(bar(), EUIMainMenuBar_TaskPanel), kTaskListButton);
    if (!button) return;
    showCount(button, kTaskCount, kTaskBadge, count(byname::Task_List_GetTotalCanGettingCount));
}

void MainMenuBar_RefreshShield() {
    engine::Node* top = UI_GetNode(bar(), EUIMainMenuBar_TopPanel);
    auto* icon = find<engine::ImageView>(top, kShieldIcon);
    auto* countDown = find<engine::TextBMFont>(top, kShieldCountDown);
    // Both widgets are required before either is touched, because the icon and the countdown have
    // to tell the same story.
    if (!icon || !countDown) return;
    if (CommUIFunc_IsCityStatusOpened(CITY_STATUS_SHIELD)) {
        icon->loadTexture("ui_button_shield_1.png", engine::TextureResType::Plist);
        countDown->setVisible(true);
        const qorex::CAccountData* account = GetAccountData();
        // ShieldEnd is a point in server time, not a duration. Without account data the end counts
        // as 0.
        const int64_t end = account ? account->GetInt64Param("ShieldEnd") : 0;
        // The countdown is given the seconds left on the server's clock, so an end one hour ahead
        // starts it at 3600. Each refresh computes the rest afresh, which brings a running display
        // back in line with the account data.
        qorex::StartCountDown(countDown, SecondsUntilServerTime(end));
    } else {
        icon->loadTexture("ui_button_shield_2.png", engine::TextureResType::Plist);
        countDown->setVisible(false);
    }
}

void MainMenuBar_RefreshVip() {
    auto* label = find<engine::TextBMFont>(UI_GetNode(bar(), EUIMainMenuBar_TopPanel), kVipLabel);
    if (label) label->setString(std::to_string(count(byname::AccountData_GetVipLv)));
}

void MainMenuBar_RefreshRedPoint(engine::Widget* page) {
    // A caller that already holds the page can pass it; null means the open bar.
    if (!page) page = bar();
    engine::Node* point = UI_GetNode(UI_GetNode(page, EUIMainMenuBar_TopPanel), kAccountRedPoint);
    // The point marks guest accounts, so it has to be refreshed when the account stops being one.
    UI_SetVisible(point, ask(byname::Login_IsGuestAccount));
}

void MainMenuBar_RefreshAwardCenter(std::optional<int> gameState) {
    engine::Node* button = UI_GetNode(UI_GetNode(bar(), EUIMainMenuBar_LeftPanel), kAwardCentre);
    if (!button) return;
    // A given state takes precedence over the current one. The argument of value_or is evaluated
    // in either case, so the CGameLogic instance must exist even when the caller passes a state.
    const int s = gameState.value_or(qorex::CGameLogic::GetInstance()->GetCurrentStateType());
    // The query may come back without an answer; that counts as no prize and hides the button.
    button->setVisible(byname::Prize_HasPrize(s).value_or(false));
}

void MainMenuBar_RefreshEventResPoint() {
    engine::Node* events = UI_GetNode(UI_GetNode(bar(), EUIMainMenuBar_RightPanel), kEvents);
    UI_SetVisible(UI_GetNode(events, kEventsRedPoint), ask(byname::Event_HasUnreadEvent));
}

void MainMenuBar_RefreshGodPenaltySkill() {
    engine::Node* button = UI_GetNode(bar(), kGodPenalty);
    if (!button) return;
    const bool world =
        qorex::CGameLogic::GetInstance()->GetCurrentStateType() == enGameState_WildMap;
    // The button needs both the world map and a running skill. Outside the world map the skill
    // module is not asked at all. The state is read at the time of the call, so a change of map
    // needs another refresh.
    button->setVisible(world && ask(byname::Rezerur_CheckHasProcessingGodPenaltySkill));
}

void MainMenuBar_RefreshTowerWarningButton() {
    const int s = qorex::CGameLogic::GetInstance()->GetCurrentStateType();
    // In other game states the function leaves before touching the widgets, so the warnings keep
    // whatever visibility they had.
    if (s != enGameState_MainCity && s != enGameState_WildMap) return;
    engine::Node* right = UI_GetNode(bar(), EUIMainMenuBar_RightPanel);
    engine::Node* red = UI_GetNode(right, kRedWarning);
    engine::Node* blue = UI_GetNode(right, kBlueWarning);
    engine::Node* redImage = UI_GetNode(right, kRedWarningImage);
    engine::Node* blueImage = UI_GetNode(right, kBlueWarningImage);
    // The buttons and their images work as pairs; if one of the four is missing, none is changed.
    if (!red || !blue || !redImage || !blueImage) return;
    // Hiding all four first means the branches below have nothing to clear. A change from red to
    // blue leaves no red behind, and with no warning at all everything stays hidden.
    for (engine::Node* n : {red, blue, redImage, blueImage}) n->setVisible(false);
    // Red takes precedence: blue is asked about just when there is no red warning, so at most one
    // pair is visible.
    if (Tower_Enemy_IsShowRedWarning()) {
        red->setVisible(true);
        redImage->setVisible(true);
    } else if (ask(byname::Tower_Enemy_IsShowBlueWarning)) {
        blue->setVisible(true);
        blueImage->setVisible(true);
    }
}

void MainMenuBar_CheckRedPoint() {
    byname::Union_CheckRedPoint();
    byname::ShopBag_CheckRedPoint();
}

void MainMenuBar_UpdateHeadIcon() {
    auto* head = find<engine::Button>(UI_GetNode(bar(), EUIMainMenuBar_TopPanel), kHead);
    CommUIFunc_LoadMyHeadIcon(head);
}

void MainMenuBar_PlayPowerUpPartical() {
    engine::Node* holder = UI_GetNode(bar(), kPowerUpHolder);
    if (!holder) return;
    // The effect is created on the first call and kept under its tag; later calls restart it from
    // the beginning, even in the middle of a run. A child with this tag that is not a particle
    // system counts as missing.
    if (auto* e = dynamic_cast<engine::ParticleSystem*>(holder->getChildByTag(kEffectTag))) {
        e->resetSystem();
        return;
    }
    auto e = qorex::CParticleManager::GetInstance()->CreateParticleEffect("UI_PowerUp.bin", false);
    if (!e) return;
    e->setPosition({0, 0});
    // The tag is what lets the next call find the effect again. The order of -1 places it below
    // children of the holder that have order 0.
    holder->addChild(e, -1, kEffectTag);
    e->resetSystem();
}

void MainMenuBar_ShowScreenBlood(int /*dir*/) {
    engine::Widget* page = bar();
    auto* e =
        page ? dynamic_cast<engine::ParticleSystem*>(page->getChildByTag(kScreenBlood)) : nullptr;
    // The effect is expected to be in the page already and is not created here. One that is still
    // active is left to finish, so a quick series of calls plays it once, unlike the power-up
    // effect, which starts over.
    if (!e || e->isActive()) return;
    e->resetSystem();
}

void MainMenuBar_HeroPreview() {
    constexpr const char* kPreview = "UI/Hero_Preview";
    // This page does not depend on the menu bar being open. The title and text below are filled
    // independently, so a layout lacking one of them still shows the other.
    engine::Widget* page = UI_CreatePageLayerByFileName(kPreview);
    if (!page) return;
    if (auto* title = find<engine::Text>(page, 779))
        title->setString(GetGameTextChar("LC_HERO_Heroes_notice_title"));
    if (auto* text = find<engine::Text>(page, 214))
        text->setString(GetGameTextChar("LC_HERO_Heroes_notice"));
    // Two widgets close the page, and both get the same handler.
    for (int close : {258, 216}) {
        // The handler closes the page by a name written out again, which must stay equal to
        // kPreview or the taps would no longer close this page.
        onClick(UI_GetNode(page, close),
                [](engine::Widget*) { UI_ClosePageLayerByName("UI/Hero_Preview"); });
    }
}

void MainMenu_HideMainMenuBar() {
    // Just the page's visibility changes; the panels keep their positions. While the page is
    // hidden, MainMenuBar_RunTopPanelAction and MainMenuBar_RunBottomPanelAction return at once,
    // so a slide requested in that time is dropped and not made up for when the bar is shown
    // again.
    UI_SetVisible(bar(), false);
}

void MainMenu_ShowMainMenuBar() {
    UI_SetVisible(bar(), true);
}

void MainMenuBar_SetShowHidTaskPanel(bool /*showTask*/) {}

void MainMenu_HideProgressPanel() {
    UI_SetVisible(UI_GetNode(bar(), EUIMainMenuBar_RowTemplate), false);
}
