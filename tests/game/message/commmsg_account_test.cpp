// The common notifications of account state: the 32 bindings, the server clock and its receipt
// call, resources and power with their previous amounts and refresh order, city state and bits,
// buffs, kicks and reward notices.
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/message/CommMsg/CommMsg.h"
#include "game/ui/city/Harvest_Res/Harvest_Res.h"
#include "tests/support/AccountFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/PlatformBridge.h"

#include <gtest/gtest.h>

namespace {

using polis::test::bytesOf;
using polis::test::CallSpy;
using polis::test::PageProbe;

// The refreshers the resource notifications reach, in the order the Part fixes.
const std::initializer_list<std::string_view> kResourceRefreshers = {
    "MainCityBuilding_RunMainMenuBarResIconAction",
    "OptionPage_RefreshDiamond",
    "SoldierCamp_Train_ResetPage",
    "Hospital_Repair_RepairNtfRefresh",
    "SpeedUp_RefreshDiamond",
    "ShopBag_RefreshDiamond",
    "Vip_RefreshDiamond",
    "Rezerur_SkillDonate_RefreDiamond",
    "Union_ShopRefreshDomino",
    "Shop_RefreshRes",
    "maincity_refreshBuildingLvSignInfo",
};

// Each test gets a new fixture object from the test framework, so the spy starts without calls. A
// test stores starting values in the account, injects a serialized protobuf message through the
// harness as the server would send it, and then reads the account, the spied calls, the device
// commands or the page on screen. Page refreshers are watched by name, which lets the tests check
// their order without the real pages.
class AccountNotifications : public ::testing::Test {
  protected:
    // The screen is reset first, then the English texts are loaded, because the kick test compares
    // the message box with final wording. The load is asserted, so a missing table ends the test
    // here and not later with a confusing text mismatch.
    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
        for (std::string_view name : kResourceRefreshers) {
            // This refresher takes the resource type as an integer, and the spy records it as a
            // suffix, as in "MainCityBuilding_RunMainMenuBarResIconAction:2". The others are
            // recorded by bare name. A refresher that gains an argument has to move to the
            // matching kind of watch.
            if (name == "MainCityBuilding_RunMainMenuBarResIconAction") {
                spy.watchInt(name);
            } else {
                spy.watch(name);
            }
        }
        // These calls belong to power, city state, renaming and logout. They are kept out of
        // kResourceRefreshers, so the resource tests can filter with spy.only while the city state
        // test compares the complete list of calls.
        spy.watch({"MainMenuBar_PlayPowerUpPartical", "MainMenuBar_RefreshShield",
                   "CityWall_Repair_RefreshPage", "Rename_Refresh_CostInfo",
                   "Chat_Helper_DoLogOut"});
    }

    static qorex::CAccountData* account() { return qorex::CAccountData::GetInstance(); }

    // SetNextState names the state to enter and UpdateState carries out the switch. Both run here
    // so that the new state is in force before the caller injects its packet.
    void enterState(int state) {
        qorex::CGameLogic::GetInstance()->SetNextState(state);
        qorex::CGameLogic::GetInstance()->UpdateState();
    }

    // Members are built in declaration order and destroyed in reverse, so the harness exists
    // before the spy and outlives it. Keep this order when adding members.
    polis::test::Harness harness;
    CallSpy spy;
};

