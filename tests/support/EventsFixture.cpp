// The events' test fixture.
#include "tests/support/EventsFixture.h"

#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "game/event/event/event.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CGameMapLevel.h"
#include "tests/support/PageProbe.h"

namespace polis::test {

// Puts the layer in the main city at a fixed time with the shipped event, item and English text
// tables, then lets a test play the server. The builders make protobuf records, listNtf and
// readNtf wrap them into notifications, and both go through inject into the harness as received
// packets. heldIds and sentCount then read back what the layer kept and what it sent.
void EventsFixture::SetUp() {
    PageProbe::freshScreen();
    harness.clock().set(kNow);
    // A failed load ends SetUp at once; gtest then skips the test body but still runs TearDown.
    ASSERT_TRUE(loadShippedTable(DataFileEventClient));
    ASSERT_TRUE(loadShippedTable(DataFileEventBonus));
    ASSERT_TRUE(loadShippedTable(DataFileItem));
    ASSERT_TRUE(loadShippedTable(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text));
    enterState(enGameState_MainCity);
}

void EventsFixture::TearDown() {
    PageProbe::freshScreen();
}

void EventsFixture::enterState(int gameState) {
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    // Every state but enGameState_WildMap gets the city level.
    logic->CreateLevelMap(gameState == enGameState_WildMap ? GameMapLevelType_Wild
                                                           : GameMapLevelType_City);
    logic->SetNextState(gameState);
    logic->UpdateState();
}

protocol::EventInfo EventsFixture::event(int id, int type, int64_t beganMs, int64_t readyMs,
                                         int64_t lastMs) {
    protocol::EventInfo e;
    e.set_id(id);
    e.set_type(type);
    // Absolute time counted back from kNow: beganMs 60'000 gives 1'799'999'940'000, and a negative
    // value a start still to come.
    e.set_begintime(kNow - beganMs);
    e.set_readytime(readyMs);
    e.set_lasttime(lastMs);
    return e;
}

protocol::SimpleEventInfo EventsFixture::simple(int id, int type) {
    protocol::SimpleEventInfo s;
    s.set_id(id);
    s.set_type(type);
    s.set_begintime(kNow);
    s.set_lasttime(3'600'000);
    return s;
}

void EventsFixture::listNtf(const std::vector<protocol::EventInfo>& events, bool login) {
    protocol::EventListInfo list;
    for (const protocol::EventInfo& e : events) *list.add_events() = e;
    list.set_isloginntf(login);
    inject(EVENT_LIST_NTF, list);
}

void EventsFixture::readNtf(std::initializer_list<std::pair<int, bool>> flags) {
    protocol::EventReadList list;
    for (const auto& [id, status] : flags) {
        protocol::EventRead* r = list.add_list();
        r->set_id(id);
        r->set_status(status);
    }
    inject(EVENT_READ_NTF, list);
}

void EventsFixture::inject(int command, const google::protobuf::MessageLite& message) {
    // The partial form skips protobuf's check for required fields, so a test may leave some unset.
    harness.injectPacket(command, message.SerializePartialAsString());
}

std::vector<int> EventsFixture::heldIds() {
    std::vector<int> ids;
    // With no list held the result is empty.
    if (const auto& list = Event_GetEventList())
        for (const protocol::EventInfo& e : *list) ids.push_back(e.id());
    return ids;
}

int EventsFixture::sentCount(int command) const {
    int n = 0;
    // The comparison adds 1 or 0.
    for (const auto& p : harness.sentPackets()) n += p.command == command;
    return n;
}

}  // namespace polis::test
