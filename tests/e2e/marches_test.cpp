// Marches against the development server over loopback sockets: from the world map the player
// sends soldiers of the city to a resource tile and sees the march in the march list; once it has
// arrived the group gathers there, its progress comes from the server, and a recall brings it home
// with its soldiers; a seeded monster tapped on the map is attacked from its page, and its report
// is in the mail; a march recalled mid-way turns home from where it stands; a rally takes its
// soldiers out of the city until it is cancelled. The soldiers and captains are the server's.
#include "CProto.pb.h"
#include "devserver/Server.h"
#include "engine/EditBox.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/MessageBox/MessageBoxItem.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Monster_List.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/AccountNotices.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMailInfo.h"
#include "qorex/CProgManager.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/MailRoad.h"
#include "tests/support/PageProbe.h"
#include "tests/support/WorldMapFixture.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

constexpr int kBarMarchList = 266;  // the menu bar's march list (in its right panel)

constexpr int kRecallItem = RECALL_MARCH_ITEM_ID;

class MarchesEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        // The seeded level-3 rebel is fought from a senate of level 5 (the seed's is 4).
        e2e.setBuildingLevel(MainCity_Type_Senate, 5);
        ASSERT_TRUE(e2e.playToCity());
    }

    engine::Widget* listRow(int i) {
        auto* list = UI_GetListView(PageProbe::page(kMarchListPage), EUIMarchList_List);
        return list ? list->getItem(i) : nullptr;
    }
    int listRows() {
        auto* list = UI_GetListView(PageProbe::page(kMarchListPage), EUIMarchList_List);
        return list ? static_cast<int>(list->getItems().size()) : 0;
    }
    std::string rowText(int i, int tag) { return PageProbe::textOf(UI_GetNode(listRow(i), tag)); }

    static qorex::CTroopInfo* troops() { return GetAccountData()->GetTroopInfo(); }
    static int64_t inCity() {
        int64_t n = 0;
        for (const auto& e : troops()->GetCityTroops()) n += e.count;
        return n;
    }
    // The seeded player's captains and soldiers, as the server's login gave them.
    void waitForTroopsAndCaptains() {
        ASSERT_TRUE(e2e.runUntil([] { return Hero_GetTotalCount() > 0 && inCity() > 0; }, 300));
    }
    // Both clocks move on together.
    void pass(int64_t ms) {
        e2e.server().advanceClock(ms);
        e2e.client().clock().advance(ms);
    }
    // Types `count` into the first row and sends; the count the row took.
    int64_t sendFromTheFirstRow(const char* count) {
        EXPECT_TRUE(PageProbe::isOpen(kSoldierSendPage));
        auto* list = UI_GetListView(PageProbe::page(kSoldierSendPage), EUISoldierSend_List);
        if (!list) return 0;
        UI_GetTextField(list->getItem(0), EUISoldierSend_RowEdit)->typeText(count);
        const int64_t taken = std::stoll(Soldier_Send_RowText(0));
        EXPECT_TRUE(PageProbe::press(kSoldierSendPage, EUISoldierSend_SendButton));
        EXPECT_FALSE(PageProbe::isOpen(kSoldierSendPage));
        return taken;
    }

    // The march list's recall of its first row, then the item box's `button` (its price text
    // `price` when it sells the item).
    void recallFromTheList(int button, const char* price = nullptr) {
        ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarMarchList}));
        ASSERT_TRUE(PageProbe::isOpen(kMarchListPage));
        ASSERT_NE(listRow(0), nullptr);
        PageProbe::press(UI_GetNode(listRow(0), EUIMarchList_RowRecall));
        ASSERT_TRUE(PageProbe::isOpen(kMessageBoxItemPage));
        ASSERT_TRUE(PageProbe::visible(kMessageBoxItemPage, button));
        if (price) {
            EXPECT_EQ(PageProbe::text(kMessageBoxItemPage, {button, kItemBoxPriceTag}), price);
        }
        ASSERT_TRUE(PageProbe::press(kMessageBoxItemPage, button));
    }
    // The march's army on the map walks home to the city.
    void expectTheArmyTurnsHome(int armyId) {
        ASSERT_TRUE(e2e.runUntil(
            [&] {
                const qorex::CArmy* army =
                    qorex::CActorManger::GetInstance()->FindArmyByUniID(armyId);
                return army && army->GetMission() == enMissionType_FightGoBack;
            },
            300));
    }

    EndToEnd e2e;
};

