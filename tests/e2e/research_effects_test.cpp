// What research does, against the development server over loopback sockets: researching
// scouting opens scouting in the client and completes the research quest, a drill's level opens
// its elite troops, and both reach the research activity; with a research bonus the upgrade page
// shows the time and the price the server runs and charges; choosing a name completes the
// achievement quest.
#include "CProto.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/options/OptionPage/OptionPage.h"
#include "game/ui/options/Rename/Rename.h"
#include "game/ui/research/Library_Research/Library_Research.h"
#include "game/ui/tasks/Task_List.h"
#include "qorex/CAccountData.h"
#include "qorex/CProgManager.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

constexpr int kScouting = 201;
constexpr int kResearchQuest = 8;     // research scouting: 500 food
constexpr int kAchievementQuest = 6;  // choose a name

qorex::CAccountData* researchEffectsAccount() {
    return qorex::CAccountData::GetInstance();
}

int researchEffectsQuestStatus(int id) {
    const qorex::CQXBaseData* q = researchEffectsAccount()->GetQuestListInfo()->GetQuestByID(id);
    return q ? q->GetSubParam()->GetInt("Status") : -1;
}

// A node of the tree on the tab's list (economy 1717, combat 224).
engine::Node* researchEffectsNode(int tab, int id) {
    const int listTag = tab == kResearchTabCombat ? kLibraryCombatList : 1717;
    auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(kLibraryResearchPage, listTag));
    return list ? UI_GetNode(list->getItem(0), id) : nullptr;
}

constexpr int kResearchPageTitleBar = 877, kResearchPageBack = 30;  // the back, in the title bar

class ResearchEffectsEndToEnd : public ::testing::Test {
  protected:
    // The guest's research levels and main quests before the login.
    // The guest's research levels, main quests and activities before the login.
    void seed(const nlohmann::json& levels, const nlohmann::json& mainQuests,
              const nlohmann::json& activities = nlohmann::json::array()) {
        devserver::World& world = e2e.server().world();
        world.doc("research")["players"][std::to_string(kSeededPlayer)] = {{"levels", levels}};
        world.doc("quests")["users"][std::to_string(kSeededPlayer)] = {{"main", mainQuests},
                                                                       {"events", activities}};
    }

    void openUpgradePage(int tab, int id) {
        // The research page shown still covers the city: the player leaves it by its back.
        if (PageProbe::visible(kLibraryResearchPage, kResearchPageTitleBar)) {
            ASSERT_TRUE(
                PageProbe::press(kLibraryResearchPage, {kResearchPageTitleBar, kResearchPageBack}));
        }
        ASSERT_TRUE(e2e.tapBuildingMenu(MainCity_Type_Library, kBuildingMenuPairSecond));
        ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kLibraryResearchPage); }, 300));
        Library_Research_SetCurSelectedTalent(tab);
        engine::Node* check = UI_GetButton(researchEffectsNode(tab, id), kLibraryNodeCheck);
        ASSERT_NE(check, nullptr);
        PageProbe::press(check);
        ASSERT_TRUE(PageProbe::isOpen(kLibraryResearchLvupPage));
    }
    EndToEnd e2e;
};

TEST_F(ResearchEffectsEndToEnd, ScoutingResearchedOpensScoutingAndCompletesItsQuest) {
    seed({{"101", 2}}, {kResearchQuest}, {{{"ID", 3}, {"Type", 3}, {"NeedPoints", 2}}});
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil(
        [] { return researchEffectsQuestStatus(kResearchQuest) == QSTATUS_NORMAL; }, 300));
    EXPECT_FALSE(researchEffectsAccount()->GetBoolParam("ScoutFlag"));
    EXPECT_FALSE(AccountData_IsHeigherSoldierOpened(1, 3));
    // Without it the server sends no scout either.
    protocol::MarchReqInfo scout;
    scout.set_srcx(200);
    scout.set_srcy(180);
    scout.set_dstx(kKleonX);
    scout.set_dsty(kKleonY);
    scout.set_marchtype(MARCH_SCOUT);
    Packet_Full(MARCH_REQ, scout);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    EXPECT_EQ(qorex::CProgManager::GetInstance()->GetProgDataCount(enProgType_March), 0);
    UI_ClosePageLayerByName(kMessageBoxPage);

    // Scouting at once for diamonds: the client's scout lock opens, the quest completes.
    openUpgradePage(kResearchTabCombat, kScouting);
    ASSERT_TRUE(PageProbe::press(kLibraryResearchLvupPage, {826, 56}));
    ASSERT_TRUE(e2e.runUntil(
        [] {
            return Library_Research_GetLevel(kScouting) == 1 &&
                   researchEffectsAccount()->GetBoolParam("ScoutFlag") &&
                   researchEffectsQuestStatus(kResearchQuest) == QSTATUS_FINISH;
        },
        300));

    // The infantry drill's third level opens the elite infantry of tier 3, not yet tier 4.
    openUpgradePage(kResearchTabEconomy, 101);
    ASSERT_TRUE(PageProbe::press(kLibraryResearchLvupPage, {826, 56}));
    ASSERT_TRUE(e2e.runUntil([] { return AccountData_IsHeigherSoldierOpened(1, 3); }, 300));
    EXPECT_FALSE(AccountData_IsHeigherSoldierOpened(1, 4));
    EXPECT_FALSE(AccountData_IsHeigherSoldierOpened(2, 3));
    // Two levels researched: the research activity of two steps is reached.
    ASSERT_TRUE(e2e.runUntil([] { return Task_List_GetCanGettingCount(2) == 1; }, 300));

    // The quest's reward is paid once.
    const double food = CommUIFunc_GetResNumByResType(RES_FOOD);
    protocol::QuestGetRewardReqInfo claim;
    claim.set_id(kResearchQuest);
    Packet_Full(QUEST_GET_REWARD_REQ, claim);
    Packet_Full(QUEST_GET_REWARD_REQ, claim);
    ASSERT_TRUE(e2e.runUntil([] { return researchEffectsQuestStatus(kResearchQuest) == -1; }, 300));
    ASSERT_TRUE(
        e2e.runUntil([&] { return CommUIFunc_GetResNumByResType(RES_FOOD) == food + 500; }, 300));
    e2e.runFrames(10);
    EXPECT_EQ(CommUIFunc_GetResNumByResType(RES_FOOD), food + 500);
}

