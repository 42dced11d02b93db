// The building upgrade page: requirement rows and the lower part, the instant price, the upgrade
// and cancel requests and their answers; and the next-level gains panel.
#include "CProto.pb.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Lookup.h"
#include "engine/RichText.h"
#include "engine/ScrollView.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/city/BuildingLvupInfo.h"
#include "game/ui/items/Material_List.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CMainCityBuilding.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "script/Registry.h"
#include "tests/support/AccountFixture.h"
#include "tests/support/BuildPagesFixture.h"
#include "tests/support/PageProbe.h"
#include "tests/support/SourceDir.h"

#include <optional>
#include <string>
#include <vector>

using polis::test::PageProbe;

namespace {

constexpr int64_t kBarracksId = 40;
constexpr int64_t kSenateId = 10;
constexpr int64_t kWallsId = 60;

// A gain's value as the player reads it: the rich text in its container shows `want`, in a box
// that holds all its lines (lines run down from the box's top, so a box lower than its lines
// draws them outside it) and lies inside the container, which lies inside the gains panel.
void expectDrawnValue(const engine::Node* container, const std::string& want) {
    SCOPED_TRACE(container->getTag());
    ASSERT_FALSE(container->getChildren().empty());
    const auto* rich =
        dynamic_cast<const engine::RichText*>(container->getChildren().front().get());
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(PageProbe::textOf(rich), want);
    const engine::Size laidOut = rich->getVirtualRendererSize();
    const engine::Rect drawn = rich->getWorldBoundingBox();
    const engine::Rect frame = container->getWorldBoundingBox();
    EXPECT_GT(laidOut.height, 0);
    EXPECT_GE(drawn.size.height, laidOut.height);
    EXPECT_GE(drawn.size.width, laidOut.width);
    EXPECT_GE(drawn.getMinY(), frame.getMinY());
    EXPECT_LE(drawn.getMaxY(), frame.getMaxY());
    EXPECT_GE(drawn.getMinX(), frame.getMinX());
    EXPECT_LE(drawn.getMaxX(), frame.getMaxX());
    const engine::Rect panel = container->getParent()->getWorldBoundingBox();
    EXPECT_GE(frame.getMinX(), panel.getMinX());
    EXPECT_LE(frame.getMaxX(), panel.getMaxX());
}

class BuildingLvup : public polis::test::BuildingLvupFixture {
  protected:
    // Barracks (slot 4), the Senate (slot 1) at `senateLevel` and the walls, when above 0.
    void city(int senateLevel, int barracksLevel = 1, int wallsLevel = 0) {
        addBuilding(kSenateId, MainCity_Type_Senate, senateLevel, kSenateSlot);
        addBuilding(kBarracksId, MainCity_Type_Barracks, barracksLevel, 4);
        if (wallsLevel > 0)
            addBuilding(kWallsId, MainCity_Type_Walls, wallsLevel, kMainCityWallSlot);
        enterCity();
        qorex::CAccountData::GetInstance()->SetFloatParam("BuidlingTimePercent", 1.0);
    }
    static bool shown(int tag) { return PageProbe::visible(kBuildingLvupPage, tag); }
    static bool enabled(int tag) {
        auto* w = static_cast<engine::Widget*>(PageProbe::widget(kBuildingLvupPage, tag));
        return w && w->isEnabled();
    }
    static void touch(int tag) {
        auto* w = static_cast<engine::Widget*>(PageProbe::widget(kBuildingLvupPage, tag));
        PageProbe::press(w);
    }
    template <class M>
    std::vector<M> sent(int command) const {
        std::vector<M> out;
        for (const std::string& body : sentOf(command)) {
            out.emplace_back();
            out.back().ParseFromString(body);
        }
        return out;
    }
    static std::string ackOf(int64_t id, int type, int status, int level, int pos) {
        protocol::BuildingInfo info;
        info.set_id(static_cast<int32_t>(id));
        info.set_type(type);
        info.set_status(status);
        info.set_level(level);
        info.set_pos(pos);
        info.set_cdtime(7);
        info.set_bonus(8);
        info.set_chest(9);
        return info.SerializeAsString();
    }
};

TEST_F(BuildingLvup, RequirementRowsAndTheLowerPart) {
    // The shipped Barracks 21 row (the city's highest): Senate 21, Walls 20, food 44,100, wood
    // 35,280, iron 17,640, coin 8,820 and one of item 301; its rows: the two buildings, the four
    // resources, the item.
    struct Case {
        const char* what;
        int senateLevel;
        double resources;
        int item301, item60;
        int64_t queue;  // the building in the build queue, 0 for none
        std::vector<int> kinds;
        bool times, upgradeEnabled, progress;
        bool twoItems = false;  // on the test's own row needing two items
    };
    const Case cases[] = {
        {"all met, Senate exactly at level 21",
         21,
         44100,
         1,
         0,
         0,
         {1, 1, 1, 1, 1, 1, 1},
         true,
         true,
         false},
        {"one unit of food short", 21, 44099, 1, 0, 0, {1, 1, 5, 1, 1, 1, 1}, true, false, false},
        {"the item missing", 21, 44100, 0, 0, 0, {1, 1, 1, 1, 1, 1, 4}, true, false, false},
        {"Senate too low", 20, 44100, 1, 0, 0, {3, 1, 1, 1, 1, 1, 1}, false, false, false},
        {"queue busy with another building",
         21,
         44100,
         1,
         0,
         kSenateId,
         {2, 1, 1, 1, 1, 1, 1, 1},
         false,
         false,
         true},
        {"queue busy with this building",
         21,
         44100,
         1,
         0,
         kBarracksId,
         {2, 1, 1, 1, 1, 1, 1, 1},
         false,
         false,
         true},
        // No shipped row needs two items: this row is the test's own, last, as it replaces the
        // table. The second item (60) missing.
        {"the second item missing", 21, 0, 1, 0, 0, {1, 1, 4}, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.twoItems) {
            ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
                DataFileCityBuildingData,
                "ID\tID1\tINT_BuildTime\tINT_PreBuild1Type\tINT_PreBuild1Level\tINT_Item1Req\t"
                "INT_Item1ReqCnt\tINT_Item2Req\tINT_Item2ReqCnt\n"
                "4\t21\t600\t11\t21\t301\t1\t60\t1\n",
                qorex::enDateKeyType_twoKey, "CityBuildingData.bin"));
        }
        PageProbe::freshScreen();
        qorex::CAccountData::GetInstance()->ClearBuildingInfoScript();
        city(c.senateLevel, 20, 20);
        setResources(c.resources);
        qorex::CAccountData::GetInstance()->AddProItemDataScript(301, c.item301);
        qorex::CAccountData::GetInstance()->AddProItemDataScript(60, c.item60);
        if (c.queue) addProg(qorex::enProgType_Build, static_cast<int>(c.queue), 0, 1'000'000);
        BuildingLvup_OpenLvupPage(MainCity_Type_Barracks);
        EXPECT_EQ(rowKinds(), c.kinds);
        EXPECT_EQ(shown(54), c.times);
        EXPECT_EQ(shown(57), c.times);
        EXPECT_EQ(shown(56), c.times);
        if (c.times) {
            EXPECT_EQ(enabled(57), c.upgradeEnabled);
        }
        EXPECT_EQ(shown(306), c.progress);
        if (c.queue == kSenateId) {
            EXPECT_EQ(PageProbe::text(kBuildingLvupPage, {306, 309}).substr(0, 7), "Lv. 22 ");
        }
        if (c.queue)
            qorex::CProgManager::GetInstance()->RemoveProgDataByTypeID(qorex::enProgType_Build,
                                                                       static_cast<int>(c.queue));
        BuildingLvup_RefreshPage();  // a refresh rebuilds the rows, none doubled
        EXPECT_EQ(rowKinds().size(), c.kinds.size() - (c.queue ? 1 : 0));
    }
}

