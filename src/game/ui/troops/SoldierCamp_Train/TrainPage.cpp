// The training page "UI/SoldierCamp_Train": the building's four troops on a carousel (the one in
// the middle is chosen), its strength and owned count, what the order leaves of the resources,
// and either the amount controls with the train buttons, the running training with cancel and
// speed-up, the lack panel or the lock panel. The rules are the module's (SoldierCamp_Train.cpp).
#include "game/ui/troops/SoldierCamp_Train/TrainPage.h"

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/Timeline.h"
#include "engine/Tweens.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/items/Material_List.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/research/Library_Research/Library_Research.h"
#include "game/ui/troops/SoldierCamp_Destory.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CParticleEffect.h"
#include "qorex/CParticleManager.h"
#include "qorex/CProgManager.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/UIConstants.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include "game/Enum/DataFileType.h"
#include "game/Util/ServerTime.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// With the chosen tier in the middle, the four holders take four neighbouring points: tier 1
// chosen gives 4, 5, 6, 7 and tier 4 chosen gives 1, 2, 3, 4, so seven points cover every case.
constexpr int kPathPoints = 7;  // 2 x (4 - 1) + 1
constexpr int kMiddlePoint = 4;
constexpr float kMaxScale = 1.5f;
constexpr float kScaleDivisor = 1.7f;
constexpr double kSlideSeconds = 0.4;
constexpr int kBaseZOrder = 0;
// A swipe must move more than this to count; a move of exactly 20 either way changes nothing.
constexpr float kSwipeThreshold = 20;
constexpr engine::Color3B kLockedTint{78, 78, 78};
constexpr engine::Color3B kUnusedText{125, 123, 121};
constexpr engine::Color3B kUsedText{61, 47, 36};

// One resource column of the resource panel.
struct ResColumn {
    // The members after resType are widget tags, valid only inside the resource panel. `amount`
    // and `red` are two texts that receive the same string; RefreshResourcePanel shows one of the
    // two.
    int resType;
    int amount, red, icon, iconBg, button;
};
// The chains that pick a flag or a cost by resource type test food, wood and iron and fall through
// to coin, so a fifth row here would read coin's values until each chain is extended.
constexpr ResColumn kColumns[] = {
    {RES_COIN, 106, 558, 171, 1740, 265},
    {RES_WOOD, 176, 557, 172, 1750, 263},
    {RES_FOOD, 108, 559, 174, 1760, 262},
    {RES_IRON, 109, 560, 175, 1770, 264},
};

// The properties panel's value titles and values.
constexpr int kPropTitles[] = {249, 252, 253, 254, 255, 256};
// Paired by index with kPropTitles and with the `titles` and `values` arrays in refreshProperties:
// attack, defence, health, speed, power, load. Speed comes before power here, unlike in
// TroopStrength, so all four lists must change together.
constexpr int kPropValues[] = {257, 258, 259, 260, 261, 262};
constexpr int kPropTypeIcon = 250, kPropStar = 5000, kPropName = 251, kPropElite = 100000;
constexpr int kLibraryText = 734, kLibraryLock = 384;

// `path` may be indexed only while `pathReady` is true. `shown` is filled when the page opens and
// is not renewed by ResetPage. `guide` is left alone when the page closes.
struct PageState {
    std::vector<engine::Vec2> path;  // the 7 points, from 1 (index 0)
    bool pathReady = false;
    ResourceShowFlags shown;
    bool guide = false;
};

// The state is created on first use and never deleted, so no destructor runs for it at program
// exit; LoadPage and DropPage manage its contents instead.
script::ModuleState<PageState>& pageState() {
    static auto* s = new script::ModuleState<PageState>();
    return *s;
}

// The page is looked up by name at each use instead of being kept as a pointer, so a callback that
// runs after closing gets null and can stop.
engine::Widget* soldierTrainPage() {
    return UI_GetPageLayerByName(kSoldierCampTrainPage);
}

engine::Node* panel(int tag) {
    engine::Widget* p = soldierTrainPage();
    return p ? UI_GetNode(p, tag) : nullptr;
}

// The slider is the only store of the chosen count, and its "percent" is a number of troops: with
// 226 trainable the maximum is 226 and full right means 226. GetTrainNum reads it from here, so
// the count is gone once the page closes.
engine::Slider* slider() {
    return UI_GetSlider(panel(kTrainAmountPanel), kTrainSlider);
}
engine::EditBox* editBox() {
    return UI_GetTextField(panel(kTrainAmountPanel), kTrainEdit);
}

// Holder i carries the building's tier i troop; an index outside 1 to 4 would read past the tag
// array. Each holder keeps two values of its own: the user int is its point on the path, the user
// int64 its troop id.
engine::Widget* holder(int index) {  // index from 1
    engine::Node* body = panel(kTrainCarousel);
    return body ? dynamic_cast<engine::Widget*>(
                      UI_GetNode(body, kSoldierCampTrainHolders[static_cast<size_t>(index - 1)]))
                : nullptr;
}

// Null when there is no data manager, and callers also treat a null row as "nothing to show", so
// each use needs its check.
const qorex::CDataRow* warriorRow(int troopId) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(DataFileWarriorData, troopId) : nullptr;
}

