// What the chat tests share: a booted layer with a recording chat wire, the player 1001 in the
// main city, chat tokens and peer bodies.
#pragma once

#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/Cjson.h"
#include "tests/support/ChatFake.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <string>

namespace polis::test {

// A chat test plays the game server through injected packets and the chat service through the fake
// wire, then reads what the client sent or stored. GoogleTest builds a new fixture object for each
// test, so SetUp sets the clock, wire and account again. A login takes the token, a game state, a
// frame that sends the request, the wire's acceptance and one more frame, in that order. The ids
// 1001 and 2002 also stand inside the addresses, so number and address must change together.
inline constexpr int64_t kMe = 1001;
inline constexpr const char* kMeJid = "gateway|vyr|1001@localhost";
inline constexpr const char* kPeerJid = "gateway|vyr|2002@localhost";
inline constexpr const char* kKingdom = "kingdom1@conference.localhost";
inline constexpr const char* kAllianceRoom = "alliance7@conference.localhost";

class ChatTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // In milliseconds. Tests count from this value: a send time reads 1'800'000'000 seconds,
        // and a one-minute mute ends at 1'800'000'060'000.
        harness.clock().set(1'800'000'000'000);
        wire = &InstallFakeChat();
        qorex::CAccountData* a = qorex::CAccountData::GetInstance();
        a->SetInt64Param("ID", kMe);
        a->SetStringParam("Name", "Lysander");
        a->SetIntParam("Icon", 3);
    }

    // Creates the map before switching and updates the state at once, without a frame. Any state
    // but enGameState_WildMap gets the city level.
    void enterState(int gameState) {
        qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
        logic->CreateLevelMap(gameState == enGameState_WildMap ? GameMapLevelType_Wild
                                                               : GameMapLevelType_City);
        logic->SetNextState(gameState);
        logic->UpdateState();
    }

    // Kept apart from the injection so that a test can parse the bytes, change a field such as the
    // port and inject the result itself.
    static std::string tokenBody(const std::string& kingdom = kKingdom,
                                 const std::string& alliance = kAllianceRoom,
                                 const std::string& faith = "") {
        protocol::ProChatToken t;
        t.set_host("127.0.0.1");
        t.set_port(5222);
        t.set_jid(kMeJid);
        t.set_token("s3cret-token");
        t.set_nick("Lysander");
        t.set_kingdomroomjid(kingdom);
        t.set_allianceroomjid(alliance);
        t.set_faithfulroomjid(faith);
        return t.SerializeAsString();
    }
    void token(const std::string& kingdom = kKingdom, const std::string& alliance = kAllianceRoom,
               const std::string& faith = "") {
        harness.injectPacket(CHAT_TOKEN_NTF, tokenBody(kingdom, alliance, faith));
    }

    // Token, the main city, the login accepted: the chat is logged in with its rooms.
    void logIn() {
        token();
        enterState(enGameState_MainCity);
        harness.runFrames(1);
        wire->acceptLogin();
        harness.runFrames(1);
    }

    // A body as another client writes it.
    static std::string body(int type, const std::string& msg, int64_t uid = 2002,
                            const std::string& jid = kPeerJid, const std::string& expand = "") {
        // The uid and jid are not checked against each other here, so a test can declare Uid 3003
        // under the address of 2002.
        qorex::Cjson b;
        b.SetValueStr("type", std::to_string(type));
        b.SetValueStr("JID", jid);
        b.SetValueStr("Name", "Thalia");
        b.SetValueStr("Uid", std::to_string(uid));
        b.SetValueStr("Icon", "4");
        b.SetValueStr("Msg", msg);
        b.SetValueStr("Avatar", "");
        b.SetValueStr("AllianceID", "0");
        b.SetValueStr("AllianceName", "");
        b.SetValueStr("GodID", "0");
        b.SetValueStr("VIP", "0");
        if (!expand.empty()) b.SetValueStr("ExpandData", expand);
        return b.toString();
    }

    // Null when the manager has no such channel, as for the kingdom room after
    // Chat_Helper_DoLogOut.
    qorex::CChatChannel* channel(const std::string& jid) {
        return qorex::CChatManager::GetInstance()->GetChatChannel(jid);
    }

    Harness harness;
    // Not owned here, and null until SetUp has run, so a derived SetUp calls this class's SetUp
    // first.
    FakeChatTransport* wire = nullptr;
};

}  // namespace polis::test
