// The hospital page "UI/Hospital_Repair": the capacity, a row per wounded stack with its slider
// and edit box, what the chosen heal leaves of the resources, its time and price, heal all, and
// the running heal's progress panel. The rules and requests are the module's.
#include "game/ui/troops/Hospital_Repair/HospitalPage.h"

#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/city/SpeedUpPage.h"
#include "game/ui/items/Material_List.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/troops/SoldierCamp_Destory.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CProgManager.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/UIConstants.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Page widgets.
enum : int {
    // The back button is looked up inside this holder rather than on the page.
    kBackHolder = 269,
    kBack = 30,
    kTitle = 212,
    kCapacityLabel = 10000,
    kCapacity = 10001,
    kEmptyText = 21199,
    kHealAllLabel = 21099,
    kWoundedLabel = 381,
    kWoundedTotal = 3890,
    kWoundedOfCapacity = 390,
    kChosenLabel = 384,
    kChosenTotal = 391,
    kHealLabel = 209,
    kHealTime = 382,
    kInstantLabel = 208,
    kInstantPrice = 387,
    kDiamondImage = 386,
    kBottomBg1 = 206,
    kBottomBg2 = 207,
    // These four are children of the progress panel and are looked up from it.
    kProgBar = 270,
    kProgText = 271,
    kProgCountDown = 272,
    kProgSpeedUp = 273,
};
// Row widgets.
enum : int {
    kRowFace = 195,
    kRowName = 196,
    kRowWoundedLabel = 197,
    kRowWounded = 199,
    kRowChosenLabel = 200,
    kRowEdit = 134,
    kRowEditBg = 202,
    kRowSlider = 203,
    kRowDismiss = 153,
    kRowAtkIcon = 152,
    kRowLack = 354,
};
// Shown and hidden together with the slider. The same three numbers also occur in kRes as tags on
// the page, so these must be looked up from the row.
constexpr int kRowSliderBgs[] = {108, 109, 176};
// g_SoldierCamp_ArmyLevelStarTag: the star image of a row by star level 1 to 4.
constexpr int kRowStars[] = {45, 112, 113, 114};

// One resource: its figure, icon and button on the page.
struct ResWidgets {
    int resType;
    int figure, icon, button;
};
// The code that uses this table tests for food, wood and iron and takes anything else as coin. A
// fifth resource would need its own branch there as well as an entry here.
constexpr ResWidgets kRes[] = {
    {RES_COIN, 106, 171, 317},
    {RES_WOOD, 176, 172, 315},
    {RES_FOOD, 108, 174, 314},
    {RES_IRON, 109, 175, 316},
};

struct PageState {
    // m_tableListItemCache: a row widget per list position (index + 1), with its handlers.
    std::vector<std::shared_ptr<engine::Layout>> cache;
    // Read once per opening and shown both alone and as the part after the slash beside the
    // wounded total.
    int64_t capacity = 0;   // m_canRepairMaxNum
    // A snapshot taken on opening and on a repair notice; RefreshRepairNum shows it without
    // counting again.
    int64_t wounded = 0;    // m_hasNum
    // Server time at which dragging a slider last refreshed the totals.
    int64_t coldTime2 = 0;  // g_SoldierCamp_CalColdTime2
};

// Created on first use and never deleted; Hospital_Repair_LoadPage resets its content.
script::ModuleState<PageState>& pageState() {
    static auto* s = new script::ModuleState<PageState>();
    return *s;
}

// The page is looked up by name at every use instead of keeping a pointer, so a closed page yields
// null and not a stale address.
engine::Widget* hospitalRepairPage() {
    return UI_GetPageLayerByName(kHospitalRepairPage);
}

// The first record of the Treat type stands for the running heal; null means that no heal is
// running.
qorex::CProgData* healRecord() {
    qorex::CProgManager* progs = qorex::CProgManager::GetInstance();
    if (!progs || progs->GetProgDataCount(qorex::enProgType_Treat) <= 0) return nullptr;
    return progs->GetProgDataByTypeIndex(qorex::enProgType_Treat, 0);
}

// The row widget of a list position (from 1) while the page is open.
engine::Layout* rowWidget(int position) {
    const auto& cache = pageState()->cache;
    // The bound is the cache, not the current rows: the cache only grows while the page is used,
    // so it can hold more widgets than there are wounded stacks.
    if (!hospitalRepairPage() || position < 1 || static_cast<size_t>(position) > cache.size())
        return nullptr;
    return cache[static_cast<size_t>(position - 1)].get();
}

