// The wall module: maximum endurance, the repair page and its requests.
#include "game/ui/troops/CityWall_Repair.h"
#include "game/Util/GameConstant.h"
#include "game/ui/troops/WallRepairPrice.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/Timeline.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CMainCityBuilding.h"
#include "qorex/CQXUtils.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include "CProto.pb.h"

#include <optional>

namespace {

// Shows the wall's endurance and sends the two repair requests. Opening moves the camera to the
// wall, creates the page if needed, reads the repair constants into the module state and then
// draws; a refresh only redraws a page that is open. The drawing compares the account's current
// endurance with the maximum for the wall's level and picks one of three states: intact, normal
// recovery or hastened recovery. The constants must be loaded before the first draw, because rates
// and price fall back to 0 without them. Closing undoes the camera move and brings back the menu
// bar.
constexpr const char* kCityWallRepairPage = "UI/CityWall_Repair";

// An empty optional means "not read yet", which differs from a value of 0. maxEndure and maxLevel
// belong together: the endurance is only valid for that wall level.
struct CityWallRepairState {
    std::optional<double> stepMinutes;
    std::optional<int64_t> recover, hasten, costPer100;
    std::optional<int> maxEndure;
    int maxLevel = 0;
};

script::ModuleState<CityWallRepairState>& cityWallRepairState() {
    static auto* s = new script::ModuleState<CityWallRepairState>();
    return *s;
}

// Fills only the values that are still empty. A constant whose row was not found stays empty and
// is tried again when the page is next created.
void loadConstants() {
    CityWallRepairState& s = *cityWallRepairState();
    auto value = [](GameConstantName name) { return GameConstant_Row(name); };
    if (!s.stepMinutes)
        if (auto* r = value(gameconst::WallRepairTime))
            s.stepMinutes = r->GetFloat("INT_value") / 60.0;
    if (!s.recover)
        if (auto* r = value(gameconst::WallRepairRecover)) s.recover = r->GetInt64("INT_value");
    if (!s.hasten)
        if (auto* r = value(gameconst::WallRepairHasten)) s.hasten = r->GetInt64("INT_value");
    if (!s.costPer100)
        if (auto* r = value(gameconst::WallRepairCost)) s.costPer100 = r->GetInt64("INT_value");
}

// Without an account the endurance reads as 0; the page functions test the account first, so they
// don't draw that value.
int64_t current() {
    const qorex::CAccountData* account = GetAccountData();
    return account ? account->GetIntParam("CityEndure") : 0;
}
// The hastened recovery is one bit of the account's Misc value, read anew on each call, so a
// changed flag shows at the next refresh.
bool hastened() {
    const qorex::CAccountData* account = GetAccountData();
    return account && Util_CheckFlag(account->GetIntParam("Misc"), MISC_BIT_CITY_ENDURE_RECOVER);
}
// Joins the endurance gained per step with the step length in minutes.
std::string rateText(int64_t perStep) {
    return Util_NumberText(static_cast<double>(perStep)) + " / " +
           Util_NumberText(cityWallRepairState()->stepMinutes.value_or(0)) + "min";
}

void refreshStateBar(engine::Widget* page) {
    if (!page || !GetAccountData()) return;
    engine::Node* panel = UI_GetNode(page, kWallStatePanel);
    engine::LoadingBar* bar = panel ? UI_GetLoadingBar(panel, kWallBar) : nullptr;
    if (!bar) return;
    const int64_t cur = current();
    const int64_t max = CityWall_Repair_CurMaxWallEndure();
    // A maximum of 0 can't be divided by and counts as a full bar. Otherwise 450 of 1,000 gives 45
    // percent, which the colour function turns into yellow.
    const double percent =
        max > 0 ? static_cast<double>(cur) * 100.0 / static_cast<double>(max) : 100.0;
    bar->setPercent(static_cast<float>(percent));
    bar->setColor(CityWall_Repair_BarColor(percent));
    UI_SetTextByTag(panel, kWallEndurance,
                    GetFormatNumberString(static_cast<double>(cur)) + " / " +
                        GetFormatNumberString(static_cast<double>(max)));
    const bool intact = cur >= max;
    UI_SetVisibleByTag(panel, kWallRate, !intact);
    // The rate shown here is the one in force now: the hastened one while the flag is set, the
    // normal one otherwise. An intact wall shows none.
    if (!intact)
        UI_SetTextByTag(panel, kWallRate,
                        rateText(hastened() ? cityWallRepairState()->hasten.value_or(0)
                                            : cityWallRepairState()->recover.value_or(0)));
    engine::Node* up = UI_GetNode(panel, kWallArrowHasten);
    engine::Node* normal = UI_GetNode(panel, kWallArrowNormal);
    // The arrows are switched only as a pair; while the wall is damaged exactly one of them is
    // visible, and none when it is intact.
    if (up && normal) {
        up->setVisible(!intact && hastened());
        normal->setVisible(!intact && !hastened());
    }
}

// An intact wall shows only the "perfect" text, a damaged one the diamond button, and the normal
// repair button only until the recovery is hastened.
void refreshButtons(engine::Widget* page) {
    if (!page || !GetAccountData()) return;
    const int64_t cur = current();
    const int64_t max = CityWall_Repair_CurMaxWallEndure();
    const bool intact = cur >= max;
    UI_SetVisibleByTag(page, kWallPerfect, intact);
    if (engine::Button* fast = UI_GetButton(page, kWallDiamondRepair)) {
        fast->setVisible(!intact);
        if (!intact) {
            UI_SetTextByTag(
                fast, kWallDiamondPrice,
                GetFormatNumberString(static_cast<double>(CityWall_Repair_DiamondPrice(cur, max))));
            UI_SetTextByTag(fast, kWallDiamondCaption,
                            GetGameTextChar("LC_BUILD_Walls_Fastrepair"));
        }
    }
    if (engine::Button* normal = UI_GetButton(page, kWallNormalRepair)) {
        const bool shown = !intact && !hastened();
        normal->setVisible(shown);
        if (shown) {
            UI_SetTextByTag(normal, kWallNormalCaption, GetGameTextChar("LC_BUILD_Walls_repair"));
            // This is the rate the button would bring, so it shows the hastened value although the
            // state bar still shows the normal one.
            UI_SetTextByTag(normal, kWallNormalRate,
                            rateText(cityWallRepairState()->hasten.value_or(0)));
        }
    }
}

void refreshDiamond(engine::Widget* page) {
    if (page)
        UI_SetTextByTag(page, kWallDiamondsHeld,
                        GetFormatNumberString(CommUIFunc_GetResNumByResType(RES_DIAMOND), true));
}

void sendRepair(bool instant) {
    protocol::SingleInt32 message;
    // Both repairs share one request and differ only in this id: 1 repairs at once, 0 starts the
    // hastened recovery.
    message.set_id(instant ? 1 : 0);
    WaitingConnnect_Start();
    Packet_Full(FIX_CITY_ENDURE_REQ, message);
}

// Endurance and price are worked out again at the tap, because the account may have changed since
// the buttons were last drawn.
void onRepair(bool instant) {
    if (!GetAccountData()) return;
    const int64_t cur = current();
    const int64_t max = CityWall_Repair_CurMaxWallEndure();
    if (cur > max) return;
    // Only the instant repair costs diamonds. A price equal to the diamonds held still goes
    // through; with a price of 55 and 54 held, the shortage prompt runs and nothing is sent.
    if (instant &&
        CityWall_Repair_DiamondPrice(cur, max) > CommUIFunc_GetResNumByResType(RES_DIAMOND)) {
        Util_DiamondNotEnough();
        return;
    }
    sendRepair(instant);
}

// Adapts a plain function to a touch listener that reacts only when the touch ends, so a tap acts
// once. The listener owns its copy of the function.
auto onEnded(std::function<void()> fn) {
    return [fn = std::move(fn)](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) fn();
    };
}

