// The page check's royal-city area: the royal city as a member of the alliance that holds it
// (its banner, countdown, menu, titles, announcement, donations and their ranking, garrison with
// the player's reinforcement and its group's detail), before any alliance holds it, with its
// president's own picture, and as its president (the skills cast on a city and on land, the
// strikes to their end, the strike's point page, the kingdom's mail and the announcement, a
// title's appointment).
#include "devserver/Server.h"
#include "devserver/World.h"
#include "devserver/areas/royal.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Rezerur/Rezerur_DonationSkill.h"
#include "game/Rezerur/Rezerur_Garrison.h"
#include "game/Rezerur/Rezerur_Job.h"
#include "game/Rezerur/Rezerur_Msg.h"
#include "game/Rezerur/Rezerur_SkillDonateRank.h"
#include "game/Rezerur/Rezerur_SkillEffect.h"
#include "game/Rezerur/Rezerur_UI.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CActorManger.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/CQXUtils.h"
#include "qorex/CWildMapBuilding.h"
#include "tests/support/PageCheck.h"
#include "tests/support/PageProbe.h"
#include "tests/support/PlatformPicture.h"

#include <gtest/gtest.h>

namespace polis::test::page_check_royal {
namespace {

constexpr int kBarRoyal = 945;        // the bar's royal-city button, in its right panel
constexpr int kBarGodPenalty = 332;   // the bar's button of a strike being charged
constexpr int kMenuClose = 1140;      // the royal menu's close
constexpr int kCountdownClose = 117;  // the countdown's close
constexpr int kMenuToTitles = 10300;  // the menu's turn to the title panel
constexpr int kTitlesAnnounce = 353;  // the title panel's announcement
constexpr int kTitleList = 12911, kTitleRowButton = 7;
constexpr int kDonateFood = 1091, kDonateModes = 94, kDonateRank = 644, kDonateAllianceRank = 642;

const qorex::CWildMapBuilding* royal() {
    return qorex::CActorManger::GetInstance()->GetWildRoyalBuilding();
}

// The world map by the bar, the camera to the royal city by the search page, its state in and
// its banner checked.
bool toTheRoyalCity(EndToEnd& e2e) {
    if (!PageWorldMapByBar(e2e) || !e2e.searchTile(devserver::kRoyalCityX, devserver::kRoyalCityY))
        return false;
    if (!e2e.runUntil([] { return Rezerur_Msg_GetRezerurDetail() && royal(); }, 600) ||
        !PageSettle(e2e))
        return false;
    if (auto* banner = dynamic_cast<engine::Widget*>(royal()->GetRezerurTitleUILayer()))
        PageCheckMapPart(std::string(kRezerurTitleUILayout), *banner);
    return true;
}

// The royal city's menu from a tap on its tile.
bool royalMenu(EndToEnd& e2e) {
    return e2e.tapTile(devserver::kRoyalCityX, devserver::kRoyalCityY) &&
           e2e.runUntil([] { return PageProbe::isOpen(kRezerurMenuPage); }, 300) &&
           PageSettleAndCheck(e2e);
}

// The button of a title (2 to 10) on the menu's title panel: three titles a row, from title 2.
engine::Node* titleButton(int title) {
    constexpr int kTitleItems[] = {94, 96, 103};
    auto* list = dynamic_cast<engine::ListView*>(
        PageProbe::widget(kRezerurMenuPage, {kRezerurMenuTitles, kTitleList}));
    const size_t row = static_cast<size_t>(title - 2) / 3;
    if (!list || title < 2 || list->getItems().size() <= row) return nullptr;
    return UI_GetNode(UI_GetNode(list->getItems()[row].get(), kTitleItems[(title - 2) % 3]),
                      kTitleRowButton);
}

bool opens(EndToEnd& e2e, std::string_view page) {
    return e2e.runUntil([&] { return PageProbe::isOpen(page); }, 300) && PageSettleAndCheck(e2e);
}

// Time gone by on the server's clock and the client's.
void passTime(EndToEnd& e2e, int64_t ms) {
    e2e.server().advanceClock(ms);
    e2e.client().clock().advance(ms);
}

// The god badge of the first alliance of the alliances' ranking (the player's, which follows the
// first god).
bool firstAllianceGodIs(const std::string& image) {
    constexpr int kAlliances = 1132, kAllianceList = 1136, kGod = 1144;
    auto* list = dynamic_cast<engine::ListView*>(
        PageProbe::widget(kRezerurDonateRankPage, {kAlliances, kAllianceList}));
    if (!list || list->getItems().empty()) return false;
    auto* god = dynamic_cast<engine::ImageView*>(UI_GetNode(list->getItems()[0].get(), kGod));
    return god && god->getTextureFile() == image;
}

// The royal city of the player's alliance, seen by a member.
void memberRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(toTheRoyalCity(e2e));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            return PageProbe::visible(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarRoyal});
        },
        300));
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarRoyal}));
    PAGE_ROAD_STEP(opens(e2e, kRezerurCountdownPage));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurCountdownPage, kCountdownClose));
    // The menu, its title panel, a title's detail and the announcement.
    PAGE_ROAD_STEP(royalMenu(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, {kRezerurMenuPanel, kMenuToTitles}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // A title of gains (2) and one of losses (8), whose values show in red.
    for (int title : {2, 8}) {
        PageProbe::scrollIntoView(titleButton(title));
        PAGE_ROAD_STEP(PageProbe::press(titleButton(title)));
        PAGE_ROAD_STEP(opens(e2e, kRezerurJobDetailPage));
        UI_ClosePageLayerByName(kRezerurJobDetailPage);
    }
    PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, {kRezerurMenuTitles, kTitlesAnnounce}));
    PAGE_ROAD_STEP(opens(e2e, kRezerurAnnouncePage));
    UI_ClosePageLayerByName(kRezerurAnnouncePage);
    PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, kMenuClose));
    // A donation and the members' ranking.
    PAGE_ROAD_STEP(royalMenu(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, kRezerurMenuSlot3));
    PAGE_ROAD_STEP(opens(e2e, kRezerurDonatePage));
    const int points = Rezerur_SkillDonate_GetDonatePoint();
    PAGE_ROAD_STEP(PageProbe::press(kRezerurDonatePage, {kDonateModes, kDonateFood}));
    PAGE_ROAD_STEP(
        e2e.runUntil([&] { return Rezerur_SkillDonate_GetDonatePoint() > points; }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    // The members' ranking and the alliances', each by the day and by the week.
    constexpr int kRankTabs = 265, kWeekly = 274, kRankBack = 305, kClose = 30;
    for (int ranking : {kDonateRank, kDonateAllianceRank}) {
        PAGE_ROAD_STEP(PageProbe::press(kRezerurDonatePage, ranking));
        PAGE_ROAD_STEP(opens(e2e, kRezerurDonateRankPage));
        PAGE_ROAD_STEP(PageProbe::press(kRezerurDonateRankPage, {kRankTabs, kWeekly}));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
        if (ranking == kDonateAllianceRank)
            PAGE_ROAD_STEP(firstAllianceGodIs("icon_BelongGod_1.png"));
        PAGE_ROAD_STEP(PageProbe::press(kRezerurDonateRankPage, {kRankBack, kClose}));
        PAGE_ROAD_STEP(
            e2e.runUntil([] { return !PageProbe::isOpen(kRezerurDonateRankPage); }, 300));
    }
}

// The president has written the royal city's announcement: a member is shown it as he logs in.
void announced(devserver::Server& s) {
    s.run([&] {
        s.world().doc("royal")["note"] =
            "The gates open at dusk. Every alliance that marches under our banners is welcome in "
            "the royal city; keep your granaries full and your walls repaired.";
    });
}

constexpr int kAnnounceTranslate = 675;

bool translateShows(const char* image) {
    auto* button =
        dynamic_cast<engine::Button*>(PageProbe::widget(kRezerurAnnouncePage, kAnnounceTranslate));
    return button && button->getNormalTexture() == image && !PageProbe::isOpen(kWaitingPage);
}

// The announcement shown at the login, translated by its button and turned back.
void announcedRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(opens(e2e, kRezerurAnnouncePage));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurAnnouncePage, kAnnounceTranslate));
    PAGE_ROAD_STEP(e2e.runUntil([] { return translateShows("ui_button_translate_2.png"); }, 600));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurAnnouncePage, kAnnounceTranslate));
    PAGE_ROAD_STEP(e2e.runUntil([] { return translateShows("ui_button_translate_1.png"); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// No alliance has taken the kingdom's royal city yet: it has no president.
void unheld(devserver::Server& s) {
    s.run([&] {
        nlohmann::json& royal = s.world().doc("royal");
        royal["holderAlliance"] = 0;
        royal["presidentID"] = 0;
    });
}

// The royal city no alliance holds: its menu and its title panel without a president.
void unheldRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(toTheRoyalCity(e2e));
    PAGE_ROAD_STEP(Rezerur_Msg_GetRezerurDetail()->simple().presidentid() == 0);
    PAGE_ROAD_STEP(royalMenu(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, {kRezerurMenuPanel, kMenuToTitles}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The president keeps his own picture, on the platform's picture host: the menu and its title
// panel show his portrait while the picture comes, and the picture once it has.
void ownPictureRoad(EndToEnd& e2e) {
    constexpr int kMenuHead = 534, kTitlesHead = 115;
    const auto head = [](std::initializer_list<int> path) {
        auto* image = dynamic_cast<engine::ImageView*>(PageProbe::widget(kRezerurMenuPage, path));
        return image ? image->getTextureFile() : std::string();
    };
    PAGE_ROAD_STEP(toTheRoyalCity(e2e));
    for (bool fetched : {false, true}) {
        PAGE_ROAD_STEP(royalMenu(e2e));
        PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, {kRezerurMenuPanel, kMenuToTitles}));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
        if (fetched) {
            const std::string picture = Chat_Helper_GetIconTexture(kKleon);
            PAGE_ROAD_STEP(head({kRezerurMenuPanel, kMenuHead}) == picture);
            PAGE_ROAD_STEP(head({kRezerurMenuTitles, kTitlesHead}) == picture);
            break;
        }
        PAGE_ROAD_STEP(head({kRezerurMenuPanel, kMenuHead}) == Util_GetIconImageFile(3));
        PlatformPictureHost().release();
        PAGE_ROAD_STEP(e2e.runUntil([] { return PlatformPictureReady(kKleon); }, 600));
        PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, kMenuClose));
        PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kRezerurMenuPage); }, 300));
    }
}

