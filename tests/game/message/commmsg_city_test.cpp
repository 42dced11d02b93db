// The common notifications of the city: the build timers and completion with their refresh
// orders and the senate's extras, the troops with the tip for the first grown type, items, map
// groups and the tutorial's monster position.
#include "game/Cinematic/Cinematic_Guide.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/ProgManager/ProgManager.h"
#include "game/message/CommMsg/CommMsg.h"
#include "tests/support/AccountFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Audio.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "qorex/PlatformBridge.h"

#include <gtest/gtest.h>

namespace {

using polis::test::bytesOf;
using polis::test::CallSpy;
using polis::test::PageProbe;

// The tests inject city messages and compare the complete list of spied calls, so a missing,
// additional or reordered refresh fails them. Several handlers refresh at once, while the build
// timers wait for CommMsg_RunMarkedRefreshes. Timers are read back through the progress manager
// and the rest through the account.
class CityNotifications : public ::testing::Test {
  protected:
    // Soldier rows and English texts are both needed for the troop tips, which put a soldier's
    // name and tier into a sentence. Both loads are asserted, so a missing table stops the test
    // before it can be taken for a wrong tip.
    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileWarriorData));
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
        spy.watch({"MainMenu_RefreshBuildProgressBar", "maincity_refreshBuildingCanBuild",
                   "BuildingLvup_RefreshPage", "SpeedUp_UpdateData",
                   "maincity_refreshBuildingLvSignInfo", "StartCloseMainCityBuildPanel",
                   "maincity_openSenateUpgradePage", "MainMenuBar_RefreshResource",
                   "BuildingLvup_ClosePage", "SoldierCamp_Train_ResetPage",
                   "SoldierCamp_Destory_RefreshHasInfo", "SoldierCamp_Destory_RefreshTrainBtnState",
                   "City_Cinematic_RefreshBuildSoldier", "MainMenu_RefreshMarchListButton",
                   "TroopProgList_RefreshInfoPage", "ShopBag_InitData",
                   "Chat_Window_RefreshRedBagCostInfo", "Material_List_RefreshList"});
        // These two take arguments and are recorded with them, as in
        // "City_Cinematic_StartMoveToPark:2" and
        // "Guide_SpecialProcessFunc_SetGuideMonsterPos:40,60". Watching them by bare name would
        // lose the values that the tests compare.
        spy.watchInt("City_Cinematic_StartMoveToPark");
        spy.watchIntPair("Guide_SpecialProcessFunc_SetGuideMonsterPos");
        // The signature mixes a 64-bit id with an int position, so the function is defined by
        // hand. It writes its note into the same spy, in the same name:values form, which keeps
        // its place in the order among the other calls.
        script::Registry::instance().define<void(int64_t, int)>(
            "maincity_refreshCityDisplay", [this](int64_t id, int pos) {
                spy.note("maincity_refreshCityDisplay:" + std::to_string(id) + "," +
                         std::to_string(pos));
            });
        // Clearing comes last in the setup, so tests that count or compare device commands see
        // only what their own packets caused.
        harness.device().Clear();
    }

    static qorex::CAccountData* account() { return qorex::CAccountData::GetInstance(); }
    static qorex::CProgManager* progs() { return qorex::CProgManager::GetInstance(); }

    // Each tuple is id, start and end, and the message keeps the order given. An empty list gives
    // a message without timers, which the handlers treat as a real state and not as an error.
    static std::string buildProgs(
        std::initializer_list<std::tuple<int, int64_t, int64_t>> entries) {
        protocol::BuildProgNtfInfo info;
        for (auto [id, start, end] : entries) {
            protocol::BuildingProgInfo* p = info.add_progs();
            p->set_id(id);
            p->set_progstart(start);
            p->set_progend(end);
        }
        return bytesOf(info);
    }

    // Only the four fields the completion test depends on are set; the others keep their protobuf
    // defaults.
    static std::string building(int id, int type, int level, int pos) {
        protocol::BuildingInfo b;
        b.set_id(id);
        b.set_type(type);
        b.set_level(level);
        b.set_pos(pos);
        return bytesOf(b);
    }

    polis::test::Harness harness;
    CallSpy spy;
};