TEST_F(BuildingLvup, GoToButtonsLeadToTheBuildingAtTheZoomBeforeThePageOrToTheItems) {
    // A row's go-to button, by its place in the requirement list.
    auto goTo = [](int position) {
        auto* list = static_cast<engine::ListView*>(
            PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_List));
        auto* go = static_cast<engine::Widget*>(engine::findByTag(list->getItem(position), 44));
        ASSERT_TRUE(go && go->isVisible());
        PageProbe::press(go);
    };
    struct Case {
        float zoom, want;
    };
    for (const Case& c : {Case{0.7f, 0.7f}, Case{1.0f, 0.89f}, Case{1.5f, 0.89f}}) {
        SCOPED_TRACE(c.zoom);
        PageProbe::freshScreen();
        qorex::CAccountData::GetInstance()->ClearBuildingInfoScript();
        city(1);  // the shipped Barracks 2 row needs Senate 2: its row leads to it
        setResources(400);
        qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()->SetLevelScale(c.zoom);
        BuildingLvup_OpenLvupPage(MainCity_Type_Barracks);
        harness.runFrames(60);  // the opening move ends at its own zoom
        EXPECT_FLOAT_EQ(GetFocusBackScaleValue(), c.zoom);
        EXPECT_EQ(script::Registry::instance().call<float()>("GetFocusBackScaleValue"), c.zoom);
        goTo(0);
        EXPECT_FALSE(PageProbe::isOpen(kBuildingLvupPage));
        const auto move = qorex::CQXUtils::GetCameraMove();
        ASSERT_TRUE(move);
        EXPECT_FLOAT_EQ(move->scale, c.want);
        EXPECT_EQ(move->callback, "Event_ScaleEndOpenBuildMenu");
        EXPECT_EQ(BuildingLvup_GetNextFocusBuildPos(), std::optional<int>(kSenateSlot));
    }
    PageProbe::freshScreen();
    qorex::CAccountData::GetInstance()->ClearBuildingInfoScript();
    city(3);
    setResources(399);  // food short of the 400 Barracks 2 needs: its row leads to the food items
    BuildingLvup_OpenLvupPage(MainCity_Type_Barracks);
    ASSERT_EQ(rowKinds(), (std::vector<int>{1, 5, 1}));
    goTo(1);
    EXPECT_TRUE(PageProbe::isOpen(kMaterialListPage));
}