// The road of the president's own picture: his picture is on its way from the seed on, until
// the road has seen his portrait; the device downloads pictures until the road ends.
PageRoad ownPicture() {
    return {"the president's own picture",
            [](devserver::Server& s) {
                PlatformPictureShowKleons(s);
                PlatformPictureHost().hold();
                qorex::CHeadIconCache::GetInstance()->SetDownloading(true);
            },
            [](EndToEnd& e2e) {
                ownPictureRoad(e2e);
                qorex::CHeadIconCache::GetInstance()->SetDownloading(false);
            }};
}

// A young member of the holder alliance: the senate at level 2 (one march slot, the second
// locked by the senate's level 3) and four kinds of the first tier's soldiers in the city.
void youngMember(devserver::Server& s) {
    seedBuilding(s, MainCity_Type_Senate, 2);
    s.run([&] {
        nlohmann::json& troops = (*s.world().player(kSeededPlayer))["troops"];
        troops = nlohmann::json::array();
        for (const auto& [type, count] : {std::pair{1, 200}, {2, 120}, {3, 100}, {4, 80}})
            troops.push_back({{"type", type}, {"count", count}});
    });
}

constexpr int kGarrisonTabs = 1695, kOverviewTab = 1701, kTroopsTab = 1702, kGarrisonSlots = 157,
              kSlotButton = 7;

