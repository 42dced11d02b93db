// Fixtures of the diamond shop.
#include "tests/support/ShopFixture.h"

#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "game/login/Login/LoginSteps.h"
#include "game/names/MainMenuBar_Names.h"
#include "game/ui/menubar/MainMenuBar/DiamondShop.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/Cjson.h"
#include "script/KeptGlobals.h"
#include "tests/support/PageProbe.h"

namespace polis::test {

// Plays the device's store and the game server for tests of the diamond shop. StoreDevice takes
// the game's commands as JSON and sends purchases back through the platform bridge; one mutex
// guards its log, its held receipts and its signer. ShopFixture builds package lists, injects them
// as server packets and presses widgets through PageProbe. What the game did in return is read
// from the harness, as sent packets and device commands.
std::string commandName(const std::string& json) {
    std::unique_ptr<qorex::Cjson> parsed = qorex::Cjson::Create(json);
    return parsed ? parsed->GetValueStr("cmd") : std::string();
}

void StoreDevice::onCommand(const std::string& json) {
    // Answers are gathered under the lock and delivered after it is released: mutex_ is not
    // recursive, so a delivery that led back into onCommand would otherwise block on it.
    std::vector<std::string> answers;
    {
        std::lock_guard lock(mutex_);
        commands_.push_back(json);
        // A command that does not parse is still recorded, but its name is empty, so no branch
        // below touches the null `cmd`.
        std::unique_ptr<qorex::Cjson> cmd = qorex::Cjson::Create(json);
        const std::string name = cmd ? cmd->GetValueStr("cmd") : std::string();
        if (name == "removeReceipt") {
            held_.erase(cmd->GetValueStr("timeStamp"));
        } else if (name == "popReceipt") {
            // Delivery does not erase: a receipt comes again at each "popReceipt" until it is
            // removed. The map sorts stamps as text, which is purchase order while they all have
            // ten digits.
            for (const auto& [stamp, paid] : held_) answers.push_back(paid);
        } else if (name == "pay") {
            // Counts from 1: the first purchase gets order "GPA.1", stamp "1700000001" and, with
            // no signer set, signature "sig-1".
            const int n = ++purchases_;
            std::unique_ptr<qorex::Cjson> paid = qorex::Cjson::Create();
            paid->SetValueStr("cmd", "googlepay");
            paid->SetValueStr("productID", cmd->GetValueStr("productID"));
            paid->SetValueStr("id", cmd->GetValueStr("callBackInfo"));
            // A store's receipt names its order and product; its signature is the store's.
            const std::string receipt = R"({"orderId":"GPA.)" + std::to_string(n) +
                                        R"(","productId":")" + cmd->GetValueStr("productID") +
                                        R"("})";
            paid->SetValueStr("OriginalJson", receipt);
            // The signature covers exactly the string put in "OriginalJson", so the two must stay
            // the same bytes. The signer runs with mutex_ held and must not call back into this
            // device.
            paid->SetValueStr("Signature", sign_ ? sign_(receipt) : "sig-" + std::to_string(n));
            const std::string stamp = std::to_string(1700000000 + n);
            paid->SetValueStr("timeStamp", stamp);
            held_[stamp] = paid->toString();
            paid_.push_back(held_[stamp]);
            answers.push_back(held_[stamp]);
        }
    }
    for (const std::string& a : answers) qorex::PlatformBridge::GetInstance()->receiveFromDevice(a);
}

void StoreDevice::signWith(std::function<std::string(const std::string&)> sign) {
    std::lock_guard lock(mutex_);
    // Receipts already held keep the signature they were made with.
    sign_ = std::move(sign);
}

std::vector<std::string> StoreDevice::paid() const {
    std::lock_guard lock(mutex_);
    return paid_;
}

std::vector<std::string> StoreDevice::commands(const std::string& cmd) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const std::string& c : commands_)
        if (cmd.empty() || commandName(c) == cmd) out.push_back(c);
    return out;
}

void ShopFixture::SetUp() {
    PageProbe::freshScreen();
    // A failed ASSERT leaves SetUp at once, and gtest then skips the test's body, so no test runs
    // without its tables.
    ASSERT_TRUE(loadShippedTable(DataFileItem, "ItemsData.bin", qorex::enDateKeyType_oneKey));
    ASSERT_TRUE(loadShippedTable(DataFileText, "text_en.bin", qorex::enDataKeyType_text));
    s_GameServerPath().m_token = "sess-9";
    // Cleared last, so that a test counts only the commands and packets it caused itself.
    harness.device().Clear();
    harness.clearSentPackets();
}