// A prerequisite without a record of its own: the go-to leads to the placeholder the city shows
// on its slot, whose ring menu opens pointing at its build button; a record whose slot the map
// does not know leads nowhere: the tip, and the camera goes back.
TEST_F(BuildingLvup, GoToAPrerequisiteLeadsToItsPlaceholderOrTipsWhenItsSlotIsGone) {
    auto pressGoTo = [] {
        auto* list = static_cast<engine::ListView*>(
            PageProbe::widget(kBuildingLvupPage, EUIBuildingLvup_List));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(PageProbe::press(engine::findByTag(list->getItem(0), 44)));
    };
    addBuilding(kBarracksId, MainCity_Type_Barracks, 1, 4);  // no Senate built
    enterCity();
    qorex::CAccountData::GetInstance()->SetFloatParam("BuidlingTimePercent", 1.0);
    const qorex::CMainCityBuilding* placeholder = actorOfType(MainCity_Type_Senate);
    ASSERT_NE(placeholder, nullptr);
    ASSERT_EQ(placeholder->GetBuildPosId(), kSenateSlot);
    BuildingLvup_OpenLvupPage(MainCity_Type_Barracks);
    ASSERT_EQ(rowKinds().front(), 3);
    harness.runFrames(60);
    pressGoTo();
    EXPECT_FALSE(PageProbe::isOpen(kBuildingLvupPage));
    ASSERT_TRUE(qorex::CQXUtils::GetCameraMove());
    EXPECT_EQ(qorex::CQXUtils::GetCameraMove()->callback, "Event_ScaleEndOpenBuildMenu");
    EXPECT_EQ(BuildingLvup_GetNextFocusBuildPos(), std::optional<int>(kSenateSlot));
    harness.runFrames(60);  // the move ends: the placeholder's menu, its build button pointed at
    engine::Widget* menu =
        qorex::CGameLogic::GetInstance()->GetCurGameMapLevel()->GetMapActorPanel();
    ASSERT_TRUE(menu && menu->isVisible());
    engine::Button* build = UI_GetButton(menu, kBuildingMenuSingleButton);
    ASSERT_NE(build, nullptr);
    EXPECT_NE(build->getChildByTag(kBuildingMenuPointer), nullptr);
    EXPECT_EQ(polis::test::shownTip(), "");

    PageProbe::freshScreen();
    qorex::CAccountData::GetInstance()->ClearBuildingInfoScript();
    addBuilding(kSenateId, MainCity_Type_Senate, 1, 99);  // on a slot the map does not have
    addBuilding(kBarracksId, MainCity_Type_Barracks, 1, 4);
    enterCity();
    BuildingLvup_OpenLvupPage(MainCity_Type_Barracks);
    ASSERT_EQ(rowKinds().front(), 3);
    harness.runFrames(60);
    const int backs = qorex::CQXUtils::GetFocusBackCount();
    pressGoTo();
    EXPECT_FALSE(PageProbe::isOpen(kBuildingLvupPage));
    EXPECT_EQ(polis::test::shownTip(), "Upgrade the required buildings first.");
    EXPECT_EQ(qorex::CQXUtils::GetFocusBackCount(), backs + 1);
    EXPECT_FALSE(qorex::CQXUtils::GetCameraMove() &&
                 qorex::CQXUtils::GetCameraMove()->callback == "Event_ScaleEndOpenBuildMenu");

    // Neither a record nor a placeholder: the tip as well.
    PageProbe::freshScreen();
    qorex::CAccountData::GetInstance()->ClearBuildingInfoScript();
    addBuilding(kBarracksId, MainCity_Type_Barracks, 1, 4);
    enterCity();
    ASSERT_NE(actorOfType(MainCity_Type_Senate), nullptr);
    actorOfType(MainCity_Type_Senate)->SetUseState(qorex::enUseState_NeedRemove);
    qorex::CActorManger::GetInstance()->RemoveMarkedActors();
    ASSERT_EQ(actorOfType(MainCity_Type_Senate), nullptr);
    BuildingLvup_OpenLvupPage(MainCity_Type_Barracks);
    harness.runFrames(60);
    const int backsAgain = qorex::CQXUtils::GetFocusBackCount();
    pressGoTo();
    EXPECT_EQ(polis::test::shownTip(), "Upgrade the required buildings first.");
    EXPECT_EQ(qorex::CQXUtils::GetFocusBackCount(), backsAgain + 1);
}