// Position matters as well as content: row i of the module's table must equal row i of this list.
// A new binding therefore has to be entered here at the same place as in the module.
TEST_F(AccountNotifications, TheModuleMakesItsThirtyTwoBindingsInOrder) {
    const std::vector<std::pair<int, std::string>> expected = {
        {TIME_NTF, "CommMsg_OnTimeNtf"},
        {SYNC_MISC, "CommMsg_OnSyncMiscInfo"},
        {BUILDING_NTF, "CommMsg_OnBuildingNtf"},
        {BUILD_PROG_NTF, "CommMsg_OnBuildingProgNtf"},
        {BUILD_COMPLETE_NTF, "CommMsg_OnBuildingCompleteNtf"},
        {RES_NTF, "CommMsg_OnResNtf"},
        {SYNC_RES_NTF, "CommMsg_OnNewResNtf"},
        {TROOP_NTF, "CommMsg_OnTroopNtf"},
        {USER_INFO_NTF, "CommMsg_OnUserInfoNtf"},
        {BUFF_LIST_NTF, "CommMsg_OnBuffListNtf"},
        {USER_PVE_NTF, "CommMsg_OnUserPVEInfoNtf"},
        {USER_MAP_NTF, "CommMsg_OnUserMapInfoNtf"},
        {BUILD_UPDATE_NTF, "CommMsg_OnBuildUpdateNtf"},
        {MAP_USER_LIST, "CommMsg_OnMapUserListNtf"},
        {USER_ITEMS_NTF, "CommMsg_OnUserItemsNtf"},
        {ITEM_UPDATE_NTF, "CommMsg_OnUpdateUserItem"},
        {BUILDING_FREE_INFO_NTF, "CommMsg_OnBUILDING_FREE_INFO_NTF"},
        {CONNECT_KICK_NTF, "CommMsg_OnCONNECT_KICK_NTF"},
        {BUY_ITEM_ACK, "CommMsg_OnBuyItemAck"},
        {USE_ITEM_ACK, "CommMsg_OnUseItemAck"},
        {SAVE_PLAYER_GUIDE_ACK, "CommMsg_OnSaveGuideAck"},
        {PRIVATE_REBEL_ACK, "CommMsg_OnPrivateRebelAck"},
        {REQUEST_ONE_REBEL_POS_ACK, "CommMsg_OnGuideRebelAck"},
        {SYNC_GOD_INFO, "CommMsg_OnMyGodInfoNtf"},
        {SYNC_USER_BONUS, "CommMsg_OnSyncUserBonus"},
        {SYNC_RESEARCH_SWITCH, "CommMsg_OnSyncResearchSwitch"},
        {POWER_UPDATE_NTF, "CommMsg_OnPowerUpdateNtf"},
        {USER_SHIELD_NTF, "CommMsg_OnUserShieldNtf"},
        {PLAYER_GUIDE_ACK, "CommMsg_OnReloginPLayerGuideAck"},
        {SYNC_CHANGE_MISC, "CommMsg_OnChangeMiscNtf"},
        {SYNC_USER_MISC, "CommMsg_OnChgUserMiscNtf"},
    };
    const auto& table = CommMsg_Registrations();
    // A fatal assertion is needed, since the loop indexes expected by the table's size and would
    // read past its end if the table were longer.
    ASSERT_EQ(table.size(), expected.size());
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(expected[i].second);
        EXPECT_EQ(table[i].command, expected[i].first);
        EXPECT_EQ(table[i].handler, expected[i].second);
        // The table only declares a binding, so the callback manager is asked what is really bound
        // to the command. The handler is searched for in the result and need not be alone there,
        // which leaves room for other listeners on the same command.
        const std::vector<std::string> bound =
            qorex::ClientSinkCallbackMgr::GetInstance()->ScriptFuncsOf(table[i].command);
        EXPECT_NE(std::find(bound.begin(), bound.end(), expected[i].second), bound.end());
        // Handlers are bound by name, so a misspelt name could be registered and still lead
        // nowhere. This check makes sure that a function of that name is defined.
        EXPECT_TRUE(script::Registry::instance().defined(expected[i].second));
    }
}