// Finds the running training by the army type of the selected building, so the selection must be
// set before this is called. Null means that nothing is being trained there.
qorex::CProgData* trainingRecord() {
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    const int attacker =
        SoldierCamp_Train_AttackerTypeOfBuilding(SoldierCamp_Train_GetCurBuildingType());
    return progs ? progs->GetTroopProgDataByAttackerType(attacker) : nullptr;
}

int buildingLevel() {
    return Util_getMainCityBuildingLvByType(SoldierCamp_Train_GetCurBuildingType());
}

// ---- Carousel

void SoldierCamp_Train_InitSlider() {
    PageState& s = *pageState();
    // The old path is dropped before the markers are looked up. If a marker is absent, pathReady
    // stays false, and both SetSliderData and EventSlide do nothing.
    s.path.clear();
    s.pathReady = false;
    engine::Node* body = panel(kTrainCarousel);
    engine::Node* middle = body ? UI_GetNode(body, kTrainMiddleMark) : nullptr;
    engine::Node* neighbour = body ? UI_GetNode(body, kTrainNeighbourMark) : nullptr;
    if (!middle || !neighbour) return;
    const engine::Vec2 centre = middle->getPosition();
    // Only the horizontal distance between the markers counts, so the points lie on one level
    // line. With the middle at x 300 and the neighbour at 420 the step is 120, and the points are
    // at -60, 60, 180, 300, 420, 540 and 660.
    const engine::Vec2 step{neighbour->getPositionX() - centre.x, 0};
    for (int i = 1; i <= kPathPoints; ++i)
        s.path.push_back(centre + step * static_cast<float>(i - kMiddlePoint));
    s.pathReady = true;
}

// Nearer the middle means further in front: point 4 gives 4, points 3 and 5 give 3, points 1 and 7
// give 1.
int zOrderAt(int point) {
    return kBaseZOrder + (kMiddlePoint - std::abs(kMiddlePoint - point));
}

// Puts a holder on a point at once, without animation, and records the point in its user int,
// which the swipe and the search for the chosen holder rely on. A point off the path leaves the
// holder as it is.
void SoldierCamp_Train_SetSliderData(engine::Widget* h, int point) {
    const PageState& s = *pageState();
    if (!h || point < 1 || point > kPathPoints || !s.pathReady) return;
    h->setPosition(s.path[static_cast<size_t>(point - 1)]);
    h->setScale(SoldierCamp_Train_ScaleAt(point));
    h->setLocalZOrder(zOrderAt(point));
    h->setUserInt(point);
}

void SoldierCamp_Train_InitPlayers() {
    // Works in two passes: the first fills the holders and finds which tier is selected, the
    // second places them, because no position is known before that tier is. A current troop that
    // is not one of these four leaves tier 1 in the middle.
    const std::array<int, 4> troops =
        SoldierCamp_Train_TroopsOfBuilding(SoldierCamp_Train_GetCurBuildingType());
    int selected = 1;
    for (int i = 1; i <= 4; ++i) {
        engine::Widget* h = holder(i);
        if (!h) continue;
        const int troop = troops[static_cast<size_t>(i - 1)];
        h->setUserInt64(troop);
        engine::ImageView* portrait = UI_GetImageView(h, kTrainHolderPortrait);
        engine::Node* lock = UI_GetNode(h, kTrainHolderLock);
        if (portrait) {
            if (const qorex::CDataRow* row = warriorRow(troop))
                portrait->loadTexture(row->GetChar("BUST"), engine::TextureResType::Plist);
            portrait->setColor({255, 255, 255});
        }
        UI_SetVisible(lock, false);
        if (!SoldierCamp_Train_IsSoldierUnlock(troop)) {
            UI_SetVisible(lock, true);
            if (portrait) portrait->setColor(kLockedTint);
        }
        if (troop == SoldierCamp_Train_GetCurTroopId()) selected = i;
    }
    // Shifts all four so that the selected tier lands on point 4. With tier 2 selected the shift
    // is 2, and the holders go to points 3, 4, 5 and 6.
    for (int i = 1; i <= 4; ++i)
        SoldierCamp_Train_SetSliderData(holder(i), i + (kMiddlePoint - selected));
}

// The chosen holder is the one whose stored point is the middle. A swipe stores the new points
// before it animates, so this already gives the new choice while the holders still move.
engine::Widget* SoldierCamp_Train_GetSelectedNode() {
    for (int i = 1; i <= 4; ++i)
        if (engine::Widget* h = holder(i); h && h->getUserInt() == kMiddlePoint) return h;
    return nullptr;
}

// Hiding the swipe button keeps a second swipe from starting while the holders move; SlideEnd
// brings it back.
void SoldierCamp_Train_SlideBegin() {
    UI_SetVisible(panel(kTrainSwipe), false);
}

void SoldierCamp_Train_SlideEnd() {
    // This runs from a delayed action, so the page is looked for again first. The selection must
    // change before ResetPage, which computes the maximum and draws the texts for the current
    // troop.
    if (!soldierTrainPage()) return;
    UI_SetVisible(panel(kTrainSwipe), true);
    if (engine::Widget* selected = SoldierCamp_Train_GetSelectedNode())
        SoldierCamp_Train_SetSelection(SoldierCamp_Train_GetCurBuildingType(),
                                       static_cast<int>(selected->getUserInt64()));
    SoldierCamp_Train_ResetPage();
}

