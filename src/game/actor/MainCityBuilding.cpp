// The module `actor/MainCityBuilding`: function bubbles, progress bars, particles and the number
// roll over the city's building actors.
#include "game/actor/MainCityBuilding.h"
#include "game/Util/GameConstant.h"

#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/maincity/Neighbours.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/names/Harvest_Res_Names.h"
#include "game/names/MainMenuBar_Names.h"
#include "game/names/SoldierCamp_Train_Names.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CActionNumChange.h"
#include "qorex/CActorManger.h"
#include "qorex/CCountDownLabel.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/HostCalls.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <array>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

namespace {

using qorex::CMainCityBuilding;

// The number roll of one menu-bar label: the label found once per bar and the pulse-and-roll
// made once for it, started again with new amounts on every change (a burst of resource notices
// rolls the label many times a frame; none of it needs a tag search or an allocation).
struct Roll {
    std::weak_ptr<engine::Node> label;
    std::shared_ptr<engine::Spawn> action;
    std::shared_ptr<qorex::CActionNumChange> numbers;
};
// Resource types up to RES_POWER.
constexpr int kRollSlots = 12;
constexpr int kRollActionTag = 0x524F;

// The widgets of one bar over a building. A bar's parts are never taken off it, so they stay
// valid while the same bar lives.
struct BarParts {
    const engine::Node* bar = nullptr;
    std::weak_ptr<const engine::Node> alive;
    std::array<engine::Node*, 3> help{};  // the help counter's icon, text and back
    engine::Text* helpText = nullptr;
    engine::ImageView* icon = nullptr;
    engine::Text* countDown = nullptr;
    engine::LoadingBar* fill = nullptr;
};

struct MainCityBuildingState {
    // The trading post's harvest wait in seconds, read while it is 0 or less.
    int64_t harvestWait = 0;
    std::array<Roll, kRollSlots> rolls;
    // Bars taken off the buildings by the last clear, for the next adds to fill again instead of
    // cloning the template anew (every layer's template is the same layout's).
    std::vector<std::shared_ptr<engine::Layout>> spareBars;
    // The parts of the bars filled so far, found once per bar.
    std::vector<BarParts> barParts;
    // While a refresh of the bars runs (from the clear to the end): each building's list and how
    // many of the bars standing in it were filled again.
    bool refilling = false;
    struct Refilled {
        const engine::Node* list = nullptr;
        std::weak_ptr<engine::Node> alive;
        size_t filled = 0;
    };
    std::vector<Refilled> refilled;
    // The bar layers over buildings as widgets, with their lists, found once per layer.
    struct BarLayer {
        const engine::Node* layer = nullptr;
        std::weak_ptr<const engine::Node> alive;
        engine::Widget* widget = nullptr;
        engine::ListView* list = nullptr;
    };
    std::vector<BarLayer> barLayers;
};
// Spare bars kept at most: a city shows a handful of timers.
constexpr size_t kMaxSpareBars = 32;

script::ModuleState<MainCityBuildingState>& mainCityBuildingState() {
    static auto* s = new script::ModuleState<MainCityBuildingState>();
    return *s;
}

struct Offset {
    float x, y;
};
// Bar offsets from the building's position, by type 1 to 19; station and treater have none.
constexpr Offset kBarOffsets[20] = {
    {0, 0},    {0, 0},     {26, -106},  {4, -100},   {20, -110},  {-12, -110}, {-10, -100},
    {0, -104}, {18, -120}, {-6, -116},  {-12, -140}, {-20, -150}, {-5, -130},  {-6, -120},
    {0, 0},    {-2, -150}, {-36, -100}, {-6, -110},  {0, -140},   {0, 0},
};
constexpr int kIdleTypes[] = {MainCity_Type_ArcheryRange, MainCity_Type_Barracks,
                              MainCity_Type_Stable, MainCity_Type_SiegeWorkshop,
                              MainCity_Type_Library};
constexpr float kReducedBarDrop = 80;
// Made once: the particles are asked for on every refresh of the build timers, and a name made
// per call would be an allocation each time.
const std::string& idleParticle() {
    static const std::string name = "UI_building_idle.bin";
    return name;
}
const std::string& workParticle(bool reduced) {
    static const std::string full = "UI_building_research.bin";
    static const std::string planB = "UI_planB_research.bin";
    return reduced ? planB : full;
}
constexpr const char* kWallBurn = "UI_citywall_broken.bin";
constexpr const char* kWallRepairPage = "UI/CityWall_Repair";
// The menu bar's kind icons of the records that get bars here (g_MainMenuBar_tableProgIcon);
// made once, as the bars are filled on every build notice.
const std::string& kindIcon(int progType) {
    static const std::string build = "ui_icon_build.png";
    static const std::string research = "ui_icon_research.png";
    static const std::string treat = "ui_icon_treat.png";
    static const std::string none;
    switch (progType) {
        case enProgType_Build:
            return build;
        case enProgType_Research:
            return research;
        case enProgType_Treat:
            return treat;
        default:
            return none;
    }
}

qorex::CActorManger* actors() {
    return qorex::CActorManger::GetInstance();
}
qorex::CProgManager* progs() {
    return qorex::CProgManager::GetInstance();
}

int64_t harvestWaitSeconds() {
    MainCityBuildingState& s = *mainCityBuildingState();
    if (s.harvestWait <= 0) s.harvestWait = GameConstant_Int(gameconst::ResReservTime);
    return s.harvestWait;
}

// Shows or hides a function bubble. The update runs every frame: a bubble already in the state
// asked for is left as it is, so a steady city costs no page work.
// A lot not built yet (the ghost a player may build on) has no function to open: its bubble
// would lead to the page of a building the city does not hold.
void showIf(CMainCityBuilding* actor, bool condition, const char* icon,
            const script::Fn<void(engine::Widget*, engine::TouchEventType)>* handler) {
    condition = condition && actor->GetBuildShowState() != enMainCityBuildingCanBuild &&
                actor->GetBuildLevel() > 0;
    const bool shown = actor->GetTopFloatState(enMainCityTopFloatFunction);
    if (condition && !shown) {
        byname::Harvest_Res_OpenPage(
            actor, icon, [handler](engine::Widget* sender, engine::TouchEventType type) {
                (*handler)(sender, type);
            });
    } else if (!condition && shown) {
        byname::Harvest_CloseTopFLoatLayer(actor);
    }
}

void updateTrade(CMainCityBuilding* actor) {
    const qorex::CQXBaseData* record = GetAccountData()->GetBuildingInfoById(actor->GetUniID());
    if (!record) return;
    const int64_t cdTime = record->GetSubParam()->GetInt64("CDTime");
    const int64_t lastHarvest =
        byname::Harvest_Res_LastHarvestTime(actor->GetUniID(), cdTime).value_or(cdTime);
    showIf(actor, MsSinceServerTime(lastHarvest) >= harvestWaitSeconds() * 1000,
           "icon_Tradingpost.png", &byname::Harvest_Res_EventHarvest);
}

void updateWalls(CMainCityBuilding* actor) {
    const std::optional<int> maxEndure = neighbour::CityWall_Repair_CurMaxWallEndure();
    const int endure = GetAccountData()->GetIntParam("CityEndure");
    if (maxEndure && endure < *maxEndure) {
        actor->PlayBurnParticle(kWallBurn);
        showIf(actor, !UI_HasPageLayer(kWallRepairPage), "ui_button_repair.png",
               &byname::Harvest_Res_EventOpenWallRepair);
    } else {
        actor->StopBurnParticle();
        showIf(actor, false, "", nullptr);
    }
}

bool controlPanelShowing() {
    const engine::Node* panel = qorex::CQXUtils::GetCurrentControlPanel();
    return panel && panel->isVisible();
}

// A build whose time left is inside the free window: the ring menu, when shown, offers the free
// finish; otherwise the building's bubble does.
void offerFreeFinish(int64_t buildingId) {
    if (controlPanelShowing()) {
        byname::BuildingFuncMenu_RefreshCurrSelBuildingFuncMenu();
    } else {
        maincity_setBuildingShowFreeFinish(buildingId, true);
    }
}

// A bar layer as a widget and its list. The list is never taken off its layer, so both stay
// valid while the same layer lives.
const MainCityBuildingState::BarLayer& barLayerParts(engine::Node* layer) {
    std::vector<MainCityBuildingState::BarLayer>& kept = mainCityBuildingState()->barLayers;
    for (const MainCityBuildingState::BarLayer& b : kept)
        if (b.layer == layer && !b.alive.expired()) return b;
    std::erase_if(kept, [](const MainCityBuildingState::BarLayer& b) { return b.alive.expired(); });
    MainCityBuildingState::BarLayer b;
    b.layer = layer;
    b.alive = layer->weak_from_this();
    b.widget = dynamic_cast<engine::Widget*>(layer);
    b.list = UI_GetListView(layer, kBuildingProgressList);
    kept.push_back(b);
    return kept.back();
}

engine::ListView* barListOf(engine::Node* layer) {
    return layer ? barLayerParts(layer).list : nullptr;
}

// The bar layer of an actor, made and placed once.
engine::Widget* barLayerOf(CMainCityBuilding* actor, qorex::CGameMapLevel* scene) {
    if (engine::Node* held = actor->GetProgressLayer()) {
        if (engine::Widget* layer = barLayerParts(held).widget) return layer;
    }
    std::shared_ptr<engine::Widget> layer = UI_CreatePageLayer(kBuildingProgressPage);
    if (!layer) return nullptr;
    actor->SetProgressLayer(layer);
    engine::Vec2 at = actor->GetPosition();
    if (Util_IsGooglePlay_PlanB()) {
        const qorex::CMapPosInfo* sign =
            qorex::CMapManager::GetInstance()->GetBuildLvInfoByPosId(actor->GetBuildPosId());
        if (sign) at = sign->GetPosition();
        at.y -= kReducedBarDrop;
    } else {
        const int type = actor->GetBuildType();
        if (type >= 1 && type < 20) {
            at.x += kBarOffsets[type].x;
            at.y += kBarOffsets[type].y;
        }
    }
    layer->setPosition(at);
    layer->setScale(1.0f / qorex::CQXUtils::GetCurrentLevelScale());
    scene->AddNodeToNoScaleNodes(layer);
    return layer.get();
}

// A bar to fill: a spare one when the fill overwrites all it shows (it loads an icon), else a
// fresh clone of the template.
std::shared_ptr<engine::Layout> takeBar(engine::Widget* layer, bool loadsIcon) {
    std::vector<std::shared_ptr<engine::Layout>>& spare = mainCityBuildingState()->spareBars;
    if (loadsIcon && !spare.empty()) {
        // In the order the clear took them: the same timers over the same buildings get back
        // the bars they had, whose texts then need no new layout.
        std::shared_ptr<engine::Layout> bar = std::move(spare.front());
        spare.erase(spare.begin());
        return bar;
    }
    auto* tmpl = dynamic_cast<engine::Layout*>(UI_GetNode(layer, kBuildingProgressTemplate));
    return tmpl ? UI_GetCloneLayout(tmpl) : nullptr;
}

const BarParts& partsOf(engine::Layout* bar) {
    std::vector<BarParts>& kept = mainCityBuildingState()->barParts;
    for (const BarParts& p : kept)
        if (p.bar == bar && !p.alive.expired()) return p;
    // Bars gone since are forgotten; the list stays as short as the bars alive.
    std::erase_if(kept, [](const BarParts& p) { return p.alive.expired(); });
    BarParts p;
    p.bar = bar;
    p.alive = bar->weak_from_this();
    p.help = {UI_GetNode(bar, kBuildingProgressHelpIcon),
              UI_GetNode(bar, kBuildingProgressHelpText),
              UI_GetNode(bar, kBuildingProgressHelpBack)};
    p.helpText = UI_GetText(bar, kBuildingProgressHelpText);
    p.icon = UI_GetImageView(bar, kBuildingProgressIcon);
    p.countDown = UI_GetText(bar, kBuildingProgressCountDown);
    p.fill = UI_GetLoadingBar(bar, kBuildingProgressFill);
    kept.push_back(p);
    return kept.back();
}

// Moves the bars of `list` from `from` on to the spares, as a clear would.
void takeOffFrom(engine::ListView* list, size_t from) {
    std::vector<std::shared_ptr<engine::Layout>>& spare = mainCityBuildingState()->spareBars;
    const auto& items = list->getItems();
    for (size_t i = from; i < items.size() && spare.size() < kMaxSpareBars; ++i) {
        if (auto bar = std::dynamic_pointer_cast<engine::Layout>(items[i]))
            spare.push_back(std::move(bar));
    }
    // Removed with clean-up: a spare bar's countdown is stopped until it is filled.
    if (from == 0) {
        list->removeAllItems();
    } else {
        for (size_t i = items.size(); i > from; --i) list->removeItem(static_cast<int>(i - 1));
    }
}

// The count of bars of `list` filled again in the running refresh (a list first seen counts
// none).
size_t& refilledOf(engine::ListView* list) {
    auto& refilled = mainCityBuildingState()->refilled;
    for (MainCityBuildingState::Refilled& r : refilled)
        if (r.list == list && !r.alive.expired()) return r.filled;
    refilled.push_back({list, list->weak_from_this(), 0});
    return refilled.back().filled;
}

// The bar the next add to `list` fills: during a refresh, the next one standing in it when it
// fills all it shows (it loads an icon); else one taken from the spares or cloned.
std::shared_ptr<engine::Layout> nextBar(engine::Widget* layer, engine::ListView* list,
                                        bool loadsIcon, bool& standing) {
    standing = false;
    if (mainCityBuildingState()->refilling) {
        size_t& filled = refilledOf(list);
        const auto& items = list->getItems();
        if (filled < items.size()) {
            auto bar = std::dynamic_pointer_cast<engine::Layout>(items[filled]);
            if (bar && loadsIcon) {
                ++filled;
                standing = true;
                return bar;
            }
            // The rest leave: a bar filled fresh goes after those kept.
            takeOffFrom(list, filled);
        }
        ++filled;
    }
    return takeBar(layer, loadsIcon);
}

// The help counter's text, written only when it changes (no text made for the comparison).
void showCounter(engine::Text* text, int times, int maxTimes) {
    char buffer[32];
    char* end = std::to_chars(buffer, buffer + 12, times).ptr;
    *end++ = '/';
    end = std::to_chars(end, buffer + sizeof buffer, maxTimes).ptr;
    const std::string_view shown(buffer, static_cast<size_t>(end - buffer));
    if (text->getString() != shown) text->setString(std::string(shown));
}

// `freeTime`: the free window in ms (GetUserFreeTime), read once per record by the caller.
void addBar(engine::Widget* layer, engine::ListView* list, const qorex::CProgData& record,
            int64_t freeTime) {
    const int kind = record.GetProgType();
    const qorex::QXProperty* bag = record.GetSubParam();
    std::string troopIcon;
    if (kind == enProgType_Troops)
        troopIcon =
            byname::SoldierCamp_Train_ArmyTypeIcon(bag->GetInt("AttackerType")).value_or("");
    const std::string& image = kind == enProgType_Troops ? troopIcon : kindIcon(kind);
    bool standing = false;
    std::shared_ptr<engine::Layout> bar = nextBar(layer, list, !image.empty(), standing);
    if (!bar) return;
    bar->setVisible(true);
    const BarParts& parts = partsOf(bar.get());

    const bool helpKind =
        kind == enProgType_Build || kind == enProgType_Research || kind == enProgType_Treat;
    const int times = record.GetHelpTimes();
    const int maxTimes = record.GetHelpMaxTimes();
    const bool counter = helpKind && times != -1 && maxTimes != -1;
    for (engine::Node* n : parts.help)
        if (n) n->setVisible(counter);
    // A bar filled again with the counters it shows keeps its text (and its layout).
    if (counter && parts.helpText) showCounter(parts.helpText, times, maxTimes);

    if (engine::ImageView* icon = parts.icon) {
        if (!image.empty() && (icon->getTextureFile() != image ||
                               icon->getTextureResType() != engine::TextureResType::Plist))
            icon->loadTexture(image, engine::TextureResType::Plist);
    }

    const int64_t now = GetCurrServerTime();
    if (engine::Text* label = parts.countDown) {
        label->setUserInt(kind);
        label->setUserInt64(record.GetProgID());
        const double left =
            static_cast<double>(game::util::SaturatingSub(record.GetProgEnd(), now)) / 1000.0;
        if (kind == enProgType_Build) {
            qorex::CCountDownLabel::Start(label, left, static_cast<double>(freeTime) / 1000.0,
                                          MainCityBuilding_EventTimeProgress);
        } else {
            qorex::CCountDownLabel::Start(label, left);
        }
    }
    if (engine::LoadingBar* fill = parts.fill)
        fill->setPercent(
            MainCityBuilding_FillPercent(record.GetProgStart(), record.GetProgEnd(), now));
    if (!standing) list->pushBackCustomItem(bar);
}

void loadMainCityBuilding() {
    mainCityBuildingState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::MainCityBuilding_Update, MainCityBuilding_Update);
    r.define(byname::MainCityBuilding_ClearAllBuildingProgress,
             MainCityBuilding_ClearAllBuildingProgress);
    r.define(byname::MainCityBuilding_AddEmptyEffectToSpecialBuilding,
             MainCityBuilding_AddEmptyEffectToSpecialBuilding);
    r.define(byname::MainCityBuilding_AddMainCityBuildingProgress,
             MainCityBuilding_AddMainCityBuildingProgress);
    r.define(byname::MainCityBuilding_RunMainMenuBarResIconAction,
             MainCityBuilding_RunMainMenuBarResIconAction);
}