// Timer 2 starts and ends at 500, so it has no duration and is dropped, which leaves 1 and 3. The
// empty message that follows must bring the count down to 0, since each message states the whole
// list.
TEST_F(CityNotifications, BuildTimersReplaceTheListDropTimelessEntriesAndRefreshInOrder) {
    harness.injectPacket(BUILD_PROG_NTF, buildProgs({{1, 100, 900}, {2, 500, 500}, {3, 0, 50}}));
    EXPECT_TRUE(spy.calls().empty());  // refreshed in the next frame
    // The timers are stored as soon as the packet arrives, but the pages are refreshed only by
    // this call, which does the next frame's work. The expected calls are compared after it for
    // that reason.
    CommMsg_RunMarkedRefreshes();
    EXPECT_TRUE(
        Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_BuildingLvupAckMsgRecv));
    EXPECT_EQ(progs()->GetProgDataCount(enProgType_Build), 2);
    EXPECT_EQ(progs()->GetProgData(enProgType_Build, 2), nullptr);
    EXPECT_EQ(spy.calls(),
              (std::vector<std::string>{"MainMenu_RefreshBuildProgressBar",
                                        "maincity_refreshBuildingCanBuild",
                                        "BuildingLvup_RefreshPage", "SpeedUp_UpdateData"}));
    harness.injectPacket(BUILD_PROG_NTF, buildProgs({}));
    EXPECT_EQ(progs()->GetProgDataCount(enProgType_Build), 0);
}

TEST_F(CityNotifications, BuildTimersFollowTheMessagesOrderAndStartWithoutHelpCounters) {
    // The ids are read by index and not looked up, because the point here is the order of the
    // stored list. Lookups by id would pass with any order.
    const auto ids = [] {
        std::vector<int> out;
        for (int i = 0; i < progs()->GetProgDataCount(enProgType_Build); ++i) {
            out.push_back(progs()->GetProgDataByTypeIndex(enProgType_Build, i)->GetProgID());
        }
        return out;
    };
    harness.injectPacket(BUILD_PROG_NTF, buildProgs({{1, 0, 900}, {2, 0, 900}, {3, 0, 900}}));
    // The key packs the timer's type and id into one number: the type times 65536, plus id 1. This
    // gives timer 1 help counters, so the checks below can show that they disappear when the timer
    // is listed again.
    ProgManager_AddAllianceHelpTimes(PROG_BUILDING * 65536 + 1, 2, 5);
    // One gone, one new, the rest in place.
    harness.injectPacket(BUILD_PROG_NTF, buildProgs({{1, 50, 950}, {3, 0, 900}, {4, 0, 900}}));
    EXPECT_EQ(ids(), (std::vector<int>{1, 3, 4}));
    // Timer 1 is in both messages, yet it is stored afresh: the start moves from 0 to 50, and the
    // help counters added in between are gone. Has is used because a counter of 0 would be a
    // different state from no counter at all.
    const qorex::QXProperty* first = progs()->GetProgData(enProgType_Build, 1)->GetSubParam();
    EXPECT_EQ(first->GetInt64("ProgStart"), 50);
    EXPECT_FALSE(first->Has("Times"));
    EXPECT_FALSE(first->Has("MaxTimes"));
    // A new order is the message's.
    harness.injectPacket(BUILD_PROG_NTF, buildProgs({{4, 0, 900}, {1, 0, 900}}));
    EXPECT_EQ(ids(), (std::vector<int>{4, 1}));
}