void setZOrdersFromPoints() {
    for (int i = 1; i <= 4; ++i)
        if (engine::Widget* h = holder(i)) h->setLocalZOrder(zOrderAt(h->getUserInt()));
}

// A swipe to the right moves each holder one point up and brings the next lower tier to the
// middle; a swipe to the left does the reverse. With tier 2 chosen (points 3, 4, 5, 6), a move of
// +35 gives 4, 5, 6, 7, and tier 1 is chosen.
void SoldierCamp_Train_EventSlide(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender) return;
    // Holders 1 and 4 are required because they mark the ends of the carousel, and because holder
    // 4 carries the callback that shows the swipe button again; without it the button would stay
    // hidden.
    if (!pageState()->pathReady || !holder(1) || !holder(4)) return;
    const float moved = sender->getTouchEndPosition().x - sender->getTouchBeganPosition().x;
    int delta = 0;
    if (moved > kSwipeThreshold) {
        if (holder(4)->getUserInt() == kPathPoints) return;  // tier 1 is in the middle
        delta = 1;
    } else if (-moved > kSwipeThreshold) {
        if (holder(1)->getUserInt() == 1) return;  // tier 4 is in the middle
        delta = -1;
    } else {
        return;
    }
    const PageState& s = *pageState();
    for (int i = 1; i <= 4; ++i) {
        engine::Widget* h = holder(i);
        if (!h) continue;
        // The checks above already keep neighbouring points inside the path; the clamp also keeps
        // the index into `path` valid if a holder's stored point is out of step.
        const int point = std::clamp(h->getUserInt() + delta, 1, kPathPoints);
        // Stored before the animation starts, since setZOrdersFromPoints and GetSelectedNode read
        // the target point, not the position on screen.
        h->setUserInt(point);
        engine::ActionPtr move = engine::Spawn::create(
            {engine::MoveTo::create(kSlideSeconds, s.path[point - 1]),
             engine::ScaleTo::create(kSlideSeconds, SoldierCamp_Train_ScaleAt(point))});
        // Only the last holder carries the callbacks, so they run once per swipe and not four
        // times. The drawing order switches at 0.2 s, halfway through the move, and SlideEnd
        // follows when the 0.4 s are over.
        if (i == 4) {
            move = engine::Spawn::create(
                {engine::Sequence::create(
                     {move, engine::CallFunc::create(SoldierCamp_Train_SlideEnd)}),
                 engine::Sequence::create({engine::DelayTime::create(kSlideSeconds / 2),
                                           engine::CallFunc::create(setZOrdersFromPoints)})});
        }
        h->runAction(move);
    }
    SoldierCamp_Train_SlideBegin();
}

// ---- Refreshes

void SoldierCamp_Train_RefreshResourceVisibleState() {
    PageState& s = *pageState();
    // Kept in the page state because RefreshResourcePanel asks it, through shownAtLevel, which
    // columns it may switch on.
    s.shown = GetResourceShowFlag(GetSenateBuildLevel());
    engine::Node* res = panel(kTrainResPanel);
    if (!res) return;
    for (const ResColumn& c : kColumns) {
        const bool on = c.resType == RES_FOOD   ? s.shown.food
                        : c.resType == RES_WOOD ? s.shown.wood
                        : c.resType == RES_IRON ? s.shown.iron
                                                : s.shown.coin;
        for (int tag : {c.amount, c.icon, c.iconBg, c.button}) UI_SetVisibleByTag(res, tag, on);
        // The red text starts hidden in each column; RefreshResourcePanel later decides between it
        // and the plain one.
        UI_SetVisibleByTag(res, c.red, false);
    }
}

bool shownAtLevel(int resType) {
    const ResourceShowFlags& f = pageState()->shown;
    return resType == RES_FOOD   ? f.food
           : resType == RES_WOOD ? f.wood
           : resType == RES_IRON ? f.iron
                                 : f.coin;
}

int64_t unitCostOf(const TroopUnitCost& u, int resType) {
    return resType == RES_FOOD   ? u.food
           : resType == RES_WOOD ? u.wood
           : resType == RES_IRON ? u.iron
                                 : u.coin;
}

// Greys the columns by what one unit costs, not by the chosen count, so moving the slider does not
// alter them. A troop absent from the cost cache counts as costing nothing, which greys all four.
void refreshColumns(int troop) {
    engine::Node* res = panel(kTrainResPanel);
    if (!res) return;
    const auto& cache = g_SoldierCamp_TableTrainingResReq();
    const auto it = cache.find(troop);
    const TroopUnitCost unit = it == cache.end() ? TroopUnitCost{} : it->second;
    for (const ResColumn& c : kColumns) {
        const bool used = unitCostOf(unit, c.resType) > 0;
        engine::Node* amount = UI_GetNode(res, c.amount);
        auto* icon = dynamic_cast<engine::Widget*>(UI_GetNode(res, c.icon));
        auto* bg = dynamic_cast<engine::Widget*>(UI_GetNode(res, c.iconBg));
        if (amount) {
            amount->setColor(used ? kUsedText : kUnusedText);
            amount->setOpacity(used ? 255 : 127);
        }
        if (icon) {
            icon->setGray(!used);
            icon->setOpacity(used ? 255 : 127);
        }
        if (bg) {
            bg->setGray(!used);
            bg->setOpacity(used ? 76 : 51);
        }
    }
}