script::ModuleRegistrar mainCityBuildingModule(
    {"actor/MainCityBuilding", {}, loadMainCityBuilding, [] { mainCityBuildingState().drop(); }});

}  // namespace

float MainCityBuilding_FillPercent(int64_t start, int64_t end, int64_t now) {
    // A record that ends when it starts is complete; no division by a zero length.
    if (end <= start) return 100.0f;
    const double percent = static_cast<double>(game::util::SaturatingSub(now, start)) * 100.0 /
                           static_cast<double>(game::util::SaturatingSub(end, start));
    return static_cast<float>(percent < 0 ? 0 : percent > 100 ? 100 : percent);
}

void MainCityBuilding_Update(CMainCityBuilding* actor) {
    if (!actor) return;
    switch (actor->GetBuildType()) {
        case MainCity_Type_Trade:
            updateTrade(actor);
            break;
        case MainCity_Type_Hospital:
            showIf(actor, GetAccountData()->GetRepairLen() > 0, "ui_button_Treat.png",
                   &byname::Harvest_Res_EventOpenHospital);
            break;
        case MainCity_Type_BathHouse:
            showIf(actor, neighbour::Hero_CheckCanUpGrade(), "icon_up2.png",
                   &byname::Harvest_Res_EventOpenHero);
            break;
        case MainCity_Type_Dock:
            showIf(actor, neighbour::DackShop_CheckNeedSaleNotice(), "ui_button_sale.png",
                   &byname::Harvest_Res_EventOpenDockShop);
            break;
        case MainCity_Type_Temple:
            showIf(actor, neighbour::Temple_Believe_GetCurrTalentPageLeftPoint() > 0,
                   "ui_button_power.png", &byname::Harvest_Res_EventOpenTemple);
            break;
        case MainCity_Type_Walls:
            updateWalls(actor);
            break;
        default:
            break;
    }
}

