// Free-finish and alliance-help bubbles, the help requests and the six answers, and the senate's
// level-up notice.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Lookup.h"
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "script/Registry.h"
#include "tests/support/CityFixture.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using polis::test::PageProbe;

// Sets up one city with the four buildings the help rules tell apart, plus shortcuts to their
// bubbles and to the packets sent. No alliance is joined in the setup; a test that needs one calls
// joinAlliance itself.
class CityHelp : public polis::test::CityFixture {
  protected:
    static constexpr int64_t kMe = 7;
    static constexpr int64_t kOther = 8;

    void SetUp() override {
        // The base setup comes first because the buildings are added to the city it prepares. The
        // library is put in as upgrading, so building 200 has a matter of its own to ask help for.
        CityFixture::SetUp();
        addBuilding(100, MainCity_Type_Senate, 5, kSenateSlot);
        addBuilding(200, MainCity_Type_Library, 4, 9, BSTATUS_UPGRADE);
        addBuilding(300, MainCity_Type_Barracks, 3, 4);
        addBuilding(400, MainCity_Type_Stable, 3, 13);
    }
    engine::Widget* layerOf(int64_t id) {
        // A building without a bubble has no float layer, and the cast then passes the null on.
        // The building itself must exist, since its pointer is used unchecked.
        return dynamic_cast<engine::Widget*>(actorById(id)->GetTopFloatLayerNode());
    }
    bool panelShown(int64_t id, int panel) {
        engine::Widget* layer = layerOf(id);
        // A missing layer counts as "not shown", so tests can ask about a panel before any bubble
        // was made.
        return layer && UI_GetNode(layer, panel)->isVisible();
    }
    template <class M>
    std::vector<M> sent(int command) {
        std::vector<M> out;
        for (const std::string& body : sentOf(command)) {
            M m;
            // A body that does not parse fails the test but still takes its place in the list, so
            // the indexes go on matching the order of sending.
            EXPECT_TRUE(game::proto::Parse(m, body));
            out.push_back(m);
        }
        return out;
    }
    static std::string bodyOf(const google::protobuf::Message& m) {
        return game::proto::Serialize(m);
    }
    // The player's press on the bubble, where the city map's camera shows it.
    void pressHelp(int64_t id) {
        auto* button =
            UI_GetButton(UI_GetNode(layerOf(id), kTopFloatAllianceHelpPanel), kTopFloatHelpButton);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(pressOnMap(button));
    }
    void storeOwn(int progType, int id) {
        // The help id packs the progress type above the low 16 bits and the progress id into them:
        // type 1 with id 200 gives 65536 + 200 = 65736. Ids below 65536 therefore cannot clash
        // between types.
        qorex::CAccountData::GetInstance()->AddAllianceHelpInfo(kMe, progType * 65536 + id,
                                                                progType, 0, 1, 0, 5);
    }
};

TEST_F(CityHelp, NoAllianceNoHelpBubbleAndAStoredOwnRequestNoneEither) {
    addProg(enProgType_Build, 200, 0, 600000);
    enterCity();
    // The library is upgrading and has a running record, so the missing alliance is what keeps the
    // bubble away here.
    EXPECT_EQ(actorById(200)->GetTopFloatLayerNode(), nullptr);

    joinAlliance(kMe);
    storeOwn(enProgType_Build, 200);
    maincity_openBuildingAllianceHelp(actorById(200), enProgType_Build, 200);
    EXPECT_EQ(actorById(200)->GetTopFloatLayerNode(), nullptr);
    // Building 300 has no stored request and gets its bubble from the same call, which shows that
    // the stored one was the reason for the refusal at building 200.
    maincity_openBuildingAllianceHelp(actorById(300), enProgType_Build, 300);
    EXPECT_TRUE(panelShown(300, kTopFloatAllianceHelpPanel));
}

TEST_F(CityHelp, BubblePriorityFinishOverHelpOverFunction) {
    joinAlliance(kMe);
    enterCity();
    qorex::CMainCityBuilding* library = actorById(200);
    maincity_openBuildingAllianceHelp(library, enProgType_Build, 200);
    // The function state is added while the help state is still on. The building keeps both, and
    // the refresh picks the single panel to show.
    library->SetTopFloatState(enMainCityTopFloatFunction, true);
    CommUIFunc_RefreshMainCityBuildingTopFloatDisplay(library);
    EXPECT_TRUE(panelShown(200, kTopFloatAllianceHelpPanel));
    EXPECT_FALSE(panelShown(200, kTopFloatFunctionPanel));
    maincity_setBuildingShowFreeFinish(200, true);
    EXPECT_TRUE(panelShown(200, kTopFloatFinishPanel));
    EXPECT_FALSE(panelShown(200, kTopFloatAllianceHelpPanel));
    EXPECT_TRUE(marked(17));

    // Touching the free-finish panel sends the free finish and drops that bubble.
    auto* finish = dynamic_cast<engine::Widget*>(UI_GetNode(layerOf(200), kTopFloatFinishPanel));
    ASSERT_TRUE(pressOnMap(finish));
    auto frees = sent<protocol::BuildingFreeReq>(BUILDING_FREE_REQ);
    ASSERT_EQ(frees.size(), 1u);
    EXPECT_EQ(frees[0].progid(), 200);
    // Help was never switched off, just covered by the finish panel, so it comes back once the
    // free-finish state is dropped.
    EXPECT_TRUE(panelShown(200, kTopFloatAllianceHelpPanel));
}