// The list position of the row a row widget's child belongs to; 0 for none.
int rowPositionOf(const engine::Node* child) {
    const auto& rows = Hospital_Repair_GetRows();
    // Climbs from the touched control to the row that contains it. The tag alone is not enough,
    // since child tags can fall into the range of positions: with 150 rows the edit box's tag 134
    // would pass as a position. Comparing the node with the cached widget of that position rules
    // this out.
    for (const engine::Node* n = child; n; n = n->getParent()) {
        const int tag = n->getTag();
        if (tag >= 1 && static_cast<size_t>(tag) <= rows.size() && rowWidget(tag) == n) return tag;
    }
    return 0;
}

// Every row's slider and edit box show the module's counts.
void showCounts() {
    // Needed after any change that can touch several rows, such as rebalancing or healing all.
    const auto& rows = Hospital_Repair_GetRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::Layout* row = rowWidget(static_cast<int>(i + 1));
        if (!row) continue;
        if (engine::Slider* s = UI_GetSlider(row, kRowSlider))
            s->setPercent(static_cast<int>(rows[i].count));
        if (engine::EditBox* e = UI_GetTextField(row, kRowEdit))
            e->setText(GetFormatNumberString(static_cast<double>(rows[i].count)));
    }
}

// Common end of every row change. Rebalancing comes first because it can alter counts, which the
// button state, the totals and the remaining resources are then read from. The position counts
// from 1, the module's rows from 0.
void afterRowChange(int position, bool rebalance, bool totals) {
    if (rebalance) {
        Hospital_Repair_UpdateRepairNums(static_cast<size_t>(position - 1));
        showCounts();
    }
    Hospital_Repair_RefreshRepairBtnState();
    if (totals) Hospital_Repair_RefreshRepairNum();
    Hospital_Repair_RefreshTitlePanel();
}

void Hospital_Repair_EventRepairSliderChange(engine::Slider* sender, engine::Slider::Event event) {
    const int k = rowPositionOf(sender);
    if (k <= 0 || !sender) return;
    if (event == engine::Slider::Event::PercentChanged) {
        // The new count goes to the module before anything is redrawn, because the refreshes below
        // read it from there.
        Hospital_Repair_PickRowCount(static_cast<size_t>(k - 1), sender->getPercent());
        // The dragged row's own edit box follows on every event; only the costlier work below is
        // rate limited.
        if (engine::EditBox* e = UI_GetTextField(rowWidget(k), kRowEdit))
            e->setText(GetFormatNumberString(sender->getPercent()));
        // Rebalancing and totals have separate time limits. If the cold time were 100 and the last
        // stamp 1,000, a change at 1,050 would skip the totals, while one at 1,100 would show them
        // and move the stamp to 1,100.
        const int64_t now = GetCurrServerTime();
        const bool rebalance = SoldierCamp_Train_TakeColdTime1(now);
        int64_t& stamp2 = pageState()->coldTime2;
        const bool totals = now - stamp2 >= g_SoldierCamp_detalColdTime;
        if (totals) stamp2 = now;
        afterRowChange(k, rebalance, totals);
    } else if (event == engine::Slider::Event::BallUp) {
        // Letting go runs everything regardless of the time limits, so changes skipped during the
        // drag are caught up.
        afterRowChange(k, true, true);
    }
}

void Hospital_Repair_EventEidtDeTach(engine::EditBox* box, engine::EditBox::Event event) {
    // Typing has no effect until the input is finished; other edit box events are ignored.
    if (!box || event != engine::EditBox::Event::Return) return;
    const int k = rowPositionOf(box);
    engine::Slider* slider = k > 0 ? UI_GetSlider(rowWidget(k), kRowSlider) : nullptr;
    if (!slider) return;
    // The text becomes a whole number between 0 and the slider's maximum. With a maximum of 10,
    // "7.9" gives 7, "12" gives 10 and "-3" gives 0.
    double v = std::floor(ToNumber(box->getText()));
    // Written as a negated comparison so that it also catches NaN, for which every ordinary
    // comparison is false.
    if (!(v >= 0)) v = 0;
    v = std::min(v, static_cast<double>(slider->getMaxPercent()));
    // The cleaned value is written back, so edit box, slider and module hold the same count.
    box->setText(GetFormatNumberString(v));
    slider->setPercent(static_cast<int>(v));
    Hospital_Repair_PickRowCount(static_cast<size_t>(k - 1), static_cast<int64_t>(v));
    afterRowChange(k, true, true);
}