const protocol::MonumentTroopInfo* garrison() {
    return Rezerur_Garrison_GetGarrsionInfo();
}

// The holder's garrison: the player's reinforcement from the menu's fast reinforce, every soldier
// of the city in it; the send page asked again, with no soldier left to send; the garrison with
// the reinforcement on its way, stationed, and its group's detail from the troops tab.
void garrisonRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(toTheRoyalCity(e2e));
    PAGE_ROAD_STEP(royalMenu(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, kRezerurMenuSlot1));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kSoldierSendPage); }, 300));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kSoldierSendPage, EUISoldierSend_MaxButton));
    PAGE_ROAD_STEP(PageProbe::press(kSoldierSendPage, EUISoldierSend_SendButton));
    PAGE_ROAD_STEP(PageSettle(e2e));
    // The second captain waits in the city, without soldiers to lead.
    PAGE_ROAD_STEP(royalMenu(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, kRezerurMenuSlot1));
    PAGE_ROAD_STEP(opens(e2e, kSoldierSendPage));
    PAGE_ROAD_STEP(PageProbe::visible(kSoldierSendPage, EUISoldierSend_NoTroop));
    PAGE_ROAD_STEP(
        PageProbe::press(kSoldierSendPage, {EUISoldierSend_Back, EUISoldierSend_BackButton}));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kSoldierSendPage); }, 300));
    PAGE_ROAD_STEP(royalMenu(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, kRezerurMenuSlot2));
    PAGE_ROAD_STEP(
        e2e.runUntil([&] { return garrison() && garrison()->userreinlist_size() == 1; }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurGarrisonPage, {kGarrisonTabs, kTroopsTab}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    const int64_t way = garrison()->userreinlist(0).endtime() - e2e.server().nowMs();
    passTime(e2e, way);
    PAGE_ROAD_STEP(e2e.runUntil([&] { return garrison()->usergrouplist_size() == 1; }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurGarrisonPage, {kGarrisonTabs, kOverviewTab}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurGarrisonPage, {kGarrisonTabs, kTroopsTab}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurGarrisonPage, {kGarrisonSlots, 1, kSlotButton}));
    PAGE_ROAD_STEP(opens(e2e, kRezerurGarrisonDetailPage));
    // The group recalled from its detail: the garrison, asked again as it sets out, opens its slot.
    constexpr int kRetreat = 865;
    PAGE_ROAD_STEP(PageProbe::press(kRezerurGarrisonDetailPage, kRetreat));
    PAGE_ROAD_STEP(e2e.runUntil(
        [&] {
            return !PageProbe::isOpen(kRezerurGarrisonDetailPage) &&
                   garrison()->usergrouplist_size() == 0 && !PageProbe::isOpen(kWaitingPage);
        },
        300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// A member with the senate at level 21 and VIP 9, and three captains: every slot of the garrison
// open to him.
void veteranMember(devserver::Server& s) {
    seedBuilding(s, MainCity_Type_Senate, 21);
    s.run([&] {
        nlohmann::json& p = *s.world().player(kSeededPlayer);
        p["troops"] = nlohmann::json::array({{{"type", 1}, {"count", 6000}}});
        p["heroes"] = nlohmann::json::array({{{"ID", 1}, {"AdvLevel", 0}, {"Status", 1}},
                                             {{"ID", 2}, {"AdvLevel", 1}, {"Status", 1}},
                                             {{"ID", 3}, {"AdvLevel", 0}, {"Status", 1}}});
        s.world().doc("items")["players"][std::to_string(kSeededPlayer)]["vip"]["points"] = 50000;
    });
}

// Each of his three captains sent to the garrison from its first open slot: the page, asked
// again at each start, shows the groups on their way in the first slots, the rest open.
void veteranGarrisonRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(toTheRoyalCity(e2e));
    PAGE_ROAD_STEP(royalMenu(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, kRezerurMenuSlot2));
    PAGE_ROAD_STEP(opens(e2e, kRezerurGarrisonPage));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurGarrisonPage, {kGarrisonTabs, kTroopsTab}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    for (int slot = 1; slot <= 3; ++slot) {
        PAGE_ROAD_STEP(PageProbe::press(kRezerurGarrisonPage, {kGarrisonSlots, slot, kSlotButton}));
        PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kSoldierSendPage); }, 300));
        PAGE_ROAD_STEP(PageSettle(e2e));
        PAGE_ROAD_STEP(PageProbe::press(kSoldierSendPage, EUISoldierSend_MaxButton));
        PAGE_ROAD_STEP(PageProbe::press(kSoldierSendPage, EUISoldierSend_SendButton));
        PAGE_ROAD_STEP(e2e.runUntil([&] { return garrison()->userreinlist_size() == slot; }, 300));
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    }
}

