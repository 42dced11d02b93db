// What a page sets, the server keeps and gives back: every value a player sets through a page
// (the watchtower's threshold, the national flag, the push settings, the VIP badge, the name, the
// portrait, the alliance's description, flag and recruitment text, the language) set by taps, then
// the client started again on the same device against the same server, and each page read as the
// player reads it; the threshold's effect on the alarm seen too. A value a page does not allow is
// refused with the page's own text and changes nothing.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "devserver/areas/tower.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/GameRecord.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/options/OptionPage/OptionPage.h"
#include "game/ui/options/Rename/Rename.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "game/ui/tower/Tower_Enemy/TowerPages.h"
#include "game/ui/tower/Tower_Enemy/Tower_Enemy.h"
#include "game/union/union/union.h"
#include "game/union/union_change_information.h"
#include "game/union/union_change_notice.h"
#include "game/union/union_recruit.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "tests/support/AllianceRoad.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>

namespace polis::test {
namespace {

constexpr int kBarHead = 68;  // the player's head in the bar's top panel
constexpr int kFlag = 30;     // a flag the flag page offers
constexpr int kLanguageRow = 3;
// The manage page's rows (AllianceRoad.h), the description page's and the recruitment page's
// edit box and button.
constexpr int kManageDescription = 666666 + 1, kManageProfile = 666666 + 2;
constexpr int kManageRecruitment = 666666 + 3;
// The profile page's name and tag boxes (in their panels), flag button, flag image (in its panel),
// confirm.
constexpr int kProfileNamePanel = 47, kProfileNameEdit = 85, kProfileFlag = 899;
constexpr int kProfileTagPanel = 91, kProfileTagEdit = 94;
constexpr int kProfileFlagPanel = 889, kProfileFlagImage = 898, kProfileConfirm = 1057;
constexpr int kAllianceFlag = 25;  // on the flag page's first screen
constexpr int kNoticeEdit = 1666, kNoticeConfirm = 3;
constexpr int kRecruitEdit = 30, kRecruitSave = 6;
constexpr const char* kDescription = "Hold the pass at dawn.";
constexpr const char* kRecruitment = "Spearmen wanted, bring a shield.";

bool waited() {
    return !UI_HasPageLayer("UI/Waiting_connect");
}

const qorex::CAccountData* account() {
    return qorex::CAccountData::GetInstance();
}

class SettersEndToEnd : public ::testing::Test {
  public:  // the table's rows act through the fixture
    void SetUp() override {
        ASSERT_TRUE(e2e.started());
        // The seeded player's city with a watchtower on its slot, for the road to its pages, and
        // the lead of its alliance, whose description, profile and recruitment it may change.
        e2e.server().run([&] {
            devserver::World& world = e2e.server().world();
            (*world.player(kSeededPlayer))["buildings"].push_back(
                {{"id", 16}, {"type", MainCity_Type_Tower}, {"slot", 16}, {"level", 1}});
            world.doc("alliances")["alliances"][0]["leader"] = kSeededPlayer;
        });
        ASSERT_TRUE(e2e.playToCity());
        ASSERT_TRUE(e2e.runUntil(waited, 600));
    }

    bool openPlayerPage() {
        return PageProbe::isOpen(kOptionPage) ||
               PageProbe::press(kMainMenuBarPage, {EUIMainMenuBar_TopPanel, kBarHead});
    }
    void closePlayerPage() { UI_ClosePageLayerByName(kOptionPage); }
    // The player page's settings entry, until its page is up.
    bool openSettingsPage() {
        return openPlayerPage() && PageProbe::press(kOptionPage, {70, 17}) &&
               PageProbe::isOpen(kOptionMusicPage);
    }