TEST_F(BuildingLvup, TheInstantPrice) {
    struct Case {
        int barracksLevel;
        double percent, resources;
        int item301;
        int price;
    };
    // The shipped rows: Barracks 2 takes 40 s (Senate 2, food 400, wood 320); Barracks 21 takes
    // 46,305 s (Senate 21, Walls 20, food 44,100 and less of the rest, one of item 301).
    const Case cases[] = {
        {1, 1.0, 400, 0, 1},       // 40 s within the five free minutes: 1
        {1, 7.5, 400, 0, 1},       // exactly 300 s is not above the free time
        {1, 8.0, 400, 0, 9},       // 320 s: SuexchgData row 5 (600 s) costs 9
        {1, 7.51, 400, 0, 1},      // 300.4 s runs as its whole 300 s, as the server times it
        {20, 1.0, 44100, 1, 510},  // 46,305 s: SuexchgData row 19 (57,600 s) costs 510
        {20, 1.0, 44099, 1, 515},  // and one food short: + 5, ResexchgData row 1 (1,000 food)
        {20, 1.0, 44099, 0, 545},  // and item 301 (marble) missing: + 30, its ShopData price
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        PageProbe::freshScreen();
        qorex::CAccountData::GetInstance()->ClearBuildingInfoScript();
        city(c.barracksLevel == 20 ? 21 : 3, c.barracksLevel, 20);
        qorex::CAccountData::GetInstance()->SetFloatParam("BuidlingTimePercent", c.percent);
        setResources(c.resources);
        qorex::CAccountData::GetInstance()->AddProItemDataScript(301, c.item301);
        BuildingLvup_OpenLvupPage(MainCity_Type_Barracks);
        EXPECT_EQ(BuildingLvup_GetInstantPrice(), c.price);
        EXPECT_EQ(PageProbe::text(kBuildingLvupPage, {56, 102}), std::to_string(c.price));
    }
}