TEST_F(CityHelp, OneTouchSendsAtMostTwoRequests) {
    joinAlliance(kMe);
    addProg(enProgType_Build, 200, 0, 600000);
    // Three records run and two of them are research, so one touch on the library has more to ask
    // for than it may send.
    addProg(enProgType_Research, 33, 0, 600000);
    addProg(enProgType_Research, 34, 0, 600000);
    enterCity();
    pressHelp(200);
    auto reqs = sent<protocol::AllianceHelpReq>(ALLIANCE_HELP_REQ);
    ASSERT_EQ(reqs.size(), 2u);
    // The building's own upgrade goes first, then the first research added; research 34 falls to
    // the limit of two.
    EXPECT_EQ(reqs[0].progtype(), enProgType_Build);
    EXPECT_EQ(reqs[0].progid(), 200);
    EXPECT_EQ(reqs[1].progtype(), enProgType_Research);
    EXPECT_EQ(reqs[1].progid(), 33);
    EXPECT_FALSE(panelShown(200, kTopFloatAllianceHelpPanel));
}

TEST_F(CityHelp, ATroopBuildingAsksOnlyForItsOwnTraining) {
    joinAlliance(kMe);
    enterCity();
    qorex::CProgData* training = addProg(enProgType_Troops, 61, 0, 600000);
    // Troop records all share one progress type, and this parameter says which building a training
    // belongs to. It has to be set before the bubble is pressed.
    training->GetSubParam()->SetInt("AttackerType", TROOP_CAVALRY);  // the stable's
    maincity_openBuildingAllianceHelp(actorById(300), enProgType_Troops, 61);
    // The bubble is there and can be pressed, yet nothing is sent: the match between building and
    // troop type is made at the press, not when the bubble is offered.
    pressHelp(300);
    EXPECT_TRUE(sentOf(ALLIANCE_HELP_REQ).empty());
    maincity_openBuildingAllianceHelp(actorById(400), enProgType_Troops, 61);
    pressHelp(400);
    auto reqs = sent<protocol::AllianceHelpReq>(ALLIANCE_HELP_REQ);
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].progtype(), enProgType_Troops);
    EXPECT_EQ(reqs[0].progid(), 61);
}

