// The back key: the close work of each page of the table, no work for other pages, and the quit
// box when there is nothing to close.
#include "game/Cinematic/Cinematic_main.h"
#include "game/Cinematic/Guide_Filter.h"
#include "game/Cinematic/Guide_Func_ID.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"

#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/Host.h"
#include "script/Registry.h"
#include "tests/support/LoadingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using polis::test::LoadingFixture;

class BackKey : public LoadingFixture {
  protected:
    void record(const std::string& name) {
        script::Registry::instance().define<void()>(name, [this, name] { calls.push_back(name); });
    }
    // Three things must hold: the message box page is open, there is a newest record, and its text
    // is the quit question. Slots count from 1, so a length of 0 means there is no record to look
    // up.
    static bool quitBoxShown() {
        const int slot = MessageBox_GetMessagesLen();
        const MessageBoxRecord* box = slot > 0 ? MessageBox_GetRecord(slot) : nullptr;
        return UI_HasPageLayer(kMessageBoxPage) && box && box->info == "Leave the game?";
    }
    std::vector<std::string> calls;
};

TEST_F(BackKey, EachPageOfTheTableGetsItsCloseWork) {
    const struct {
        const char* page;
        const char* work;  // the named close work, or "" for the camera's move back
    } rows[] = {
        {"UI/Hospital_Repair", "Hospital_Repair_Close"},
        {"UI/Material_List", "Material_List_Close"},
        {"UI/Material_Single", "Material_Single_Close"},
        {"UI/UserOption_music", "OpitonPage_Close"},
        {"UI/SoldierCamp_Train", "SoldierCamp_Train_ClosePage"},
        {"UI/ui_SpeedUpList", "SpeedUp_ClosePage"},
        {"UI/UserOption_rank", "UserOption_rank_ClosePage"},
        {"UI/union_chests", "Union_BaseInfo_Refresh"},
        {"UI/union_research_detail", "Union_ResearchDetail_ClosePage"},
        {"UI/UserOption_push", "UserOption_PushClose"},
        {"UI/BuildingLvup", ""},
        {"UI/CityWall_Repair", ""},
    };
    for (const auto& row : rows) {
        calls.clear();
        // An empty string starts with its terminator, so this is false for the rows that expect
        // the camera's move instead.
        if (*row.work) record(row.work);
        // The counter is never reset between rows, so it is read before each call and must grow by
        // exactly one.
        const int backs = qorex::CQXUtils::GetFocusBackCount();
        Gamelogic_closePageByBackKey(row.page);
        if (*row.work) {
            EXPECT_EQ(calls, std::vector<std::string>{row.work}) << row.page;
        } else {
            EXPECT_EQ(qorex::CQXUtils::GetFocusBackCount(), backs + 1) << row.page;
        }
    }
}

TEST_F(BackKey, BuildingPagesMoveTheCameraBackAndShowTheMenuBar) {
    // The bar has to exist before the pages are closed, as the test looks at whether this same
    // widget becomes visible again.
    engine::Widget* bar =
        UI_CreatePageLayerByFileName(kMainMenuBarPage, EUIOpenAction_None, enZorderMainMenuBar);
    ASSERT_NE(bar, nullptr);
    for (const char* page : {"UI/BuildingInfo", "UI/BuildingLvup"}) {
        // Hidden again for each page, so that the second round can't pass on what the first one
        // did.
        bar->setVisible(false);
        const int backs = qorex::CQXUtils::GetFocusBackCount();
        Gamelogic_closePageByBackKey(page);
        EXPECT_EQ(qorex::CQXUtils::GetFocusBackCount(), backs + 1) << page;
        EXPECT_TRUE(bar->isVisible()) << page;
    }
}

TEST_F(BackKey, TheLevelUpNoticeStartsTheNextGuide) {
    // The newbie table now leads to guide 5, which also needs an entry in the script table. A list
    // without steps is enough for it to start and be reported as the current guide.
    Guide_Filter_Tables().newbie[1] = 5;
    Guide_Func_ID_Table()[5] = std::make_shared<const std::vector<CinematicStep>>();
    Gamelogic_closePageByBackKey("UI/levelup_notice");
    EXPECT_TRUE(Gamelogic_IsGuideRunning());
    EXPECT_EQ(Cinematic_Guide_GetCurrRunGuideID(), 5);
}

TEST_F(BackKey, APageOutsideTheTableClosesWithNoWorkAndNoQuitBox) {
    ASSERT_NE(UI_CreatePageLayerByFileName("UI/app_slider"), nullptr);
    // Goes through the host's key event instead of calling the close function, so finding the open
    // page and closing it are tested too.
    qorex::Host::instance().keyReleased(qorex::Host::kBackKey);
    EXPECT_FALSE(UI_HasPageLayer("UI/app_slider"));
    EXPECT_FALSE(quitBoxShown());
    // Closing such a page must not move the camera either.
    EXPECT_EQ(qorex::CQXUtils::GetFocusBackCount(), 0);
}

TEST_F(BackKey, WithNothingToCloseTheQuitBoxAsksAndOkQuits) {
    // Any other key code is ignored, even with no page open.
    qorex::Host::instance().keyReleased(qorex::Host::kBackKey + 1);
    EXPECT_FALSE(quitBoxShown());
    qorex::Host::instance().keyReleased(qorex::Host::kBackKey);
    ASSERT_TRUE(quitBoxShown());
    const MessageBoxRecord* box = MessageBox_GetRecord(MessageBox_GetMessagesLen());
    EXPECT_EQ(box->title, "Notice");
    EXPECT_EQ(box->leftStr, "Cancel");
    // Cancel carries no function of its own, so choosing it has no further effect than the box's.
    EXPECT_FALSE(box->leftFun);
    // Showing the box does not quit yet; only the right button's function asks for it. The test
    // calls that function directly in place of a press.
    EXPECT_FALSE(qorex::CGameLogic::GetInstance()->IsQuitRequested());
    box->rightFun({});
    EXPECT_TRUE(qorex::CGameLogic::GetInstance()->IsQuitRequested());
}

}  // namespace