    // The alliance's main page from the bar, its manage row, the manage page's row `row`, until
    // `page` is up with its answer.
    bool openManageRow(int row, const char* page) {
        if (!PageProbe::isOpen(kUnionManagePage)) {
            if (!PageProbe::isOpen(kUnionMainPage) && !AllianceRoadOpen(e2e, kUnionMainPage))
                return false;
            if (!PageProbe::press(AllianceRoadFunction(kUnionMainPage, kAllianceMainManage)))
                return false;
        }
        return PageProbe::press(AllianceRoadFunction(kUnionManagePage, row)) &&
               e2e.runUntil([&] { return PageProbe::isOpen(page) && waited(); }, 300);
    }
    // Types `text` into the edit box at `edit` of `page`, presses `send` and waits for the answer
    // (a refusal's box among them).
    bool sendText(const char* page, std::initializer_list<int> edit,
                  std::initializer_list<int> send, const std::string& text) {
        auto* box = dynamic_cast<engine::EditBox*>(PageProbe::widget(page, edit));
        if (!box) return false;
        box->typeText(text);
        return PageProbe::press(page, send) && e2e.runUntil(waited, 300);
    }
    void closeAlliancePages() {
        for (const char* page : {kUnionChangeNoticePage, kUnionChangeInfoPage, kUnionRecruitPage,
                                 kUnionManagePage, kUnionMainPage})
            UI_ClosePageLayerByName(page);
    }

    // The watchtower's ring menu, its view button, until the list page is up.
    bool openTowerList() {
        return e2e.tapBuildingMenu(MainCity_Type_Tower, kBuildingMenuPairSecond) &&
               e2e.runUntil([] { return PageProbe::isOpen(kTowerListPage); }, 60);
    }
    engine::EditBox* settingEdit() {
        return dynamic_cast<engine::EditBox*>(
            PageProbe::widget(kTowerSettingPage, kTowerSettingEdit));
    }

    // The flag page's button of `flag`, or nullptr.
    static engine::Widget* flagButton(int flag) {
        auto* list = dynamic_cast<engine::ListView*>(
            PageProbe::widget(kUserOptionFlagPage, EUIUserOptionFlag_List));
        if (!list) return nullptr;
        for (const auto& row : list->getItems())
            for (int cell = 1; cell <= 4; ++cell) {
                engine::Node* c = UI_GetNode(row.get(), cell);
                engine::Node* b = c ? UI_GetNode(c, EUIUserOptionLanguage_RowButton) : nullptr;
                if (b && c->isVisible() && b->getUserInt() == flag)
                    return dynamic_cast<engine::Widget*>(b);
            }
        return nullptr;
    }

    // A value of the seeded player's record, read on the server's thread.
    nlohmann::json serverPlayer(const char* key) {
        nlohmann::json value;
        e2e.server().run([&] {
            if (const nlohmann::json* p = e2e.server().world().player(kSeededPlayer))
                value = p->value(key, nlohmann::json());
        });
        return value;
    }

    // The box the latest refusal opened, its text.
    static std::string lastBoxText() {
        const MessageBoxRecord* box = MessageBox_GetRecord(MessageBox_GetMessagesLen());
        return box ? box->info : "";
    }