TEST_F(CityNotifications, AFullBuildingListReplacesBuildingsAndTimersQuietly) {
    // Building 99 is stored beforehand and is missing from the message. It must vanish, which
    // shows that the list replaces the stored buildings and is not merged into them.
    account()->AddBuildingInfoScript(99, 4, 0, 1, 9, 0, 0, 0);
    protocol::BuildingNtfInfo info;
    protocol::BuildingProgInfo* p = info.add_progs();
    p->set_id(5);
    p->set_progstart(10);
    p->set_progend(20);
    p->set_joinedas(true);
    protocol::BuildingInfo* b = info.add_buildings();
    b->set_id(5);
    b->set_type(MainCity_Type_Barracks);
    b->set_level(3);
    harness.injectPacket(BUILDING_NTF, bytesOf(info));
    EXPECT_EQ(account()->GetBuildingCount(), 1);
    EXPECT_EQ(account()->GetBuildingInfoByID(99), nullptr);
    // The timer is asserted first because the next line follows the pointer. The joined flag is
    // set in the message to check that it reaches the stored timer along with the times.
    ASSERT_NE(progs()->GetProgData(enProgType_Build, 5), nullptr);
    EXPECT_TRUE(progs()->GetProgData(enProgType_Build, 5)->GetSubParam()->GetBoolean("JoinedAs"));
    // Unlike the timer message, this one carries the full state of buildings and timers, and
    // injecting it must not call any watched page function.
    EXPECT_TRUE(spy.calls().empty());
}

TEST_F(CityNotifications, ACompletedBuildingRefreshesInOrderAndTheSenateAddsItsExtras) {
    const struct {
        int type;
        std::vector<std::string> tail;  // after the ring menu's close
        size_t levelReports;
    } cases[] = {
        {MainCity_Type_Barracks, {}, 0},
        {MainCity_Type_Senate,
         {"maincity_openSenateUpgradePage", "MainMenuBar_RefreshResource",
          "BuildingLvup_ClosePage"},
         1},
    };
    // Both passes complete building 7 at position 21 with level 5 and differ only in type. The
    // shared calls must come first and in the same order, and the senate's three calls follow
    // after StartCloseMainCityBuildPanel.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        spy.clear();
        harness.device().Clear();
        engine::Audio::instance().clear();
        // An effect is started before the packet so that there is something to silence. The event
        // log can then show that the handler stops all effects first and plays the completion
        // sound afterwards; the other order would cut that sound off.
        engine::Audio::instance().playEffect("Sfx_Build_Start.ogg", true);
        harness.injectPacket(BUILD_COMPLETE_NTF, building(7, c.type, 5, 21));
        EXPECT_TRUE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_BuildingLvup));

        EXPECT_EQ(account()->GetBuildingInfoByID(7)->GetSubParam()->GetInt("Level"), 5);
        std::vector<std::string> expected = {"MainMenu_RefreshBuildProgressBar",
                                             "maincity_refreshCityDisplay:7,21",
                                             "maincity_refreshBuildingLvSignInfo",
                                             "SpeedUp_UpdateData", "StartCloseMainCityBuildPanel"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        // The calls are compared straight after the packet, without running marked refreshes. A
        // completed building is refreshed at once, and a change that deferred these calls would
        // fail here.
        EXPECT_EQ(spy.calls(), expected);
        // The completion sound is the one effect left playing.
        const auto& events = engine::Audio::instance().events();
        // The size is unsigned, so with fewer than two events the subtraction below would wrap to
        // a huge index. The fatal assertion rules that out.
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[events.size() - 2].kind, engine::Audio::Kind::EffectsStopAll);
        EXPECT_EQ(events.back().file, "Sfx_Build_Complete.ogg");
        EXPECT_TRUE(PageProbe::isOpen("UI/Building_complete"));
        // The device log was emptied at the start of the pass, so its size is the number of level
        // reports: one for the senate, none for the barracks.
        EXPECT_EQ(harness.device().Commands().size(), c.levelReports);
        PageProbe::run(3);
    }
}

