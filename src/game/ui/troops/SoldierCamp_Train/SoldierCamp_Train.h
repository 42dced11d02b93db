// The training module "ui/SoldierCamp_Train": the troop kinds of the four troop buildings and the
// tables other features read (key list, attacker types, type icons, the unit-cost cache), the
// training rules (unlocks, batch and trainable maxima, shortages, cost, time, elite strength) and
// the training protocol (request, cancel, answer). Whole numbers made from factors are computed
// in the factor's own precision, so a floor of a product is exact (200 x 1.13 gives 226).
#pragma once

#include "game/names/SoldierCamp_Train_Names.h"

// The 16 troop ids, highest tier first: entry k (from 1) is troop 17 - k; read in blocks of four
// as one tier each, from tier 4 down (g_SoldierCamp_tableTroopKeyList).
const std::array<int, 16>& g_SoldierCamp_tableTroopKeyList();
// The four troop ids of a troop building type, tier 1 first; all 0 for another type.
std::array<int, 4> SoldierCamp_Train_TroopsOfBuilding(int buildingType);

// The army type a training building type trains (g_SoldierCamp_tableAttackerType): archery
// range TROOP_ARCHER, barracks TROOP_INFANTRY, stable TROOP_CAVALRY, siege workshop
// TROOP_CATAPULT; 0 for any other type.
int SoldierCamp_Train_AttackerTypeOfBuilding(int buildingType);
// The training building of an army type, 0 for any other.
int SoldierCamp_Train_GetBuildingTypeByAttackType(int attackerType);
// The soldier icon of an army type (g_SoldierCamp_ArmyTypeIcon); "" for any other.
std::string SoldierCamp_Train_ArmyTypeIcon(int attackerType);

// One unit's cost of a troop, copied from its warrior row.
struct TroopUnitCost {
    int64_t food = 0, wood = 0, iron = 0, coin = 0;
};
// The cost cache (g_SoldierCamp_TableTrainingResReq): empty until filled; kept for the login.
const std::map<int, TroopUnitCost>& g_SoldierCamp_TableTrainingResReq();
void SoldierCamp_Train_InitTrainingResReq();

// A server factor as a whole count of its hundredths, rounded halves up (1.125 -> 113); nothing
// for NaN, an infinity or a factor beyond +-1,000,000, which no product may take.
std::optional<int64_t> SoldierCamp_Train_Hundredths(double factor);
// floor(count x factor) for a factor in hundredths, exact and clamped to the 64-bit range; 0 for
// a negative product.
int64_t SoldierCamp_Train_FloorTimesHundredths(int64_t count, int64_t hundredths);
// The factor's hundredths; a factor Hundredths refuses is logged under `what` and counts as 1
// (100), so a broken bonus neither overflows a product nor changes it.
int64_t SoldierCamp_Train_UsableHundredths(double factor, std::string_view what);
// floor(count x the usable factor).
int64_t SoldierCamp_Train_ScaleByFactor(int64_t count, double factor, std::string_view what);
// floor(value x (1 + buff / 10000)), exact: the elite form of a strength value.
int64_t SoldierCamp_Train_EliteValue(int64_t value, int64_t eliteBuff);

// The trainable maximum of one troop from its unit cost, the amounts held and the batch maximum,
// with the shortage flags (resources examined coin, wood, food, iron; only a resource that lowers
// the maximum is flagged). The maximum is real; its whole part is what can be trained.
struct TrainableMax {
    double max = 0;
    bool coinShort = false, woodShort = false, foodShort = false, ironShort = false;
};
TrainableMax SoldierCamp_Train_ComputeTrainableMax(const TroopUnitCost& unit, double food,
                                                   double wood, double iron, double coin,
                                                   int64_t batch);

// Current selection (persisting between openings): troop building type and troop id.
void SoldierCamp_Train_SetSelection(int buildingType, int troopId);
int SoldierCamp_Train_GetCurBuildingType();
int SoldierCamp_Train_GetCurTroopId();
// The chosen count: the amount slider's value while the page is open, else 0.
int SoldierCamp_Train_GetTrainNum();
// Moves the open page's amount slider (kept within its maximum), as the player would; nothing
// while the page is closed.
void SoldierCamp_Train_SetTrainNum(int count);

void SoldierCamp_Train_RestoreResNum();
// The amount of a resource (RES_FOOD, RES_WOOD, RES_IRON, RES_COIN) in the last snapshot.
double SoldierCamp_Train_GetSnapshotOf(int resType);
bool SoldierCamp_Train_IsSoldierUnlock(int troopId);
bool SoldierCamp_Train_IsSelectedUnlock();
int SoldierCamp_Train_GetMaxUnlockArmyType();
int64_t SoldierCamp_Train_GetTrainingProductMaxCnt();
void SoldierCamp_Train_CalculateRealMaxTrainCnt();
// The last result of SoldierCamp_Train_CalculateRealMaxTrainCnt.
const TrainableMax& SoldierCamp_Train_GetTrainableMax();
struct TrainCost {
    int64_t food = 0, wood = 0, iron = 0, coin = 0;
};
TrainCost SoldierCamp_Train_GetTotalTrainingResReq();
double SoldierCamp_Train_GetTrainTime();
int SoldierCamp_Train_GetInstantPrice();
int64_t SoldierCamp_Train_GetHasNum();