// A seeded monster as the player meets it: a tap on it opens its page, whose attack leads to the
// send page; the march goes out, fights the monster, comes home, and its report is in the mail.
TEST_F(MarchesEndToEnd, ASeededMonsterIsAttackedFromItsPageAndItsReportIsInTheMail) {
    constexpr int kRebelX = 195, kRebelY = 183;  // the seeded level-3 rebel
    ASSERT_TRUE(e2e.enterWorldMap());
    waitForTroopsAndCaptains();
    const int64_t home = inCity();
    ASSERT_TRUE(e2e.runUntil([] { return actorAt(kRebelX, kRebelY) != nullptr; }, 300));
    ASSERT_TRUE(e2e.tapTile(kRebelX, kRebelY));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kWorldMapAttackMonsterPage); }, 300));
    const std::string title = PageProbe::text(kWorldMapAttackMonsterPage, 54);
    EXPECT_NE(title.find(" LV.3"), std::string::npos) << title;
    PageProbe::run(0.3);
    ASSERT_TRUE(PageProbe::press(kWorldMapAttackMonsterPage, 1003));  // attack
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kSoldierSendPage); }, 300));
    const int64_t sent = sendFromTheFirstRow("100");
    ASSERT_EQ(sent, 100);
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    ASSERT_TRUE(e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_March) == 1; }, 300));
    ASSERT_TRUE(e2e.runUntil([&] { return inCity() == home - sent; }, 300));
    const qorex::QXProperty* out =
        progs->GetProgDataByTypeIndex(enProgType_March, 0)->GetSubParam();
    EXPECT_EQ(out->GetInt("EndTilePosX"), kRebelX);
    EXPECT_EQ(out->GetInt("EndTilePosY"), kRebelY);
    const int64_t length = out->GetInt64("ProgEnd") - out->GetInt64("ProgStart");

    // There and back: the fight at the rebel, its report, the survivors home (three of the
    // hundred fall to a level-3 rebel).
    pass(length + 1000);
    ASSERT_TRUE(e2e.runUntil(
        [] { return Mail_GetMailInfo()->GetMailLenByType(MONSTER_REPORT) == 1; }, 300));
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            const qorex::CProgData* r = progs->GetProgDataByTypeIndex(enProgType_March, 0);
            return r && r->GetSubParam()->GetInt("MarchType") == MARCH_OCCUPY_BACK;
        },
        300));
    // The way back leaves once the fight is over: it ends where its own record says, by the
    // server's clock.
    const int64_t backEnd =
        progs->GetProgDataByTypeIndex(enProgType_March, 0)->GetSubParam()->GetInt64("ProgEnd");
    pass(backEnd - e2e.server().nowMs() + 1000);
    ASSERT_TRUE(e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_March) == 0; }, 300));
    ASSERT_TRUE(e2e.runUntil([&] { return inCity() == home - 3; }, 300)) << home << " " << inCity();

    // The report, by the bar's mail button and the monster reports' row: one kill card.
    ASSERT_TRUE(TapToMailCategory(MONSTER_REPORT));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailMonsterPage); }, 300));
    engine::ListView* reports =
        UI_GetListView(PageProbe::page(kMailMonsterPage), mail::kMailListView);
    ASSERT_NE(reports, nullptr);
    ASSERT_EQ(reports->getItems().size(), 1u);
    EXPECT_NE(UI_GetNode(reports->getItem(0), kMailMonsterKillList), nullptr);
}

