// Pictures of the pages a new player reads first: a message box with its reason, the god choice's
// box with its question, a shortage box, the upgrade page's gains and the opening's story. Each
// text a player must read is drawn whole, in dark ink, inside its widget and inside the screen.
#include "engine/Director.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/city/BuildingLvup.h"
#include "game/ui/city/BuildingLvupInfo.h"
#include "qorex/CDataManager.h"
#include "render/SceneSnapshot.h"
#include "tests/render/Picture.h"
#include "tests/render/Pixels.h"
#include "tests/render/Readable.h"
#include "tests/support/PageProbe.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TutorialFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace polis::test {
namespace {

// The words as drawn, without the line breaks.
std::string squeezed(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '\n') continue;
        out += c;
    }
    return out;
}

// A picture of the box shown now: its body reads `message`, drawn whole inside its widget and
// the screen.
void expectBoxReads(const char* name, const std::string& message) {
    Picture picture;
    ASSERT_TRUE(picture.ofScene(name));
    const engine::Node* body = PageProbe::widget(kMessageBoxPage, 1485);
    ASSERT_NE(body, nullptr);
    const engine::Node* text = body->getChildren().empty() ? nullptr : body->getChildren()[0].get();
    EXPECT_EQ(squeezed(drawnOf(picture, text)), squeezed(message));
    expectReadable(picture, text, true);
}

TEST(BoxSnapshot, AMessageBoxShowsItsReason) {
    TutorialFixture fixture;
    const std::string reason = GetGameTextChar("LC_ALERT_Connect_Error_create_socket_failed");
    MessageBox_CreateTwoWithHelpShift(reason, GetGameTextChar("LC_COMMON_splash_hint_1_title"),
                                      GetGameTextChar("LC_COMMON_Cancel"), {}, {},
                                      GetGameTextChar("LC_COMMON_Ok"), {}, {});
    PageProbe::run(0.5);
    expectBoxReads("polis_box_reason.png", reason);
}

TEST(BoxSnapshot, TheGodChoicesBoxShowsItsQuestion) {
    TutorialFixture fixture;
    ASSERT_TRUE(runCommand(R"({"cmd": 121})"));
    PageProbe::run(0.7);
    ASSERT_TRUE(runCommand(R"({"cmd": 123})"));
    PageProbe::tapAt({320, 568});  // the middle god
    ASSERT_TRUE(PageProbe::isOpen(kMessageBoxPage));
    PageProbe::run(0.5);
    expectBoxReads("polis_box_god.png", GetGameTextChar("LC_ALERT_god_tips"));
}

// A refusal for want of diamonds that came without a text still says what is short.
TEST(BoxSnapshot, AShortageBoxSaysWhatIsShort) {
    TutorialFixture fixture;
    Util_DiamondNotEnough("", DOCK_BUY_ITEM_REQ);
    PageProbe::run(0.5);
    expectBoxReads("polis_box_shortage.png", GetGameTextChar("LC_ALERT_diamond_limit"));
}

// The upgrade page's gains, with the shipped tables: each shown value is drawn whole in its frame
// beside its title, for kinds of every setter shape.
TEST(BoxSnapshot, TheUpgradePageDrawsEachGainsValue) {
    TutorialFixture fixture;
    auto* data = qorex::CDataManager::GetInstance();
    data->SetDataPath(polis::test::sourceDir() + "/assets/data");
    struct Kind {
        int type, table;
        const char* file;
        int level;
    };
    const Kind kinds[] = {
        {MainCity_Type_Barracks, DataFileBarracks, "BarrackData.bin", 1},
        {MainCity_Type_Hospital, DataFileHospital, "HospitalData.bin", 1},
        {MainCity_Type_Senate, DataFileSenate, "SenateData.bin", 1},
        {MainCity_Type_Walls, DataFileWalls, "WallsData.bin", 1},
        {MainCity_Type_Trade, DataFileTradingPost, "TradingPostData.bin", 1},
    };
    ASSERT_TRUE(
        data->LoadDataFile(DataFileWarriorData, "WarriorData.bin", qorex::enDateKeyType_oneKey));
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.file);
        ASSERT_TRUE(data->LoadDataFile(k.table, k.file, qorex::enDateKeyType_oneKey));
        UI_ClosePageLayerByName(kBuildingLvupPage);
        engine::Widget* page = UI_CreatePageLayerByFileName(kBuildingLvupPage);
        ASSERT_NE(page, nullptr);
        BuildingLvupInfo_Refresh(page, k.type, k.level);
        PageProbe::run(0.5);
        Picture picture;
        ASSERT_TRUE(picture.ofScene((std::string("polis_lvup_gains_") + k.file + ".png").c_str()));
        int values = 0;
        for (int tag : {189, 191, 190, 192}) {
            const engine::Node* frame = PageProbe::widget(kBuildingLvupPage, {1126, tag});
            if (!frame || !PageProbe::visible(kBuildingLvupPage, {1126, tag})) continue;
            ASSERT_FALSE(frame->getChildren().empty()) << tag;
            const engine::Node* value = frame->getChildren().front().get();
            SCOPED_TRACE(PageProbe::textOf(value));
            EXPECT_EQ(squeezed(drawnOf(picture, value)), squeezed(PageProbe::textOf(value)));
            expectReadable(picture, value, true);
            ++values;
        }
        EXPECT_GT(values, 0);
    }
    data->SetDataPath("assets/data");
}

TEST(BoxSnapshot, TheOpeningsStoryLinesStandInsideTheScreen) {
    TutorialFixture fixture;
    ASSERT_TRUE(runCommand(R"({"cmd": 115, "storyCsd": "Beginmap_gobattle"})"));
    fixture.frames(50);
    Picture picture;
    ASSERT_TRUE(picture.ofScene("polis_story.png"));
    std::vector<const engine::Node*> lines;
    for (int tag : {234, 22, 23, 24}) {
        SCOPED_TRACE(tag);
        const engine::Node* line = PageProbe::widget("UI/Beginmap_gobattle", tag);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(squeezed(drawnOf(picture, line)), squeezed(PageProbe::textOf(line)));
        lines.push_back(line);
    }
    for (const engine::Node* line : lines) expectReadable(picture, line, true);
}

}  // namespace
}  // namespace polis::test