void MainCityBuilding_AddMainCityBuildingProgress(const qorex::CProgData* record) {
    qorex::CGameMapLevel* scene = qorex::CGameLogic::GetInstance()->GetCurGameMapLevel();
    if (!record || !scene) return;
    const int kind = record->GetProgType();
    const int id = record->GetProgID();
    CMainCityBuilding* actor = nullptr;
    const qorex::CProgData* shown = nullptr;
    switch (kind) {
        case enProgType_Build:
            actor = actors()->FindMainCityBuildingById(id);
            shown = progs()->GetProgData(enProgType_Build, id);
            break;
        case enProgType_Troops:
            actor = actors()->FindMainCityBuildingByType(
                byname::SoldierCamp_Train_GetBuildingTypeByAttackType(
                    record->GetSubParam()->GetInt("AttackerType"))
                    .value_or(0));
            shown = progs()->GetProgData(enProgType_Troops, id);
            break;
        case enProgType_Research:
            actor = actors()->FindMainCityBuildingByType(MainCity_Type_Library);
            shown = progs()->GetProgDataByTypeIndex(enProgType_Research, 0);
            break;
        case enProgType_Treat:
            actor = actors()->FindMainCityBuildingByType(MainCity_Type_Hospital);
            shown = progs()->GetProgDataByTypeIndex(enProgType_Treat, 0);
            break;
        default:
            return;
    }
    if (!actor) return;
    engine::Widget* layer = barLayerOf(actor, scene);
    if (!layer) return;
    const int64_t freeTime = GetUserFreeTime();
    if (engine::ListView* list = barListOf(layer)) {
        list->setScrollBarEnabled(false);
        list->setPosition({0, 0});
        if (shown) addBar(layer, list, *shown, freeTime);
    }
    if (Util_IsGooglePlay_PlanB()) actor->SetBuildingLightDisplay(true);
    if (kind != enProgType_Build) {
        MainCityBuilding_AddFuncEffectToSpecialBuilding(actor->GetBuildType());
        return;
    }
    if (MsUntilServerTime(record->GetProgEnd()) < freeTime) offerFreeFinish(id);
}