TEST_F(CityHelp, TheSixAnswersKeepTheStore) {
    joinAlliance(kMe);
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    // The running record is kept at hand because the player's own help notice also writes its
    // counts into that record, beside the help store.
    qorex::CProgData* record = addProg(enProgType_Build, 200, 0, 600000);
    protocol::AllianceHelpInfo mine;
    mine.set_userid(kMe);
    mine.set_helpid(65536 + 200);
    mine.set_progtype(enProgType_Build);
    mine.set_times(1);
    mine.set_maxtimes(5);
    harness.injectPacket(ALLIANCE_HELP_NTF, bodyOf(mine));
    EXPECT_EQ(account->GetAllianceHelpInfoLen(), 1);
    EXPECT_EQ(record->GetSubParam()->GetInt("Times"), 1);
    EXPECT_EQ(record->GetSubParam()->GetInt("MaxTimes"), 5);
    EXPECT_EQ(calls("MainMenu_RefreshBuildProgressBar").size(), 1u);

    // The list repeats the player's own request, which is stored already. The length must become 2
    // and not 3, so a repeated entry does not pile up.
    protocol::AllianceListHelpInfo list;
    *list.add_helps() = mine;
    auto* other = list.add_helps();
    other->set_userid(kOther);
    other->set_helpid(65536 + 900);
    other->set_progtype(enProgType_Build);
    harness.injectPacket(ALLIANCE_LIST_HELP_ACK, bodyOf(list));
    EXPECT_EQ(account->GetAllianceHelpInfoLen(), 2);
    EXPECT_EQ(account->GetOtherAllianceHelpInfoCount(), 1);

    // Another member's update changes only the stored count.
    const size_t refreshes = calls("MainMenu_RefreshBuildProgressBar").size();
    protocol::AllianceUpdateHelpNtf update;
    update.set_userid(kOther);
    update.set_helpid(65536 + 900);
    update.set_times(3);
    harness.injectPacket(ALLIANCE_UPDATE_HELP_NTF, bodyOf(update));
    EXPECT_EQ(calls("MainMenu_RefreshBuildProgressBar").size(), refreshes);
    // Index 1 is the other member's entry, the second one in the list injected above.
    EXPECT_EQ(account->GetAllianceHelpInfoByIndex(1)->GetSubParam()->GetInt("Times"), 3);

    protocol::OfferHelpAllAck all;
    all.set_todaycnt(10);
    all.set_dominocnt(25);
    harness.injectPacket(ALLIANCE_OFFER_HELPALL_ACK, bodyOf(all));
    // Helping everybody clears the other members' requests and keeps the player's own, so the
    // length falls from 2 to 1.
    EXPECT_EQ(account->GetAllianceHelpInfoLen(), 1);
    EXPECT_EQ(PageProbe::text("UI/UI_Tips", {kTipsContainerTag, kTipsLabelTag}),
              "Thanks for helping! You got 25 alliance coins.");
    // Just the day's count changes, from 10 to 11, while the coin count stays 25. At 10 the tip
    // still names the coins and at 11 it no longer does, so the boundary lies between these two.
    all.set_todaycnt(11);
    harness.injectPacket(ALLIANCE_OFFER_HELPALL_ACK, bodyOf(all));
    EXPECT_EQ(PageProbe::text("UI/UI_Tips", {kTipsContainerTag, kTipsLabelTag}),
              "You helped your allies.");

    protocol::AllianceOfferHelpNtf offer;
    offer.set_username("Ada");
    harness.injectPacket(ALLIANCE_OFFER_HELP_NTF, bodyOf(offer));
    EXPECT_EQ(PageProbe::text("UI/UI_Tips", {kTipsContainerTag, kTipsLabelTag}), "Ada helped you.");

    protocol::AllianceDelHelpNtf del;
    // A stored request is named by user id and help id together, the same pair as in the notice
    // that stored it.
    del.set_userid(kMe);
    del.set_helpid(65536 + 200);
    harness.injectPacket(ALLIANCE_DEL_HELP_NTF, bodyOf(del));
    EXPECT_EQ(account->GetAllianceHelpInfoLen(), 0);

    harness.injectPacket(ALLIANCE_HELP_NTF, "\xff\xff\xff");  // no valid body: nothing stored
    // The store was emptied just before, so a body stored in spite of the failed parse would show
    // up as a length of 1.
    EXPECT_EQ(account->GetAllianceHelpInfoLen(), 0);
}

TEST_F(CityHelp, RequestsWithoutBodyAndTheStoreClear) {
    maincity_requestForAllianceHelpList();
    maincity_ALLIANCE_OFFER_HELPALL_REQ();
    EXPECT_EQ(sentOf(ALLIANCE_LIST_HELP_REQ).size(), 1u);
    EXPECT_EQ(sentOf(ALLIANCE_OFFER_HELPALL_REQ).size(), 1u);
    // One request is stored first; otherwise the clear would be checked against a store that was
    // empty anyway.
    storeOwn(enProgType_Build, 200);
    maincity_ClearLocalAlliance_HelpInfo();
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetAllianceHelpInfoLen(), 0);
}

// ---- Senate notice

class SenateNotice : public polis::test::CityFixture {};

// Expects the open notice's reward panels to show these items' icons and counts, in order, and
// the other panels hidden.
void expectRewards(const std::vector<std::pair<int, const char*>>& rewards) {
    // Tags of the five reward panels from first to last; position i here belongs to entry i of the
    // expected list. The list must not be longer than this array, or its surplus entries would go
    // unchecked.
    const int panels[] = {21, 36, 41, 46, 51};
    for (size_t i = 0; i < std::size(panels); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PageProbe::visible(kLevelUpNoticePage, panels[i]), i < rewards.size());
        // A hidden panel may hold no count or icon, so nothing more is read from it.
        if (i >= rewards.size()) continue;
        EXPECT_EQ(PageProbe::text(kLevelUpNoticePage, {panels[i], 34}), rewards[i].second);
        engine::Node* icon =
            PageProbe::widget(kLevelUpNoticePage, {panels[i], 18, kItemIconChildTag});
        ASSERT_NE(icon, nullptr);
        auto* picture = dynamic_cast<engine::ImageView*>(engine::findByTag(icon, 2));
        ASSERT_NE(picture, nullptr);
        // The file name shows which item was drawn: item 201 must appear as "item_201.png".
        EXPECT_EQ(picture->getTextureFile(), "item_" + std::to_string(rewards[i].first) + ".png");
    }
}