TEST_F(BuildingLvup, UpgradeRequestsAndTheirAnswers) {
    city(3, 2);
    BuildingLvup_OpenLvupPage(MainCity_Type_Barracks);
    touch(57);
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
    touch(56);
    EXPECT_TRUE(PageProbe::isOpen("UI/Waiting_connect"));
    const auto req = sent<protocol::BuildingUpgradeInfo>(BUILDING_UPGRADE_REQ);
    ASSERT_EQ(req.size(), 2u);
    EXPECT_EQ(req[0].id(), kBarracksId);
    EXPECT_FALSE(req[0].instant());
    EXPECT_TRUE(req[1].instant());

    // A timed upgrade: the start sound and the camera's return; no guide event 1.
    unmark(Cinematic_WaitingEvent_BuildingLvup);
    const int backs = qorex::CQXUtils::GetFocusBackCount();
    harness.injectPacket(BUILDING_UPGRADE_ACK, ackOf(kBarracksId, MainCity_Type_Barracks, 1, 2, 4));
    EXPECT_FALSE(PageProbe::isOpen("UI/Waiting_connect"));
    EXPECT_EQ(engine::Audio::instance().events().back().file, "Sfx_Build_Start.ogg");
    EXPECT_GT(qorex::CQXUtils::GetFocusBackCount(), backs);
    EXPECT_FALSE(marked(Cinematic_WaitingEvent_BuildingLvup));
    const qorex::QXProperty* stored =
        qorex::CAccountData::GetInstance()->GetBuildingInfoById(kBarracksId)->GetSubParam();
    EXPECT_EQ(stored->GetInt("Status"), 1);
    EXPECT_EQ(stored->GetInt64("CDTime"), 7);
    EXPECT_EQ(stored->GetInt("Bonus"), 8);
    EXPECT_EQ(stored->GetInt("Chest"), 9);

    // Finished at once: the complete sound and guide event 1.
    harness.injectPacket(BUILDING_UPGRADE_ACK,
                         ackOf(kBarracksId, MainCity_Type_Barracks, BSTATUS_NORMAL, 3, 4));
    EXPECT_EQ(engine::Audio::instance().events().back().file, "Sfx_Build_Complete.ogg");
    EXPECT_TRUE(marked(Cinematic_WaitingEvent_BuildingLvup));
    EXPECT_EQ(qorex::CAccountData::GetInstance()
                  ->GetBuildingInfoById(kBarracksId)
                  ->GetSubParam()
                  ->GetInt("Level"),
              3);
}

TEST_F(BuildingLvup, TheSenateAtLevelFiveAsksFirst) {
    city(5, 1, 5);
    setResources(3600);  // the shipped Senate 6 row: Walls 5, food 3,600 and less of the rest
    BuildingLvup_OpenLvupPage(MainCity_Type_Senate);
    const int boxes = MessageBox_GetMessagesLen();
    touch(57);
    EXPECT_TRUE(sentOf(BUILDING_UPGRADE_REQ).empty());
    ASSERT_NE(MessageBox_GetMessagesLen(), boxes);
    MessageBox_GetRecord(MessageBox_GetMessagesLen())->rightFun({});
    EXPECT_EQ(sentOf(BUILDING_UPGRADE_REQ).size(), 1u);
}

TEST_F(BuildingLvup, CancelAndSpeedUpOfTheQueue) {
    city(3);
    addProg(qorex::enProgType_Build, static_cast<int>(kSenateId), 0, 1'000'000);
    actorById(kSenateId)->PlayInBuildingEffect();
    BuildingLvup_OpenLvupPage(MainCity_Type_Barracks);
    auto* cancel = static_cast<engine::Widget*>(PageProbe::widget(kBuildingLvupPage, {306, 917}));
    PageProbe::press(cancel);
    EXPECT_TRUE(sentOf(BUILDING_CANCEL_REQ).empty());
    ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Right));
    const auto req = sent<protocol::BuildingCancelInfo>(BUILDING_CANCEL_REQ);
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].id(), kSenateId);
    protocol::BuildingInfo ack;
    ack.set_id(static_cast<int32_t>(kSenateId));
    harness.injectPacket(BUILDING_CANCEL_ACK, ack.SerializeAsString());
    EXPECT_FALSE(actorById(kSenateId)->IsInBuildingEffectPlaying());

    auto* speed = static_cast<engine::Widget*>(PageProbe::widget(kBuildingLvupPage, {306, 918}));
    PageProbe::press(speed);
    EXPECT_EQ(calls("SpeedUp_OpenSpeedUpPage"),
              (std::vector<int64_t>{qorex::enProgType_Build, kSenateId}));
}