// A seeded monster scouted and then beaten from its page: each brings its report, and the
// monster reports name the monster on both cards, the scout's with the warriors it found.
TEST_F(MarchesEndToEnd, AScoutedAndABeatenMonsterEachReportUnderTheMonstersName) {
    constexpr int kRebelX = 195, kRebelY = 183;  // the seeded level-3 rebel
    ASSERT_TRUE(e2e.enterWorldMap());
    waitForTroopsAndCaptains();
    ASSERT_TRUE(e2e.runUntil([] { return actorAt(kRebelX, kRebelY) != nullptr; }, 300));
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    // Out and back by both clocks: the march out, then its way back once it has left.
    const auto thereAndBack = [&] {
        ASSERT_TRUE(
            e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_March) == 1; }, 300));
        const qorex::QXProperty* out =
            progs->GetProgDataByTypeIndex(enProgType_March, 0)->GetSubParam();
        const int outType = out->GetInt("MarchType");
        pass(out->GetInt64("ProgEnd") - out->GetInt64("ProgStart") + 1000);
        ASSERT_TRUE(e2e.runUntil(
            [&] {
                const qorex::CProgData* r = progs->GetProgDataByTypeIndex(enProgType_March, 0);
                return r && r->GetSubParam()->GetInt("MarchType") != outType;
            },
            300));
        const int64_t backEnd =
            progs->GetProgDataByTypeIndex(enProgType_March, 0)->GetSubParam()->GetInt64("ProgEnd");
        pass(backEnd - e2e.server().nowMs() + 1000);
        ASSERT_TRUE(
            e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_March) == 0; }, 300));
    };
    const auto openMonsterPage = [&] {
        ASSERT_TRUE(e2e.tapTile(kRebelX, kRebelY));
        ASSERT_TRUE(
            e2e.runUntil([] { return PageProbe::isOpen(kWorldMapAttackMonsterPage); }, 300));
        PageProbe::run(0.3);
    };

    // The scout, from the monster's page.
    openMonsterPage();
    const std::string title = PageProbe::text(kWorldMapAttackMonsterPage, 54);
    const size_t cut = title.find(" LV.3");
    ASSERT_NE(cut, std::string::npos) << title;
    const std::string monster = title.substr(0, cut);
    ASSERT_FALSE(monster.empty());
    ASSERT_TRUE(PageProbe::press(kWorldMapAttackMonsterPage, 236));  // scout
    thereAndBack();
    ASSERT_TRUE(e2e.runUntil(
        [] { return Mail_GetMailInfo()->GetMailLenByType(MONSTER_REPORT) == 1; }, 300));

    // The attack, from the page again.
    openMonsterPage();
    ASSERT_TRUE(PageProbe::press(kWorldMapAttackMonsterPage, 1003));  // attack
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kSoldierSendPage); }, 300));
    ASSERT_EQ(sendFromTheFirstRow("100"), 100);
    thereAndBack();
    ASSERT_TRUE(e2e.runUntil(
        [] { return Mail_GetMailInfo()->GetMailLenByType(MONSTER_REPORT) == 2; }, 300));

    // The monster reports: the kill card on top, then the scout card, both naming the monster.
    ASSERT_TRUE(TapToMailCategory(MONSTER_REPORT));
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMailMonsterPage); }, 300));
    engine::ListView* reports =
        UI_GetListView(PageProbe::page(kMailMonsterPage), mail::kMailListView);
    ASSERT_NE(reports, nullptr);
    ASSERT_EQ(reports->getItems().size(), 2u);
    engine::Widget* kill = reports->getItem(0);
    engine::Widget* scout = reports->getItem(1);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(kill, kMailMonsterKillTitle)),
              "LV.3 " + monster + " " + GetGameTextChar("LC_MAIL_Mail_kill"));
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(kill, kMailMonsterMemberName)), "Lysander");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(scout, kMailMonsterScoutTitle)),
              "LV.3 " + monster + " " + GetGameTextChar("LC_MAIL_Mail_scout"));
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(scout, kMailMonsterScoutPos)), "X:195 Y:183");
    // Its warriors: the monster's one kind of warrior, six hundred of them, and the total.
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(scout, kMailMonsterTroopTitleName)),
              GetGameTextChar("LC_MAIL_Mail_scout_DefenseTroop"));
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(scout, kMailMonsterTroopTitleNumber)), "600");
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(scout, 491)), "600");
    EXPECT_EQ(UI_GetNode(scout, kMailMonsterNoInfo), nullptr);
}

