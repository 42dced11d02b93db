// The platform bridge: commands to the device, its information object, and its commands back,
// from any thread, handed to the layer on the next frame.
#include "qorex/HostCalls.h"
#include "qorex/PlatformBridge.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using polis::test::Harness;
using qorex::PlatformBridge;

// Sends commands both ways over the bridge and checks when and in what order they arrive. Commands
// to the device are there as soon as they are sent, while commands from it wait in a bounded queue
// until the next frame hands them over. The function that takes them is found by name in the
// registry, so a test defines it before it runs a frame.
TEST(PlatformBridge, CommandsReachTheDeviceAndItsInformationIsRead) {
    Harness harness({.boot = false});
    auto* bridge = PlatformBridge::GetInstance();
    EXPECT_EQ(bridge->getJsonInfoFromPlatForm(), "");
    harness.device().SetDeviceInfo(R"({"deviceID":"d-1"})");
    EXPECT_EQ(bridge->getJsonInfoFromPlatForm(), R"({"deviceID":"d-1"})");
    bridge->sendJsonCmdToPlatForm(R"({"cmd":"popReceipt"})");
    bridge->sendJsonCmdToPlatForm(R"({"cmd":"logout"})");
    EXPECT_EQ(harness.device().Commands(),
              (std::vector<std::string>{R"({"cmd":"popReceipt"})", R"({"cmd":"logout"})"}));
}

TEST(PlatformBridge, DeviceCommandsFromOtherThreadsReachTheLayerOnTheNextFrameInOrder) {
    Harness harness({.boot = false});
    std::vector<std::string> handled;
    script::Registry::instance().define<qorex::calls::DeviceCommand>(
        "Gamelogic_dealCmd", [&](const std::string& json) { handled.push_back(json); });
    auto* bridge = PlatformBridge::GetInstance();
    std::thread device([&] {
        for (int i = 0; i < 100; ++i) bridge->receiveFromDevice("cmd" + std::to_string(i));
    });
    // The join lets all 100 calls finish before the checks, so `handled` is empty because no frame
    // ran and not because the thread was slow.
    device.join();
    EXPECT_TRUE(handled.empty());  // nothing before the frame
    harness.runFrames(1);
    ASSERT_EQ(handled.size(), 100u);
    EXPECT_EQ(handled.front(), "cmd0");
    EXPECT_EQ(handled.back(), "cmd99");
    // A second frame must find the queue empty; a command left in it would be handled twice.
    harness.runFrames(1);
    EXPECT_EQ(handled.size(), 100u);
}

TEST(PlatformBridge, ADeviceFloodingTheQueueLosesOnlyWhatIsOverTheLimit) {
    Harness harness({.boot = false});
    int handled = 0;
    script::Registry::instance().define<qorex::calls::DeviceCommand>(
        "Gamelogic_dealCmd", [&](const std::string&) { ++handled; });
    // Ten more than the queue holds. The count below shows how many were lost, not which.
    for (size_t i = 0; i < PlatformBridge::kQueueLimit + 10; ++i) {
        PlatformBridge::GetInstance()->receiveFromDevice("{}");
    }
    harness.runFrames(1);
    EXPECT_EQ(handled, static_cast<int>(PlatformBridge::kQueueLimit));
}

}  // namespace