    EndToEnd e2e;
};

// One value a page sets: set by taps, then read back by taps after a new login.
struct Setter {
    const char* name;
    std::function<void(SettersEndToEnd&)> set;
    std::function<void(SettersEndToEnd&)> readBack;
};

TEST_F(SettersEndToEnd, WhatAPageSetsComesBackAfterANewLoginAndIsApplied) {
    auto& t = *this;
    const Setter setters[] = {
        {"watchtower threshold",
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openTowerList());
             ASSERT_TRUE(PageProbe::press(kTowerListPage, kTowerListSetting));
             ASSERT_TRUE(PageProbe::isOpen(kTowerSettingPage));
             // Below what the page allows: its own tip, nothing sent, the page stays.
             s.settingEdit()->typeText("-5");
             const int sent = s.e2e.server().receivedCount(SET_WARNING_CNT_REQ);
             ASSERT_TRUE(PageProbe::press(kTowerSettingPage, kTowerSettingSet));
             EXPECT_TRUE(PageProbe::isOpen(kTipsPage));
             EXPECT_TRUE(PageProbe::isOpen(kTowerSettingPage));
             s.e2e.runFrames(5);
             EXPECT_EQ(s.e2e.server().receivedCount(SET_WARNING_CNT_REQ), sent);
             s.settingEdit()->typeText("5000");
             ASSERT_TRUE(PageProbe::press(kTowerSettingPage, kTowerSettingSet));
             ASSERT_TRUE(s.e2e.runUntil(
                 [] { return account()->GetInt64Param("TowerWaringArmyCnt") == 5000; }, 300));
             ASSERT_TRUE(PageProbe::press(kTowerListPage, {kTowerBackFrame, kTowerBack}));
         },
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openTowerList());
             EXPECT_EQ(PageProbe::text(kTowerListPage, kTowerListThreshold),
                       "Warns you when 5000 or more troops march on your city.");
             ASSERT_TRUE(PageProbe::press(kTowerListPage, kTowerListSetting));
             EXPECT_EQ(s.settingEdit()->getText(), "5000");
             UI_ClosePageLayerByName(kTowerSettingPage);
             // The server applies it: 100 troops raise no alarm, 5000 do.
             const int64_t me = account()->GetPlayerUserID();
             devserver::TowerAttack small{me, kKleon, 90'000, 2, 100, {}, 0, 0, {}};
             ASSERT_GT(devserver::towerLaunchAttack(s.e2e.server(), small), 0);
             s.e2e.runFrames(30);
             EXPECT_TRUE(Tower_Enemy_GetWarnings().empty());
             EXPECT_FALSE(PageProbe::isOpen(kTowerWarningPage));
             devserver::TowerAttack large{me, kKleon, 90'000, 2, 5000, {}, 0, 0, {}};
             ASSERT_GT(devserver::towerLaunchAttack(s.e2e.server(), large), 0);
             ASSERT_TRUE(s.e2e.runUntil([] { return PageProbe::isOpen(kTowerWarningPage); }, 300));
             EXPECT_EQ(Tower_Enemy_GetWarnings().size(), 1u);
             UI_ClosePageLayerByName(kTowerListPage);
         }},
        {"national flag",
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openPlayerPage());
             ASSERT_TRUE(PageProbe::press(kOptionPage, {70, 9}));
             ASSERT_TRUE(PageProbe::isOpen(kUserOptionFlagPage));
             ASSERT_TRUE(PageProbe::press(flagButton(kFlag)));
             EXPECT_FALSE(PageProbe::isOpen(kUserOptionFlagPage));
             ASSERT_TRUE(
                 s.e2e.runUntil([&] { return s.serverPlayer("NationFlag") == kFlag; }, 300));
             s.closePlayerPage();
         },
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openPlayerPage());
             ASSERT_TRUE(PageProbe::press(kOptionPage, {70, 9}));
             engine::Widget* chosen = flagButton(kFlag);
             ASSERT_NE(chosen, nullptr);
             EXPECT_TRUE(
                 UI_GetNode(chosen->getParent(), EUIUserOptionLanguage_RowMark)->isVisible());
             UI_ClosePageLayerByName(kUserOptionFlagPage);
             EXPECT_EQ(s.serverPlayer("NationFlag"), kFlag);
             s.closePlayerPage();
         }},
        {"push settings",
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openPlayerPage());
             ASSERT_TRUE(PageProbe::press(kOptionPage, {70, 11}));
             ASSERT_TRUE(
                 s.e2e.runUntil([] { return PageProbe::isOpen(kUserOptionPushPage); }, 600));
             ASSERT_TRUE(PageProbe::press(kUserOptionPushPage, {3, EUIUserOptionPush_Button}));
             ASSERT_TRUE(PageProbe::press(kUserOptionPushPage,
                                          {EUIUserOptionPush_TopBar, EUIUserOptionPush_Close}));
             ASSERT_TRUE(s.e2e.runUntil(
                 [&] { return s.e2e.server().receivedCount(SETTING_REQ) == 1; }, 300));
             s.closePlayerPage();
         },
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openPlayerPage());
             ASSERT_TRUE(PageProbe::press(kOptionPage, {70, 11}));
             ASSERT_TRUE(
                 s.e2e.runUntil([] { return PageProbe::isOpen(kUserOptionPushPage); }, 600));
             const std::vector<std::pair<int, bool>> shown = {{1, true}, {2, true}, {3, true}};
             EXPECT_EQ(UserOption_GetPushSettings(), shown);
             UI_ClosePageLayerByName(kUserOptionPushPage);
             s.closePlayerPage();
         }},
        {"VIP badge",
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openSettingsPage());
             EXPECT_TRUE(Util_IsVipDisplayEnable());
             ASSERT_TRUE(PageProbe::press(
                 kOptionMusicPage, {EUIUserOptionMusic_VipRow, EUIUserOptionMusic_VipButton}));
             ASSERT_TRUE(s.e2e.runUntil(
                 [&] {
                     const nlohmann::json bits = s.serverPlayer("MiscBitData");
                     return bits.is_number() &&
                            ((bits.get<int64_t>() >> USER_MISC_BIT_HIDE_VIP) & 1) != 0;
                 },
                 300));
             UI_ClosePageLayerByName(kOptionMusicPage);
         },
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openSettingsPage());
             EXPECT_FALSE(Util_IsVipDisplayEnable());  // the switch stands at "off"
             UI_ClosePageLayerByName(kOptionMusicPage);
         }},
        {"name",
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openPlayerPage());
             ASSERT_TRUE(
                 PageProbe::press(kOptionPage, {EUIUserOption_Profile, EUIUserOption_Rename}));
             auto* edit =
                 dynamic_cast<engine::EditBox*>(PageProbe::widget(kRenamePage, EUIRename_Edit));
             ASSERT_NE(edit, nullptr);
             edit->typeText("  Perikles ");
             ASSERT_TRUE(PageProbe::press(kRenamePage, EUIRename_Confirm));
             ASSERT_TRUE(s.e2e.runUntil([] { return !PageProbe::isOpen(kRenamePage); }, 600));
             s.closePlayerPage();
         },
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openPlayerPage());
             EXPECT_EQ(PageProbe::text(kOptionPage, {250, 259}), "Perikles");
             s.closePlayerPage();
         }},
        {"portrait",
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openPlayerPage());
             ASSERT_TRUE(PageProbe::press(kOptionPage, {250, 251}));
             ASSERT_TRUE(PageProbe::isOpen(kChgHeadIconPage));
             auto* list = dynamic_cast<engine::ListView*>(
                 PageProbe::widget(kChgHeadIconPage, EUIChgHeadIcon_List));
             ASSERT_NE(list, nullptr);
             ASSERT_TRUE(PageProbe::press(dynamic_cast<engine::Widget*>(
                 UI_GetNode(UI_GetNode(list->getItem(1), 1), EUIChgHeadIcon_CellButton))));
             ASSERT_TRUE(PageProbe::press(kChgHeadIconPage, EUIChgHeadIcon_Confirm));
             ASSERT_TRUE(s.e2e.runUntil([] { return !PageProbe::isOpen(kChgHeadIconPage); }, 600));
             s.closePlayerPage();
         },
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openPlayerPage());
             auto* head = dynamic_cast<engine::Button*>(PageProbe::widget(kOptionPage, {250, 251}));
             ASSERT_NE(head, nullptr);
             EXPECT_EQ(head->getNormalTexture(), "ui_icon_head5.png");
             s.closePlayerPage();
         }},
        {"alliance description",
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openManageRow(kManageDescription, kUnionChangeNoticePage));
             // Longer than the page's counter allows: refused with its text, nothing kept.
             ASSERT_TRUE(s.sendText(kUnionChangeNoticePage, {kNoticeEdit}, {kNoticeConfirm},
                                    std::string(600, 'x')));
             EXPECT_EQ(lastBoxText(), GetGameTextChar("LC_ALERT_description_too_long"));
             ASSERT_TRUE(PageProbe::dismissBox());
             ASSERT_TRUE(s.openManageRow(kManageDescription, kUnionChangeNoticePage));
             ASSERT_TRUE(
                 s.sendText(kUnionChangeNoticePage, {kNoticeEdit}, {kNoticeConfirm}, kDescription));
             s.closeAlliancePages();
         },
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openManageRow(kManageDescription, kUnionChangeNoticePage));
             EXPECT_EQ(PageProbe::text(kUnionChangeNoticePage, kNoticeEdit), kDescription);
             s.closeAlliancePages();
         }},
        {"alliance profile",
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openManageRow(kManageProfile, kUnionChangeInfoPage));
             // A name past the Create tab's 16 characters: refused with that hint.
             auto* name = dynamic_cast<engine::EditBox*>(
                 PageProbe::widget(kUnionChangeInfoPage, {kProfileNamePanel, kProfileNameEdit}));
             ASSERT_NE(name, nullptr);
             name->typeText("Hoplites of Sparta");
             ASSERT_TRUE(PageProbe::press(kUnionChangeInfoPage, kProfileConfirm));
             ASSERT_TRUE(s.e2e.runUntil(waited, 300));
             EXPECT_EQ(lastBoxText(), "The name must be 3 to 16 characters.");
             ASSERT_TRUE(PageProbe::dismissBox());
             // A tag of other than three letters: refused with the tag's rule, not the name's.
             ASSERT_TRUE(s.openManageRow(kManageProfile, kUnionChangeInfoPage));
             auto* tag = dynamic_cast<engine::EditBox*>(
                 PageProbe::widget(kUnionChangeInfoPage, {kProfileTagPanel, kProfileTagEdit}));
             ASSERT_NE(tag, nullptr);
             tag->typeText("AB");
             ASSERT_TRUE(PageProbe::press(kUnionChangeInfoPage, kProfileConfirm));
             ASSERT_TRUE(s.e2e.runUntil(waited, 300));
             EXPECT_EQ(lastBoxText(), "The tag must be 3 letters or digits.");
             ASSERT_TRUE(PageProbe::dismissBox());
             // The alliance's flag, from the flag page in the alliance's mode.
             ASSERT_TRUE(s.openManageRow(kManageProfile, kUnionChangeInfoPage));
             ASSERT_TRUE(PageProbe::press(kUnionChangeInfoPage, kProfileFlag));
             ASSERT_TRUE(PageProbe::press(flagButton(kAllianceFlag)));
             ASSERT_TRUE(PageProbe::press(kUnionChangeInfoPage, kProfileConfirm));
             ASSERT_TRUE(s.e2e.runUntil(waited, 300));
             EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
             s.closeAlliancePages();
         },
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openManageRow(kManageProfile, kUnionChangeInfoPage));
             auto* flag = dynamic_cast<engine::ImageView*>(
                 PageProbe::widget(kUnionChangeInfoPage, {kProfileFlagPanel, kProfileFlagImage}));
             ASSERT_NE(flag, nullptr);
             EXPECT_EQ(flag->getTextureFile(),
                       "icon_flag_" + std::to_string(kAllianceFlag) + ".png");
             EXPECT_EQ(PageProbe::text(kUnionChangeInfoPage, {kProfileNamePanel, kProfileNameEdit}),
                       "Hoplites");
             s.closeAlliancePages();
         }},
        {"recruitment text",
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openManageRow(kManageRecruitment, kUnionRecruitPage));
             ASSERT_TRUE(s.sendText(kUnionRecruitPage, {1, kRecruitEdit}, {1, kRecruitSave},
                                    std::string(600, 'x')));
             EXPECT_EQ(lastBoxText(), GetGameTextChar("LC_ALERT_recruit_text_too_long"));
             ASSERT_TRUE(PageProbe::dismissBox());
             ASSERT_TRUE(
                 s.sendText(kUnionRecruitPage, {1, kRecruitEdit}, {1, kRecruitSave}, kRecruitment));
             s.closeAlliancePages();
         },
         [](SettersEndToEnd& s) {
             ASSERT_TRUE(s.openManageRow(kManageRecruitment, kUnionRecruitPage));
             EXPECT_EQ(PageProbe::text(kUnionRecruitPage, {1, kRecruitEdit}), kRecruitment);
             s.closeAlliancePages();
         }},
        // Last: the change logs out and logs in again by itself.
        {"language",
         [](SettersEndToEnd& s) {
             // The page offers only languages whose texts ship: here French, in the test's folder.
             const std::string texts = s.e2e.client().writablePath() + "/text";
             std::filesystem::create_directories(texts);
             const std::string english = sourceDir() + "/assets/text/text_en.bin";
             std::filesystem::copy_file(english, texts + "/text_en.bin");
             std::filesystem::copy_file(english, texts + "/text_fr.bin");
             qorex::CDataManager::GetInstance()->SetTextPath(texts);
             ASSERT_TRUE(s.openPlayerPage());
             ASSERT_TRUE(PageProbe::press(kOptionPage, {70, 13}));
             ASSERT_TRUE(PageProbe::press(kUserOptionLanguagePage,
                                          {kLanguageRow, EUIUserOptionLanguage_RowButton}));
             PageProbe::run(0.5);
             ASSERT_TRUE(PageProbe::pressBox(PageProbe::BoxButton::Right));
             ASSERT_TRUE(s.e2e.runUntil(
                 [] { return currentGameState() == qorex::enGameState_Logo; }, 3000));
             ASSERT_TRUE(s.e2e.runUntil(
                 [] { return currentGameState() == qorex::enGameState_MainCity; }, 3000));
             ASSERT_TRUE(s.e2e.runUntil([] { return waited(); }, 600));
         },
         [](SettersEndToEnd& s) {
             EXPECT_EQ(userOption_Language_GetLanguage(), "fr");
             ASSERT_TRUE(s.openPlayerPage());
             ASSERT_TRUE(PageProbe::press(kOptionPage, {70, 13}));
             EXPECT_TRUE(PageProbe::visible(kUserOptionLanguagePage,
                                            {kLanguageRow, EUIUserOptionLanguage_RowMark}));
             EXPECT_FALSE(
                 PageProbe::visible(kUserOptionLanguagePage, {1, EUIUserOptionLanguage_RowMark}));
             UI_ClosePageLayerByName(kUserOptionLanguagePage);
             ASSERT_TRUE(
                 s.e2e.runUntil([&] { return s.serverPlayer("Lang") == kLanguageRow; }, 300));
             s.closePlayerPage();
         }},
    };
    for (const Setter& setter : setters) {
        SCOPED_TRACE(std::string("set: ") + setter.name);
        setter.set(t);
        if (HasFatalFailure()) return;
    }
    // A new process of the client on the same device, against the same server.
    ASSERT_TRUE(e2e.restartClient());
    ASSERT_TRUE(e2e.runUntil(waited, 600));
    for (const Setter& setter : setters) {
        SCOPED_TRACE(std::string("read back: ") + setter.name);
        setter.readBack(t);
        if (HasFatalFailure()) return;
    }
}