void loadCityWallRepair() {
    // Starts from empty constants and an empty endurance cache, so values of an earlier load are
    // not reused.
    cityWallRepairState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::CityWall_Repair_CurMaxWallEndure, CityWall_Repair_CurMaxWallEndure);
    r.define(byname::CityWall_Repair_OpenPage, CityWall_Repair_OpenPage);
    r.define(byname::CityWall_Repair_RefreshPage, CityWall_Repair_RefreshPage);
    r.define(byname::CityWall_Repair_Close, CityWall_Repair_Close);
}

script::ModuleRegistrar cityWallRepairModule({"ui/CityWall_Repair", {}, loadCityWallRepair, [] {
                                                  cityWallRepairState().drop();
                                              }});

}  // namespace

// The data table is read only when the wall level differs from the cached one or nothing is cached
// yet. The second test matters at level 0, which equals the initial maxLevel.
int CityWall_Repair_CurMaxWallEndure() {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!data) return 0;
    CityWallRepairState& s = *cityWallRepairState();
    const int level = Util_getMainCityBuildingLvByType(MainCity_Type_Walls);
    if (level != s.maxLevel || !s.maxEndure) {
        const qorex::CDataRow* row = data->GetGameData(DataFileWalls, level);
        // A level without a row is cached as 0, and that 0 stands until the level changes.
        s.maxEndure = row ? row->GetInt("MaxEndure") : 0;
        s.maxLevel = level;
    }
    return *s.maxEndure;
}

