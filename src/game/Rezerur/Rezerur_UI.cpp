// The module `Rezerur/Rezerur_UI`: the royal city's menu, banner and countdown page.
#include "game/Rezerur/Rezerur_UI.h"

#include "CProto1.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Particles.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Rezerur/Rezerur_DonationSkill.h"
#include "game/Rezerur/Rezerur_Garrison.h"
#include "game/Rezerur/Rezerur_Job.h"
#include "game/Rezerur/Rezerur_Msg.h"
#include "game/Rezerur/Rezerur_SkillEffect.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CMapManager.h"
#include "qorex/CParticleManager.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/WildMapDecoder.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <algorithm>
#include <functional>

namespace {

using engine::TouchEventType;

// Fills the royal city's menu page, the banner over its building and the countdown page from the
// cached monument detail and the map's royal war flag. Opening the menu sets up its window, the
// president's panel and the title icons; a later refresh redoes only the window part of whichever
// pages are open. The action buttons come from one table of icon, label and handler, chosen by war
// or peace and by whose alliance holds the city. Callbacks look their page up by name instead of
// keeping a pointer, since it may be closed before they run.
struct MenuFunction {
    const char* icon;
    const char* label;
    std::function<void(engine::Widget*, TouchEventType)> handler;
};

// The values index the table in functionOf, so both must keep the same order, and a new action
// must be added at the same place in each.
enum Function { kScout, kOccupy, kAttack, kRally, kReinforce, kFastReinforce, kDonation };

const MenuFunction& functionOf(Function f) {
    static const MenuFunction functions[] = {
        {"ui_button_Pop_Scout.png", "LC_COMMON_Scout", WorldmapBuilding_EventScouts},
        {"ui_button_Pop_Occupy.png", "LC_MAP_Ui_button5", WorldmapBuilding_EventGoOccupy},
        {"ui_button_Pop_Attack.png", "LC_COMMON_ATK_Formation", WorldmapBuilding_EventAttack},
        {"ui_button_Pop_Rally.png", "LC_COMMON_Rally", WorldmapBuilding_EventMassAttack},
        {"ui_button_Pop_Reinforce.png", "LC_MAP_Rrinforce",
         [](engine::Widget*, TouchEventType t) {
             // A handler is called with the touch type, so it has to pick out the release itself;
             // otherwise the page would open on other touch phases too.
             if (t == TouchEventType::Ended) Rezerur_Garrison_OpenPage();
         }},
        {"ui_button_Pop_Reinforce.png", "LC_MAP_Quick_Rrinforce", WorldmapBuilding_EventGarrison},
        {"ui_button_give.png", "LC_COMMON_Rezerur_donate",
         [](engine::Widget*, TouchEventType t) {
             if (t == TouchEventType::Ended) Rezerur_UI_Donation();
         }},
    };
    return functions[f];
}

// Base tags of the three buttons. A button's icon has its base tag + 1 and its label the base tag
// + 3.
constexpr int kSlots[3] = {kRezerurMenuSlot1, kRezerurMenuSlot2, kRezerurMenuSlot3};

// Turns one of the slots hidden by fillButtons into a working button. A layout without that button
// simply goes without the action.
void fillSlot(engine::Widget* page, int slot, Function f, int datum) {
    engine::Button* button = UI_GetButton(page, kSlots[slot]);
    if (!button) return;
    const MenuFunction& fn = functionOf(f);
    button->setVisible(true);
    if (engine::ImageView* icon = UI_GetImageView(button, kSlots[slot] + 1))
        icon->loadTexture(fn.icon, engine::TextureResType::Plist);
    UI_SetTextByTag(button, kSlots[slot] + 3, GetGameTextChar(fn.label));
    button->addTouchEventListener(fn.handler);
    // The handler receives the button, so this is how it can learn whether a captain or scout is
    // free or scouting is locked.
    button->setUserInt(datum);
}

// Chooses the actions by holder and war state. With owner 12 and the player in alliance 12, peace
// shows quick reinforce, reinforce and donate, and war drops the donation. The account must be
// loaded, as it is used without a check.
void fillButtons(engine::Widget* page, const protocol::MonumentDetailInfo& detail, bool war) {
    // All slots are hidden first, because a refresh after a change of holder or war state may fill
    // fewer of them than before.
    for (int tag : kSlots) {
        UI_SetVisibleByTag(page, tag, false);
        if (engine::ImageView* icon = UI_GetImageView(page, tag + 1))
            icon->ignoreContentAdaptWithSize(true);
    }
    const qorex::CAccountData* account = GetAccountData();
    // Clamped because the count in use may exceed the limit: a limit of 2 with 3 scouts out gives
    // 0, not -1, and so still meets the test for none free below.
    const int scoutFree = std::max(0, Util_GetMaxMarchProgCnt() - Util_GetCurrentScoutCnt());
    const int captainsFree = std::max(0, Hero_GetCountByType(HERO_IN_CITY));
    const int captain = captainsFree == 0 ? kButtonDatumNoneFree : kButtonDatumReady;
    int scout = kButtonDatumReady;
    // The lock is tested before the free count, so a player who cannot scout yet gets that state
    // even when no scout is free.
    if (!account->GetBoolParam("ScoutFlag")) {
        scout = kButtonDatumScoutLocked;
    } else if (scoutFree == 0) {
        scout = kButtonDatumNoneFree;
    }
    const int owner = detail.simple().alliance().allianceid();
    const int64_t mine = account->GetPlayerAllianceID();
    // A city without a holder is handled first. In war it offers only the occupy button in the
    // middle slot, and in peace no button at all.
    if (owner == 0) {
        if (war) fillSlot(page, 1, kOccupy, captain);
    } else if (mine > 0 && owner == mine) {
        fillSlot(page, 0, kFastReinforce, captain);
        fillSlot(page, 1, kReinforce, captain);
        if (!war) fillSlot(page, 2, kDonation, kButtonDatumReady);
    } else if (war) {
        fillSlot(page, 0, kRally, captain);
        fillSlot(page, 1, kScout, scout);
        fillSlot(page, 2, kAttack, captain);
    } else {
        fillSlot(page, 1, kDonation, kButtonDatumReady);
    }
}

// Seconds from now to `endMs`, 0 for a time already past.
double secondsTo(int64_t endMs) {
    // An end 90500 ms ahead gives 90.5, and one 2000 ms in the past gives 0.
    return static_cast<double>(std::max<int64_t>(0, MsUntilServerTime(endMs))) / 1000.0;
}

// The menu's window: its name, the countdown to its end and the buttons it allows.
void menuWindow(engine::Widget* page, const protocol::MonumentDetailInfo& detail, bool war) {
    // War counts down to the end of the occupation, peace to the next opening. The same flag picks
    // label, time and buttons, so the three cannot disagree.
    const protocol::MonumentStatus& status = detail.status();
    UI_SetTextByTag(page, 48,
                    GetGameTextChar(war ? "LC_COMMON_Rezerur_battle" : "LC_COMMON_Rezerur_peace"));
    if (engine::TextBMFont* left = UI_GetTextBMFont(page, 49))
        qorex::StartCountDown(left, secondsTo(war ? status.occupyend() : status.opentime()));
    fillButtons(page, detail, war);
}

// The countdown page's window: its name and the countdown to its end.
void countdownWindow(engine::Widget* page, const protocol::MonumentDetailInfo& detail, bool war) {
    UI_SetTextByTag(
        page, 420,
        GetGameTextChar(war ? "LC_MAP_Rezerur_Battle_Fight" : "LC_MAP_Rezerur_Battle_Start"));
    if (engine::TextBMFont* left = UI_GetTextBMFont(page, 421))
        qorex::StartCountDown(
            left, secondsTo(war ? detail.status().occupyend() : detail.status().opentime()));
}

void president(engine::Node* panel, const protocol::SimpleMonument& simple) {
    UI_SetTextByTag(panel, 37, GetGameTextChar("LC_MAP_Mon_Gov_Title1"));
    engine::ImageView* head = UI_GetImageView(panel, 534);
    // A vacant seat names no one: its name line goes with the name's background.
    const bool held = simple.presidentid() > 0;
    // Set on both paths, so a panel whose seat was filled or vacated since the last call ends up
    // right either way.
    UI_SetVisibleByTag(panel, 36, held);
    if (!held) {
        UI_SetTextByTag(panel, 36, "");
        if (head) head->loadTexture("ui_icon_headNone.png", engine::TextureResType::Plist);
        UI_SetVisibleByTag(panel, 35, false);
        return;
    }
    UI_SetTextByTag(panel, 36, Rezerur_Msg_NameWithTag(simple.alliance().abbr(), simple.name()));
    if (head) {
        // Records whether the custom picture could be used, so that one fallback covers both a
        // missing avatar and a picture that is not ready.
        bool fetched = false;
        if (!simple.avatar().empty()) {
            // The picture is requested and then tested at once. If it is not ready yet, the stock
            // icon is shown, and nothing here swaps it later; the next opening of the menu asks
            // again.
            Chat_Helper_GetIcon(simple.presidentid(),
                                Chat_Helper_GetFormattedIconUrl(simple.avatar()));
            if (Chat_Helper_GetIconTextureReady(simple.presidentid())) {
                head->loadTexture(Chat_Helper_GetIconTexture(simple.presidentid()));
                fetched = true;
            }
        }
        if (!fetched)
            head->loadTexture(Util_GetIconImageFile(simple.icon()), engine::TextureResType::Plist);
    }
    UI_SetVisibleByTag(panel, 35, true);
}

// Titles 2 to 10 use the image tags 36 + id, that is 38 to 46. An icon the layout lacks is
// skipped.
void titleIcons(engine::Node* panel) {
    engine::Node* icons = UI_GetNode(panel, 113);
    for (int id = 2; id <= 10; ++id) {
        engine::ImageView* icon = UI_GetImageView(icons, 36 + id);
        if (!icon) continue;
        icon->loadTexture(g_Rezerur_Job_TableJobIcon()[id], engine::TextureResType::Plist);
        const protocol::TitleInfo* held = Rezerur_Job_GetJobInfoByID(id);
        // A title counts as held only with a user id above 0, so a record without a holder is
        // drawn like no record. White leaves the icon's own colours; vacant titles are darkened,
        // with one tint for ids 2 to 7 and another for 8 to 10.
        if (held && held->userid() > 0) {
            icon->setColor({0xFF, 0xFF, 0xFF});
        } else if (id <= 7) {
            icon->setColor({0x28, 0x40, 0x4F});
        } else {
            icon->setColor({0x4C, 0x4B, 0x4B});
        }
    }
}

void loadRezerurUI() {
    script::Registry& r = script::Registry::instance();
    r.define(byname::Rezerur_SetRezerurUIDisplay, Rezerur_SetRezerurUIDisplay);
    r.define(byname::Rezerur_UI_OpenCountDownPage, Rezerur_UI_OpenCountDownPage);
    r.define(byname::Rezerur_OpenMenuPage, Rezerur_OpenMenuPage);
    r.define(byname::Rezerur_UI_CloseRezerurMenuPage, Rezerur_UI_CloseRezerurMenuPage);
}

script::ModuleRegistrar rezerurUIModule({"Rezerur/Rezerur_UI", {}, loadRezerurUI, nullptr});

}  // namespace