TEST_F(ResearchEffectsEndToEnd, WithABonusThePageShowsWhatTheServerRunsAndCharges) {
    seed({{"101", 1}}, nlohmann::json::array());
    e2e.server().world().doc("bonus")["players"][std::to_string(kSeededPlayer)] = {
        {"ResearchTimePercent", 0.5}};
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil(
        [] { return researchEffectsAccount()->GetFloatParam("ResearchTimePercent") == 0.5; }, 300));

    // 101's second level: 1200 s before the bonus, 600 s after it, whose price is 9 diamonds.
    openUpgradePage(kResearchTabEconomy, 101);
    engine::Node* action = PageProbe::widget(kLibraryResearchLvupPage, 826);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(action, 55)), GetFormatTimeString(600));
    const std::string shownPrice = PageProbe::textOf(UI_GetNode(UI_GetNode(action, 56), 102));
    EXPECT_EQ(shownPrice, GetFormatNumberString(9));
    const double diamonds = CommUIFunc_GetResNumByResType(RES_DIAMOND);
    ASSERT_TRUE(PageProbe::press(kLibraryResearchLvupPage, {826, 56}));
    ASSERT_TRUE(e2e.runUntil([] { return Library_Research_GetLevel(101) == 2; }, 300));
    ASSERT_TRUE(
        e2e.runUntil([&] { return CommUIFunc_GetResNumByResType(RES_DIAMOND) < diamonds; }, 300));
    EXPECT_EQ(GetFormatNumberString(diamonds - CommUIFunc_GetResNumByResType(RES_DIAMOND)),
              shownPrice);

    // 102 on time: the page's 300 s is the server's run.
    openUpgradePage(kResearchTabEconomy, 102);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(PageProbe::widget(kLibraryResearchLvupPage, 826), 55)),
              GetFormatTimeString(300));
    ASSERT_TRUE(PageProbe::press(kLibraryResearchLvupPage, {826, 57}));
    ASSERT_TRUE(e2e.runUntil([] { return Library_Research_RunningId() == 102; }, 300));
    const qorex::CProgData* run =
        qorex::CProgManager::GetInstance()->GetProgDataByTypeIndex(enProgType_Research, 0);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetProgEnd() - run->GetProgStart(), 300'000);
    e2e.server().advanceClock(299'000);
    e2e.runFrames(5);
    EXPECT_EQ(Library_Research_GetLevel(102), 0);
    e2e.server().advanceClock(1'000);
    ASSERT_TRUE(e2e.runUntil([] { return Library_Research_GetLevel(102) == 1; }, 300));
}

TEST_F(ResearchEffectsEndToEnd, ChoosingANameCompletesTheAchievementQuest) {
    seed(nlohmann::json::object(), {kAchievementQuest});
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil(
        [] { return researchEffectsQuestStatus(kAchievementQuest) == QSTATUS_NORMAL; }, 300));
    // The bar's head opens the player page, whose rename button opens the rename page.
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, 68}));
    ASSERT_TRUE(PageProbe::press(kOptionPage, {EUIUserOption_Profile, EUIUserOption_Rename}));
    ASSERT_TRUE(PageProbe::isOpen(kRenamePage));
    auto* edit = dynamic_cast<engine::EditBox*>(PageProbe::widget(kRenamePage, 867));
    ASSERT_NE(edit, nullptr);
    edit->typeText("Perikles\n");
    ASSERT_TRUE(PageProbe::press(kRenamePage, 16));
    ASSERT_TRUE(e2e.runUntil(
        [] { return researchEffectsQuestStatus(kAchievementQuest) == QSTATUS_FINISH; }, 600));
}

}  // namespace
}  // namespace polis::test
