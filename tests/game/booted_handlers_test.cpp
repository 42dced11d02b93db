// What the booted layer registers for the server's commands: the fixed commands that no part of
// the client handles reach no handler, and a packet of one changes nothing.
#include "game/Enum/Cmd.h"
#include "tests/support/Harness.h"

#include "qorex/ClientSinkCallbackMgr.h"
#include "script/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(BootedHandlers, TheServersRedBagCopyAndScrollTextsReachNoHandler) {
    polis::test::Harness harness;
    auto* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    ASSERT_FALSE(callbacks->RegisteredCommands().empty()) << "the layer registers its answers";
    // 22001 is not the chat's SEND_RED_BAG_ACK, which has its handlers.
    EXPECT_TRUE(callbacks->HasScriptFunc(SEND_RED_BAG_ACK));
    for (int command : {GS_SEND_RED_BAG_ACK, SCROLL_TEXT_NTF}) {
        EXPECT_FALSE(callbacks->HasScriptFunc(command)) << command;
        EXPECT_TRUE(callbacks->ScriptFuncsOf(command).empty()) << command;
        harness.injectPacket(command, std::string("\x08\x01\x12\x03"
                                                  "abc",
                                                  7));
        harness.runFrames(1);
    }
    EXPECT_TRUE(harness.sentPackets().empty());
}

}  // namespace