// The clock must be set in each of the listed states, while the popReceipt command goes to the
// device only in the main city and the wild map. BeginMap counts as not yet being in a map.
TEST_F(AccountNotifications, TheTimeNotificationSetsTheClockAndAsksForReceiptsOnlyInAMap) {
    const struct {
        int state;
        bool receipts;
    } cases[] = {
        {qorex::enGameState_Login, false},    {qorex::enGameState_Loading, false},
        {qorex::enGameState_BeginMap, false}, {qorex::enGameState_MainCity, true},
        {qorex::enGameState_WildMap, true},
    };
    // The start value is above the 32-bit range, so a handler that narrowed the time to an int
    // would fail the first comparison.
    int64_t serverT = 5'000'000'000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        enterState(c.state);
        // The device log is emptied after the state switch and before the packet, so commands sent
        // while entering the state cannot be mistaken for the handler's answer.
        harness.device().Clear();
        protocol::TimeNtfInfo info;
        info.set_t(serverT);
        harness.injectPacket(TIME_NTF, bytesOf(info));
        EXPECT_EQ(qorex::CQXUtils::GetCurrentServerTime(), serverT);
        // The notification sets a base and the time then runs on with the local clock: 250 later
        // on the harness clock, the server time must read serverT + 250 without another packet.
        harness.clock().advance(250);
        EXPECT_EQ(qorex::CQXUtils::GetCurrentServerTime(), serverT + 250);
        const std::vector<std::string> sent = harness.device().Commands();
        EXPECT_EQ(sent, c.receipts ? std::vector<std::string>{R"({"cmd":"popReceipt"})"}
                                   : std::vector<std::string>{});
        // Each pass sends a time 30,000 later, although the clock has moved by only 250. A handler
        // that ignored the packet in one state would leave the old time running and be caught.
        serverT += 30'000;
    }
}

TEST_F(AccountNotifications, AnIncrementalChangeOfWoodRollsTheWoodLabelAlone) {
    AccountData_SetResNumByType(RES_FOOD, 100);
    AccountData_SetResNumByType(RES_WOOD, 200);
    // Diamonds are not in the packet. They are stored below zero to exercise the clamp: the
    // previous amount becomes 0, which differs from the stored -5, so type 6 appears in the
    // expected calls next to wood.
    AccountData_SetResNumByType(RES_DIAMOND, -5);
    protocol::SyncResourceInfo info;
    protocol::SimpleRes* wood = info.add_list();
    wood->set_type(RES_WOOD);
    wood->set_amount(260);
    harness.injectPacket(SYNC_RES_NTF, bytesOf(info));
    EXPECT_TRUE(spy.only(kResourceRefreshers).empty());  // refreshed in the next frame
    // Injecting the packet stores the amounts and only marks the refreshes. This call does the
    // work of the next frame, and without it the expected list below would stay empty.
    CommMsg_RunMarkedRefreshes();

    EXPECT_EQ(AccountData_GetResNumByType(RES_WOOD), 260);
    // The account already holds 260 while this array keeps the 200 from before the packet. The
    // label needs both numbers, one to roll from and one to roll to, so the old amount must be
    // saved before the new one is stored.
    EXPECT_EQ(g_Harvest_Res_PerNum()[RES_WOOD], 200);
    EXPECT_EQ(g_Harvest_Res_PerNum()[RES_FOOD], 100);
    EXPECT_EQ(g_Harvest_Res_PerNum()[RES_DIAMOND], 0);  // negative shown as 0
    // The negative diamond amount rolls from 0 as well.
    EXPECT_EQ(spy.only(kResourceRefreshers),
              (std::vector<std::string>{"MainCityBuilding_RunMainMenuBarResIconAction:2",
                                        "MainCityBuilding_RunMainMenuBarResIconAction:6",
                                        "OptionPage_RefreshDiamond", "Shop_RefreshRes",
                                        "maincity_refreshBuildingLvSignInfo"}));
}

