// Answer handlers by name: several per command, reloads, failures, and the commands that the
// core keeps for its map decoding.
#include "qorex/CQXUtils.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using polis::test::Harness;
using qorex::ClientSinkCallbackMgr;

// Binds handler names to command numbers and checks which handlers a packet reaches, in what order
// and with what body. define() puts a closure into the script registry that appends "name:body" to
// a shared list, so one comparison covers both order and content. A test first defines a name,
// then binds it to a command, then sends packets through the harness or straight to Dispatch.
// Commands marked as special go past the bound handlers to a map queue, or to a sink once one is
// set.
class Callbacks : public ::testing::Test {
  protected:
    // The closure outlives this call, so it holds its own copies of the name and the flag; only
    // the list is reached through the fixture.
    void define(const std::string& name, bool throws = false) {
        script::Registry::instance().define<qorex::calls::PacketHandler>(
            name, [this, name, throws](const std::string& body) {
                // Recorded before the throw, so a failing handler still shows up in the list.
                calls.push_back(name + ":" + body);
                if (throws) throw std::runtime_error("parse failed");
            });
    }
    Harness harness{{.boot = false}};
    ClientSinkCallbackMgr* mgr = ClientSinkCallbackMgr::GetInstance();
    std::vector<std::string> calls;
};

TEST_F(Callbacks, ACommandBoundTwiceReachesTheFirstParsingHandlerAndThenTheSecond) {
    define("Chat_Window_SendRedBagAck");
    define("CommMsg_OnSendRedBagAck");
    mgr->RegisterScriptFunc(412, "Chat_Window_SendRedBagAck");
    mgr->RegisterScriptFunc(412, "CommMsg_OnSendRedBagAck");
    // Both modules load again at logout and bind the same names again.
    mgr->RegisterScriptFunc(412, "Chat_Window_SendRedBagAck");
    // Four registrations must give two calls: binding a name again neither doubles it nor changes
    // its place in the order.
    mgr->RegisterScriptFunc(412, "CommMsg_OnSendRedBagAck");
    harness.injectPacket(412, "bag");
    EXPECT_EQ(calls, (std::vector<std::string>{"Chat_Window_SendRedBagAck:bag",
                                               "CommMsg_OnSendRedBagAck:bag"}));
}

TEST_F(Callbacks, AHandlerReloadedUnderItsNameIsReachedAgain) {
    define("Res_OnNtf");
    mgr->RegisterScriptFunc(5, "Res_OnNtf");
    // Only the definition goes; the command keeps the name. That is why the later define() is
    // enough, with no new RegisterScriptFunc.
    script::Registry::instance().undefine("Res_OnNtf");
    harness.injectPacket(5, "before");  // its module is away: logged, nothing happens
    define("Res_OnNtf");
    harness.injectPacket(5, "after");
    EXPECT_EQ(calls, std::vector<std::string>{"Res_OnNtf:after"});
}

TEST_F(Callbacks, ANameBoundAsTextMustBeAnAnswerHandlerByThen) {
    script::LogCapture log;
    // Defined, but with a signature that takes an int. It is refused at binding just like the name
    // that is not defined at all, which makes two log lines.
    script::Registry::instance().define<void(int)>("Res_NotAHandler", [](int) {});
    mgr->RegisterScriptFunc(6, "Res_NotAHandler");
    mgr->RegisterScriptFunc(6, "Res_Nowhere");
    EXPECT_FALSE(mgr->HasScriptFunc(6));
    EXPECT_EQ(log.count("refused: it is not defined as an answer handler"), 2);
}

TEST_F(Callbacks, AFailingHandlerDoesNotStopTheNextOneOrThePacketsAfter) {
    define("Bad", /*throws=*/true);
    define("Good");
    mgr->RegisterScriptFunc(8, "Bad");
    mgr->RegisterScriptFunc(8, "Good");
    harness.injectPacket(8, "1");
    harness.injectPacket(8, "2");
    // Bad is called for the second packet too: a throw does not unbind a handler.
    EXPECT_EQ(calls, (std::vector<std::string>{"Bad:1", "Good:1", "Bad:2", "Good:2"}));
}

TEST_F(Callbacks, AViewHandlerReadsTheBodyWhereItLiesAndAStringHandlerGetsItsBytes) {
    // The length is given because the body ends in a zero byte; built from the literal alone, the
    // string would stop after three bytes.
    const std::string body("\x08\x05\x10\x00", 4);
    const char* seenAt = nullptr;
    std::string seen;
    script::Registry::instance().define<qorex::calls::PacketView>("Res_OnView",
                                                                  [&](std::string_view b) {
                                                                      seenAt = b.data();
                                                                      seen = std::string(b);
                                                                  });
    define("Res_OnText");
    mgr->RegisterScriptFunc(5, "Res_OnView");
    mgr->RegisterScriptFunc(5, "Res_OnText");
    // Dispatched directly, so the address the view handler sees can be compared with this very
    // buffer.
    mgr->Dispatch(5, body);
    EXPECT_EQ(seenAt, body.data()) << "no copy between the caller and the handler";
    EXPECT_EQ(seen, body);
    EXPECT_EQ(calls, std::vector<std::string>{"Res_OnText:" + body});
}