// The building itself is only tested for null. Kept skills are executed first, so their effects
// appear without waiting for the answer to the detail request sent after them.
void Rezerur_SetRezerurUIDisplay(qorex::CWildMapBuilding* royal) {
    if (!royal) return;
    Rezerur_SkillExcuteAllSkill();
    Rezerur_Msg_ReqForMOUNUMENT_Detail();
}

// Brings the banner in line with the cached detail. It does nothing without a royal building, and
// hides the banner when there is no detail or no holding alliance.
void Rezerur_RefreshRezerurTitleUI() {
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    qorex::CWildMapBuilding* royal = actors ? actors->GetWildRoyalBuilding() : nullptr;
    if (!royal) return;
    engine::NodePtr banner;
    if (engine::Node* shown = royal->GetRezerurTitleUILayer()) {
        // The building hands out a plain pointer but takes a shared one back, so ownership is
        // recovered from the node itself. Reusing the shown banner avoids creating a new layer on
        // each refresh.
        banner = shown->shared_from_this();
    } else {
        banner = UI_CreatePageLayer(kRezerurTitleUILayout);
    }
    if (!banner) return;
    const protocol::MonumentDetailInfo* detail = Rezerur_Msg_GetRezerurDetail();
    if (detail && detail->simple().alliance().allianceid() > 0) {
        const protocol::SimpleAlliance& owner = detail->simple().alliance();
        engine::Node* panel = UI_GetNode(banner.get(), 11);
        UI_SetTextByTag(panel, 3, "(" + owner.abbr() + ")" + owner.name());
        if (engine::ImageView* logo = UI_GetImageView(panel, 1))
            logo->loadTexture("ui_icon_union_" + std::to_string(owner.logo()) + ".png",
                              engine::TextureResType::Plist);
        if (engine::ImageView* flag = UI_GetImageView(panel, 2403)) {
            const std::string image =
                UserOption_language_GetFlagImageByLanguage(detail->language());
            // Without an image for the language the flag is hidden, so that a reused banner does
            // not go on showing the previous holder's flag.
            flag->setVisible(!image.empty());
            if (!image.empty()) flag->loadTexture(image, engine::TextureResType::Plist);
        }
        banner->setVisible(true);
    } else {
        banner->setVisible(false);
    }
    // Set even when hidden or reused, so a banner made just now is handed to the building instead
    // of being lost when this function returns.
    royal->SetRezerurTitleUILayer(banner);
}