// The strength of a troop as shown: elite (tier 3 or 4 with its elite form unlocked) adds
// EliteBuff ten-thousandths to attack, defence, health and power; speed and load stay.
struct TroopStrength {
    int64_t atk = 0, def = 0, hp = 0, power = 0, speed = 0, load = 0;
    bool elite = false;
};
TroopStrength SoldierCamp_Train_GetTroopStrength(int troopId);

// The instant-train button's tag; any other button trains on a timer.
inline constexpr int kSoldierCampTrainInstantButton = 210;
inline constexpr int kSoldierCampTrainButton = 211;
void SoldierCamp_Train_EventTrain(engine::Widget* button, engine::TouchEventType type);
void SoldierCamp_Train_CancelTrainConfirm();
void SoldierCamp_Train_OnTroopTrainBack(const std::string& body);

// The slider throttle shared by the training and hospital pages (g_SoldierCamp_CalColdTime1,
// g_SoldierCamp_detalColdTime): true, moving the stamp to `nowMs`, when at least 20 ms of server
// time have passed since the last refresh it let through.
inline constexpr int64_t g_SoldierCamp_detalColdTime = 20;
bool SoldierCamp_Train_TakeColdTime1(int64_t nowMs);

// ---- The training page "UI/SoldierCamp_Train"

inline constexpr const char* kSoldierCampTrainPage = "UI/SoldierCamp_Train";

// Widget tags of "UI/SoldierCamp_Train". Some tags repeat inside the page (262 is a property
// value and the food button, 172 the wood icon and the lock image), so the page reaches each
// through its panel.
enum SoldierCampTrainTag {
    kTrainTopBar = 55,     // holds the back button 30
    kTrainBack = 30,       //
    kTrainTitle = 212,     // text: the building's name
    kTrainCarousel = 392,  // the carousel body: holders, middle marker 385, neighbour mark 391
    kTrainMiddleMark = 385,
    kTrainNeighbourMark = 391,
    kTrainHolderPortrait = 1,  // in a holder: the troop's portrait
    kTrainHolderLock = 2,      // in a holder: the lock mark
    kTrainSwipe = 286,         // button: the carousel's swipe area
    kTrainProps = 2390,        // properties panel
    kTrainOwnPanel = 166,      // owned count 169, dismiss button 170
    kTrainOwnText = 169,
    kTrainDismiss = 170,
    kTrainResPanel = 52,     // the resource columns
    kTrainAmountPanel = 53,  // edit box 134, slider 203
    kTrainEdit = 134,
    kTrainSlider = 203,
    kTrainProgPanel = 181,  // the running training
    kTrainCancel = 182,
    kTrainProgBar = 183,
    kTrainProgInfo = 184,
    kTrainCountDown = 185,
    kTrainSpeedUp = 186,
    kTrainProgStar = 9100,
    kTrainProgName = 9000,
    kTrainLackPanel = 2400,  // text 2430
    kTrainLackText = 2430,
    kTrainLockPanel = 277,  // lock image 172, text 168
    kTrainLockText = 168,
    kTrainInstantTitle = 208,  // in button 210
    kTrainInstantPrice = 387,  // in button 210
    kTrainTitleText = 209,     // in button 211
    kTrainDuration = 382,      // in button 211
    kTrainLine = 269,
    kTrainDiamonds = 1810,
    kTrainEffectHolder = 3288,
    kTrainLibrary = 733,  // in the properties panel: text 734, lock image 384
};
// The carousel holders of tiers 1 to 4, inside the carousel body.
inline constexpr std::array<int, 4> kSoldierCampTrainHolders = {386, 388, 383, 282};
// The scale of a holder at path point p (1 to 7; 4 is the middle): 1.5 / (d x 1.7) at a
// distance d from the middle, 1.5 in it.
float SoldierCamp_Train_ScaleAt(int point);

// Opens the page for a troop building type; nothing for another type.
void SoldierCamp_Train_OpenTrainPage(int buildingType);
// Recomputes and redraws the open page; nothing while it is closed or no troop is chosen.
void SoldierCamp_Train_ResetPage();
// Refreshes the resource panel and the train buttons (the slider's and edit box's refresh).
void SoldierCamp_Train_RefreshResourcePanel();
void SoldierCamp_Train_RefreshTrainBtnState();
// The tutorial's flag; nothing on the page depends on it.
void SoldierCamp_SetOpenForGuide(bool isGuide);
bool SoldierCamp_GetOpenForGuide();
// Refreshes the menu bar's resources, closes the page, forgets its widgets and path.
void SoldierCamp_Train_ClosePage();