void Hospital_Repair_EventDestoryTroop(engine::Widget* sender) {
    const int k = rowPositionOf(sender);
    const auto& rows = Hospital_Repair_GetRows();
    // Position 0 means the sender belongs to no row; it must be ruled out before the index below
    // subtracts 1.
    if (k <= 0) return;
    SoldierCamp_Destory_OpenSoldierDestoryPage(rows[static_cast<size_t>(k - 1)].armyType,
                                               DISMISS_TROOP_REPAIR);
}

void Hospital_Repair_EventRepairAll(engine::Widget*) {
    if (!hospitalRepairPage()) return;
    Hospital_Repair_HealAllRows();
    // The edit boxes show the whole counts the sliders keep.
    showCounts();
    // The counts are final at this point, so buttons, totals and remaining resources are simply
    // redrawn from them.
    Hospital_Repair_RefreshRepairBtnState();
    Hospital_Repair_RefreshRepairNum();
    Hospital_Repair_RefreshTitlePanel();
}

void Hospital_Repair_EventSpeedupRepair(engine::Widget*) {
    // The heal may have ended since the panel was drawn; without a record the tap does nothing.
    if (qorex::CProgData* record = healRecord())
        SpeedUp_OpenSpeedUpPage(qorex::enProgType_Treat, record->GetProgID());
}

void Hospital_Repair_EventOpenRes(engine::Widget* sender) {
    // Food is the fallback for a sender that matches none of the resource buttons.
    int type = RES_FOOD;
    for (const ResWidgets& r : kRes)
        if (sender && sender->getTag() == r.button) type = r.resType;
    Material_List_OpenPage(type);
}

// Hospital_Repair_GetCacheItemBuIndex: the row widget of a position, cloned once with its
// handlers and kept across openings.
engine::Layout* cachedRow(engine::Widget* p, int position) {
    auto& cache = pageState()->cache;
    const auto index = static_cast<size_t>(position - 1);
    if (position < 1) return nullptr;
    // A slot can exist and still be empty, so both the size and the pointer are tested.
    if (index < cache.size() && cache[index]) return cache[index].get();
    std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(UI_GetLayout(p, kHospitalRowTemplate));
    if (!row) return nullptr;
    // Listeners are attached only to a fresh clone. A reused row already has them, and they find
    // their position through the row's tag, not through a captured number.
    if (engine::EditBox* e = UI_GetTextField(row.get(), kRowEdit))
        e->setEventListener(Hospital_Repair_EventEidtDeTach);
    if (engine::Slider* s = UI_GetSlider(row.get(), kRowSlider))
        s->addSliderEventListener(Hospital_Repair_EventRepairSliderChange);
    UI_OnRelease(UI_GetNode(row.get(), kRowDismiss), Hospital_Repair_EventDestoryTroop);
    // The cache only grows here. Enlarging it moves the shared pointers but not the widgets, so
    // row pointers handed out earlier stay valid.
    if (cache.size() <= index) cache.resize(index + 1);
    cache[index] = row;
    return row.get();
}

void fillRow(engine::Layout* row, const HospitalRow& data) {
    const qorex::CDataManager* dm = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* w = dm ? dm->GetGameData(DataFileWarriorData, data.armyType) : nullptr;
    if (w) {
        if (auto* face = UI_GetImageView(row, kRowFace))
            face->loadTexture(w->GetChar("Icon"), engine::TextureResType::Plist);
        UI_SetTextByTag(row, kRowName, GetGameTextChar(w->GetChar("STR_LC_N")));
        if (auto* icon = UI_GetImageView(row, kRowAtkIcon))
            icon->loadTexture(SoldierCamp_Train_ArmyTypeIcon(w->GetInt("INT_AtkType")),
                              engine::TextureResType::Plist);
    }
    // Without a data row the level is 0, which matches no star, so all four are hidden. Level 3
    // shows only the third one, tag 113.
    const int level = w ? w->GetInt("INT_Level") : 0;
    for (int i = 0; i < 4; ++i) UI_SetVisibleByTag(row, kRowStars[i], level == i + 1);
    UI_SetTextByTag(row, kRowWoundedLabel, GetGameTextChar("LC_COMMON_Capacity"));
    UI_SetTextByTag(row, kRowChosenLabel, GetGameTextChar("LC_COMMON_Units_Produce_Capacity"));
    UI_SetTextByTag(row, kRowLack, GetGameTextChar("LC_COMMON_Resouece_lack"));
    UI_SetTextByTag(row, kRowWounded, GetFormatNumberString(static_cast<double>(data.wounded)));
    if (engine::EditBox* e = UI_GetTextField(row, kRowEdit)) {
        e->setText("0");
        e->setInputMode(engine::EditBox::InputMode::Numeric);
    }
    if (engine::Slider* s = UI_GetSlider(row, kRowSlider)) {
        // The slider counts soldiers, not percentages: its maximum is the row's `max`, and its
        // position is used directly as the chosen count.
        s->setMaxPercent(static_cast<int>(data.max));
        s->setPercent(0);
    }
    // A row with a maximum below 1 offers nothing to choose: slider, edit box and their decoration
    // give way to the lack text. Dismissing remains possible in both cases.
    const bool canChoose = data.max >= 1;
    std::vector<int> controls = {kRowEdit, kRowEditBg, kRowSlider, kRowChosenLabel};
    controls.insert(controls.end(), std::begin(kRowSliderBgs), std::end(kRowSliderBgs));
    for (int tag : controls) UI_SetVisibleByTag(row, tag, canChoose);
    UI_SetVisibleByTag(row, kRowDismiss, true);
    UI_SetVisibleByTag(row, kRowLack, !canChoose);
}

