// Items used through the pages that own their effect, against the development server over
// loopback sockets: a use of an item that does nothing in the bag is refused and the item kept,
// its buy-and-use charges nothing; the god-change item, however many are held, leads from the
// bag to the god choice and changes the god once; a march
// speed-up shortens a march on the server and the army on the map arrives with it.
#include "CProto.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "engine/EditBox.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/shopbag/shopbag/shopbag.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "game/ui/marches/TroopProgList_Info/TroopProgList_Info.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/temple/Temple_ChooseGod.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CArmy.h"
#include "qorex/CProgManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Registry.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

constexpr int kGodChange = 716;
constexpr int kMarchSpeedUp = 69;  // half the time a march has left

int itemEffectsHeld(int itemId) {
    return Util_GetItemCount(itemId);
}
double itemEffectsDiamonds() {
    return CommUIFunc_GetResNumByResType(RES_DIAMOND);
}

class ItemEffectsEndToEnd : public ::testing::Test {
  protected:
    void give(int itemId, int count) {
        e2e.server().world().doc(
            "items")["players"][std::to_string(kSeededPlayer)]["items"][std::to_string(itemId)] =
            count;
    }
    EndToEnd e2e;
};

TEST_F(ItemEffectsEndToEnd, AnItemWithoutAUseInTheBagIsRefusedAndKept) {
    give(kGodChange, 4);
    nlohmann::json* seeded = e2e.server().world().player(kSeededPlayer);
    ASSERT_NE(seeded, nullptr);
    (*seeded)["AllianceID"] = 0;  // in an alliance the bag says a change of god waits outside it
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return itemEffectsHeld(kGodChange) == 4; }, 300));
    const double before = itemEffectsDiamonds();
    // More than three held, the bag still leads to the god choice, never the use-many dialog.
    ASSERT_TRUE(e2e.useFromBag(kGodChange));
    EXPECT_TRUE(PageProbe::isOpen(kSelectGodPage));
    EXPECT_FALSE(PageProbe::isOpen(kShopBagBuyPage));
    // A forged use of it is refused and the items kept.
    protocol::UseItemInfo use;
    use.set_itemid(kGodChange);
    use.set_itemcnt(4);
    Packet_Full(USE_ITEM_REQ, use);
    ASSERT_TRUE(e2e.runUntil([] { return PageProbe::isOpen(kMessageBoxPage); }, 300));
    e2e.runFrames(5);
    EXPECT_EQ(itemEffectsHeld(kGodChange), 4);
    EXPECT_EQ(e2e.server().receivedCount(USE_ITEM_REQ), 1);

    // Bought to be used at once, a speed-up is refused before anything is charged.
    protocol::BuyItemInfo buyAndUse;
    buyAndUse.set_itemid(204);
    buyAndUse.set_operation(1);
    // A forged order: only the resource, shortage and god-experience pages buy to use at once.
    Packet_Full(BUY_ITEM_REQ, buyAndUse);
    ASSERT_TRUE(e2e.runUntil([&] { return e2e.server().receivedCount(BUY_ITEM_REQ) == 1; }, 300));
    e2e.runFrames(10);
    EXPECT_EQ(itemEffectsDiamonds(), before);
    EXPECT_EQ(itemEffectsHeld(204), 0);
}

// Four held, as one held: the bag's use opens the god choice, and the change takes one item.
TEST_F(ItemEffectsEndToEnd, TheGodChangeItemChangesTheGodOnce) {
    give(kGodChange, 4);
    nlohmann::json* seeded = e2e.server().world().player(kSeededPlayer);
    ASSERT_NE(seeded, nullptr);
    (*seeded)["AllianceID"] = 0;  // a change of god is made outside an alliance
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.runUntil([] { return itemEffectsHeld(kGodChange) == 4; }, 300));
    const double before = itemEffectsDiamonds();
    // What the player holds when the change is answered, before the logout it starts.
    int itemsAtChange = -1;
    double diamondsAtChange = -1;
    script::Registry::instance().define<qorex::calls::PacketHandler>(
        "Test_OnGodChanged", [&](const std::string& body) {
            itemsAtChange = itemEffectsHeld(kGodChange);
            diamondsAtChange = itemEffectsDiamonds();
            Temple_ChooseGod_OnGodBelieveAck(body);
        });
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(SET_FAITH_ACK,
                                                                    "Test_OnGodChanged");
    // The bag opens the god carousel; the god in the middle is tapped and confirmed.
    ASSERT_TRUE(e2e.useFromBag(kGodChange));
    ASSERT_TRUE(PageProbe::isOpen(kSelectGodPage));
    auto* mask =
        dynamic_cast<engine::Widget*>(PageProbe::widget(kSelectGodPage, EUISelectGod_TouchMask));
    ASSERT_NE(mask, nullptr);
    const auto touchAt = [mask](float x) { PageProbe::pressAt(mask, {x, 568}); };
    // A touch on the right turns the carousel on while the god in the middle is the own one.
    for (int turns = 0; turns < 3; ++turns) {
        ASSERT_TRUE(e2e.runUntil([] { return !Cinematic_func_Begin_IsSliding(); }, 300));
        if (Cinematic_func_Begin_GetSelectedGodID() != seeded->value("GodID", 0)) break;
        touchAt(600);
    }
    ASSERT_TRUE(e2e.runUntil([] { return !Cinematic_func_Begin_IsSliding(); }, 300));
    const int chosen = Cinematic_func_Begin_GetSelectedGodID();
    ASSERT_NE(chosen, seeded->value("GodID", 0));
    touchAt(320);
    ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    PageProbe::run(0.5);
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, {1486, 1487}));
    ASSERT_TRUE(e2e.runUntil([&] { return itemsAtChange >= 0; }, 300));
    EXPECT_EQ(itemsAtChange, 3);
    EXPECT_EQ(diamondsAtChange, before);  // the item paid, not diamonds
    EXPECT_EQ(seeded->value("GodID", 0), chosen);
    EXPECT_EQ(e2e.server().receivedCount(SET_FAITH_REQ), 1);
}