TEST_F(MarchesEndToEnd, SendTroopsToAResourceTileSeeTheMarchThenTheGatheringGroup) {
    ASSERT_TRUE(e2e.enterWorldMap());
    waitForTroopsAndCaptains();
    const int64_t home = inCity();
    // The seeded food tile next to the city (200, 180).
    ASSERT_TRUE(e2e.tapTileMenu(202, 181, GetGameTextChar("LC_MAP_Ui_button21")));  // gather
    const int64_t sent = sendFromTheFirstRow("100");
    ASSERT_GT(sent, 0);

    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    ASSERT_TRUE(e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_March) == 1; }, 300));
    // The soldiers have left the city; the march enters its tile when it arrives.
    ASSERT_TRUE(e2e.runUntil([&] { return inCity() == home - sent; }, 300));
    EXPECT_TRUE(
        progs->GetProgDataByTypeIndex(enProgType_March, 0)->GetSubParam()->GetBoolean("CanEnter"));
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarMarchList}));
    ASSERT_TRUE(PageProbe::isOpen(kMarchListPage));
    ASSERT_EQ(listRows(), 1);
    EXPECT_EQ(rowText(0, EUIMarchList_RowActivity), GetGameTextChar("LC_COMMON_Marching1"));
    EXPECT_EQ(rowText(0, EUIMarchList_RowTarget), GetGameTextChar("LC_MAP_Map_tile_11"));
    EXPECT_EQ(rowText(0, EUIMarchList_RowCount), std::to_string(sent));
    EXPECT_TRUE(UI_GetNode(listRow(0), EUIMarchList_RowSpeedUp)->isVisible());

    // Arrived: the march completes and the group gathers on the tile; the list asks its progress.
    pass(60 * 1000);
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return GetAccountData()->GetMapGroupInfoLen() == 1 &&
                   progs->GetProgDataCount(enProgType_March) == 0;
        },
        300));
    ASSERT_TRUE(PageProbe::isOpen(kMarchListPage));
    ASSERT_EQ(listRows(), 1);
    // The activity comes with the group's notice, the bar with the progress the list asks for.
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return rowText(0, EUIMarchList_RowActivity) == GetGameTextChar("LC_COMMON_Gathering") &&
                   UI_GetNode(listRow(0), EUIMarchList_RowBar)->isVisible();
        },
        300));

    // The recall sends the group home: the list closes, a march back is on its way.
    auto* recall = dynamic_cast<engine::Widget*>(UI_GetNode(listRow(0), EUIMarchList_RowRecall));
    ASSERT_NE(recall, nullptr);
    const auto keep = recall->shared_from_this();  // held while the page closes under it
    EXPECT_TRUE(PageProbe::press(recall));
    EXPECT_FALSE(PageProbe::isOpen(kMarchListPage));
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            return GetAccountData()->GetMapGroupInfoLen() == 0 &&
                   progs->GetProgDataCount(enProgType_March) == 1;
        },
        300));
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarMarchList}));
    ASSERT_EQ(listRows(), 1);
    EXPECT_EQ(rowText(0, EUIMarchList_RowActivity), GetGameTextChar("LC_COMMON_Returning"));
    EXPECT_EQ(rowText(0, EUIMarchList_RowTarget), GetGameTextChar("LC_COMMON_Go_Home"));

    // Home: the soldiers are back in the city.
    pass(60 * 1000);
    ASSERT_TRUE(e2e.runUntil(
        [&] { return progs->GetProgDataCount(enProgType_March) == 0 && inCity() == home; }, 300));
}