TEST_F(Callbacks, ANameBoundWhileAPacketIsHandledIsCalledFromTheNextPacketOn) {
    define("Late");
    script::Registry::instance().define<qorex::calls::PacketView>(
        "Binder", [&](std::string_view b) {
            calls.push_back("Binder:" + std::string(b));
            // This runs for both packets, so the second one binds Late again; it must still be
            // called just once.
            mgr->RegisterScriptFunc(6, "Late");
            mgr->RegisterScriptFunc(7000, "Late");  // the table grows under the handler
        });
    mgr->RegisterScriptFunc(6, "Binder");
    harness.injectPacket(6, "1");
    harness.injectPacket(6, "2");
    // Packet 1 reaches Binder alone although Late joins the same command during that call. Packet
    // 2 reaches both, in binding order.
    EXPECT_EQ(calls, (std::vector<std::string>{"Binder:1", "Binder:2", "Late:2"}));
}

TEST_F(Callbacks, CommandsOutsideTheTableAreRefusedAndTheirPacketsReachNothing) {
    define("Any");
    script::LogCapture capture;
    // One below the table, the first number past its end, and one far beyond it.
    for (int command : {-1, ClientSinkCallbackMgr::kCommandLimit, 1 << 30}) {
        mgr->RegisterScriptFunc(command, "Any");
        mgr->SetSpecialProcess(command, true);
        EXPECT_FALSE(mgr->HasScriptFunc(command)) << command;
        EXPECT_FALSE(mgr->IsSpecialProcess(command)) << command;
        mgr->Dispatch(command, "x");
    }
    // Two lines for each of the three commands, though five calls are made with each.
    EXPECT_EQ(capture.count("outside the command table"), 6);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(mgr->MapPacketCount(), 0u);
    EXPECT_TRUE(mgr->RegisteredCommands().empty());
}

TEST_F(Callbacks, AMarkedCommandGoesToTheMapUntilUnmarked) {
    define("Map_OnGrid");
    mgr->RegisterScriptFunc(77, "Map_OnGrid");
    // The mark wins over the handler already bound to 77, so the list stays empty while the
    // packets queue up.
    qorex::CQXUtils::SetSecialProcessPacketValue(77, true);
    EXPECT_TRUE(qorex::CQXUtils::IsSecialProcessPacket(77));
    harness.injectPacket(77, "grid-1");
    harness.injectPacket(77, "grid-2");
    EXPECT_TRUE(calls.empty());
    // Taking the packets also empties the queue, in the order they arrived.
    EXPECT_EQ(mgr->TakeMapPackets(), (std::vector<qorex::Packet>{{77, "grid-1"}, {77, "grid-2"}}));
    EXPECT_EQ(mgr->MapPacketCount(), 0u);

    std::vector<std::string> decoded;
    mgr->SetMapPacketSink([&](int command, std::string_view body) {
        // The body comes as a view, so the text is copied to be kept.
        decoded.push_back(std::to_string(command) + ":" + std::string(body));
    });
    harness.injectPacket(77, "grid-3");
    EXPECT_EQ(decoded, std::vector<std::string>{"77:grid-3"});

    // The binding made before the mark is still there, so the handler gets packets again without a
    // new registration.
    qorex::CQXUtils::SetSecialProcessPacketValue(77, false);
    harness.injectPacket(77, "grid-4");
    EXPECT_EQ(calls, std::vector<std::string>{"Map_OnGrid:grid-4"});
}

TEST_F(Callbacks, UntakenMapPacketsAreBoundedOldestDroppedFirst) {
    qorex::CQXUtils::SetSecialProcessPacketValue(78, true);
    const size_t limit = ClientSinkCallbackMgr::kMapQueueLimit;
    // Bodies run from "0" to limit + 2, three more than fit. "0", "1" and "2" are dropped, which
    // leaves "3" at the front.
    for (size_t i = 0; i < limit + 3; ++i) harness.injectPacket(78, std::to_string(i));
    const auto packets = mgr->TakeMapPackets();
    // Must stop the test on a mismatch, as front() and back() are undefined on an empty vector.
    ASSERT_EQ(packets.size(), limit);
    EXPECT_EQ(packets.front().body, "3");
    EXPECT_EQ(packets.back().body, std::to_string(limit + 2));
}

}  // namespace