void Hospital_Repair_RefreshResourceVisibleState(engine::Widget* p) {
    const ResourceShowFlags f = GetResourceShowFlag(GetSenateBuildLevel());
    for (const ResWidgets& r : kRes) {
        const bool on = r.resType == RES_FOOD   ? true
                        : r.resType == RES_WOOD ? f.wood
                        : r.resType == RES_IRON ? f.iron
                                                : f.coin;
        // Figure, icon and button of a resource are switched together, so a resource not yet
        // opened leaves no part behind.
        for (int tag : {r.figure, r.icon, r.button}) UI_SetVisibleByTag(p, tag, on);
    }
}

}  // namespace

void Hospital_Repair_OpenRepairPage() {
    // An open page is closed and built anew, so the setup below always works on a fresh one.
    if (UI_GetPageLayerByName(kHospitalRepairPage)) UI_ClosePageLayerByName(kHospitalRepairPage);
    PageState& s = *pageState();
    s.capacity = Hospital_Repair_GetCurrCapacity();
    Hospital_Repair_RestoreResNum();
    SoldierCamp_Train_InitTrainingResReq();
    engine::Widget* p = UI_CreatePageLayerByFileName(kHospitalRepairPage);
    if (!p) return;
    p->addSubFlag(qorex::EUIWidgetFlag_HideMapLevel);
    UI_OnRelease(UI_GetNode(UI_GetNode(p, kBackHolder), kBack),
                 [](engine::Widget*) { Hospital_Repair_Close(); });
    // Both heal buttons share one touch handler, which belongs to the module and not to this page
    // code.
    for (int tag : {static_cast<int>(kHospitalHeal), static_cast<int>(kHospitalInstantHeal)}) {
        if (engine::Button* b = UI_GetButton(p, tag)) {
            b->setTouchEnabled(true);
            b->addTouchEventListener(Hospital_Repair_EventRepair);
        }
    }
    UI_OnRelease(UI_GetNode(p, kHospitalHealAll), Hospital_Repair_EventRepairAll);
    UI_OnRelease(UI_GetNode(UI_GetNode(p, kHospitalProgPanel), kProgSpeedUp),
                 Hospital_Repair_EventSpeedupRepair);
    for (const ResWidgets& r : kRes)
        UI_OnRelease(UI_GetNode(p, r.button), Hospital_Repair_EventOpenRes);
    const std::pair<int, const char*> texts[] = {
        {kTitle, "LC_BUILD_Hospital_name"},
        {kCapacityLabel, "LC_BUILD_My_Troops_4"},
        {kEmptyText, "LC_COMMON_no_damaged_unit"},
        {kHealAllLabel, "LC_COMMON_Max"},
        {kWoundedLabel, "LC_COMMON_Capacity"},
        {kChosenLabel, "LC_COMMON_Units_Produce_Capacity"},
        {kHealLabel, "LC_COMMON_Heal"},
        {kInstantLabel, "LC_COMMON_Instant_repair"},
    };
    for (const auto& [tag, key] : texts) UI_SetTextByTag(p, tag, GetGameTextChar(key));
    if (engine::Button* speedUp = UI_GetButton(UI_GetNode(p, kHospitalProgPanel), kProgSpeedUp))
        speedUp->setTitleText(GetGameTextChar("LC_COMMON_Speed_Up"));
    const std::string capacity = GetFormatNumberString(static_cast<double>(s.capacity));
    UI_SetTextByTag(p, kCapacity, capacity);
    UI_SetTextByTag(p, kWoundedOfCapacity, "/" + capacity);
    // Must be set before RefreshRepairNum below, which shows this snapshot.
    s.wounded = Hospital_Repair_GetTotalRepairNum();
    Hospital_Repair_RefreshResourceVisibleState(p);
    Hospital_Repair_ResetList();  // the row maxima come with the rows
    Hospital_Repair_RefreshTitlePanel();
    Hospital_Repair_RefreshProg();
    Hospital_Repair_RefreshRepairNum();
    Hospital_Repair_RefreshRepairBtnState();
}