// The bounds belong to the better colour: 60 is green, 59.9 yellow, 30 yellow and 29.9 red.
engine::Color3B CityWall_Repair_BarColor(double percent) {
    if (percent >= 60) return {43, 198, 54};
    if (percent >= 30) return {255, 211, 57};
    return {241, 44, 44};
}

// Only the missing endurance is priced. With 455 of 1,000 and a constant of 1,000, the missing 545
// gives 54.5, charged as 55.
int64_t CityWall_Repair_DiamondPrice(int64_t current, int64_t maximum) {
    return WallRepair_Diamonds(maximum - current, cityWallRepairState()->costPer100.value_or(0));
}

void CityWall_Repair_OpenPage() {
    // The wall comes to the upper part of the screen, on every opening.
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    if (qorex::CMainCityBuilding* wall =
            actors ? actors->FindMainCityBuildingByType(MainCity_Type_Walls) : nullptr) {
        // FocusDesBack in the close function reverses this move.
        qorex::CQXUtils::FocusDesByScale({320, 850},
                                         qorex::CQXUtils::GetScreenPosition(wall->GetPosition()),
                                         1.2f, 0.25, "", true);
    }
    engine::Widget* page = UI_GetPageLayerByName(kCityWallRepairPage);
    // Handlers, constants and fixed texts are set only when the page is created. If it is already
    // open, the call just moves the camera and redraws.
    if (!page) {
        page = UI_CreatePageLayerByFileName(kCityWallRepairPage);
        if (!page) return;
        if (engine::Timeline* timeline = game::util::pageTimeline(page))
            timeline->gotoFrameAndPlay(0, true);
        // Must come before the refreshes at the end, which read the rates and the price from the
        // state.
        loadConstants();
        // The hastened flag lives in Misc, so a new page asks for it; the draw below uses the
        // value held at this moment.
        Packet_Cmd(SYNC_MISC_REQ);
        byname::MainMenu_HideMainMenuBar();
        // The close button is looked up inside its frame, not directly on the page.
        if (engine::Node* frame = UI_GetNode(page, kWallFrame))
            if (engine::Button* close = UI_GetButton(frame, kWallClose))
                close->addTouchEventListener(onEnded(CityWall_Repair_Close));
        if (engine::Button* b = UI_GetButton(page, kWallDiamondRepair))
            b->addTouchEventListener(onEnded([] { onRepair(true); }));
        if (engine::Button* b = UI_GetButton(page, kWallNormalRepair))
            b->addTouchEventListener(onEnded([] { onRepair(false); }));
        UI_OnTouchByName(UI_GetButton(page, kWallBuyDiamonds), "MaiMenuBar_ClickDiamondShop");
        UI_SetTextByTag(page, kWallDescription,
                        GetGameTextChar("LC_BUILD_Walls_information_detail"));
        UI_SetTextByTag(page, kWallPerfect, GetGameTextChar("LC_BUILD_Walls_perfect"));
    }
    refreshStateBar(page);
    refreshButtons(page);
    refreshDiamond(page);
}

// Redraws from the current account values and does nothing while the page is closed, so callers
// need not check first.
void CityWall_Repair_RefreshPage() {
    engine::Widget* page = UI_GetPageLayerByName(kCityWallRepairPage);
    if (!page) return;
    refreshButtons(page);
    refreshStateBar(page);
    refreshDiamond(page);
}

void CityWall_Repair_Close() {
    UI_ClosePageLayerByName(kCityWallRepairPage);
    qorex::CQXUtils::FocusDesBack(0.2, "");
    byname::MainMenu_ShowMainMenuBar();
}