TEST_F(CityNotifications, TrainedTroopsTipTheFirstGrownTypeAndReplaceCountsAndTimers) {
    qorex::CTroopInfo* troops = account()->GetTroopInfo();
    // These are the counts before the message, 100 of type 1 and 10 of type 2. The tip is worked
    // out from the growth, so the handler has to compare the old totals with the new ones before
    // it replaces them.
    troops->AddTotalTroopsScript(1, 100);
    troops->AddTotalTroopsScript(2, 10);
    AddTroopProg(50, 0, 100, false, 1);  // a timer the message no longer lists

    protocol::TroopInfo info;
    info.set_type(1);
    info.set_armytype(2);
    // Type 2 is listed first on purpose. It grows from 10 to 30, type 1 from 100 to 140, and the
    // tip reports 20 of type 2. So the message's order decides, not the lowest type or the larger
    // growth of 40.
    for (auto [type, count] : {std::pair{2, 30}, std::pair{1, 140}}) {
        protocol::ProArmyInfo* a = info.add_totaltroops();
        a->set_armytype(type);
        a->set_armycount(count);
    }
    // Troops in the city are a list of their own beside the totals: type 1 has 140 in total and 90
    // in the city, and the two must not overwrite each other.
    protocol::ProArmyInfo* inCity = info.add_citytroops();
    inCity->set_armytype(1);
    inCity->set_armycount(90);
    protocol::TroopProgInfo* p = info.add_progs();
    p->set_progid(51);
    // A build timer with equal times would be dropped, but a troop timer stays. Sharing the
    // duration check between the two handlers would lose this entry and the troops it holds.
    p->set_progstart(700);
    p->set_progend(700);  // start equal to end: still kept
    p->set_armytype(2);
    protocol::ProArmyInfo* batch = p->add_troops();
    batch->set_armytype(2);
    batch->set_armycount(25);
    harness.injectPacket(TROOP_NTF, bytesOf(info));

    EXPECT_EQ(polis::test::shownTip(), "20 Cavalry tier 1 trained.");  // the shipped soldier 2
    EXPECT_TRUE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_TrainSoldierSucc));
    EXPECT_TRUE(PageProbe::isOpen("UI/Building_complete"));
    EXPECT_EQ(troops->GetTotlalTroopsNumByType(1), 140);
    EXPECT_EQ(troops->GetCityTroopsNumByType(1), 90);
    // The size is asserted before the first element is read. The message listed type 2 before type
    // 1, so finding type 1 in front shows that the totals are sorted when stored.
    ASSERT_EQ(troops->GetTotalTroops().size(), 2u);
    EXPECT_EQ(troops->GetTotalTroops()[0].armyType, 1);  // sorted
    // Timer 50 was stored before the packet and is not listed in it, so it has to go. Timer 51
    // arrives with one batch of troops, which must be attached to it.
    EXPECT_EQ(progs()->GetProgData(enProgType_Troops, 50), nullptr);
    const qorex::CProgData* kept = progs()->GetProgData(enProgType_Troops, 51);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetTroops().Count(), 1);
    EXPECT_EQ(
        spy.calls(),
        (std::vector<std::string>{
            "SoldierCamp_Train_ResetPage", "MainMenu_RefreshBuildProgressBar", "SpeedUp_UpdateData",
            "SoldierCamp_Destory_RefreshHasInfo", "SoldierCamp_Destory_RefreshTrainBtnState",
            "City_Cinematic_RefreshBuildSoldier", "City_Cinematic_StartMoveToPark:2"}));
}