TEST_F(AccountNotifications, AFullSnapshotStoresCarriedFieldsAndRefreshesInItsOrder) {
    AccountData_SetResNumByType(RES_FOOD, 10);
    AccountData_SetResNumByType(RES_IRON, 30);
    AccountData_SetResNumByType(RES_DIAMOND, 40);
    AccountData_SetResNumByType(RES_DOMINO, 3);
    // Food is carried with its stored amount of 10 and so must not roll. Wood and diamonds (40 to
    // 45) change and give the suffixes 2 and 6. Iron is left out of the message, which must not be
    // read as an amount of zero.
    protocol::ResourceInfo info;
    info.set_food(10);
    info.set_energy(25);  // wood
    info.set_diamond(45);
    info.set_domino(4);
    info.set_reason(1);
    harness.injectPacket(RES_NTF, bytesOf(info));
    CommMsg_RunMarkedRefreshes();

    EXPECT_EQ(AccountData_GetResNumByType(RES_WOOD), 25);
    EXPECT_EQ(AccountData_GetResNumByType(RES_IRON), 30);  // not carried: kept
    EXPECT_EQ(AccountData_GetResNumByType(RES_DOMINO), 4);
    // A snapshot reaches every name in kResourceRefreshers, in that order, whereas the incremental
    // change above reaches only the diamond option, the shop and the building signs besides the
    // labels. Both lists are exact, so an added or moved refresher shows up here.
    EXPECT_EQ(spy.only(kResourceRefreshers),
              (std::vector<std::string>{
                  "MainCityBuilding_RunMainMenuBarResIconAction:2",
                  "MainCityBuilding_RunMainMenuBarResIconAction:6", "OptionPage_RefreshDiamond",
                  "SoldierCamp_Train_ResetPage", "Hospital_Repair_RepairNtfRefresh",
                  "SpeedUp_RefreshDiamond", "ShopBag_RefreshDiamond", "Vip_RefreshDiamond",
                  "Rezerur_SkillDonate_RefreDiamond", "Union_ShopRefreshDomino", "Shop_RefreshRes",
                  "maincity_refreshBuildingLvSignInfo"}));
}