void MainCityBuilding_EventTimeProgress(engine::Text* label) {
    engine::Node* bar = label ? label->getParent() : nullptr;
    const qorex::CProgData* record =
        label ? progs()->GetProgData(label->getUserInt(), static_cast<int>(label->getUserInt64()))
              : nullptr;
    if (!bar || !record) return;
    if (engine::LoadingBar* fill = UI_GetLoadingBar(bar, kBuildingProgressFill))
        fill->setPercent(MainCityBuilding_FillPercent(record->GetProgStart(), record->GetProgEnd(),
                                                      GetCurrServerTime()));
    if (record->GetProgType() == enProgType_Build &&
        actors()->FindMainCityBuildingById(record->GetProgID()))
        offerFreeFinish(record->GetProgID());
}

void MainCityBuilding_ClearAllBuildingProgress() {
    const bool reduced = Util_IsGooglePlay_PlanB();
    qorex::CActorManger* city = actors();
    // Every bar leaves now: a refresh running ends with them.
    mainCityBuildingState()->refilling = false;
    mainCityBuildingState()->refilled.clear();
    for (int i = 0; i < city->GetMainCityBuildingLen(); ++i) {
        CMainCityBuilding* actor = city->GetMainCityBuildingByIndex(i);
        if (engine::ListView* list = barListOf(actor->GetProgressLayer())) takeOffFrom(list, 0);
        if (reduced && actor->GetBuildShowState() != enMainCityBuildingCanBuild)
            actor->SetBuildingLightDisplay(false);
    }
}