void Hospital_Repair_RepairNtfRefresh() {
    // Snapshot, stock and rows are brought up to date even while the page is closed; only the
    // drawing after the test needs an open page.
    pageState()->wounded = Hospital_Repair_GetTotalRepairNum();
    Hospital_Repair_RestoreResNum();
    Hospital_Repair_RebuildRows();
    if (!hospitalRepairPage()) return;
    Hospital_Repair_RefreshProg();
    Hospital_Repair_ResetList();
    Hospital_Repair_RefreshRepairNum();
    Hospital_Repair_RefreshRepairBtnState();
    Hospital_Repair_RefreshTitlePanel();
}

void Hospital_Repair_ResetList() {
    engine::Widget* p = hospitalRepairPage();
    // The rows are rebuilt before the page test, so the module's data is current even if nothing
    // can be drawn.
    Hospital_Repair_RebuildRows();
    if (!p) return;
    engine::ListView* list = UI_GetListView(p, kHospitalList);
    // Removing the rows from the list doesn't destroy them, because the cache still shares their
    // ownership.
    if (list) list->removeAllItems();
    const auto& rows = Hospital_Repair_GetRows();
    // The rows go into the list's container as they are filled and are laid out once at the
    // end: a list laid out again per row costs the square of the rows.
    engine::Layout* items = list ? list->getInnerContainer() : nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int position = static_cast<int>(i + 1);
        engine::Layout* row = cachedRow(p, position);
        // Without a widget for this position the list ends here; the rows already added remain.
        if (!row) break;
        // rowPositionOf depends on this tag, which must equal the row's position counted from 1.
        row->setTag(position);
        row->setVisible(true);
        fillRow(row, rows[i]);
        // The cached shared pointer itself is added, so the cache and the container own the row
        // together.
        if (items) items->addChild(pageState()->cache[i], 0);
    }
    if (list) list->doLayout();
    UI_SetVisibleByTag(p, kEmptyText, rows.empty());
    if (engine::Button* all = UI_GetButton(p, kHospitalHealAll)) {
        all->setEnabled(!rows.empty());
        all->setBright(!rows.empty());
    }
}

void Hospital_Repair_RefreshRepairBtnState() {
    engine::Widget* p = hospitalRepairPage();
    if (!p) return;
    const int bottom[] = {kHospitalInstantHeal,
                          kHospitalHeal,
                          kHospitalHealAll,
                          kInstantLabel,
                          kHealLabel,
                          kWoundedLabel,
                          kChosenLabel,
                          kHealAllLabel,
                          kHealTime,
                          kInstantPrice,
                          kWoundedOfCapacity,
                          kChosenTotal,
                          kWoundedTotal,
                          kDiamondImage,
                          kBottomBg1,
                          kBottomBg2};
    const qorex::CAccountData* account = GetAccountData();
    // The bottom area is hidden when there is no account, when nothing is wounded and while a heal
    // is running, whose progress panel is shown instead.
    const bool hidden = !account || account->GetRepairLen() == 0 || healRecord();
    for (int tag : bottom) UI_SetVisibleByTag(p, tag, !hidden);
    // The heal buttons are hidden during a running heal, so their enabled state need not be set.
    if (healRecord()) return;
    // At least one chosen soldier is needed for either heal button to be usable.
    const bool some = Hospital_Repair_GetCurrTotalRepairNum() > 0;
    for (int tag : {static_cast<int>(kHospitalHeal), static_cast<int>(kHospitalInstantHeal)}) {
        if (engine::Button* b = UI_GetButton(p, tag)) {
            b->setEnabled(some);
            b->setBright(some);
        }
    }
}