void refreshProperties(const qorex::CDataRow& row, int troop) {
    engine::Node* props = panel(kTrainProps);
    if (!props) return;
    if (auto* icon = UI_GetImageView(props, kPropTypeIcon))
        icon->loadTexture(SoldierCamp_Train_ArmyTypeIcon(row.GetInt("INT_AtkType")),
                          engine::TextureResType::Plist);
    if (auto* star = UI_GetImageView(props, kPropStar)) {
        star->loadTexture(CommUIFunc_GetSoldierStartIconByStarLv(row.GetInt("INT_Level")),
                          engine::TextureResType::Plist);
        star->ignoreContentAdaptWithSize(true);
    }
    const char* titles[] = {"LC_COMMON_ATK_Formation", "LC_COMMON_DEF_Formation",
                            "LC_COMMON_Health",        "LC_COMMON_Speed",
                            "LC_COMMON_Power",         "LC_COMMON_Load"};
    // The values already include the elite bonus, so nothing may be added here: an attack of 200
    // with a buff of 1000 arrives as 220.
    const TroopStrength st = SoldierCamp_Train_GetTroopStrength(troop);
    const int64_t values[] = {st.atk, st.def, st.hp, st.speed, st.power, st.load};
    for (size_t i = 0; i < 6; ++i) {
        UI_SetTextByTag(props, kPropTitles[i], GetGameTextChar(titles[i]));
        UI_SetTextByTag(props, kPropValues[i],
                        GetFormatNumberString(static_cast<double>(values[i])));
    }
    engine::Widget* library = dynamic_cast<engine::Widget*>(UI_GetNode(props, kTrainLibrary));
    engine::Node* libraryLock = library ? UI_GetNode(library, kLibraryLock) : nullptr;
    // All three marks are hidden first because the same widgets serve whichever troop is chosen; a
    // mark from the previous troop would otherwise remain.
    UI_SetVisible(UI_GetNode(props, kPropElite), false);
    UI_SetVisible(library, false);
    UI_SetVisible(libraryLock, false);
    std::string name = GetGameTextChar(row.GetChar("STR_LC_N"));
    // Tiers 1 and 2 show neither mark. Tier 3 or 4 shows the library button with its lock until
    // the elite form is unlocked, then the elite mark and the word before the name.
    if (row.GetInt("INT_Level") > 2 && !st.elite) {
        UI_SetVisible(library, true);
        UI_SetVisible(libraryLock, true);
        // The button can be pressed only when the account has a library building; without one it
        // is still shown, but disabled.
        const qorex::CAccountData* account = GetAccountData();
        if (library)
            library->setEnabled(account && account->GetBuildingInfoByType(MainCity_Type_Library));
    }
    if (st.elite) {
        UI_SetVisible(UI_GetNode(props, kPropElite), true);
        name = GetGameTextChar("LC_COMMON_Elite") + " " + name;
    }
    UI_SetTextByTag(props, kPropName, name);
}

void SoldierCamp_Train_RefreshPage() {
    engine::Widget* p = soldierTrainPage();
    const int troop = SoldierCamp_Train_GetCurTroopId();
    const qorex::CDataRow* row = warriorRow(troop);
    // Without a row for the troop nothing is redrawn, and the page keeps its previous contents.
    if (!p || !row) return;
    refreshColumns(troop);
    refreshProperties(*row, troop);

    const int64_t owned = SoldierCamp_Train_GetHasNum();
    engine::Node* own = UI_GetNode(p, kTrainOwnPanel);
    UI_SetTextByTag(own, kTrainOwnText,
                    GetGameTextChar("LC_COMMON_Own1") + " " +
                        GetFormatNumberString(static_cast<double>(owned)));
    UI_SetVisible(UI_GetNode(own, kTrainDismiss), owned > 0);

    const int buildingType = SoldierCamp_Train_GetCurBuildingType();
    const int need = row->GetInt("INT_PreBuildLevel");
    // The lock panel goes by building level: level 5 against a need of 6 is locked, level 6 is
    // not.
    const bool locked = buildingLevel() < need;
    engine::Node* lock = UI_GetNode(p, kTrainLockPanel);
    UI_SetVisible(lock, locked);
    // For an unlocked troop this shows both train buttons, even while a training runs.
    // RefreshTrainBtnState has to come later, as in ResetPage, to hide them again when there is
    // nothing to offer.
    for (int tag :
         {static_cast<int>(kTrainResPanel), static_cast<int>(kTrainOwnPanel),
          static_cast<int>(kTrainLine), kSoldierCampTrainInstantButton, kSoldierCampTrainButton})
        UI_SetVisibleByTag(p, tag, !locked);
    if (locked) {
        // The text has two slots, filled one after the other: slot 1 takes the level needed, slot
        // 2 the building's name.
        const std::string text =
            GameTextStringReplace(GetGameTextChar("LC_EVENT_army_unlock"), need, 1);
        UI_SetTextByTag(
            lock, kTrainLockText,
            GameTextStringReplace(text, CommUIFunc_GetCityBuildingNameByType(buildingType), 2));
    }
    UI_SetTextByTag(p, kTrainDiamonds,
                    GetFormatNumberString(CommUIFunc_GetResNumByResType(RES_DIAMOND), true));
}