TEST_F(SenateNotice, TheLevelsRewardsAndNewFunction) {
    // The shipped Senate 2 row: one march queue, "201#2;101#2", LC_BUILD_Senate_event_2.
    addBuilding(100, MainCity_Type_Senate, 2, kSenateSlot);
    enterCity();
    maincity_openSenateUpgradePage();
    ASSERT_TRUE(PageProbe::isOpen(kLevelUpNoticePage));
    EXPECT_EQ(PageProbe::text(kLevelUpNoticePage, 11), "LV. 2");
    EXPECT_EQ(PageProbe::text(kLevelUpNoticePage, 13), "1");
    expectRewards({{201, "2"}, {101, "2"}});
    EXPECT_TRUE(PageProbe::visible(kLevelUpNoticePage, 58));
    EXPECT_EQ(PageProbe::text(kLevelUpNoticePage, 59), "New at senate level 2");

    ASSERT_TRUE(PageProbe::press(kLevelUpNoticePage, 258));
    // Half a second of frames lets the page finish closing before its absence is checked.
    PageProbe::run(0.5);
    EXPECT_FALSE(PageProbe::isOpen(kLevelUpNoticePage));
}

TEST_F(SenateNotice, FiveRewardsAtMostSkippingBadEntries) {
    // A faulty reward list, longer than the panels, which no shipped level has: rows of this
    // test's own.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
        DataFileSenate,
        "ID\tINT_MarchProgCnt\tItem\tEVENT_Info\n1\t1\t\t\n"
        "2\t2\t201#1;202#2;bad;203#3;204#4;205#5;206#6;101#7\t\n",
        qorex::enDateKeyType_oneKey, "a faulty reward list"));
    // The table is replaced before the senate is added and the notice opened, so the notice reads
    // these rows. The row for level 1 is there because a level-2 notice also needs the level
    // before it.
    addBuilding(100, MainCity_Type_Senate, 2, kSenateSlot);
    enterCity();
    maincity_openSenateUpgradePage();
    ASSERT_TRUE(PageProbe::isOpen(kLevelUpNoticePage));
    EXPECT_EQ(PageProbe::text(kLevelUpNoticePage, 13), "2");
    // The entry "bad" is skipped without using up a panel, so 203 moves into the third place.
    // After 205 all five panels are full, and 206 and 101 are left out.
    expectRewards({{201, "1"}, {202, "2"}, {203, "3"}, {204, "4"}, {205, "5"}});
}

TEST_F(SenateNotice, NoFunctionPanelWithoutKeyAndNoNoticeWithoutThePreviousRow) {
    addBuilding(100, MainCity_Type_Senate, 4,
                kSenateSlot);  // the shipped Senate 4 row brings no function
    enterCity();
    maincity_openSenateUpgradePage();
    ASSERT_TRUE(PageProbe::isOpen(kLevelUpNoticePage));
    EXPECT_FALSE(PageProbe::visible(kLevelUpNoticePage, 58));
    // The notice of the first half must be gone, or the checks below would find that page and not
    // the lack of a new one.
    UI_ClosePageLayerByName(kLevelUpNoticePage);
    PageProbe::run(0.5);

    // Adding with the same id and slot takes the senate to level 1. The notice compares with the
    // level before, and without a row 0 it must not open at all.
    addBuilding(100, MainCity_Type_Senate, 1, kSenateSlot);  // the shipped table has no level 0
    maincity_refreshCityDisplay(100, kSenateSlot);
    maincity_openSenateUpgradePage();
    EXPECT_FALSE(PageProbe::isOpen(kLevelUpNoticePage));

    // With every actor gone no senate can be found; the call must cope with that and open nothing.
    qorex::CActorManger::GetInstance()->Reset();  // no senate: level 0, no row for it
    maincity_openSenateUpgradePage();
    EXPECT_FALSE(PageProbe::isOpen(kLevelUpNoticePage));
}

}  // namespace

namespace {

// The research adder reaches the library's bubble by name.
TEST_F(CityHelp, TheResearchAdderOffersTheLibrarysBubbleByName) {
    joinAlliance(kMe);
    enterCity();
    // The caller knows just the name and the signature, so a renamed function or a changed
    // parameter would break here at run time and not while compiling. No record for research 33
    // was added; the bubble is offered on the call alone, at building 200, the library.
    script::Registry::instance().call<void(int)>("maincity_setlibraryAllianceHelpButtonForResearch",
                                                 33);
    EXPECT_TRUE(panelShown(200, kTopFloatAllianceHelpPanel));
}

}  // namespace