void MainCityBuilding_BeginBuildingProgress() {
    // A refresh left open ends first: its unfilled bars leave.
    if (mainCityBuildingState()->refilling) MainCityBuilding_EndBuildingProgress();
    const bool reduced = Util_IsGooglePlay_PlanB();
    qorex::CActorManger* city = actors();
    MainCityBuildingState& s = *mainCityBuildingState();
    s.refilling = true;
    s.refilled.clear();
    for (int i = 0; i < city->GetMainCityBuildingLen(); ++i) {
        CMainCityBuilding* actor = city->GetMainCityBuildingByIndex(i);
        // The bars stay until the end: the adds fill them again.
        if (engine::ListView* list = barListOf(actor->GetProgressLayer())) {
            if (!list->getItems().empty()) refilledOf(list);
        }
        if (reduced && actor->GetBuildShowState() != enMainCityBuildingCanBuild)
            actor->SetBuildingLightDisplay(false);
    }
}

void MainCityBuilding_EndBuildingProgress() {
    MainCityBuildingState& s = *mainCityBuildingState();
    if (!s.refilling) return;
    s.refilling = false;
    // Taken first: the bars taken off below are no part of a refresh.
    const auto refilled = std::move(s.refilled);
    s.refilled.clear();
    for (const MainCityBuildingState::Refilled& r : refilled) {
        const std::shared_ptr<engine::Node> node = r.alive.lock();
        auto* list = static_cast<engine::ListView*>(node.get());
        if (list && r.filled < list->getItems().size()) takeOffFrom(list, r.filled);
    }
}