// The player presides (the alliance's owner, a road's seed as the royal roads take the city).
void presides(devserver::Server& s) {
    devserver::royalCapture(s, 7, kSeededPlayer);
}

// The time to the fall of the first charging strike; -1 with none charging.
int64_t strikeFallsIn(EndToEnd& e2e) {
    int64_t first = -1;
    for (const protocol::PresidentSkill& s : Rezerur_SkillGetPresidentSkillInfo()) {
        const int64_t in = s.willtakeeffecttime() - e2e.server().nowMs();
        if (Rezerur_SkillIsGodPenaltySkill(s.skillid()) &&
            s.status() == MOUNUMENT_SKILL_STATUS_RELEASE && (first < 0 || in < first))
            first = in;
    }
    return first;
}

constexpr int kSkillTop = 85, kSkillUse = 1266;
constexpr int kGround[] = {206, 190};  // empty ground near the player's city

// The president's strike on the ground from its ring, the bar's button of its charge shown.
bool strikeTheGround(EndToEnd& e2e) {
    return PageRingAndCheck(e2e, kGround[0], kGround[1]) &&
           PageProbe::press(
               UI_GetNode(qorex::CQXUtils::GetCurrentControlPanel(), kMenuPresidentSkill)) &&
           opens(e2e, kRezerurSkillPage) &&
           PageProbe::press(kRezerurSkillPage, {kSkillTop, kSkillUse}) &&
           e2e.runUntil(
               [] {
                   return PageProbe::visible(kMainMenuBarPage, kBarGodPenalty) &&
                          !PageProbe::isOpen(kWaitingPage);
               },
               300);
}