void ShopFixture::TearDown() {
    PageProbe::freshScreen();
}

protocol::IAPPackageInfo ShopFixture::package(int id, int type, const std::string& title,
                                              int contents) {
    protocol::IAPPackageInfo p;
    p.set_id(id);
    p.set_type(type);
    // Texts and amounts follow from the id: 5 gives "gems_5", 1205 diamonds and "$5.99".
    p.set_productid("gems_" + std::to_string(id));
    p.set_title(title);
    p.set_subtitle1("LC_IAP_Package_builder_sub");
    p.set_subtitle2("10%");
    p.set_diamonds(1200 + id);
    p.set_disprice("$" + std::to_string(id) + ".99");
    for (int i = 0; i < contents; ++i) {
        protocol::IAPItemInfo* e = p.add_list();
        // Entries go round three kinds with a growing amount: 1 of item 101, 2 of item 102, 3 of
        // gift box 4 (type 2), then 4 of item 101 again.
        const int kind = i % 3;
        e->set_type(kind == 2 ? 2 : 1);
        e->mutable_item()->set_id(kind == 0 ? 101 : kind == 1 ? 102 : 4);
        e->mutable_item()->set_amount(i + 1);
    }
    return p;
}

protocol::IAPListInfo ShopFixture::listOf(
    std::initializer_list<protocol::IAPPackageInfo> packages) {
    protocol::IAPListInfo list;
    for (const auto& p : packages) *list.add_list() = p;
    return list;
}

void ShopFixture::answerList(const protocol::IAPListInfo& list) {
    // The partial form serializes even when a required field is unset, so a test can send an
    // incomplete list.
    harness.injectPacket(IAP_LIST_RSP, list.SerializePartialAsString());
}

void ShopFixture::openShop(const protocol::IAPListInfo& list) {
    // Set before the packet goes in, so the flag is already false when the list is handled.
    script::KeptGlobals::instance().keep<bool>(kNeedQueryGlobal) = false;
    answerList(list);
}

bool ShopFixture::pressDiamonds() {
    constexpr int kBarDiamonds = 133;  // in the bar's top panel
    // A shop that is open but cannot be closed ends the press with false.
    if (PageProbe::isOpen(kDiamondShopPage) &&
        !PageProbe::press(kDiamondShopPage, {EUIDiamondShop_CloseFrame, EUIDiamondShop_Close}))
        return false;
    if (!PageProbe::isOpen(kMainMenuBarPage)) {
        enterState(enGameState_MainCity);
        MainMenuBar_OpenMainMenuBarForState(enGameState_MainCity);
    }
    return PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, kBarDiamonds});
}

void ShopFixture::enterState(int gameState) {
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    // The level is created before the state changes; every state but the wild map gets the city's.
    logic->CreateLevelMap(gameState == enGameState_WildMap ? GameMapLevelType_Wild
                                                           : GameMapLevelType_City);
    logic->SetNextState(gameState);
    logic->UpdateState();
}

engine::ListView* ShopFixture::shopList() {
    // Null when the page has no such widget and also when the widget is not a ListView; shownPanel
    // passes that on as null.
    return dynamic_cast<engine::ListView*>(
        PageProbe::widget(kDiamondShopPage, EUIDiamondShop_List));
}

engine::Widget* ShopFixture::shownPanel(int index) {
    engine::ListView* list = shopList();
    return list ? list->getItem(index) : nullptr;
}

int ShopFixture::sent(int command) const {
    int n = 0;
    for (const auto& p : harness.sentPackets()) n += p.command == command ? 1 : 0;
    return n;
}

std::vector<std::string> ShopFixture::deviceCommands(const std::string& cmd) {
    std::vector<std::string> out;
    // Unlike StoreDevice::commands, an empty `cmd` does not give all here: it matches only
    // commands without a name.
    for (const std::string& c : harness.device().Commands())
        if (commandName(c) == cmd) out.push_back(c);
    return out;
}

}  // namespace polis::test