void MainCityBuilding_AddEmptyEffectToSpecialBuilding() {
    for (int type : kIdleTypes) {
        CMainCityBuilding* actor = actors()->FindMainCityBuildingByType(type);
        if (actor && actor->GetBuildLevel() > 0) actor->PlayEmptyParticle(idleParticle());
    }
    CMainCityBuilding* hospital = actors()->FindMainCityBuildingByType(MainCity_Type_Hospital);
    if (hospital && hospital->GetBuildLevel() > 0) hospital->StopEmptyParticle();
}

void MainCityBuilding_AddFuncEffectToSpecialBuilding(int buildingType) {
    CMainCityBuilding* actor = actors()->FindMainCityBuildingByType(buildingType);
    if (actor && actor->GetBuildLevel() > 0)
        actor->PlayEmptyParticle(workParticle(Util_IsGooglePlay_PlanB()));
}

namespace {

bool isUnder(const engine::Node* node, const engine::Node* ancestor) {
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

// The open menu bar's number label of a resource: the one found before while it still hangs in
// the open bar, else looked up again.
engine::TextBMFont* rollLabel(Roll& roll, int resType) {
    const engine::Widget* page = UI_GetPageLayerByName(kMainMenuBarPage);
    if (!page) return nullptr;
    if (std::shared_ptr<engine::Node> known = roll.label.lock()) {
        if (isUnder(known.get(), page)) return static_cast<engine::TextBMFont*>(known.get());
    }
    engine::TextBMFont* label = CommUIFunc_GetMainMenuBarResNumUI(resType);
    if (!label) return nullptr;
    if (roll.label.lock().get() != label) {
        // A label of a new bar gets actions of its own: the old ones may still be listed on the
        // old label.
        roll.label = label->shared_from_this();
        roll.action.reset();
    }
    return label;
}

}  // namespace

void MainCityBuilding_RunMainMenuBarResIconAction(int resType) {
    if (resType < 0 || resType >= kRollSlots) return;
    Roll& roll = mainCityBuildingState()->rolls[static_cast<size_t>(resType)];
    engine::TextBMFont* label = rollLabel(roll, resType);
    if (!label) return;
    const bool power = resType == RES_POWER;
    const int64_t from = GetIntPartOfNumber(byname::Harvest_Res_GetPerNum(resType).value_or(0));
    const int64_t to = GetIntPartOfNumber(CommUIFunc_GetResNumByResType(resType));
    if (!roll.action) {
        roll.numbers = qorex::CActionNumChange::create(power ? 3.0 : 2.0, from, to, !power);
        roll.action =
            engine::Spawn::create({engine::Sequence::create({engine::ScaleTo::create(0.2, 1.4f),
                                                             engine::ScaleTo::create(0.2, 1.0f)}),
                                   roll.numbers});
        roll.action->setTag(kRollActionTag);
    }
    roll.numbers->SetAmounts(from, to);
    // The roll alone still running: starting it again is what stopping it and running a new one
    // would do. Anything else on the label is stopped, as before.
    if (label->getNumberOfRunningActions() == 1 &&
        label->getActionByTag(kRollActionTag) == roll.action.get()) {
        roll.action->start(label);
        return;
    }
    label->stopAllActions();
    label->runAction(roll.action);
}