// Requests no page sends, forged over the client's connection: the server refuses each with the
// page's own text (or, for a text it cannot show, that it cannot be done) and keeps what it had.
TEST_F(SettersEndToEnd, ValuesNoPageAllowsAreRefusedWithThePagesTextAndChangeNothing) {
    const auto refused = [&](int command, const google::protobuf::Message& message,
                             const char* key) {
        const int boxes = MessageBox_GetMessagesLen();
        Packet_Full(command, message);
        ASSERT_TRUE(e2e.runUntil([&] { return MessageBox_GetMessagesLen() > boxes; }, 300));
        EXPECT_EQ(lastBoxText(), GetGameTextChar(key));
        EXPECT_FALSE(lastBoxText().empty());
        ASSERT_TRUE(PageProbe::dismissBox());
    };
    protocol::SetWarningCntReq threshold;
    threshold.set_armycnt(-1);
    refused(SET_WARNING_CNT_REQ, threshold, "LC_TIPS_TOWER_SETTING_INVALID");
    EXPECT_TRUE(serverPlayer("WarningCnt").is_null());
    EXPECT_EQ(account()->GetInt64Param("TowerWaringArmyCnt"), 0);

    const nlohmann::json lang = serverPlayer("Lang"), flag = serverPlayer("NationFlag");
    for (const int row : {0, kUserOptionLanguageCount + 1}) {
        protocol::SetUserLangReq ask;
        ask.set_lang(row);
        refused(SET_USER_LANG_REQ, ask, "LC_OTHER_Setting_language_invalid");
    }
    EXPECT_EQ(serverPlayer("Lang"), lang);
    for (const int id : {0, -3, K_MAX_LANG_NUMBER + 1}) {
        protocol::SingleInt32 ask;
        ask.set_id(id);
        refused(SET_USER_NATIONAL_FLAG_REQ, ask, "LC_OTHER_Setting_flag_invalid");
    }
    EXPECT_EQ(serverPlayer("NationFlag"), flag);

    // Push settings of a kind the server never offered, or one kind twice.
    for (const std::vector<int>& keys : {std::vector<int>{1, 9}, std::vector<int>{3, 3}}) {
        protocol::SettingInfo ask;
        for (const int key : keys) {
            protocol::SettingNode* node = ask.add_nodes();
            node->set_key(key);
            node->set_value(true);
        }
        refused(SETTING_REQ, ask, "LC_OTHER_PUSH_invalid");
    }
    EXPECT_TRUE(serverPlayer("settings").is_null());

    // The alliance's flag of a number the flag page does not hold.
    protocol::AllianceChange profile;
    profile.set_lang("999");
    refused(CHANGE_ALLIANCE_INFO_REQ, profile, "LC_OTHER_Setting_flag_invalid");

    // Alliance texts past their bound in bytes (of bytes that count as no characters), that are
    // no UTF-8, or that hide controls or a change of direction.
    // The alliance's pages read it: the client holds its texts as the server sends them.
    ASSERT_TRUE(openManageRow(kManageDescription, kUnionChangeNoticePage));
    closeAlliancePages();
    ASSERT_TRUE(Union_Info().has_allianceid());
    const std::string description = Union_Info().desc();
    const struct {
        std::string text;
        const char* key;
    } texts[] = {
        {std::string(60'000, '\x80'), nullptr},
        {"\x80\x80\x80", "LC_ALERT_bad_request"},
        {std::string("Hold\0the pass", 14), "LC_ALERT_bad_request"},
        {"Hold \x1b[31mthe pass", "LC_ALERT_bad_request"},
        {"Hold \u202Ethe pass", "LC_ALERT_bad_request"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(testing::PrintToString(t.text.substr(0, 20)));
        protocol::AllianceChange desc;
        desc.set_desc(t.text);
        refused(CHANGE_ALLIANCE_INFO_REQ, desc, t.key ? t.key : "LC_ALERT_description_too_long");
        protocol::ManageAllianceRecruit recruit;
        recruit.set_open(ALLIANCE_OPEN);
        recruit.set_content(t.text);
        refused(MANAGE_ALLIANCE_RECRUITMENT_REQ, recruit,
                t.key ? t.key : "LC_ALERT_recruit_text_too_long");
    }
    EXPECT_EQ(Union_Info().desc(), description);
    // A text with line breaks is kept.
    protocol::AllianceChange lines;
    lines.set_desc("Hold the pass.\nAt dawn.");
    Packet_Full(CHANGE_ALLIANCE_INFO_REQ, lines);
    ASSERT_TRUE(
        e2e.runUntil([] { return Union_Info().desc() == "Hold the pass.\nAt dawn."; }, 300));
    // A text of bytes that are no UTF-8 (another server's, say) is shown as it came, on the
    // alliance's main page.
    ASSERT_TRUE(AllianceRoadOpen(e2e, kUnionMainPage));
    const std::string odd = "Hold \xff\x80 the pass";
    protocol::UpdateAllianceBriefInfo brief;
    brief.set_name(Union_Info().name());
    brief.set_abbr(Union_Info().abbr());
    brief.set_lang(Union_Info().lang());
    brief.set_logo(Union_Info().logo());
    brief.set_glory(Union_Info().glory());
    brief.set_desc(odd);
    e2e.server().push(account()->GetPlayerUserID(), UPDATE_ALLIANCE_BRIEF_NTF, brief);
    ASSERT_TRUE(e2e.runUntil([&] { return Union_Info().desc() == odd; }, 300));
    e2e.runFrames(2);
    constexpr int kMainPageDescription = 431;
    EXPECT_TRUE(PageProbe::visible(kUnionMainPage, kMainPageDescription));
    EXPECT_EQ(PageProbe::text(kUnionMainPage, kMainPageDescription), odd);
    closeAlliancePages();

    // The portrait page sends the own picture only from the platform; an address of the
    // sender's choosing is refused, the portrait kept.
    protocol::SetIconMsg icon;
    icon.set_icon(2);
    icon.set_avatar("facebook|https://tracker.example/p.png|1700000000");
    refused(SET_USER_ICON_REQ, icon, "LC_CHAT_role_invalid");
    EXPECT_EQ(serverPlayer("Avatar"), "0");
    EXPECT_EQ(serverPlayer("Icon"), 1);
}

}  // namespace
}  // namespace polis::test
