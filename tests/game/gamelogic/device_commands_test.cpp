// Commands from the device: queued from any thread, handled on the next frame in arrival order;
// a text that is not a JSON object, or names no known command, is dropped with a log line that
// never holds the text. Each known command with its handling; and the commands to the device
// that the platform logins use, and the device information.
#include "game/Enum/Cmd.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/login/Login/LoginSteps.h"
#include "game/reload.h"
#include "tests/support/Harness.h"

#include "CProto1.pb.h"
#include "qorex/CAccountData.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/Cjson.h"
#include "qorex/PlatformBridge.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class DeviceCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& r = script::Registry::instance();
        r.define<void(const qorex::Cjson&)>(
            "MaiMenuBar_IAPListPrice",
            [this](const qorex::Cjson& c) { prices.push_back(c.GetValueStr("n")); });
        r.define<void()>("Login_CallBack", [this] { logins.push_back("callback"); });
        r.define<void()>("Login_LinkAcc", [this] { logins.push_back("link"); });
    }
    static std::string sku(int n) {
        return R"({"cmd":"skuDetails","n":")" + std::to_string(n) + "\"}";
    }

    polis::test::Harness harness;
    std::vector<std::string> prices;
    std::vector<std::string> logins;
};

TEST_F(DeviceCommands, CommandsFromOtherThreadsRunNextFrameInArrivalOrder) {
    std::thread device([] {
        for (int n = 1; n <= 50; ++n) {
            qorex::PlatformBridge::GetInstance()->receiveFromDevice(sku(n));
        }
    });
    // Joining before the next thread starts fixes the arrival order, so command 51 must be handled
    // last.
    device.join();
    // Calling Gamelogic_dealCmd directly goes into the same queue as the bridge does, and it too
    // may be called from a thread other than the one that runs the frames.
    std::thread direct([] { Gamelogic_dealCmd(sku(51)); });
    direct.join();
    EXPECT_TRUE(prices.empty());  // nothing before the frame
    harness.runFrames(1);
    ASSERT_EQ(prices.size(), 51u);
    for (int n = 1; n <= 51; ++n) EXPECT_EQ(prices[n - 1], std::to_string(n));
}

TEST_F(DeviceCommands, ADeviceSendingWhileFramesRunLosesNothingAndKeepsItsOrder) {
    std::thread device([] {
        for (int n = 1; n <= 500; ++n) {
            qorex::PlatformBridge::GetInstance()->receiveFromDevice(sku(n));
        }
    });
    // Frames run here while the device thread is still sending, so queueing and handling overlap.
    // The wait ends as soon as 500 prices have been handled.
    EXPECT_TRUE(harness.pumpUntil([&] { return prices.size() >= 500; }));
    device.join();
    // One more frame after the last send would bring out a command handled twice, which the exact
    // count below then catches.
    harness.runFrames(1);
    ASSERT_EQ(prices.size(), 500u);
    for (int n = 1; n <= 500; ++n) ASSERT_EQ(prices[n - 1], std::to_string(n));
}

TEST_F(DeviceCommands, AMalformedCommandIsDroppedAndTheOthersStillRun) {
    script::LogCapture log;
    // In order: JSON cut off in the middle, valid JSON that is an array, an object with an unknown
    // command, and plain text. All but the array contain the word that the log must not show.
    const char* bad[] = {R"({"cmd":"googlepay","OriginalJson":"secret-receipt)", "[1,2]",
                         R"({"cmd":"wipeAll","token":"secret-token"})", "not json secret"};
    // A good command on each side of the bad ones shows that a drop neither ends the frame's
    // handling nor removes its neighbours.
    Gamelogic_dealCmd(sku(1));
    for (const char* text : bad) Gamelogic_dealCmd(text);
    Gamelogic_dealCmd(sku(2));
    harness.runFrames(1);
    EXPECT_EQ(prices, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(log.count("device command dropped"), 4);
    EXPECT_FALSE(log.contains("secret"));
    // The cut-off purchase names a known command, but it must not reach the server in part.
    EXPECT_TRUE(harness.sentPackets().empty());
}

TEST_F(DeviceCommands, APlatformLoginEndsTheGuestLoginAndTheWaitingPage) {
    // The link flag chooses the ending: without it Login_CallBack runs, with it Login_LinkAcc. The
    // records of both rounds add up, so the final check covers the choice and the order.
    for (bool link : {false, true}) {
        g_isGuestAcc() = true;
        g_isLinkAcc() = link;
        // Opened anew in each round, because the login of the round before has closed it.
        WaitingConnnect_Start(15);
        Gamelogic_dealCmd(R"({"cmd":"loginCB"})");
        harness.runFrames(1);
        EXPECT_FALSE(g_isGuestAcc());
        EXPECT_FALSE(UI_HasPageLayer("UI/Waiting_connect"));
    }
    EXPECT_EQ(logins, (std::vector<std::string>{"callback", "link"}));
}