TEST_F(CityNotifications, HealedTroopsTipWithoutBannerOrTutorialAndUnknownTypesTipNothing) {
    const struct {
        int armyType;
        const char* tip;
    } cases[] = {{1, "5 Catapult tier 1 healed."}, {999, ""}};  // 999: no soldier row
    // The totals grow from 10 to 15 in both rows, so type 1 reports 5 healed. Type 999 has no
    // soldier row to take a name from and gives an empty tip, yet its new count of 15 must still
    // be stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.armyType);
        PageProbe::freshScreen();
        spy.clear();
        // The totals are cleared before the starting 10 is added, so growth is measured from that
        // value alone and not from what the previous pass left.
        account()->GetTroopInfo()->ClearTroopInfoDataScript();
        account()->GetTroopInfo()->AddTotalTroopsScript(c.armyType, 10);
        protocol::TroopInfo info;
        // Message type 2 means healed, where the training test sends 1. Healing gives only the
        // tip: no banner opens, and the tutorial step waiting for trained soldiers must not be
        // taken as finished.
        info.set_type(2);
        protocol::ProArmyInfo* a = info.add_totaltroops();
        a->set_armytype(c.armyType);
        a->set_armycount(15);
        harness.injectPacket(TROOP_NTF, bytesOf(info));
        EXPECT_EQ(polis::test::shownTip(), c.tip);
        EXPECT_FALSE(PageProbe::isOpen("UI/Building_complete"));
        EXPECT_FALSE(
            Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_TrainSoldierSucc));
        EXPECT_EQ(account()->GetTroopInfo()->GetTotlalTroopsNumByType(c.armyType), 15);
    }
}

TEST_F(CityNotifications, ItemsAndMapGroupsAreReplacedOrUpdatedAndRefreshTheirPages) {
    protocol::UserItems all;
    for (auto [id, amount] : {std::pair{300, 2}, std::pair{599, 1}}) {
        protocol::ProItemInfo* item = all.add_items();
        item->set_id(id);
        item->set_amount(amount);
    }
    // This message is the complete bag, and it leads to a single refresh, that of the shop bag's
    // data.
    harness.injectPacket(USER_ITEMS_NTF, bytesOf(all));
    EXPECT_EQ(account()->GetProItemCount(), 2);
    EXPECT_EQ(spy.calls(), std::vector<std::string>{"ShopBag_InitData"});

    spy.clear();
    protocol::UserItems update;
    protocol::ProItemInfo* gone = update.add_items();
    gone->set_id(300);
    // An amount of 0 removes the item, so the lookup below must return null and not an entry with
    // nothing in it.
    gone->set_amount(0);
    protocol::ProItemInfo* envelope = update.add_items();
    envelope->set_id(599);
    // The amount is the new total and not a difference: item 599 goes from 1 to 4, where adding
    // would give 5.
    envelope->set_amount(4);
    harness.injectPacket(ITEM_UPDATE_NTF, bytesOf(update));
    EXPECT_EQ(account()->GetProItemById(300), nullptr);
    EXPECT_EQ(account()->GetProItemById(599)->GetItemCnt(), 4);
    // An update refreshes the red bag cost and the material list, while the full list above
    // refreshes the shop bag. The two paths have separate page lists, so a page that needs both
    // has to be added to both.
    EXPECT_EQ(spy.calls(), (std::vector<std::string>{"Chat_Window_RefreshRedBagCostInfo",
                                                     "Material_List_RefreshList"}));

    spy.clear();
    protocol::UserMapInfo map;
    protocol::UserMapGroup* g = map.add_groups();
    // Position and troop group are nested messages, and the mutable accessors create them on first
    // use. The handler flattens the position, so y is read back as TilePosY on the stored group.
    g->mutable_pos()->set_xpos(12);
    g->mutable_pos()->set_ypos(34);
    g->set_tiletype(3);
    g->mutable_group()->set_maptroopid(8);
    g->mutable_group()->set_totalcount(500);
    g->set_rallyuserid(77);
    harness.injectPacket(USER_MAP_NTF, bytesOf(map));
    ASSERT_EQ(account()->GetMapGroupInfoLen(), 1);
    EXPECT_EQ(account()->GetMapGroupInfoByIndex(0)->GetSubParam()->GetInt("TilePosY"), 34);
    EXPECT_EQ(spy.calls(), (std::vector<std::string>{"MainMenu_RefreshMarchListButton",
                                                     "TroopProgList_RefreshInfoPage"}));
}