void Rezerur_OpenMenuPage() {
    qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    const protocol::MonumentDetailInfo* detail = Rezerur_Msg_GetRezerurDetail();
    // Checked before the page is created, so missing data opens no half-filled menu. The account
    // is tested because fillButtons uses it unchecked.
    if (!map || !GetAccountData() || !detail) return;
    const bool war = map->IsRezerurRoyalWarEnable();
    engine::Widget* page = UI_CreatePageLayerByFileName(kRezerurMenuPage);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    UI_OnRelease(UI_GetButton(page, 1140), [] { Rezerur_UI_CloseRezerurMenuPage(); });
    // The title side is filled now but kept hidden; Rezerur_UI_ClickTurnPageToTitleDetail shows it
    // later.
    Rezerur_Job_RefreshJobPage(page);
    Rezerur_Job_SetPageShow(false, page);
    engine::Node* panel = UI_GetNode(page, kRezerurMenuPanel);
    UI_OnRelease(UI_GetButton(panel, 10300), [] { Rezerur_UI_ClickTurnPageToTitleDetail(); });
    menuWindow(page, *detail, war);
    president(panel, detail->simple());
    if (engine::Node* frame = UI_GetNode(panel, 535)) {
        if (auto glow = qorex::CParticleManager::GetInstance()->CreateParticleEffect(
                "UI_wangcheng_touxiang.bin", true)) {
            const engine::Size size = frame->getContentSize();
            glow->setPosition({size.width / 2, size.height / 2});
            const float scale = frame->getScale();
            // Cancels the scale the glow inherits from its frame: a frame at 0.5 gives 2.0, so the
            // glow appears at its own size. A scale of 0 is replaced by 1 to avoid dividing by
            // zero.
            glow->setScale(scale != 0 ? 1.0f / scale : 1.0f);
            frame->addChild(glow);
            glow->resetSystem();
        }
    }
    titleIcons(panel);
}