// The player looks away from the royal city and back: it comes onto the map again.
bool lookAwayAndBack(EndToEnd& e2e) {
    return e2e.searchTile(kGround[0], kGround[1]) &&
           e2e.runUntil([] { return royal() == nullptr; }, 600) &&
           e2e.searchTile(devserver::kRoyalCityX, devserver::kRoyalCityY) &&
           e2e.runUntil([] { return royal() != nullptr; }, 600) && PageSettle(e2e);
}

// Two strikes on the ground, the second two minutes after the first (every point the kingdom
// has): the first falls and ends while the second still charges, and the second's scorch stays
// as the player looks away from the royal city and back, until it ends.
void twoStrikesRoad(EndToEnd& e2e) {
    constexpr int64_t kApartMs = 120'000, kStrikeShownMs = 60'000;
    const auto particles = [] { return Rezerur_SkillGetParticles().size(); };
    const auto scorches = [] { return Rezerur_SkillGetScorchCount(); };
    PAGE_ROAD_STEP(toTheRoyalCity(e2e));
    PAGE_ROAD_STEP(strikeTheGround(e2e));
    passTime(e2e, kApartMs);
    PAGE_ROAD_STEP(strikeTheGround(e2e));
    PAGE_ROAD_STEP(e2e.runUntil([&] { return particles() == 2; }, 300));
    const int64_t falls = strikeFallsIn(e2e);
    PAGE_ROAD_STEP(falls > 0);
    passTime(e2e, falls);
    // The first's fall played and gone, the second's charge still marked; the first's scorch.
    PAGE_ROAD_STEP(e2e.runUntil([&] { return scorches() == 1 && particles() == 1; }, 600));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    passTime(e2e, kStrikeShownMs);
    PAGE_ROAD_STEP(e2e.runUntil([&] { return scorches() == 0; }, 300));
    passTime(e2e, kApartMs - kStrikeShownMs);
    PAGE_ROAD_STEP(e2e.runUntil([&] { return scorches() == 1 && particles() == 0; }, 600));
    PAGE_ROAD_STEP(lookAwayAndBack(e2e));
    PAGE_ROAD_STEP(scorches() == 1);
    passTime(e2e, kStrikeShownMs);
    PAGE_ROAD_STEP(e2e.runUntil([&] { return scorches() == 0; }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The strike from its charge to its end, the player going home and back to the royal city on
// the way: the map's effects go as he leaves it and play again as he comes back (the charge's
// mark, then the scorch of the fallen strike), and the scorch goes as the strike ends.
void strikeToItsEnd(EndToEnd& e2e) {
    constexpr int kInfoClose = 87;
    constexpr int64_t kStrikeShownMs = 60'000;  // the fallen strike's scorch, before it ends
    const auto marked = [] { return !Rezerur_SkillGetParticles().empty(); };
    const auto scorched = [] { return Rezerur_SkillGetScorchCount() > 0; };
    PAGE_ROAD_STEP(PageProbe::press(kGodPenaltyInfoPage, kInfoClose));
    PAGE_ROAD_STEP(PageCityByBar(e2e));
    PAGE_ROAD_STEP(!marked());
    PAGE_ROAD_STEP(toTheRoyalCity(e2e));
    PAGE_ROAD_STEP(e2e.runUntil(marked, 300));
    const int64_t falls = strikeFallsIn(e2e);
    PAGE_ROAD_STEP(falls > 0);
    passTime(e2e, falls);
    PAGE_ROAD_STEP(e2e.runUntil(scorched, 600));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageCityByBar(e2e));
    PAGE_ROAD_STEP(!scorched());
    PAGE_ROAD_STEP(toTheRoyalCity(e2e));
    PAGE_ROAD_STEP(e2e.runUntil(scorched, 300));
    passTime(e2e, kStrikeShownMs);
    PAGE_ROAD_STEP(e2e.runUntil([&] { return !scorched(); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The president's skills: one cast on another alliance's city from its ring, whose buff the
// city's alliance then shows on the map, and the strike on land, whose charge the bar shows.
void presidentRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(toTheRoyalCity(e2e));
    PAGE_ROAD_STEP(e2e.searchTile(kKleonX, kKleonY));
    PAGE_ROAD_STEP(PageSettle(e2e));
    PAGE_ROAD_STEP(PageRingAndCheck(e2e, kKleonX, kKleonY));
    PAGE_ROAD_STEP(PageProbe::press(
        UI_GetNode(qorex::CQXUtils::GetCurrentControlPanel(), kMenuPresidentSkill)));
    PAGE_ROAD_STEP(opens(e2e, kRezerurSkillPage));
    constexpr int kSkillSelect = 3;
    PAGE_ROAD_STEP(
        PageProbe::press(kRezerurSkillPage, {PRESIDENT_SKILL_BUFF_GATHER, kSkillSelect}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurSkillPage, {kSkillTop, kSkillUse}));
    PAGE_ROAD_STEP(PageSettle(e2e));
    if (PageProbe::isOpen(kMessageBoxPage)) {
        PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
        PAGE_ROAD_STEP(PageProbe::pressBox(PageProbe::BoxButton::Right));
        PAGE_ROAD_STEP(PageSettle(e2e));
    }
    PAGE_ROAD_STEP(e2e.runUntil(
        [] {
            const qorex::CWildMapBuilding* city =
                qorex::CActorManger::GetInstance()->FindWildMapBuildingByTilePos(kKleonX, kKleonY);
            return city && city->GetBuffDisplayLayer() && city->GetBuffDisplayLayer()->isVisible();
        },
        300));
    auto* buff = dynamic_cast<engine::Widget*>(qorex::CActorManger::GetInstance()
                                                   ->FindWildMapBuildingByTilePos(kKleonX, kKleonY)
                                                   ->GetBuffDisplayLayer());
    PAGE_ROAD_STEP(buff);
    PageCheckMapPart("UI/wildCity_Buff", *buff);
    // The strike on empty ground, and the bar's button of its charge.
    PAGE_ROAD_STEP(strikeTheGround(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kMainMenuBarPage, kBarGodPenalty));
    PAGE_ROAD_STEP(opens(e2e, kGodPenaltyInfoPage));
    strikeToItsEnd(e2e);
}

// The president's pen, in peace: the kingdom's mail written and sent from the title panel, and
// the announcement written, then opened again with it kept.
void presidentPenRoad(EndToEnd& e2e) {
    constexpr int kTitlesMail = 128, kText = 1666, kSend = 3, kAnnounceClose = 11450;
    PAGE_ROAD_STEP(toTheRoyalCity(e2e));
    PAGE_ROAD_STEP(royalMenu(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, {kRezerurMenuPanel, kMenuToTitles}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, {kRezerurMenuTitles, kTitlesMail}));
    PAGE_ROAD_STEP(opens(e2e, kRezerurMailPage));
    auto* body = dynamic_cast<engine::EditBox*>(PageProbe::widget(kRezerurMailPage, kText));
    PAGE_ROAD_STEP(body);
    body->setText("The royal granaries open to every city of the kingdom at dawn.");
    PAGE_ROAD_STEP(PageProbe::press(kRezerurMailPage, kSend));
    PAGE_ROAD_STEP(e2e.runUntil(
        [] { return !PageProbe::isOpen(kRezerurMailPage) && !PageProbe::isOpen(kWaitingPage); },
        300));
    const std::string note = "Hold the passes; the kingdom's walls are ours to keep.";
    for (bool kept : {false, true}) {
        PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, {kRezerurMenuTitles, kTitlesAnnounce}));
        PAGE_ROAD_STEP(opens(e2e, kRezerurEditAnnouncePage));
        auto* box =
            dynamic_cast<engine::EditBox*>(PageProbe::widget(kRezerurEditAnnouncePage, kText));
        PAGE_ROAD_STEP(box);
        if (kept) {
            PAGE_ROAD_STEP(box->getText() == note);
            PAGE_ROAD_STEP(PageProbe::press(kRezerurEditAnnouncePage, kAnnounceClose));
            break;
        }
        box->setText(note);
        PAGE_ROAD_STEP(PageProbe::press(kRezerurEditAnnouncePage, kSend));
        PAGE_ROAD_STEP(e2e.runUntil(
            [&] { return Rezerur_Job_GetAnnounce() == note && !PageProbe::isOpen(kWaitingPage); },
            300));
    }
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kRezerurEditAnnouncePage); }, 300));
}