// Sets slider and edit box together so that they show the same count. The maximum goes in before
// the value, so the value is not set against the previous troop's maximum.
void setAmount(int max, int value) {
    if (engine::Slider* s = slider()) {
        s->setMaxPercent(max);
        s->setPercent(value);
    }
    if (engine::EditBox* e = editBox()) {
        e->setInputMode(engine::EditBox::InputMode::Numeric);
        e->setText(GetFormatNumberString(value));
    }
}

void SoldierCamp_Train_RefreshProgAndTraining() {
    engine::Widget* p = soldierTrainPage();
    if (!p) return;
    engine::Node* amount = UI_GetNode(p, kTrainAmountPanel);
    engine::Node* prog = UI_GetNode(p, kTrainProgPanel);
    engine::Node* lack = UI_GetNode(p, kTrainLackPanel);
    // All three panels are hidden first, then at most one is shown: none for a locked troop,
    // progress while a training runs, the lack panel when not even one can be trained, the amount
    // controls otherwise.
    UI_SetVisible(amount, false);
    UI_SetVisible(prog, false);
    UI_SetVisible(lack, false);
    if (!SoldierCamp_Train_IsSelectedUnlock()) {
        // No count stays chosen for a troop that cannot be trained.
        setAmount(0, 0);
        return;
    }
    qorex::CProgData* record = trainingRecord();
    if (record) {
        UI_SetVisible(prog, true);
        const qorex::QXPropertyList& troops = record->GetTroops();
        // The count covers all entries of the training, so 100 and 50 show as 150, while the star
        // and the name below come from the first entry alone.
        int64_t total = 0;
        for (int i = 0; i < troops.Count(); ++i) total += troops.At(i)->GetInt64("ArmyCount");
        UI_SetTextByTag(
            prog, kTrainProgInfo,
            GameTextStringReplace(GetGameTextChar("LC_COMMON_Ordnance_training"), total, 1));
        qorex::StartTimedLoadingBar(UI_GetLoadingBar(prog, kTrainProgBar), record->GetProgStart(),
                                    record->GetProgEnd());
        // The bar takes the start and end times themselves; the countdown takes the seconds still
        // left.
        qorex::StartCountDown(UI_GetTextBMFont(prog, kTrainCountDown),
                              SecondsUntilServerTime(record->GetProgEnd()));
        const qorex::CDataRow* first =
            troops.Count() > 0 ? warriorRow(troops.At(0)->GetInt("ArmyType")) : nullptr;
        if (first) {
            if (auto* star = UI_GetImageView(prog, kTrainProgStar))
                star->loadTexture(
                    CommUIFunc_GetSoldierStartIconByStarLv(first->GetInt("INT_Level")),
                    engine::TextureResType::Plist);
            UI_SetTextByTag(prog, kTrainProgName, GetGameTextChar(first->GetChar("STR_LC_N")));
        }
        // With the slider at 0, GetTrainNum returns 0 and RefreshTrainBtnState disables both
        // buttons while the training runs.
        setAmount(0, 0);
        return;
    }
    // This is the result of the last CalculateRealMaxTrainCnt, so that must have run for the
    // current troop first; ResetPage sees to it.
    const double max = SoldierCamp_Train_GetTrainableMax().max;
    UI_SetVisible(amount, true);
    if (max < 1) {
        UI_SetVisible(amount, false);
        UI_SetVisible(lack, true);
    }
    // The maximum is a real number and only whole troops count: 3.7 gives 3, and 0.6 gives 0 along
    // with the lack panel. The slider starts at its maximum.
    const int whole = static_cast<int>(std::floor(max));
    setAmount(whole, whole);
}

// ---- Controls

void SoldierCamp_Train_EventTrainSliderChange(engine::Slider* sender, engine::Slider::Event event) {
    if (!sender || !soldierTrainPage()) return;
    if (event == engine::Slider::Event::PercentChanged) {
        if (engine::EditBox* e = editBox()) e->setText(GetFormatNumberString(sender->getPercent()));
        // The edit box follows each change, but the costlier refreshes wait for 20 ms between
        // them. If a change at 1000 ms is let through, one at 1010 is skipped and one at 1025
        // passes.
        if (SoldierCamp_Train_TakeColdTime1(GetCurrServerTime())) {
            SoldierCamp_Train_RefreshResourcePanel();
            SoldierCamp_Train_RefreshTrainBtnState();
        }
    } else if (event == engine::Slider::Event::BallUp) {
        // Releasing the knob refreshes without the throttle, because the last change of the drag
        // may have been skipped and would leave old amounts, time and price on the page.
        SoldierCamp_Train_RefreshResourcePanel();
        SoldierCamp_Train_RefreshTrainBtnState();
    }
}