// Updates only pages that are already open and never opens one. Without map or detail, the pages
// keep what they show.
void Rezerur_UI_RefreshWindow() {
    qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    const protocol::MonumentDetailInfo* detail = Rezerur_Msg_GetRezerurDetail();
    if (!map || !detail) return;
    const bool war = map->IsRezerurRoyalWarEnable();
    if (engine::Widget* menu = UI_GetPageLayerByName(kRezerurMenuPage))
        menuWindow(menu, *detail, war);
    if (engine::Widget* countdown = UI_GetPageLayerByName(kRezerurCountdownPage))
        countdownWindow(countdown, *detail, war);
}

void Rezerur_UI_CloseRezerurMenuPage() {
    UI_ClosePageLayerByName(kRezerurMenuPage);
}

void Rezerur_UI_OpenCountDownPage() {
    qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    if (!map || !GetAccountData()) return;
    engine::Widget* page = UI_CreatePageLayerByFileName(kRezerurCountdownPage);
    if (!page) return;
    // Wired before the detail is checked, so that the page can be closed even when there is
    // nothing to fill it with.
    for (int tag : {117, 1140})
        UI_OnRelease(UI_GetButton(page, tag),
                     [] { UI_ClosePageLayerByName(kRezerurCountdownPage); });
    const protocol::MonumentDetailInfo* detail = Rezerur_Msg_GetRezerurDetail();
    if (!detail) return;
    countdownWindow(page, *detail, map->IsRezerurRoyalWarEnable());
    UI_SetTextByTag(page, 300, GetGameTextChar("LC_COMMON_Position"));
    UI_OnRelease(UI_GetButton(page, 301),
                 [] { CommUIFunc_JumpToWorldMap(kRezerurTileX, kRezerurTileY); });
    engine::Text* templ = UI_GetText(page, 114);
    engine::ListView* list = UI_GetListView(page, 146);
    if (!templ || !list) return;
    std::shared_ptr<engine::Text> rules = UI_GetCloneText(templ);
    if (!rules) return;
    const float width = templ->getContentSize().width;
    // The text must stop sizing itself before a width can be imposed. It is set at the template's
    // width with height 0, measured, and then given its real height plus 10: text measured 300
    // high makes a row of 310.
    rules->ignoreContentAdaptWithSize(false);
    rules->setContentSize({width, 0});
    rules->setString(GetGameTextChar("LC_MAP_Rezerur_Battle_Introduce"));
    const engine::Size laid = rules->getVirtualRendererSize();
    rules->setContentSize({laid.width, laid.height + 10});
    // Shown explicitly, so the row does not depend on whether the template itself is visible.
    rules->setVisible(true);
    list->pushBackCustomItem(rules);
}