constexpr int kJobDismiss = 16, kJobAppoint = 304;

bool holds(int title, int64_t holder) {
    const protocol::TitleInfo* t = Rezerur_Job_GetJobInfoByID(title);
    return t && t->userid() == holder;
}

// The ring of a city's appoint button: the menu's titles to appoint its holder to.
bool appointMenu(EndToEnd& e2e, int x, int y) {
    return e2e.searchTile(x, y) && PageSettle(e2e) && PageRingAndCheck(e2e, x, y) &&
           PageProbe::press(UI_GetNode(qorex::CQXUtils::GetCurrentControlPanel(), kMenuAppoint)) &&
           opens(e2e, kRezerurMenuPage);
}

// A title's detail from the appointing menu, and its appoint button.
bool appointTo(EndToEnd& e2e, int title) {
    return PageProbe::press(titleButton(title)) && opens(e2e, kRezerurJobDetailPage) &&
           PageProbe::press(kRezerurJobDetailPage, kJobAppoint);
}

// An appointment by the ring of the appointee's city: the title's holder then shows on the
// panel, drawn again for viewing.
bool appoint(EndToEnd& e2e, int x, int y, int title, int64_t holder) {
    return appointMenu(e2e, x, y) && appointTo(e2e, title) &&
           e2e.runUntil([&] { return holds(title, holder) && !PageProbe::isOpen(kWaitingPage); },
                        300) &&
           PageSettleAndCheck(e2e);
}