TEST_F(BuildingLvup, EveryKindsSetterShowsItsGains) {
    polis::test::loadShippedTables();
    struct Case {
        int type, level;
        std::vector<std::pair<int, std::string>> contents;  // container tag, its text
    };
    const Case cases[] = {
        {MainCity_Type_Agora, 1, {{189, " 1000 + 1000"}}},
        {MainCity_Type_BathHouse, 1, {{189, " 2% + 2%"}}},
        {MainCity_Type_Dock, 1, {{189, " 1,000,000 + 250,000"}}},  // no more free refreshes: no row
        {MainCity_Type_Dock, 9, {{189, " 3,000,000 + 250,000"}, {191, " 1 + 1"}}},
        {MainCity_Type_Granary, 1, {{189, " 5,000 + 5,000"}}},  // no coin before level 21
        {MainCity_Type_Granary, 20, {{189, " 100,000 + 5,000"}, {191, " 0 + 21,000"}}},
        {MainCity_Type_Hospital, 1, {{189, " 200 + 200"}}},
        {MainCity_Type_Library, 1, {{189, " 1% + 1%"}}},
        {MainCity_Type_Senate, 1, {{189, " Unlocks the archery range"}}},
        {MainCity_Type_Temple, 1, {{189, " 0.5% + 0.5%"}}},
        {MainCity_Type_Temple, 24, {{189, " 12% + 0.5%"}}},
        {MainCity_Type_Trade, 1, {{189, " 1% + 1%"}, {190, " 60 + 60 min"}}},
        {MainCity_Type_Walls, 1, {{189, " 0.2% + 0.2%"}, {190, " 1500 + 500"}}},
        // The unlock line wraps within the panel from where its box starts.
        {MainCity_Type_Tower, 2, {{189, " Watchtower level 3 shows more of\nincoming marches"}}},
        {MainCity_Type_Tower, 1, {}},  // level 2 unlocks nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " at level " + std::to_string(c.level));
        PageProbe::freshScreen();
        engine::Widget* page = UI_CreatePageLayerByFileName(kBuildingLvupPage);
        ASSERT_NE(page, nullptr);
        BuildingLvupInfo_Refresh(page, c.type, c.level);
        for (int tag : {189, 191, 190, 192}) {
            std::string want;
            for (const auto& [t, text] : c.contents)
                if (t == tag) want = text;
            const engine::Node* box = PageProbe::widget(kBuildingLvupPage, {1126, tag});
            EXPECT_EQ(box->isVisible(), !want.empty()) << tag;
            if (!want.empty()) expectDrawnValue(box, want);
        }
        // Without the next level's row the panel stays empty.
        PageProbe::freshScreen();
        page = UI_CreatePageLayerByFileName(kBuildingLvupPage);
        BuildingLvupInfo_Refresh(page, c.type, 25);
        for (int tag : {189, 191, 190, 192})
            EXPECT_FALSE(PageProbe::widget(kBuildingLvupPage, {1126, tag})->isVisible()) << tag;
    }
}

// The setter puts the colon after the title; the shipped English titles bring none of their own.
TEST_F(BuildingLvup, TheSenatesUnlockTitleWithTheShippedTexts) {
    ASSERT_TRUE(polis::test::loadShippedTable(DataFileSenate, "SenateData.bin",
                                              qorex::enDateKeyType_oneKey));
    PageProbe::freshScreen();
    engine::Widget* page = UI_CreatePageLayerByFileName(kBuildingLvupPage);
    ASSERT_NE(page, nullptr);
    BuildingLvupInfo_Refresh(page, MainCity_Type_Senate, 1);
    EXPECT_EQ(PageProbe::text(kBuildingLvupPage, {1126, 1129}), "Unlocks:");
    expectDrawnValue(PageProbe::widget(kBuildingLvupPage, {1126, 189}),
                     " Unlocks the archery range");
}