TEST_F(MarchesEndToEnd, ARecallMidWayTurnsTheMarchHomeFromWhereItStands) {
    ASSERT_TRUE(e2e.enterWorldMap());
    waitForTroopsAndCaptains();
    const int64_t home = inCity();
    const int recalls = Util_GetItemCount(kRecallItem);
    ASSERT_EQ(recalls, 1);  // the seeded one
    // Ione's city (190, 190), ten tiles off at the soldiers' pace.
    ASSERT_TRUE(e2e.tapTileMenu(190, 190, GetGameTextChar("LC_COMMON_ATK_Formation")));  // attack
    const int64_t sent = sendFromTheFirstRow("50");
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    ASSERT_TRUE(e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_March) == 1; }, 300));
    ASSERT_TRUE(e2e.runUntil([&] { return inCity() == home - sent; }, 300));
    const qorex::QXProperty* out =
        progs->GetProgDataByTypeIndex(enProgType_March, 0)->GetSubParam();
    const int marchId = progs->GetProgDataByTypeIndex(enProgType_March, 0)->GetProgID();
    const int64_t length = out->GetInt64("ProgEnd") - out->GetInt64("ProgStart");
    EXPECT_FALSE(out->GetBoolean("CanEnter"));  // an attack

    // Half-way the player recalls it from the march list, with the item the box offers: the
    // item goes, the march and its army turn where they stand.
    pass(length / 2);
    const int armyId = out->GetInt("ArmyID");
    recallFromTheList(kItemBoxUseTag);
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            const qorex::CProgData* r = progs->GetProgData(enProgType_March, marchId);
            return r && r->GetSubParam()->GetInt("MarchType") == MARCH_OCCUPY_BACK;
        },
        300));
    const qorex::QXProperty* back = progs->GetProgData(enProgType_March, marchId)->GetSubParam();
    EXPECT_EQ(back->GetInt("SrcTilePosX"), (200 + 190) / 2);
    EXPECT_EQ(back->GetInt("SrcTilePosY"), (180 + 190) / 2);
    EXPECT_EQ(back->GetInt("EndTilePosX"), 200);
    EXPECT_EQ(back->GetInt("EndTilePosY"), 180);
    EXPECT_EQ(back->GetInt64("ProgEnd") - back->GetInt64("ProgStart"), length / 2);
    ASSERT_TRUE(e2e.runUntil([&] { return Util_GetItemCount(kRecallItem) == recalls - 1; }, 300));

    expectTheArmyTurnsHome(armyId);

    // A second recall is refused with its box: the march is on its way home already.
    protocol::MarchRecallInfo recall;
    recall.set_marchid(marchId);
    Packet_Full(MARCH_RECALL_REQ, recall);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen("ui_messageBox"); }, 300));
    EXPECT_EQ(progs->GetProgData(enProgType_March, marchId)->GetSubParam()->GetInt("MarchType"),
              MARCH_OCCUPY_BACK);

    pass(length / 2 + 1000);
    ASSERT_TRUE(e2e.runUntil(
        [&] { return progs->GetProgDataCount(enProgType_March) == 0 && inCity() == home; }, 300));
    ASSERT_TRUE(PageProbe::press(kMessageBoxPage, {1484, 16}));  // the refusal box's OK

    // Without the item the box sells one at its shop price and uses it: the diamonds go once.
    ASSERT_EQ(Util_GetItemCount(kRecallItem), 0);
    const int64_t diamonds = CommUIFunc_GetResNumByResType(RES_DIAMOND);
    ASSERT_TRUE(e2e.tapTileMenu(190, 190, GetGameTextChar("LC_COMMON_ATK_Formation")));  // attack
    sendFromTheFirstRow("50");
    ASSERT_TRUE(e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_March) == 1; }, 300));
    const qorex::QXProperty* again =
        progs->GetProgDataByTypeIndex(enProgType_March, 0)->GetSubParam();
    const int secondArmy = again->GetInt("ArmyID");
    pass((again->GetInt64("ProgEnd") - again->GetInt64("ProgStart")) / 2);
    recallFromTheList(kItemBoxGetUseTag, "50");
    ASSERT_TRUE(e2e.runUntil(
        [&] { return CommUIFunc_GetResNumByResType(RES_DIAMOND) == diamonds - 50; }, 300));
    expectTheArmyTurnsHome(secondArmy);
    EXPECT_EQ(Util_GetItemCount(kRecallItem), 0);
}