// The king fills the first row of titles, one appointee's city after another; then a title's
// detail, which he may dismiss, and its dismissal.
void kingRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(toTheRoyalCity(e2e));
    const struct {
        int x, y, title;
        int64_t holder;
    } appointees[] = {{kKleonX, kKleonY, 2, kKleon}, {210, 184, 3, 1002}, {240, 220, 4, 1003}};
    for (const auto& a : appointees) {
        PAGE_ROAD_STEP(appoint(e2e, a.x, a.y, a.title, a.holder));
        PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, kMenuClose));
        PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kRezerurMenuPage); }, 300));
        PAGE_ROAD_STEP(PageRingClose());
    }
    PAGE_ROAD_STEP(royalMenu(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, {kRezerurMenuPanel, kMenuToTitles}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::press(titleButton(4)));
    PAGE_ROAD_STEP(opens(e2e, kRezerurJobDetailPage));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurJobDetailPage, kJobDismiss));
    PAGE_ROAD_STEP(
        e2e.runUntil([] { return holds(4, 0) && !PageProbe::isOpen(kWaitingPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

// The player holds title 2 under the seeded president, Thalia title 5.
void officer(devserver::Server& s) {
    s.run([&] { s.world().doc("royal")["titles"] = {{"2", kSeededPlayer}, {"5", 1002}}; });
}

// The officer's view: the titles he outranks (Thalia's, which he may dismiss) and those he does
// not (a vacant one of his own rank); Cassander's appointment to a title of his rank, refused,
// and to one below his.
void officerRoad(EndToEnd& e2e) {
    PAGE_ROAD_STEP(toTheRoyalCity(e2e));
    PAGE_ROAD_STEP(royalMenu(e2e));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, {kRezerurMenuPanel, kMenuToTitles}));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    for (int title : {5, 3}) {
        PAGE_ROAD_STEP(PageProbe::press(titleButton(title)));
        PAGE_ROAD_STEP(opens(e2e, kRezerurJobDetailPage));
        PAGE_ROAD_STEP(PageProbe::visible(kRezerurJobDetailPage, kJobDismiss) == (title == 5));
        UI_ClosePageLayerByName(kRezerurJobDetailPage);
    }
    PAGE_ROAD_STEP(PageProbe::press(kRezerurMenuPage, kMenuClose));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kRezerurMenuPage); }, 300));
    // A title of his own rank is not his to give: the detail says so and stays.
    constexpr int kJobBack = 339;
    PAGE_ROAD_STEP(appointMenu(e2e, 240, 220));
    PAGE_ROAD_STEP(appointTo(e2e, 4));
    PAGE_ROAD_STEP(e2e.runUntil([] { return PageProbe::isOpen(kTipsPage); }, 300));
    PAGE_ROAD_STEP(PageProbe::text(kTipsPage, {kTipsContainerTag, kTipsLabelTag}) ==
                   GetGameTextChar("LC_ALERT_Need_Title1"));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
    PAGE_ROAD_STEP(PageProbe::isOpen(kRezerurJobDetailPage) && !holds(4, 1003));
    PAGE_ROAD_STEP(PageProbe::press(kRezerurJobDetailPage, kJobBack));
    PAGE_ROAD_STEP(e2e.runUntil([] { return !PageProbe::isOpen(kRezerurJobDetailPage); }, 300));
    PAGE_ROAD_STEP(appointTo(e2e, 6));
    PAGE_ROAD_STEP(
        e2e.runUntil([] { return holds(6, 1003) && !PageProbe::isOpen(kWaitingPage); }, 300));
    PAGE_ROAD_STEP(PageSettleAndCheck(e2e));
}