void Hospital_Repair_RefreshRepairNum() {
    engine::Widget* p = hospitalRepairPage();
    if (!p) return;
    // The wounded total comes from the snapshot; the chosen total, the time and the price are
    // asked from the module on each call.
    UI_SetTextByTag(p, kWoundedTotal, std::to_string(pageState()->wounded));
    UI_SetTextByTag(
        p, kChosenTotal,
        GetFormatNumberString(static_cast<double>(Hospital_Repair_GetCurrTotalRepairNum())));
    UI_SetTextByTag(p, kHealTime,
                    GetFormatTimeString(static_cast<double>(Hospital_Repair_GetRepairTime())));
    UI_SetTextByTag(p, kInstantPrice, GetFormatNumberString(Hospital_Repair_GetInstantPrice()));
}

void Hospital_Repair_RefreshTitlePanel() {
    engine::Widget* p = hospitalRepairPage();
    if (!p) return;
    // Shows what would be left after the chosen heal. The stock itself is not changed, so moving a
    // slider back restores the figures.
    const HospitalStock& stock = Hospital_Repair_GetStock();
    const HospitalStock cost = Hospital_Repair_GetTotalRepairResReq();
    for (const ResWidgets& r : kRes) {
        const double left = r.resType == RES_FOOD   ? stock.food - cost.food
                            : r.resType == RES_WOOD ? stock.wood - cost.wood
                            : r.resType == RES_IRON ? stock.iron - cost.iron
                                                    : stock.coin - cost.coin;
        // A cost above the stock is shown as 0: 500 food against a cost of 620 doesn't appear as
        // -120.
        UI_SetTextByTag(p, r.figure, GetFormatNumberString(std::max(left, 0.0), true));
    }
}

void Hospital_Repair_RefreshProg() {
    engine::Widget* p = hospitalRepairPage();
    engine::Node* panel = p ? UI_GetNode(p, kHospitalProgPanel) : nullptr;
    if (!panel) return;
    // Hidden first, so the panel also disappears when this is called after the heal has ended.
    panel->setVisible(false);
    qorex::CProgData* record = healRecord();
    if (!record) return;
    int64_t total = 0;
    const qorex::QXPropertyList& lines = record->GetRepairs();
    // One heal can cover several troop types; the panel names the sum over all its lines, so lines
    // of 40 and 25 give 65.
    for (int i = 0; i < lines.Count(); ++i) total += lines.At(i)->GetInt64("ArmyCount");
    panel->setVisible(true);
    UI_SetTextByTag(panel, kProgText,
                    GameTextStringReplace(GetGameTextChar("LC_COMMON_Reparing_title"), total, 1));
    // The bar runs between the record's start and end, so a page opened in the middle of a heal
    // starts at the matching point, not at zero.
    qorex::StartTimedLoadingBar(UI_GetLoadingBar(panel, kProgBar), record->GetProgStart(),
                                record->GetProgEnd());
    qorex::StartCountDown(UI_GetTextBMFont(panel, kProgCountDown),
                          SecondsUntilServerTime(record->GetProgEnd()));
}

void Hospital_Repair_Close() {
    MainMenuBar_RefreshResource();
    UI_ClosePageLayerByName(kHospitalRepairPage);
    // Clears the module's rows but not the widget cache, which serves the next opening.
    Hospital_Repair_ClearRows();
    Script_gc();
}

void Hospital_Repair_PerClear() {
    // Releases the widgets kept across openings; the next ResetList clones them again on demand.
    pageState()->cache.clear();
}

void Hospital_Repair_LoadPage() {
    // Empties cache, snapshot and time stamp before the functions below become reachable by name.
    pageState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Hospital_Repair_OpenRepairPage, Hospital_Repair_OpenRepairPage);
    r.define(byname::Hospital_Repair_RepairNtfRefresh, Hospital_Repair_RepairNtfRefresh);
    r.define(byname::Hospital_Repair_Close, Hospital_Repair_Close);
    r.define(byname::Hospital_Repair_PerClear, Hospital_Repair_PerClear);
    r.define(byname::Hospital_Repair_RefreshProg, Hospital_Repair_RefreshProg);
    r.define(byname::Hospital_Repair_ResetList, Hospital_Repair_ResetList);
    r.define(byname::Hospital_Repair_RefreshRepairBtnState, Hospital_Repair_RefreshRepairBtnState);
    r.define(byname::Hospital_Repair_RefreshRepairNum, Hospital_Repair_RefreshRepairNum);
}
