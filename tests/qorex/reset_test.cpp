// Each harness starts the core as a fresh process would see it.
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/CTimerManager.h"
#include "qorex/ClientSink.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/CoreReset.h"
#include "qorex/Host.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

// Gives the core's shared objects values other than their start values, then checks that one reset
// call takes them back. The pointer to the game logic is taken before the reset and used after it,
// so that object has to be cleared in place. State added to a core object is covered here only if
// it is changed before the reset and checked after it.
TEST(CoreReset, ReturnsEverySingletonToItsStartState) {
    polis::test::Harness harness({.boot = false});
    auto* logic = qorex::CGameLogic::GetInstance();
    logic->SetNextState(qorex::enGameState_Login);
    // Two frames raise the host's frame count, which the last check expects back at 0.
    harness.runFrames(2);
    logic->SetServerTimeT(5);
    logic->SetGameChannelID(101);
    qorex::CAccountData::GetInstance()->SetIntParam("Level", 3);
    qorex::CAccountData::GetInstance()->AddProItemDataScript(1, 1);
    auto prog = qorex::CProgData::create();
    qorex::CProgManager::GetInstance()->AddProgData(std::move(prog));
    auto timer = qorex::CQXBaseData::create();
    qorex::CTimerManager::GetInstance()->AddTimerData(std::move(timer));
    script::Registry::instance().define<qorex::calls::PacketHandler>("X",
                                                                     [](const std::string&) {});
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(1, "X");
    // Asserted first, since the check after the reset would also pass had the function never been
    // registered.
    ASSERT_TRUE(qorex::ClientSinkCallbackMgr::GetInstance()->HasScriptFunc(1));
    qorex::CQXUtils::SetSecialProcessPacketValue(2, true);
    qorex::CQXUtils::SetPlatform(qorex::Platform_IOS);
    qorex::ClientSink::GetInstance()->sendStringPacket(1, "x");
    // The load must succeed here, or the later check that table 2 is not loaded would prove
    // nothing.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataFile(2, "WarriorData.bin", 0));

    qorex::resetCore();
    EXPECT_EQ(logic->GetCurrentStateType(), qorex::enGameState_NULL);
    EXPECT_EQ(logic->GetGameChannelID(), 0);
    // The server time was set to 5 above, far from the client clock; equal times mean that the
    // offset is gone.
    EXPECT_EQ(qorex::CQXUtils::GetCurrentServerTime(), harness.clock().nowMs());
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetIntParam("Level"), 0);
    EXPECT_EQ(qorex::CAccountData::GetInstance()->GetProItemById(1), nullptr);
    EXPECT_EQ(qorex::CProgManager::GetInstance()->GetProgDataCount(0), 0);
    EXPECT_EQ(qorex::CTimerManager::GetInstance()->GetTimerCount(), 0);
    EXPECT_FALSE(qorex::ClientSinkCallbackMgr::GetInstance()->HasScriptFunc(1));
    EXPECT_FALSE(qorex::CQXUtils::IsSecialProcessPacket(2));
    EXPECT_EQ(qorex::CQXUtils::GetPlatform(), qorex::Platform_Other);
    EXPECT_TRUE(qorex::ClientSink::GetInstance()->SentPackets().empty());
    EXPECT_EQ(qorex::ClientSink::GetInstance()->GetMode(), qorex::ClientSink::Mode::Socket);
    EXPECT_FALSE(qorex::CDataManager::GetInstance()->IsLoaded(2));
    EXPECT_EQ(qorex::Host::instance().frameCount(), 0);
}

}  // namespace