const PageArea& area() {
    static const PageArea a = {
        "the royal city",
        {
            {"the royal city of the player's alliance", nullptr, memberRoad},
            {"the president's announcement, shown at the login and translated", announced,
             announcedRoad},
            {"the royal city no alliance holds", unheld, unheldRoad},
            ownPicture(),
            {"the royal city's garrison, of a young member", youngMember, garrisonRoad},
            {"the royal city's garrison, every slot open", veteranMember, veteranGarrisonRoad},
            {"the president's skills", presides, presidentRoad},
            {"the president's kingdom mail and announcement", presides, presidentPenRoad},
            {"the president's two strikes", presides, twoStrikesRoad},
            {"the king's appointments and a dismissal", presides, kingRoad},
            {"an officer's titles and appointment", officer, officerRoad},
        },
        {
            "UI/Rezerur_Announce",
            "UI/Rezerur_Countdown",
            "UI/Rezerur_GodSkillPoint",
            "UI/Rezerur_Garrison",
            "UI/Rezerur_GarrisonTroopDetail",
            "UI/Rezerur_JobDetail",
            "UI/Rezerur_Skill",
            "UI/Rezerur_Menu",
            "UI/Rezerur_SkillDonate",
            "UI/Rezerur_SkillDonateRank",
            "UI/Rezerur_TitleUI",
            "UI/RunHorseLight",
            "UI/wildCity_Buff",
        },
        {
            {"UI/RunHorseLight",
             "/BGLayout/90",
             {FitFault::OutsideParent},
             "the marquee's notice scrolls in from beside its strip by design"},
        },
    };
    return a;
}

const bool registered = PageCheckRegister(area);

TEST(PageCheck, TheRoyalCity) {
    PageCheckWalk(area());
}

}  // namespace
}  // namespace polis::test::page_check_royal
