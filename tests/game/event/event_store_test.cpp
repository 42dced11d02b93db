// The event store: the login list and the list answer, start and stop notices with the shared
// globals, read marks, the detail answer's pages, the invasion status and camp search, the
// damage toast and the clear at logout.
#include "engine/Widget.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/Util/Util.h"
#include "game/event/event/event.h"
#include "qorex/CGameLogic.h"
#include "tests/support/EventsFixture.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Adds nothing to the fixture; it gives these tests their own suite name.
class EventStoreTest : public EventsFixture {};

TEST_F(EventStoreTest, TheLoginListKeepsTheServersOrderAndOpensNothing) {
    // Opened beforehand to show that the login list does not close a waiting page that belongs to
    // some other request.
    WaitingConnnect_Start();
    // The second argument true sends the list as the login one. Types 4, 1 and 3 would be
    // reordered by a sort, so the unchanged ids prove that none took place.
    listNtf({event(1, 4), event(2, 1), event(3, 3)}, true);
    EXPECT_EQ(heldIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(PageProbe::isOpen(kEventAllPage));
    EXPECT_TRUE(PageProbe::isOpen(kWaitingPage));  // left alone
    EXPECT_TRUE(Event_HasUnreadEvent());           // one unread event is enough before any flags
}

TEST_F(EventStoreTest, TheListAnswerIsSortedAndBuildsThePageOnlyInTheCity) {
    // The same answer is given in both scenes. The order and the end of the waiting page must not
    // depend on the scene; opening the page does.
    for (const bool city : {true, false}) {
        PageProbe::freshScreen();
        enterState(city ? enGameState_MainCity : enGameState_WildMap);
        WaitingConnnect_Start();
        // Qualities 7, 9, 8, 9 (the second 9 ends first), and a type without a client row.
        listNtf({event(1, 4), event(2, 1, 0, 0, 9000), event(3, 3), event(4, 2, 0, 0, 100),
                 event(5, 77)},
                false);
        // Events 4 and 2 share quality 9 and 4 ends sooner, then come 3 with 8 and 1 with 7. Event
        // 5 has no client row, counts as 0 and goes last.
        EXPECT_EQ(heldIds(), (std::vector<int>{4, 2, 3, 1, 5})) << city;
        EXPECT_EQ(PageProbe::isOpen(kEventAllPage), city);
        EXPECT_FALSE(PageProbe::isOpen(kWaitingPage));
    }
}

// An answer whose body does not parse still ends the waiting page of its request.
TEST_F(EventStoreTest, EveryAnswerEndsItsWaitingPageEvenWhenItsBodyDoesNotParse) {
    for (const int command :
         {EVENT_LIST_NTF, GET_EVENT_DETAIL_ACK, EVENT_RANKLIST_ACK, LAST_EVENT_LIST_ACK,
          EVENT_WEEK_EVENT_RANK_ACK, PERSIAN_INVASION_STATUS_NTF, SEARCH_PERSIAN_CAMP_ACK,
          MONSTER_HURT_REWARD_LIST_ACK}) {
        // Started anew for each command, because the previous answer has just closed the page.
        WaitingConnnect_Start();
        harness.injectPacket(command, "\xff\xff\xff");
        EXPECT_FALSE(PageProbe::isOpen(kWaitingPage)) << command;
    }
    // None of the broken answers may leave a list behind; the store is still in its state from
    // before any list.
    EXPECT_FALSE(Event_GetEventList());
}

TEST_F(EventStoreTest, StartAndStopNotices) {
    // Notices change a list that is held; they don't create one. Otherwise a lone start would look
    // like a complete list with one event.
    inject(EVENT_START_NTF, simple(9, 4));  // before any list: dropped
    inject(EVENT_STOP_NTF, simple(9, 4));
    EXPECT_FALSE(Event_GetEventList());
    struct Case {
        const char* what;
        bool start;
        int id, type;
        std::vector<int> after;
    };
    const std::vector<Case> cases = {
        {"a start appends and sorts", true, 9, 1, {9, 1, 2}},
        {"a start of an event held changes nothing", true, 1, 4, {1, 2}},
        {"same id of another type is added", true, 1, 3, {1, 1, 2}},
        {"a stop removes that event", false, 1, 4, {2}},
        {"a stop keeps the same id of another type", false, 2, 3, {1, 2}},
    };
    for (const Case& c : cases) {
        // Each case starts from the same two events of type 4, so no case depends on what an
        // earlier one added or removed.
        listNtf({event(1, 4), event(2, 4, 0, 0, 7'200'000)}, true);
        inject(c.start ? EVENT_START_NTF : EVENT_STOP_NTF, simple(c.id, c.type));
        EXPECT_EQ(heldIds(), c.after) << c.what;
    }
}

TEST_F(EventStoreTest, StopNoticesClearTheWaveAndBossStatesEvenWithoutAList) {
    // Sets all three states while no event list is held, so clearing them can't depend on finding
    // the event in a list.
    protocol::PVEEventInfo waves;
    waves.set_curwave(2);
    inject(PVE_EVENT_NTF, waves);
    inject(MONSTER_EVENT_NTF, protocol::MonsterEventInfo());
    protocol::PersianInvasionStatusNtf status;
    inject(PERSIAN_INVASION_STATUS_NTF, status);
    // The wave state is dereferenced right after this, so the test has to stop here if it is
    // missing.
    ASSERT_TRUE(g_PVEEventInfo() && g_MonsterEventInfo() && g_PersianInvasionStatusNtf());
    EXPECT_EQ(g_PVEEventInfo()->curwave(), 2);

    // The type in the stop notice picks the state to clear: the wave state goes and the boss state
    // stays until its own notice comes.
    inject(EVENT_STOP_NTF, simple(1, SOLO_EVENT_PVE));
    EXPECT_FALSE(g_PVEEventInfo());
    EXPECT_TRUE(g_MonsterEventInfo());
    inject(EVENT_STOP_NTF, simple(1, SOLO_EVENT_MONSTER));
    EXPECT_FALSE(g_MonsterEventInfo());
    inject(EVENT_STOP_NTF, simple(1, ALLIANCE_EVENT_PERSIA));
    EXPECT_TRUE(g_PersianInvasionStatusNtf());  // the invasion status stays

    // The boss state is set again, so that Event_PerClear has it to clear along with the invasion
    // status that outlived its stop notice.
    inject(MONSTER_EVENT_NTF, protocol::MonsterEventInfo());
    Event_PerClear();
    EXPECT_FALSE(g_MonsterEventInfo() || g_PVEEventInfo() || g_PersianInvasionStatusNtf());
}

TEST_F(EventStoreTest, ReadMarksFollowTheReadNotice) {
    EXPECT_FALSE(Event_HasUnreadEvent());  // no list held
    listNtf({event(1, 4), event(2, 3)}, true);
    EXPECT_TRUE(Event_HasUnreadEvent());
    // Once flags have arrived, an event they don't mention still counts as unread, here event 2.
    readNtf({{1, true}});
    EXPECT_TRUE(Event_HasReaded(1));
    EXPECT_FALSE(Event_HasReaded(2));
    EXPECT_TRUE(Event_HasUnreadEvent());
    readNtf({{1, true}, {2, true}});
    EXPECT_FALSE(Event_HasUnreadEvent());
    // A new list keeps the flags; a started event is unread.
    inject(EVENT_START_NTF, simple(3, 4));
    EXPECT_TRUE(Event_HasUnreadEvent());
}

TEST_F(EventStoreTest, TheDetailAnswerOpensThePageOfItsType) {
    struct Case {
        int type;
        const char* page;
    };
    // Both states are held before the loop, so the boss and invasion pages are opened with their
    // data present.
    inject(MONSTER_EVENT_NTF, protocol::MonsterEventInfo());
    inject(PERSIAN_INVASION_STATUS_NTF, protocol::PersianInvasionStatusNtf());
    // Two types share the invasion page. Type 77 has no client row and gets the point page, the
    // same one as type 4.
    for (const Case& c : {Case{4, kEventPointPage}, Case{ALLIANCE_EVENT_PERSIA, kEventInvadePage},
                          Case{SOLO_EVENT_MONSTER, kEventInvadePage},
                          Case{SOLO_EVENT_PVE, kEventMonsterPage}, Case{77, kEventPointPage}}) {
        // Several cases expect the same page, so one left open by an earlier case would let a
        // later check pass without its own page opening.
        PageProbe::freshScreen();
        WaitingConnnect_Start();
        protocol::ProEventDetailInfo detail;
        *detail.mutable_info() = event(8, c.type);
        inject(GET_EVENT_DETAIL_ACK, detail);
        EXPECT_TRUE(PageProbe::isOpen(c.page)) << c.type;
        EXPECT_FALSE(PageProbe::isOpen(kWaitingPage));
        // The store must hold the newest answer, not the one from the previous case.
        EXPECT_EQ(Event_GetEventDetail()->info().type(), c.type);
    }
}

TEST_F(EventStoreTest, TheInvasionStatusOpensTheCampPageOnlyWhenAsked) {
    enterState(enGameState_WildMap);
    // Without the flag the status is taken in silently, even on the world map.
    inject(PERSIAN_INVASION_STATUS_NTF, protocol::PersianInvasionStatusNtf());
    EXPECT_FALSE(PageProbe::isOpen(kWorldMapInvasionPage));
    // The flag asks for one opening. The next status notice uses it up, so that later notices
    // don't bring the page back after the player has closed it.
    g_isNeedOpenEventPersinMonster() = true;
    inject(PERSIAN_INVASION_STATUS_NTF, protocol::PersianInvasionStatusNtf());
    EXPECT_TRUE(PageProbe::isOpen(kWorldMapInvasionPage));
    EXPECT_FALSE(g_isNeedOpenEventPersinMonster());
}

TEST_F(EventStoreTest, TheCampSearchJumpsToTheCamp) {
    // The two coordinates differ, so a swap of x and y on the way to the map's focus tile would
    // show.
    protocol::SearchPersianCampAck found;
    found.mutable_pos()->set_xpos(220);
    found.mutable_pos()->set_ypos(190);
    inject(SEARCH_PERSIAN_CAMP_ACK, found);  // the cloud transition then holds its own wait
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    EXPECT_EQ(logic->GetEnterWildMapFocusTileX(), 220);
    EXPECT_EQ(logic->GetEnterWildMapFocusTileY(), 190);
}

TEST_F(EventStoreTest, TheDamageToast) {
    protocol::MonsterReward reward;
    // Damage alone is not enough for the toast. The same message is sent again with two items
    // added, so the items are the sole difference between the two results.
    reward.set_hurthp(4200);
    inject(MONSTER_HURT_REWARD_NTF, reward);
    EXPECT_FALSE(PageProbe::isOpen(kBossHurtAwardPage));  // no items, no toast
    reward.add_items()->set_id(104);
    reward.add_items()->set_id(101);
    inject(MONSTER_HURT_REWARD_NTF, reward);
    ASSERT_TRUE(PageProbe::isOpen(kBossHurtAwardPage));
    EXPECT_EQ(PageProbe::text(kBossHurtAwardPage, 59), "You dealt 4200 damage to the world boss!");
    // The toast is not there to be pressed, so its node 57 must not take touches; it goes away by
    // itself, as the next step shows.
    EXPECT_FALSE(
        dynamic_cast<engine::Widget*>(PageProbe::widget(kBossHurtAwardPage, 57))->isTouchEnabled());
    PageProbe::run(2.0);
    EXPECT_FALSE(PageProbe::isOpen(kBossHurtAwardPage));  // closed at its last frame
}

TEST_F(EventStoreTest, ABodyThatIsNoMessageChangesNothing) {
    // A list is held first, because a body that fails to parse must neither empty it nor replace
    // it. The last injection tries the same with a start notice, which would otherwise add an
    // entry.
    listNtf({event(1, 4)}, true);
    harness.injectPacket(EVENT_LIST_NTF, "\xff\xff\xff");
    harness.injectPacket(EVENT_START_NTF, "\x08");
    EXPECT_EQ(heldIds(), (std::vector<int>{1}));
}

}  // namespace
}  // namespace polis::test