TEST_F(CityNotifications, TheMonsterPositionSetsOrClearsTheWorldMapFocus) {
    const struct {
        int x, y, focusX, focusY;
    } cases[] = {{0, 0, -1, -1}, {0, 5, 0, 5}, {-3, -1, -1, -1}, {40, 60, 40, 60}};
    for (const auto& c : cases) {
        spy.clear();
        protocol::TilePos pos;
        pos.set_xpos(c.x);
        pos.set_ypos(c.y);
        harness.injectPacket(REQUEST_ONE_REBEL_POS_ACK, bytesOf(pos));
        // The tutorial step is released in every row, also when the focus is cleared, so the guide
        // does not wait for a position that was not given.
        EXPECT_TRUE(
            Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_GuideMonsterCreateSucc));
        const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
        EXPECT_EQ(logic->GetEnterWildMapFocusTileX(), c.focusX);
        EXPECT_EQ(logic->GetEnterWildMapFocusTileY(), c.focusY);
        // The guide receives the coordinates as sent: for -3,-1 the focus becomes -1,-1, but this
        // call still gets -3,-1. The correction applies to the world map focus alone.
        EXPECT_EQ(spy.calls(),
                  (std::vector<std::string>{"Guide_SpecialProcessFunc_SetGuideMonsterPos:" +
                                            std::to_string(c.x) + "," + std::to_string(c.y)}));
    }
}

TEST_F(CityNotifications, ASavedGuideIsReportedAsTheNewbieMission) {
    Cinematic_Guide_SetUnFinishGuideID(12);  // the save the confirmation is for
    // The watch starts after the id was set to 12 above, so that setup call is not among the
    // recorded ones. What remains is the handler's own call with 0, which clears the pending guide
    // once its save is confirmed.
    spy.watchInt("Cinematic_Guide_SetUnFinishGuideID");
    protocol::PlayerGuide guide;
    guide.set_guideid(12);
    harness.injectPacket(SAVE_PLAYER_GUIDE_ACK, bytesOf(guide));
    EXPECT_TRUE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_GuideUpdateSucc));
    EXPECT_TRUE(account()->IsGuideFinished(12));
    // The mission id is the word newbie followed by the guide id, so guide 12 is reported as
    // newbie12. The comparison covers the whole log, which also rules out a second report.
    EXPECT_EQ(harness.device().Commands(),
              std::vector<std::string>{R"({"cmd":"MissionOnCompleted","missionId":"newbie12"})"});
    EXPECT_EQ(spy.calls(), (std::vector<std::string>{"Cinematic_Guide_SetUnFinishGuideID:0"}));
}

TEST_F(CityNotifications, GuideFlagsReplaceTheFinishedGuides) {
    account()->SetGuideFinished(40, true);
    protocol::PlayerGuideAck ack;
    // Bit n stands for guide n, so 8 + 4096 = 4104 marks guides 3 and 12. The shift is done on a
    // 64-bit one because ids go past 31. Guide 40, marked before the message, is not among the
    // bits and must end up unfinished.
    ack.set_playerguide((int64_t{1} << 3) | (int64_t{1} << 12));
    harness.injectPacket(PLAYER_GUIDE_ACK, bytesOf(ack));
    EXPECT_TRUE(account()->IsGuideFinished(3));
    EXPECT_TRUE(account()->IsGuideFinished(12));
    EXPECT_FALSE(account()->IsGuideFinished(40));
    EXPECT_TRUE(Cinematic_Guide_IsWaitingEventFinished(Cinematic_WaitingEvent_GuideUpdateSucc));
}

}  // namespace