void SoldierCamp_Train_EventEidtDeTach(engine::EditBox* box, engine::EditBox::Event event) {
    if (!box || event != engine::EditBox::Event::Return) return;
    engine::Slider* s = slider();
    if (!s) return;
    // Typed text is cut to a whole count within the slider's range: with a maximum of 226, 12.9
    // becomes 12, -5 becomes 0 and 999 becomes 226. The result is written back to the box and the
    // slider, so both agree.
    double v = std::floor(ToNumber(box->getText()));
    // Written as a negated comparison because NaN fails every comparison; `v < 0` would let it
    // through to the conversion to int.
    if (!(v >= 0)) v = 0;
    v = std::min(v, static_cast<double>(s->getMaxPercent()));
    box->setText(GetFormatNumberString(v));
    s->setPercent(static_cast<int>(v));
    SoldierCamp_Train_RefreshResourcePanel();
    SoldierCamp_Train_RefreshTrainBtnState();
}

// Nothing is cancelled by the button itself: only the Ok callback of the message box leads on to
// CancelTrainConfirm.
void SoldierCamp_Train_EventCancelTrain(engine::Widget*) {
    MessageBox_CreateTwo(
        GetGameTextChar("LC_POPBOX_Confirm_Cancel"), GetGameTextChar("LC_COMMON_Warning"),
        GetGameTextChar("LC_COMMON_Cancel"), {}, {}, GetGameTextChar("LC_COMMON_Ok"),
        [](const MessageBoxParam&) { SoldierCamp_Train_CancelTrainConfirm(); }, {});
}

void SoldierCamp_Train_EventSpeedupTrain(engine::Widget*) {
    // The record is looked up at the press, as the training may have ended since the page was
    // drawn; then nothing opens.
    if (qorex::CProgData* record = trainingRecord())
        SpeedUp_OpenSpeedUpPage(qorex::enProgType_Troops, record->GetProgID());
}

// The button shows for every soldier owned; only those in the city can go, so with all of the
// kind out on marches the player is told why nothing opens.
void SoldierCamp_Train_DestoryTroop(engine::Widget*) {
    const int troop = SoldierCamp_Train_GetCurTroopId();
    if (SoldierCamp_Destory_StackOf(troop, DISMISS_TROOP_CITY) <= 0) {
        TipsManager_ShowTips(GetGameTextChar("LC_ALERT_dismiss_all_marching"));
        return;
    }
    SoldierCamp_Destory_OpenSoldierDestoryPage(troop, DISMISS_TROOP_CITY);
}

void SoldierCamp_Train_EventGotoLibrary(engine::Widget*) {
    const qorex::CDataRow* row = warriorRow(SoldierCamp_Train_GetCurTroopId());
    if (!row) return;
    // The troop's own row names the research to focus on in the library. The button leading here
    // is shown only for tier 3 or 4 without its elite form.
    const int research = row->GetInt("INT_ProResearchType");
    SoldierCamp_Train_ClosePage();
    Library_Research_SetFocus(1, research);
}

void SoldierCamp_Train_EventOpenRes(engine::Widget* sender) {
    // One handler serves the four resource buttons and tells them apart by tag; a sender that
    // matches no column opens the food list.
    int type = RES_FOOD;
    for (const ResColumn& c : kColumns)
        if (sender && sender->getTag() == c.button) type = c.resType;
    Material_List_OpenPage(type);
}

// Listeners belong to the widgets of one page instance, so this must run again for each page
// created. The widgets are reached through their panels because some tags repeat within the page.
void bindHandlers(engine::Widget* p) {
    UI_OnRelease(UI_GetNode(UI_GetNode(p, kTrainTopBar), kTrainBack),
                 [](engine::Widget*) { SoldierCamp_Train_ClosePage(); });
    for (int tag : {kSoldierCampTrainInstantButton, kSoldierCampTrainButton}) {
        if (engine::Button* b = UI_GetButton(p, tag)) {
            b->setTouchEnabled(true);
            // Both train buttons share this listener, which plays the sound when the touch begins
            // and passes every touch event on. EventTrain tells instant from timed training by the
            // sender's tag.
            b->addTouchEventListener([](engine::Widget* sender, engine::TouchEventType t) {
                if (t == engine::TouchEventType::Began)
                    engine::Audio::instance().playEffect("UI_Train_Troops.ogg", false);
                SoldierCamp_Train_EventTrain(sender, t);
            });
        }
    }
    engine::Node* prog = UI_GetNode(p, kTrainProgPanel);
    UI_OnRelease(UI_GetNode(prog, kTrainCancel), SoldierCamp_Train_EventCancelTrain);
    UI_OnRelease(UI_GetNode(prog, kTrainSpeedUp), SoldierCamp_Train_EventSpeedupTrain);
    UI_OnRelease(UI_GetNode(UI_GetNode(p, kTrainOwnPanel), kTrainDismiss),
                 SoldierCamp_Train_DestoryTroop);
    UI_OnRelease(UI_GetNode(UI_GetNode(p, kTrainProps), kTrainLibrary),
                 SoldierCamp_Train_EventGotoLibrary);
    engine::Node* res = UI_GetNode(p, kTrainResPanel);
    for (const ResColumn& c : kColumns)
        UI_OnRelease(UI_GetNode(res, c.button), SoldierCamp_Train_EventOpenRes);
    if (engine::Button* swipe = UI_GetButton(p, kTrainSwipe)) {
        swipe->setTouchEnabled(true);
        // The swipe needs the raw touch events, because EventSlide compares where the touch began
        // with where it ended.
        swipe->addTouchEventListener(SoldierCamp_Train_EventSlide);
    }
    if (engine::Slider* s = slider())
        s->addSliderEventListener(SoldierCamp_Train_EventTrainSliderChange);
    if (engine::EditBox* e = editBox()) e->setEventListener(SoldierCamp_Train_EventEidtDeTach);
}