TEST_F(DeviceCommands, AStorePurchaseIsHandedToTheServer) {
    Gamelogic_dealCmd(R"({"cmd":"googlepay","productID":"gems_500","id":"12",)"
                      R"("OriginalJson":"{}","Signature":"sig","timeStamp":"77"})");
    harness.runFrames(1);
    int finishes = 0;
    // Adds 1 for a purchase packet and 0 for any other, so other traffic in the frame does not
    // disturb the count.
    for (const auto& p : harness.sentPackets()) finishes += p.command == IAP_FINISH_REQ;
    EXPECT_EQ(finishes, 1);
}

TEST_F(DeviceCommands, APictureAddressStartsOneDownloadAndAnyOtherEndsTheWait) {
    qorex::CAccountData::GetInstance()->SetInt64Param("ID", 900123);
    auto* cache = qorex::CHeadIconCache::GetInstance();
    cache->SetWriteablePath(harness.writablePath());
    // Fixes the time, because the stored address gets the current milliseconds attached and is
    // compared exactly at the end.
    harness.clock().set(1'700'000'000'000);
    const struct {
        const char* url;
        bool downloads;
    } answers[] = {
        {"", false},                            // the device has none
        {"http://pics.example/me.jpg", false},  // an address the picture cache refuses
        {"https://pics.example/me.jpg", true},
        {"https://pics.example/me.jpg", false},  // the known one
    };
    // The answers build on each other: the fourth is refused only because the third has already
    // made the same address the known one, so the rows can't be reordered.
    for (const auto& a : answers) {
        SCOPED_TRACE(a.url);
        g_UrlOntheWay() = true;  // a fetch asked
        // Taken anew for each answer, so the check looks at what this answer added and not at
        // downloads left from earlier ones.
        const size_t pending = cache->PendingDownloads().size();
        Gamelogic_dealCmd(std::string(R"({"cmd":"fbPicUrl","url":")") + a.url + R"("})");
        harness.runFrames(1, 0);
        // The flag stays set only while a download follows. An empty, refused or already known
        // address has to clear it, since nothing else would come to end the wait.
        EXPECT_EQ(g_UrlOntheWay(), a.downloads);  // else the fetch button works again
        EXPECT_EQ(cache->PendingDownloads().size(), pending + (a.downloads ? 1 : 0));
    }
    EXPECT_EQ(g_FBiconurl(), "https://pics.example/me.jpg");
    // The address and the time are joined by a bar. The plain address is kept separately, without
    // the time.
    EXPECT_EQ(g_FBiconurlWithTS(), "https://pics.example/me.jpg|1700000000000");
}

TEST_F(DeviceCommands, ALogoutReloadForgetsThePictureAddress) {
    g_FBiconurl() = "https://pics.example/last-account.jpg";
    g_FBiconurlWithTS() = "https://pics.example/last-account.jpg|1700000000000";
    game::reload_script_files();
    SetUp();
    EXPECT_EQ(g_FBiconurl(), "");
    EXPECT_EQ(g_FBiconurlWithTS(), "");
    EXPECT_FALSE(g_UrlOntheWay());
}

// The queue does not outlive a reload, so a command meant for the session before can't act on the
// next one.
TEST_F(DeviceCommands, ACommandQueuedBeforeALogoutReloadIsDropped) {
    Gamelogic_dealCmd(sku(1));
    game::reload_script_files();
    SetUp();  // the test's stand-ins again, as the reload redefined nothing of them
    harness.runFrames(1);
    EXPECT_TRUE(prices.empty());
}

TEST_F(DeviceCommands, LoginCommandsAndTheDeviceInformation) {
    Platform_FacebookLogin();
    Platform_GooglePlusLogin();
    Platform_Logout();
    EXPECT_EQ(harness.device().Commands(),
              (std::vector<std::string>{R"({"cmd":"facebooklogin"})",
                                        R"({"cmd":"googlepluslogin"})", R"({"cmd":"logout"})"}));
    // Before the device has given any information, a lookup yields an empty string and does not
    // fail.
    EXPECT_EQ(Platform_GetDeviceInfo("userId"), "");
    harness.device().SetDeviceInfo(R"({"channelId":"facebook","userId":"1001","deviceID":7})");
    EXPECT_EQ(Platform_GetDeviceInfo("channelId"), "facebook");
    // A JSON number is handed out as text, so the 7 becomes "7". A missing key, as in the next
    // check, gives an empty string.
    EXPECT_EQ(Platform_GetDeviceInfo("deviceID"), "7");
    EXPECT_EQ(Platform_GetDeviceInfo("token"), "");
    // Unreadable information does not leave the values from before in place: userId was "1001" and
    // is now empty.
    harness.device().SetDeviceInfo("{broken");
    EXPECT_EQ(Platform_GetDeviceInfo("userId"), "");
}

}  // namespace