TEST(BuildingLvupInfoFormats, TheFourFormats) {
    EXPECT_EQ(BuildingLvupInfo_Plain(-12), "-12");
    EXPECT_EQ(BuildingLvupInfo_Grouped(1'000'000), "1,000,000");
    EXPECT_EQ(BuildingLvupInfo_Grouped(-250'000), "-250,000");
    EXPECT_EQ(BuildingLvupInfo_Grouped(999), "999");
    EXPECT_EQ(BuildingLvupInfo_Percent(-2), "-2%");
    struct Case {
        int64_t n;
        const char* text;
    };
    for (const Case& c :
         {Case{250, "2.5%"}, Case{5, "0.05%"}, Case{300, "3%"}, Case{125, "1.25%"}, Case{0, "0%"}})
        EXPECT_EQ(BuildingLvupInfo_HundredthsPercent(c.n), std::string(c.text)) << c.n;
}

TEST_F(BuildingLvup, TheNextWarriorIsTheNearestUnlockAboveTheLevelWhateverItsId) {
    // Soldier kinds of any id: the wounded and monsters stand apart, at ids of their own.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
        DataFileWarriorData,
        "ID\tINT_PreBuildType\tINT_PreBuildLevel\n"
        "5\t4\t1\n300\t4\t9\n70\t4\t4\n64\t13\t2\n1000\t0\t0\n",
        qorex::enDateKeyType_oneKey, "WarriorData.bin"));
    struct Case {
        int type, level, warrior;
    };
    for (const Case& c : {Case{MainCity_Type_Barracks, 0, 5}, Case{MainCity_Type_Barracks, 1, 70},
                          Case{MainCity_Type_Barracks, 4, 300}, Case{MainCity_Type_Barracks, 9, 0},
                          Case{MainCity_Type_Stable, 1, 64}, Case{MainCity_Type_Stable, 2, 0},
                          Case{MainCity_Type_ArcheryRange, 0, 0}})
        EXPECT_EQ(BuildingLvupInfo_NextWarriorID(c.type, c.level), c.warrior)
            << c.type << " at level " << c.level;
}

TEST_F(BuildingLvup, TheGainsPanelPerKind) {
    struct Case {
        int type, level;
        std::vector<std::pair<int, std::string>> contents;  // container tag, its text
        std::string warrior;
    };
    const Case cases[] = {
        // Level 6 unlocks the next tier: the bonus line, and the hoplite it brings.
        {MainCity_Type_Barracks,
         5,
         {{189, " 100 + 20"}, {191, "+ 1% infantry defence"}},
         "Infantry tier 2"},
        {MainCity_Type_Barracks, 6, {{189, " 120 + 20"}}, "Infantry tier 3"},
        {MainCity_Type_Market, 1, {{189, " 10,000 + 10,000"}, {190, " 29% -1%"}}, ""},
        {MainCity_Type_Arena, 1, {{189, " 1 + 0"}, {191, " 0.25% + 0.25%"}}, ""},
        {MainCity_Type_Station, 1, {}, ""},
        {99, 1, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " at level " + std::to_string(c.level));
        PageProbe::freshScreen();
        engine::Widget* page = UI_CreatePageLayerByFileName(kBuildingLvupPage);
        ASSERT_NE(page, nullptr);
        BuildingLvupInfo_Refresh(page, c.type, c.level);
        for (int tag : {189, 191, 190, 192}) {
            std::string want;
            for (const auto& [t, text] : c.contents)
                if (t == tag) want = text;
            const engine::Node* box = PageProbe::widget(kBuildingLvupPage, {1126, tag});
            EXPECT_EQ(box->isVisible(), !want.empty()) << tag;
            if (!want.empty()) expectDrawnValue(box, want);
        }
        EXPECT_EQ(PageProbe::visible(kBuildingLvupPage, {1126, 335}), !c.warrior.empty());
        if (!c.warrior.empty()) {
            EXPECT_EQ(PageProbe::text(kBuildingLvupPage, {1126, 335}), c.warrior);
        }
    }
}

}  // namespace