void addBackgroundEffect(engine::Widget* p) {
    engine::Node* holderNode = UI_GetNode(p, kTrainEffectHolder);
    qorex::CParticleManager* particles = qorex::CParticleManager::GetInstance();
    // The effect is decoration: if the holder, the manager or the effect itself is absent, the
    // page simply opens without it.
    if (!holderNode || !particles) return;
    auto effect = particles->CreateParticleEffect("UI_BG_effect_1.bin");
    if (!effect) return;
    const engine::Size size = holderNode->getContentSize();
    effect->setPosition({size.width / 2, size.height / 2});
    holderNode->addChild(effect, -1);
    qorex::PlayParticleEffect(*effect, 0);
}

}  // namespace

// The scale falls with the distance from the middle: 1.5 in it, then about 0.88, 0.44 and 0.29 at
// distances 1, 2 and 3. The middle is a case of its own because the formula would divide by zero
// there.
float SoldierCamp_Train_ScaleAt(int point) {
    const int d = std::abs(kMiddlePoint - point);
    return d == 0 ? kMaxScale : kMaxScale / (static_cast<float>(d) * kScaleDivisor);
}

int SoldierCamp_Train_GetTrainNum() {
    engine::Slider* s = soldierTrainPage() ? slider() : nullptr;
    return s ? s->getPercent() : 0;
}

void SoldierCamp_Train_SetTrainNum(int count) {
    if (engine::Slider* s = soldierTrainPage() ? slider() : nullptr) s->dragTo(count);
}

// Prepares the data and the selection before creating the page, then binds, labels, lays out and
// draws it. If the page cannot be created, the selection has already moved to the new building.
void SoldierCamp_Train_OpenTrainPage(int buildingType) {
    const int attacker = SoldierCamp_Train_AttackerTypeOfBuilding(buildingType);
    if (attacker == 0 || !qorex::CParticleManager::GetInstance()) return;
    SoldierCamp_Train_RestoreResNum();
    SoldierCamp_Train_InitTrainingResReq();
    // One page at a time: a second opening replaces the first.
    if (soldierTrainPage()) UI_ClosePageLayerByName(kSoldierCampTrainPage);
    int troop = 0;
    // The building is selected with no troop first, because trainingRecord works from the selected
    // building; otherwise it would look up the training of the one shown before.
    SoldierCamp_Train_SetSelection(buildingType, 0);
    qorex::CProgData* record = trainingRecord();
    // A running training decides the troop, so the carousel opens on what is being trained;
    // without one, GetMaxUnlockArmyType chooses.
    if (record && record->GetTroops().Count() > 0)
        troop = record->GetTroops().At(0)->GetInt("ArmyType");
    else
        troop = SoldierCamp_Train_GetMaxUnlockArmyType();
    SoldierCamp_Train_SetSelection(buildingType, troop);

    engine::Widget* p = UI_CreatePageLayerByFileName(kSoldierCampTrainPage);
    if (!p) return;
    p->addSubFlag(qorex::EUIWidgetFlag_HideMapLevel);
    bindHandlers(p);
    UI_SetTextByTag(p, kTrainTitle, CommUIFunc_GetCityBuildingNameByType(buildingType));
    UI_SetTextByTag(UI_GetNode(p, kSoldierCampTrainInstantButton), kTrainInstantTitle,
                    GetGameTextChar("LC_COMMON_Instant_train"));
    UI_SetTextByTag(UI_GetNode(p, kSoldierCampTrainButton), kTrainTitleText,
                    GetGameTextChar("LC_COMMON_Train"));
    UI_SetTextByTag(UI_GetNode(UI_GetNode(p, kTrainProps), kTrainLibrary), kLibraryText,
                    GetGameTextChar("LC_COMMON_Elite"));
    UI_SetTextByTag(UI_GetNode(p, kTrainLackPanel), kTrainLackText,
                    GetGameTextChar("LC_COMMON_Resouece_lack"));
    engine::Node* prog = UI_GetNode(p, kTrainProgPanel);
    if (engine::Button* cancel = UI_GetButton(prog, kTrainCancel))
        cancel->setTitleText(GetGameTextChar("LC_COMMON_Cancel"));
    if (engine::Button* speedUp = UI_GetButton(prog, kTrainSpeedUp))
        speedUp->setTitleText(GetGameTextChar("LC_COMMON_Speed_Up"));
    if (engine::Timeline* timeline = game::util::pageTimeline(p))
        timeline->gotoFrameAndPlay(0, true);
    addBackgroundEffect(p);
    SoldierCamp_Train_RefreshResourceVisibleState();
    // The order matters: InitSlider builds the path that InitPlayers needs to place the holders,
    // and ResetPage comes last because it draws with the visibility flags and the selection
    // already set.
    SoldierCamp_Train_InitSlider();
    SoldierCamp_Train_InitPlayers();
    SoldierCamp_Train_ResetPage();
}