TEST_F(AccountNotifications, PowerRollsOnEveryChangeAndPlaysTheParticleOnlyOnARise) {
    const struct {
        int64_t before, after;
        int rolls, particles;
    } cases[] = {{1000, 1500, 1, 1}, {1500, 900, 1, 0}, {900, 900, 0, 0}, {-20, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        spy.clear();
        account()->SetInt64Param("Power", c.before);
        protocol::PowerUpdateInfo info;
        info.set_power(c.after);
        harness.injectPacket(POWER_UPDATE_NTF, bytesOf(info));
        EXPECT_EQ(account()->GetInt64Param("Power"), c.after);
        // The previous power is clamped at zero: the row starting at 1000 leaves 1000 here, and
        // the row starting at -20 leaves 0. It is filled even when nothing rolls, as in the 900 to
        // 900 row.
        EXPECT_EQ(g_Harvest_Res_PerNum()[RES_POWER], std::max<int64_t>(c.before, 0));
        EXPECT_EQ(spy.count("MainCityBuilding_RunMainMenuBarResIconAction"), c.rolls);
        EXPECT_EQ(spy.count("MainMenuBar_PlayPowerUpPartical"), c.particles);
    }
}

TEST_F(AccountNotifications, CityStateRefreshesTheWallOnlyForAChangeAndTheShieldForAnyStatus) {
    account()->SetIntParam("CityEndure", 500);
    account()->SetIntParam("Misc", 2);
    // Endurance and misc repeat the stored values, so the wall page must stay untouched. The
    // status alone causes the shield refresh, and the mute time is wider than 32 bits to check
    // that it is stored in full.
    protocol::SyncMisc same;
    same.set_cityendure(500);
    same.set_misc(2);
    same.set_citystatus(4);
    same.set_muteexpiredms(123456789012);
    harness.injectPacket(SYNC_MISC, bytesOf(same));
    EXPECT_EQ(spy.calls(), std::vector<std::string>{"MainMenuBar_RefreshShield"});
    EXPECT_EQ(account()->GetIntParam("CityStatus"), 4);
    EXPECT_EQ(account()->GetInt64Param("MuteExpiredMs"), 123456789012);

    spy.clear();
    // This message has no status, so no shield refresh may follow. Endurance falls from 500 to
    // 450, which refreshes the wall once, and the misc value that is not carried must remain 2.
    protocol::SyncMisc changed;
    changed.set_cityendure(450);
    changed.set_maxmaptroopcount(3);
    harness.injectPacket(SYNC_MISC, bytesOf(changed));
    EXPECT_EQ(spy.calls(), std::vector<std::string>{"CityWall_Repair_RefreshPage"});
    EXPECT_EQ(account()->GetIntParam("CityEndure"), 450);
    EXPECT_EQ(account()->GetIntParam("Misc"), 2);
    EXPECT_EQ(account()->GetIntParam("MaxMapTroopCount"), 3);
}

TEST_F(AccountNotifications, UserBitsRefreshTheRenameCostsOnlyWhenTheyChange) {
    protocol::UserMisc bits;
    bits.set_misc(0x5);
    harness.injectPacket(SYNC_USER_MISC, bytesOf(bits));
    // The same bits arrive a second time. The handler has to compare with the stored value before
    // it writes, or the count below would be 2.
    harness.injectPacket(SYNC_USER_MISC, bytesOf(bits));
    EXPECT_EQ(account()->GetInt64Param("UserMisc"), 0x5);
    EXPECT_EQ(spy.count("Rename_Refresh_CostInfo"), 1);
}

TEST_F(AccountNotifications, BuffsBonusesUnlocksAndGodReplaceWhatWasStored) {
    protocol::BuffListNtfInfo buffs;
    // The three entries get distinct values so that a mix-up of rows is visible: the entry at
    // index 1 has effect type 12 and is the only open one, and the one at index 2 ends at
    // 1'000'000'000'003, beyond 32 bits.
    for (int i = 1; i <= 3; ++i) {
        protocol::BuffNtfInfo* b = buffs.add_listinfo();
        b->set_source(i);
        b->set_effecttype(10 + i);
        b->set_effectnum(100 * i);
        b->set_openorclose(i == 2);
        b->set_progend(1'000'000'000'000 + i);
    }
    harness.injectPacket(BUFF_LIST_NTF, bytesOf(buffs));
    const qorex::CRecordList& list = account()->GetBuffInfo()->GetList();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.At(1)->GetSubParam()->GetInt("EffectType"), 12);
    EXPECT_TRUE(list.At(1)->GetSubParam()->GetBoolean("OpenOrClose"));
    EXPECT_EQ(list.At(2)->GetSubParam()->GetInt64("ProgEnd"), 1'000'000'000'003);
    // An empty list is a valid message meaning that no buffs are left. It must clear the three
    // stored entries and not be skipped as if it carried nothing.
    harness.injectPacket(BUFF_LIST_NTF, bytesOf(protocol::BuffListNtfInfo()));
    EXPECT_EQ(account()->GetBuffInfo()->GetList().Count(), 0);

    protocol::UserBonus bonus;
    // The message holds floats while the account returns doubles. 0.25 and 0.5 are exact in
    // binary, so the comparison holds after widening; a value such as 0.1 would not compare equal.
    bonus.set_marchspeedpercent(0.25f);
    bonus.set_buidlingtimepercent(0.5f);
    bonus.set_rallytime(300000);
    harness.injectPacket(SYNC_USER_BONUS, bytesOf(bonus));
    EXPECT_DOUBLE_EQ(account()->GetMarchSpeed(), 0.25);
    EXPECT_DOUBLE_EQ(account()->GetFloatParam("BuidlingTimePercent"), 0.5);
    EXPECT_EQ(account()->GetInt64Param("RallyTime"), 300000);

    protocol::ResearchSwith unlocks;
    protocol::ArmyEnhance* e = unlocks.add_list();
    e->set_atktype(2);
    e->set_isenhance4(true);
    unlocks.set_scoutflag(true);
    harness.injectPacket(SYNC_RESEARCH_SWITCH, bytesOf(unlocks));
    // The entry is looked up by its attack type, 2, and not by its position. Only the fourth
    // enhancement was set, so the third must read as false.
    const qorex::stArmyEnhance* cavalry = account()->GetHigherSoldierOpenInfo()->Find(2);
    ASSERT_NE(cavalry, nullptr);
    EXPECT_TRUE(cavalry->GetSubParam()->GetBoolean("IsEnhance4"));
    EXPECT_FALSE(cavalry->GetSubParam()->GetBoolean("IsEnhance3"));
    EXPECT_TRUE(account()->GetBoolParam("ScoutFlag"));

    // The temple pages matter only to this last part, so they are watched just before the packet
    // that should refresh them, commander info first and experience page second.
    spy.watch({"Temple_Believe_RefreshCommanderInfo", "Temple_GodExp_RefreshPage"});
    protocol::SyncGodInfo god;
    god.set_godid(2);
    god.set_level(7);
    god.set_exp(12345678901);
    harness.injectPacket(SYNC_GOD_INFO, bytesOf(god));
    EXPECT_EQ(account()->GetMyGodInfo()->GetSubParam()->GetInt("ID"), 2);
    EXPECT_EQ(account()->GetMyGodInfo()->GetSubParam()->GetInt64("Exp"), 12345678901);
    EXPECT_EQ(spy.only({"Temple_Believe_RefreshCommanderInfo", "Temple_GodExp_RefreshPage"}),
              (std::vector<std::string>{"Temple_Believe_RefreshCommanderInfo",
                                        "Temple_GodExp_RefreshPage"}));
}