// A march that set out from a held tile and is recalled goes back to that tile's group, not to
// the city.
TEST_F(MarchesEndToEnd, ARecalledMarchFromAHeldTileRejoinsItsGroup) {
    ASSERT_TRUE(e2e.enterWorldMap());
    waitForTroopsAndCaptains();
    const int64_t home = inCity();
    ASSERT_TRUE(e2e.tapTileMenu(202, 181, GetGameTextChar("LC_MAP_Ui_button21")));  // gather
    const int64_t held = sendFromTheFirstRow("100");
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    // The march has started on the server before its clock moves on: the server's thread may
    // read the order only after the clock moved, and the march would start by the moved clock.
    ASSERT_TRUE(e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_March) == 1; }, 300));
    pass(60 * 1000);
    const auto groupCount = [] {
        const qorex::CQXBaseData* g = GetAccountData()->GetMapGroupInfoByIndex(0);
        return g ? g->GetSubParam()->GetInt64("TotalCount") : -1;
    };
    ASSERT_TRUE(e2e.runUntil(
        [&] { return groupCount() == held && progs->GetProgDataCount(enProgType_March) == 0; },
        300));

    // Forty of them set out from the tile to Ione's city and are recalled half-way.
    protocol::MarchReqInfo order;
    order.set_srcx(202);
    order.set_srcy(181);
    order.set_dstx(190);
    order.set_dsty(190);
    order.set_marchtype(MARCH_OCCUPY);
    protocol::ProArmyInfo* t = order.add_troops();
    t->set_armytype(1);
    t->set_armycount(40);
    Packet_Full(MARCH_REQ, order);
    ASSERT_TRUE(e2e.runUntil(
        [&] { return progs->GetProgDataCount(enProgType_March) == 1 && groupCount() == held - 40; },
        300));
    const qorex::QXProperty* out =
        progs->GetProgDataByTypeIndex(enProgType_March, 0)->GetSubParam();
    const int64_t length = out->GetInt64("ProgEnd") - out->GetInt64("ProgStart");
    pass(length / 2);
    protocol::MarchRecallInfo recall;
    recall.set_marchid(progs->GetProgDataByTypeIndex(enProgType_March, 0)->GetProgID());
    Packet_Full(MARCH_RECALL_REQ, recall);
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            const qorex::CProgData* r = progs->GetProgDataByTypeIndex(enProgType_March, 0);
            return r && r->GetSubParam()->GetInt("MarchType") == MARCH_OCCUPY_BACK;
        },
        300));
    const qorex::QXProperty* back =
        progs->GetProgDataByTypeIndex(enProgType_March, 0)->GetSubParam();
    EXPECT_EQ(back->GetInt("EndTilePosX"), 202);
    EXPECT_EQ(back->GetInt("EndTilePosY"), 181);
    pass(length / 2 + 1000);
    ASSERT_TRUE(e2e.runUntil(
        [&] { return progs->GetProgDataCount(enProgType_March) == 0 && groupCount() == held; },
        300));
    e2e.runFrames(5);
    EXPECT_EQ(inCity(), home - held);  // the soldiers are on the tile again, not in the city
    EXPECT_EQ(GetAccountData()->GetMapGroupInfoLen(), 1);
}

TEST_F(MarchesEndToEnd, AStartedRallyWaitsInTheListUntilItsLeaderCancelsIt) {
    ASSERT_TRUE(e2e.enterWorldMap());
    waitForTroopsAndCaptains();
    const int64_t home = inCity();
    // Ione's city (190, 190).
    ASSERT_TRUE(e2e.tapTileMenu(190, 190, GetGameTextChar("LC_COMMON_Rally")));
    ASSERT_TRUE(PageProbe::press(kWorldMapRallyTimePage, 1054));  // five minutes
    const int64_t sent = sendFromTheFirstRow("120");
    ASSERT_TRUE(e2e.runUntil([] { return GetAccountData()->GetMapGroupInfoLen() == 1; }, 300));
    ASSERT_TRUE(e2e.runUntil([&] { return inCity() == home - sent; }, 300));
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, kBarMarchList}));
    ASSERT_EQ(listRows(), 1);
    EXPECT_EQ(rowText(0, EUIMarchList_RowActivity), GetGameTextChar("LC_MAP_Ui_button7"));
    EXPECT_EQ(rowText(0, EUIMarchList_RowCount), std::to_string(sent));
    EXPECT_EQ(UI_GetNode(listRow(0), EUIMarchList_RowActivity)->getUserInt64(),
              GetAccountData()->GetPlayerUserID());
    // The row asked for its rally; the answer shows the time until the rally marches.
    ASSERT_TRUE(e2e.runUntil(
        [&] { return UI_GetNode(listRow(0), EUIMarchList_RowBarCaption)->isVisible(); }, 300));
    EXPECT_EQ(rowText(0, EUIMarchList_RowCount), std::to_string(sent));

    // The leader's own group asks first, then cancels the whole rally.
    auto* recall = dynamic_cast<engine::Widget*>(UI_GetNode(listRow(0), EUIMarchList_RowRecall));
    ASSERT_NE(recall, nullptr);
    EXPECT_TRUE(PageProbe::press(recall));
    e2e.runFrames(10);
    ASSERT_TRUE(PageProbe::press("ui_messageBox", {1486, 1487}));
    EXPECT_FALSE(PageProbe::isOpen(kMarchListPage));
    ASSERT_TRUE(e2e.runUntil([] { return GetAccountData()->GetMapGroupInfoLen() == 0; }, 300));
    ASSERT_TRUE(e2e.runUntil([&] { return inCity() == home; }, 300));
}

}  // namespace
}  // namespace polis::test