// Each step feeds the next: the resource snapshot gives the trainable maximum,
// RefreshProgAndTraining sets the slider from that maximum, and the last two calls read the
// slider. A reset therefore also discards the count the player had chosen and returns it to the
// maximum, or to 0 when nothing can be trained.
void SoldierCamp_Train_ResetPage() {
    if (!soldierTrainPage() || SoldierCamp_Train_GetCurTroopId() <= 0) return;
    SoldierCamp_Train_RestoreResNum();
    SoldierCamp_Train_CalculateRealMaxTrainCnt();
    SoldierCamp_Train_RefreshPage();
    SoldierCamp_Train_RefreshProgAndTraining();
    SoldierCamp_Train_RefreshResourcePanel();
    SoldierCamp_Train_RefreshTrainBtnState();
}

void SoldierCamp_Train_RefreshResourcePanel() {
    engine::Node* res = panel(kTrainResPanel);
    if (!res) return;
    const TrainCost cost = SoldierCamp_Train_GetTotalTrainingResReq();
    const TrainableMax& flags = SoldierCamp_Train_GetTrainableMax();
    for (const ResColumn& c : kColumns) {
        const int64_t spent = c.resType == RES_FOOD   ? cost.food
                              : c.resType == RES_WOOD ? cost.wood
                              : c.resType == RES_IRON ? cost.iron
                                                      : cost.coin;
        // Red marks a resource that limits the maximum, as found by CalculateRealMaxTrainCnt; it
        // does not depend on the amount left for the chosen count.
        const bool isShort = c.resType == RES_FOOD   ? flags.foodShort
                             : c.resType == RES_WOOD ? flags.woodShort
                             : c.resType == RES_IRON ? flags.ironShort
                                                     : flags.coinShort;
        // Shows what the order would leave, never below zero: 5000 held and 1200 spent leaves
        // 3800, while 5000 held and 5400 spent shows 0.
        const double left =
            std::max(SoldierCamp_Train_GetSnapshotOf(c.resType) - static_cast<double>(spent), 0.0);
        const std::string text = GetFormatNumberString(left, true);
        UI_SetTextByTag(res, c.amount, text);
        UI_SetTextByTag(res, c.red, text);
        // A column hidden at the current senate level gets its texts but must not be made visible
        // here, or it would reappear at the next slider move.
        if (!shownAtLevel(c.resType)) continue;
        UI_SetVisibleByTag(res, c.red, isShort);
        UI_SetVisibleByTag(res, c.amount, !isShort);
    }
}

void SoldierCamp_Train_RefreshTrainBtnState() {
    engine::Widget* p = soldierTrainPage();
    if (!p) return;
    engine::Button* instant = UI_GetButton(p, kSoldierCampTrainInstantButton);
    engine::Button* train = UI_GetButton(p, kSoldierCampTrainButton);
    // Two separate conditions apply: a chosen count above 0 makes the buttons usable, while
    // `offer` below decides whether they are shown. At a count of 0 an offered button stays
    // visible but disabled.
    const bool some = SoldierCamp_Train_GetTrainNum() > 0;
    for (engine::Button* b : {instant, train}) {
        if (!b) continue;
        b->setEnabled(some);
        b->setBright(some);
    }
    // Offered only when no training runs in this building, the troop is unlocked and at least one
    // can be trained.
    const bool offer = !trainingRecord() && SoldierCamp_Train_IsSelectedUnlock() &&
                       SoldierCamp_Train_GetTrainableMax().max >= 1;
    UI_SetVisible(instant, offer);
    UI_SetVisible(train, offer);
    UI_SetVisibleByTag(p, kTrainLine, offer);
    if (!offer) return;
    // The duration and the diamond price come from the same number of seconds, so the two labels
    // agree with each other.
    const double seconds = SoldierCamp_Train_GetTrainTime();
    UI_SetTextByTag(train, kTrainDuration, GetFormatTimeString(seconds));
    UI_SetTextByTag(instant, kTrainInstantPrice,
                    GetFormatNumberString(TimeConvertToDiamond(seconds)));
}

void SoldierCamp_SetOpenForGuide(bool isGuide) {
    pageState()->guide = isGuide;
}
bool SoldierCamp_GetOpenForGuide() {
    return pageState()->guide;
}

// Clears the path along with the page, so pathReady is false until the next opening builds it from
// the new page's markers. The guide flag and the current selection are kept.
void SoldierCamp_Train_ClosePage() {
    MainMenuBar_RefreshResource();
    UI_ClosePageLayerByName(kSoldierCampTrainPage);
    pageState()->path.clear();
    pageState()->pathReady = false;
    Script_gc();
}

void SoldierCamp_Train_LoadPage() {
    // The page state starts afresh before its functions become reachable by name through the
    // registry.
    pageState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::SoldierCamp_Train_OpenTrainPage, SoldierCamp_Train_OpenTrainPage);
    r.define(byname::SoldierCamp_Train_ResetPage, SoldierCamp_Train_ResetPage);
    r.define(byname::SoldierCamp_SetOpenForGuide, SoldierCamp_SetOpenForGuide);
}

void SoldierCamp_Train_DropPage() {
    pageState().drop();
}