TEST_F(AccountNotifications, AKickShowsItsTextAndLogsOutOnlyWhenConfirmed) {
    // The first two actions have texts of their own, and 99 stands for any action without one,
    // which falls back to the general text. The line breaks inside the strings are part of the
    // comparison, so a change of wording or of the box's width can alter them.
    const struct {
        int action;
        const char* text;
    } cases[] = {
        {CONNECT_KICK_ACTION_REPEAT_LOGIN, "Your account has logged in on another\ndevice."},
        {CONNECT_KICK_ACTION_SERVER_STOP,
         "The server is under maintenance. Please\ncome back later."},
        {99, "You were disconnected."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        spy.clear();
        protocol::KickConnection kick;
        kick.set_action(c.action);
        harness.injectPacket(CONNECT_KICK_NTF, bytesOf(kick));
        // The page gets time to appear after the packet. The assertion that follows is fatal
        // because reading text from a box that is not open would make no sense.
        PageProbe::run(0.3);
        ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage));
        EXPECT_EQ(polis::test::shownBoxText(), c.text);
        EXPECT_EQ(PageProbe::text(kMessageBoxPage, 431), "Notice");
        // The logout's first step is the chat's.
        EXPECT_EQ(spy.count("Chat_Helper_DoLogOut"), 0);
        // The count is 0 before this tap and 1 after it, which proves that showing the box does
        // not log the player out by itself. The spy is cleared on each pass, so the 1 belongs to
        // the current action.
        ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, {1484, 16}));
        EXPECT_EQ(spy.count("Chat_Helper_DoLogOut"), 1);
        PageProbe::run(0.3);
    }
}

TEST_F(AccountNotifications, ARewardNoticeShowsItemsOnlyForItsThreeReasons) {
    const struct {
        int reason;
        bool shown;
    } cases[] = {{REASON_BUY_VIP_BAG, true},
                 {REASON_OPEN_BOX, true},
                 {REASON_MONUMENT_DONATE, true},
                 {42, false}};
    // The notice carries the same item, 300 with an amount of 2, on every pass, so the reason
    // alone decides whether the reward page opens. The screen is reset each time, otherwise a page
    // left from an earlier row could hide the result for reason 42.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        PageProbe::freshScreen();
        protocol::ResItemArmyChgNtf notice;
        notice.set_reason(c.reason);
        protocol::ProItemInfo* item = notice.add_itemlist();
        item->set_id(300);
        item->set_amount(2);
        harness.injectPacket(SYNC_CHANGE_MISC, bytesOf(notice));
        EXPECT_EQ(PageProbe::isOpen(kRewardItemPage), c.shown);
    }
}

TEST_F(AccountNotifications, ABodyThatDoesNotParseChangesNothing) {
    account()->SetInt64Param("Power", 10);
    // Every byte has the top bit set, which in a protobuf varint means that more bytes follow, so
    // the first field tag never ends and parsing fails. The handler must stop before it stores
    // anything: power stays 10 and no watched call is made.
    harness.injectPacket(POWER_UPDATE_NTF, std::string("\xff\xff\xff", 3));
    EXPECT_EQ(account()->GetInt64Param("Power"), 10);
    EXPECT_TRUE(spy.calls().empty());
}

}  // namespace