void Rezerur_UI_Donation() {
    Rezerur_SkillDonate_OpenPage();
}

void Rezerur_UI_ClickTurnPageToTitleDetail() {
    engine::Widget* page = UI_GetPageLayerByName(kRezerurMenuPage);
    if (!page) return;
    engine::Node* panel = UI_GetNode(page, kRezerurMenuPanel);
    UI_SetVisibleByTag(page, 10300, false);
    UI_SetVisibleByTag(page, 40, false);
    UI_SetVisibleByTag(page, 3911, false);
    // The menu side's actions go with it: the title rows take the place they stood in.
    for (int tag : {kRezerurMenuSlot1, kRezerurMenuSlot2, kRezerurMenuSlot3})
        UI_SetVisibleByTag(page, tag, false);
    // Keeps the title side hidden during the first half of the flip; the callback shows it.
    Rezerur_Job_SetPageShow(false, page);
    if (!panel) return;
    panel->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.2, 0.0f, 1.0f), engine::CallFunc::create([] {
             // Looked up again because the page may have been closed during the 0.2 seconds, and a
             // captured pointer could then be stale.
             engine::Widget* p = UI_GetPageLayerByName(kRezerurMenuPage);
             if (!p) return;
             UI_SetVisibleByTag(p, kRezerurMenuPanel, false);
             Rezerur_Job_SetPageShow(true, p);
             if (engine::Node* titles = UI_GetNode(p, kRezerurMenuTitles)) {
                 // Set to zero before the action starts, so the rows grow from nothing instead of
                 // standing at full width at once.
                 titles->setScaleX(0);
                 titles->runAction(engine::ScaleTo::create(0.2, 1.0f, 1.0f));
             }
         })}));
}
