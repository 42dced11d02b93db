// Fixtures of the diamond shop: a booted layer with the shipped item and text tables, package
// builders, the list answer, reads of the shown panels and the device's commands, and a store
// that answers the device's "pay" as a store purchase that went through.
#pragma once

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "qorex/PlatformBridge.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class ListView;
class Widget;
}  // namespace engine

namespace polis::test {

// The store on the device: records every command like the recording device, answers "pay" with
// "googlepay" (the receipt of order "GPA.<n>" for the product, time stamps from 1700000001 up)
// through the bridge's queue, and holds each receipt until "removeReceipt" names its time stamp,
// delivering the held ones again at every "popReceipt".
class StoreDevice final : public qorex::PlatformDevice {
  public:
    void onCommand(const std::string& json) override;
    std::string deviceInfo() const override { return {}; }
    // The commands whose "cmd" is `cmd`, oldest first ("" gives all).
    std::vector<std::string> commands(const std::string& cmd = "") const;
    // Signs the store's receipts from now on (the store stand-in's key, as the game's server
    // checks it); unset, the signatures are made up.
    void signWith(std::function<std::string(const std::string&)> sign);
    // Every "googlepay" answered to a "pay" so far, oldest first, released or not: a device that
    // delivers one again replays it.
    std::vector<std::string> paid() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> commands_;
    int purchases_ = 0;
    std::function<std::string(const std::string&)> sign_;
    std::map<std::string, std::string> held_;  // "googlepay" commands by time stamp
    std::vector<std::string> paid_;
};

// The "cmd" member of a device command, "" when it has none.
std::string commandName(const std::string& json);

class ShopFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A package of a kind with `contents` entries: items 101, 102 and gift boxes of kind 4.
    static protocol::IAPPackageInfo package(int id, int type,
                                            const std::string& title = "LC_IAP_Package_builder",
                                            int contents = 1);
    static protocol::IAPListInfo listOf(std::initializer_list<protocol::IAPPackageInfo> packages);
    // IAP_LIST_RSP from the server.
    void answerList(const protocol::IAPListInfo& list);
    // The run's prices asked for already, then a list answer: the shop opens with it.
    void openShop(const protocol::IAPListInfo& list);
    // The game state, with its scene.
    void enterState(int gameState);
    // The player's press on the menu bar's diamonds in the city, which asks for the list: the
    // shop closed first by its close button when it is open, the city and its bar entered when
    // the bar is not open.
    bool pressDiamonds();

    // The shop's package list and its panels, in order.
    static engine::ListView* shopList();
    static engine::Widget* shownPanel(int index);
    // Packets sent of a command, and the last one parsed.
    int sent(int command) const;
    template <class M>
    M lastSent(int command) const {
        M message;
        for (const auto& p : harness.sentPackets())
            if (p.command == command) message.ParsePartialFromString(p.body);
        return message;
    }
    std::vector<std::string> deviceCommands(const std::string& cmd);

    Harness harness;
};

}  // namespace polis::test