TEST_F(ItemEffectsEndToEnd, AMarchSpeedUpShortensTheMarchAndTheArmyArrivesSooner) {
    give(kMarchSpeedUp, 1);
    ASSERT_TRUE(e2e.playToCity());
    ASSERT_TRUE(e2e.enterWorldMap());
    ASSERT_TRUE(e2e.runUntil([] { return itemEffectsHeld(kMarchSpeedUp) == 1; }, 300));
    // Ione's city (190, 190), ten tiles off at the soldiers' pace: an attack.
    ASSERT_TRUE(e2e.tapTileMenu(190, 190, GetGameTextChar("LC_COMMON_ATK_Formation")));  // attack
    auto* rows = UI_GetListView(PageProbe::page(kSoldierSendPage), EUISoldierSend_List);
    ASSERT_NE(rows, nullptr);
    UI_GetTextField(rows->getItem(0), EUISoldierSend_RowEdit)->typeText("50");
    ASSERT_TRUE(PageProbe::press(kSoldierSendPage, EUISoldierSend_SendButton));
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    ASSERT_TRUE(e2e.runUntil([&] { return progs->GetProgDataCount(enProgType_March) == 1; }, 300));
    const qorex::CProgData* march = progs->GetProgDataByTypeIndex(enProgType_March, 0);
    const int marchId = march->GetProgID();
    const int armyId = march->GetSubParam()->GetInt("ArmyID");
    const int64_t end = march->GetProgEnd();
    const qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            const qorex::CArmy* army = actors->FindArmyByUniID(armyId);
            return army && army->GetMarchEndTime() == end;
        },
        300));

    // The speed-up page's item: half of what is left goes, on the server and on the map.
    const int64_t now = e2e.server().nowMs();
    // The bar's march list, its row's speed-up button.
    ASSERT_TRUE(PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_RightPanel, 266}));
    ASSERT_TRUE(PageProbe::isOpen(kMarchListPage));
    auto* marches = UI_GetListView(PageProbe::page(kMarchListPage), EUIMarchList_List);
    ASSERT_TRUE(marches && marches->getItem(0));
    ASSERT_TRUE(PageProbe::press(UI_GetNode(marches->getItem(0), EUIMarchList_RowSpeedUp)));
    ASSERT_TRUE(PageProbe::isOpen(kSpeedUpPage));
    auto* items =
        dynamic_cast<engine::ListView*>(PageProbe::widget(kSpeedUpPage, EUISpeedUpPage_List));
    ASSERT_NE(items, nullptr);
    engine::Node* use = nullptr;
    for (int i = 0; i < static_cast<int>(items->getItems().size()); ++i)
        if (engine::Node* b = engine::findByTag(items->getItem(i), EUISpeedUpPage_RowUseButton);
            b && b->isVisible())
            use = b;
    ASSERT_NE(use, nullptr);
    PageProbe::press(use);
    const int64_t sooner = now + (end - now) / 2;
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            const qorex::CProgData* r = progs->GetProgData(enProgType_March, marchId);
            return r && r->GetProgEnd() == sooner;
        },
        300));
    EXPECT_EQ(actors->FindArmyByUniID(armyId)->GetMarchEndTime(), sooner);
    ASSERT_TRUE(e2e.runUntil([] { return itemEffectsHeld(kMarchSpeedUp) == 0; }, 300));

    // It arrives at the new time: the attack is over and the march turns home.
    e2e.server().advanceClock(sooner - now);
    e2e.client().clock().advance(sooner - now);
    ASSERT_TRUE(e2e.runUntil(
        [&] {
            const qorex::CProgData* r = progs->GetProgData(enProgType_March, marchId);
            return r && r->GetSubParam()->GetInt("MarchType") == MARCH_OCCUPY_BACK;
        },
        300));
    EXPECT_LT(e2e.server().nowMs(), end);
}

}  // namespace
}  // namespace polis::test
