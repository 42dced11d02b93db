// The module `ui/SpeedUpPage`: the speed-up page of every kind of running progress.
#include "game/ui/city/SpeedUpPage.h"

#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/city/BuildingFuncMenu/BuildingFuncMenu.h"
#include "game/ui/tasks/Task_Detail.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CParticleEffect.h"
#include "qorex/CParticleManager.h"
#include "qorex/CProgManager.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the page that shortens a running progress with items, a free finish or an automatic
// speed-up. Opening it stores the progress type and id in one shared state, and nearly everything
// else reads that state and looks the live record up again. SpeedUp_RefreshProgress copies the
// record's times first, because the free row and the automatic price are computed from the copies;
// chooseByType then picks the item lists from which the rows are built. A touched row finds its
// item through its tag, which is its place in the row table counted from 1. Requests change
// nothing locally: SpeedUp_UpdateData redraws times and counts from the record and closes the page
// once that is gone.
enum : int {
    kTitle = 6000,
    kHeader = 1001,
    kInfoLine = 1006,
    kBar = 1004,
    kCountDown = 418,
    kAutoButton = 219,
    kAutoLabel = 220,
    kAutoEffectHolder = 210,
    kBack = 4000,
    kBackInner = 30,
    kFreeTemplate = 2001,
    kItemTemplate = 3001,
    kBuyDiamonds = 1255,
    kDiamonds = 936,
    kTouchCatcher = 9300,
    kBatchLabel = 92,
    // Item row.
    kRowIcon = 3003,
    kRowName = 3004,
    kRowDesc = 3005,
    kRowOwnLabel = 3012,
    kRowOwnCount = 3013,
    kRowUseLabel = 3011,
    kRowBuy = 3002,
    kRowBuyLabel = 3006,
    kRowPrice = 3008,
    kRowCaption = 550,
    // Free row.
    kFreeRowTag = 9999999,
    kFreeIcon = 2004,
    kFreeName = 2005,
    kFreeDesc = 2006,
    kFreeCountTitle = 2007,
    kFreeCountDown = 2008,
    kFreeButton = 2002,
    kFreeButtonLabel = 2003,
    kEffectTag = 999,
};

constexpr double kSpeedUpWarningRate = 1.5;  // m_speedUpWarningRate
constexpr double kWarningFloorSeconds = 1800;
constexpr int kPopBatchUseButtonRate = 4;  // m_popBtachUseButtonRate
constexpr float kBatchButtonOffsetX = 10;

// The pointers are borrowed: the row layout is owned by the state's cache, and the count text is a
// child of it. An entry is therefore good only as long as its cached layout lives.
struct RowData {
    engine::Text* ownCount = nullptr;
    int itemID = 0;
    engine::Widget* row = nullptr;
};

// A progType and progID of 0 mean that no progress is being served. rows[i] and cache[i] belong to
// the row with tag i + 1; closing the page empties rows but keeps cache, so the next opening
// reuses the layouts. combItems points at the constant lists of SpeedUpItems.h, which live as long
// as the program.
struct SpeedUpState {
    int progType = 0;
    int progID = 0;
    int useItemID = 0;
    int64_t startProgVal = 0;
    int64_t endProgVal = 0;
    std::vector<const std::vector<int>*> combItems;      // m_tableCombItems
    std::vector<RowData> rows;                           // index - 1
    std::shared_ptr<engine::Layout> freeRow;             // m_freeListItem
    std::vector<std::shared_ptr<engine::Layout>> cache;  // index - 1
    int64_t batchButtonShownAt = 0;                      // server ms
    int batchCoversItem = 0;  // the item whose use button the shown batch button stands over
};

// Allocated once and never deleted, so no destructor of it runs at program exit, when other static
// objects may already be gone.
script::ModuleState<SpeedUpState>& speedUpPageState() {
    static auto* s = new script::ModuleState<SpeedUpState>();
    return *s;
}

engine::Widget* speedUpPage() {
    return UI_GetPageLayerByName(kSpeedUpPage);
}

// Looked up on each call instead of being kept, since the record can vanish while the page is
// open. Callers must handle null, which stands for a progress that has ended.
qorex::CProgData* record() {
    const SpeedUpState& s = *speedUpPageState();
    return qorex::CProgManager::GetInstance()->GetProgData(s.progType, s.progID);
}

// Makes the node touchable and passes on one phase of a touch; a node that is missing or no widget
// is ignored.
void onTouch(engine::Node* node, engine::TouchEventType kind,
             std::function<void(engine::Widget*)> fn) {
    auto* w = dynamic_cast<engine::Widget*>(node);
    if (!w) return;
    w->setTouchEnabled(true);
    w->addTouchEventListener(
        [kind, fn = std::move(fn)](engine::Widget* sender, engine::TouchEventType t) {
            if (t == kind) fn(sender);
        });
}

// Milliseconds at the end of a progress that the player may skip for nothing. Other kinds than
// building get 0, so callers can subtract the result without asking for the type.
int64_t freeTimeFor(int progType) {
    return progType == qorex::enProgType_Build ? GetUserFreeTime() : 0;
}

// ---- Requests

void sendSpeedUp(int itemID, int count) {
    const SpeedUpState& s = *speedUpPageState();
    protocol::SpeedUpInfo info;
    info.set_speeduptype(s.progType);
    info.set_speedupitemtype(itemID);
    info.set_target(s.progID);
    info.set_param(s.progID);
    info.set_itemcnt(count);
    // Opens the waiting state that SpeedUp_SuccAck ends when the answer arrives.
    WaitingConnnect_Start();
    Packet_Full(SPEEDUP_REQ, info);
}

void SpeedUp_UseItemConfirm(int count) {
    sendSpeedUp(speedUpPageState()->useItemID, count);
}

// opType is 1 when the player agreed to a diamond price and 0 when the question named no price.
// Unlike sendSpeedUp, this starts no waiting state.
void SpeedUp_AutoSpeedConfirm(int opType) {
    protocol::AutoSpeedUp info;
    info.set_speeduptype(speedUpPageState()->progType);
    info.set_id(speedUpPageState()->progID);
    info.set_optype(opType);
    Packet_Full(AUTO_SPEEDUP_REQ, info);
}

// ---- Drawing

void SpeedUp_RefreshProgress() {
    engine::Widget* p = speedUpPage();
    qorex::CProgData* r = p ? record() : nullptr;
    if (!r) return;
    SpeedUpState& s = *speedUpPageState();
    // These copies feed SpeedUp_RefreshFreeTime and SpeedUp_GetAutoSpeedCostDiamond, so this
    // function has to run before either of them after the record changes.
    s.startProgVal = r->GetProgStart();
    s.endProgVal = r->GetProgEnd();
    engine::Node* header = UI_GetNode(p, kHeader);
    qorex::StartTimedLoadingBar(UI_GetLoadingBar(header, kBar), s.startProgVal, s.endProgVal);
    // The page closes itself when the countdown runs out, even if no update of the record has
    // arrived by then.
    qorex::StartCountDown(UI_GetTextBMFont(header, kCountDown),
                          SecondsUntilServerTime(s.endProgVal), [] { SpeedUp_ClosePage(); });
}

void SpeedUp_RefreshFreeTime() {
    SpeedUpState& s = *speedUpPageState();
    engine::Widget* p = speedUpPage();
    if (!p || s.progType != qorex::enProgType_Build || !s.freeRow) return;
    engine::Node* autoButton = UI_GetNode(UI_GetNode(p, kHeader), kAutoButton);
    auto* button = UI_GetButton(s.freeRow.get(), kFreeButton);
    engine::TextBMFont* count = UI_GetTextBMFont(s.freeRow.get(), kFreeCountDown);
    // Time until the free finish opens, in milliseconds. With 600 s to go and 300 s of free time,
    // left is 300000 and the button stays disabled for 300 s; with 200 s to go it is negative and
    // the button works at once.
    const int64_t left =
        game::util::SaturatingSub(MsUntilServerTime(s.endProgVal), GetUserFreeTime());
    if (left <= 0) {
        if (button) button->setEnabled(true);
        // The old countdown must stop before the zero is written, or its next tick would overwrite
        // the text.
        qorex::StopCountDown(count);
        if (count) count->setString(GetFormatTimeString(0));
        // From here on the rest can be finished for free, so the automatic speed-up, which may
        // cost diamonds, is withdrawn.
        UI_SetVisible(autoButton, false);
        return;
    }
    if (button) button->setEnabled(false);
    // The callback fires later, when the page or the free row may be gone. It therefore looks both
    // up again and captures no pointers from this call.
    qorex::StartCountDown(count, static_cast<double>(left) / 1000.0, [] {
        engine::Widget* pg = speedUpPage();
        if (!pg || !speedUpPageState()->freeRow) return;
        if (auto* b = UI_GetButton(speedUpPageState()->freeRow.get(), kFreeButton))
            b->setEnabled(true);
        UI_SetVisible(UI_GetNode(UI_GetNode(pg, kHeader), kAutoButton), false);
    });
    UI_SetVisible(autoButton, true);
}

void fillCount(RowData& data) {
    const int owned = Util_GetItemCount(data.itemID);
    if (data.ownCount) {
        data.ownCount->setString(std::to_string(owned));
        data.ownCount->setName(std::to_string(owned));
    }
    // While the batch button stands over the row's use button, it takes that button's place.
    UI_SetVisible(UI_GetNode(data.row, EUISpeedUpPage_RowUseButton),
                  owned > 0 && data.itemID != speedUpPageState()->batchCoversItem);
    // Buying is offered at a count of 0 and using above 0, so a row never shows both buttons. It
    // shows neither while the batch button covers it.
    UI_SetVisible(UI_GetNode(data.row, kRowBuy), owned == 0);
}

void SpeedUp_RefreshList() {
    for (RowData& data : speedUpPageState()->rows) fillCount(data);
}

void SpeedUp_RefreshDiamondOn(engine::Widget* p) {
    UI_SetTextByTag(p, kDiamonds,
                    GetFormatNumberString(CommUIFunc_GetResNumByResType(RES_DIAMOND), true));
}

// ---- Rows

void SpeedUp_EventUseItem(engine::Widget* sender);

// Returns the row layout for a place counted from 1; an index of 0 is not allowed, as index - 1
// would wrap around. A layout is cloned and its buttons are bound once, then reused for whatever
// item lands in that place. This works because the handler reads the row's tag and does not
// capture an item. Null means the template could not be cloned.
engine::Widget* SpeedUp_GetCacheItemBuIndex(engine::Widget* p, size_t index) {
    auto& cache = speedUpPageState()->cache;
    if (index <= cache.size() && cache[index - 1]) return cache[index - 1].get();
    std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(UI_GetLayout(p, kItemTemplate));
    if (!row) return nullptr;
    UI_OnRelease(UI_GetNode(row.get(), EUISpeedUpPage_RowUseButton), SpeedUp_EventUseItem);
    UI_OnRelease(UI_GetNode(row.get(), kRowBuy), SpeedUp_EventUseItem);
    if (cache.size() < index) cache.resize(index);
    cache[index - 1] = row;
    return row.get();
}

void fillItemRow(engine::Widget* row, const qorex::CDataRow& item, int itemID) {
    Util_SetIcon(dynamic_cast<engine::Widget*>(UI_GetNode(row, kRowIcon)), &item);
    UI_SetTextByTag(row, kRowName, GetGameTextChar(item.GetChar("STR_LC_T")));
    UI_SetTextByTag(row, kRowDesc, GetGameTextChar(item.GetChar("STR_LC_D")));
    UI_SetTextByTag(row, kRowCaption, item.GetChar("STR_Pic"));
    UI_SetTextByTag(row, kRowOwnLabel, GetGameTextChar("LC_COMMON_Own"));
    UI_SetTextByTag(UI_GetNode(row, EUISpeedUpPage_RowUseButton), kRowUseLabel,
                    GetGameTextChar("LC_COMMON_Use"));
    engine::Node* buy = UI_GetNode(row, kRowBuy);
    UI_SetTextByTag(buy, kRowBuyLabel, GetGameTextChar("LC_COMMON_Get_Use"));
    // The shared shop lookup (with its "_1" key) gives the price the server charges.
    UI_SetTextByTag(buy, kRowPrice, GetFormatNumberString(CommUIFunc_GetShopPrice(itemID)));
}

// Builds the item rows from combItems, so chooseByType must have run and rows must be empty. Items
// without a data row are skipped and leave no gap, because the index is taken from the rows made
// so far.
void SpeedUp_CombListByItemTables(engine::Widget* p, engine::ListView* list) {
    SpeedUpState& s = *speedUpPageState();
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    for (size_t l = 0; l < s.combItems.size(); ++l) {
        // With two lists the first is the progress's own family, and its items appear only if the
        // player owns some; the common list after it shows unowned items too, with the buy button.
        // A single list, as for a march or a treatment, is shown in full.
        const bool ownedOnly = s.combItems.size() == 2 && l == 0;
        for (int itemID : *s.combItems[l]) {
            const int owned = Util_GetItemCount(itemID);
            if (ownedOnly && owned <= 0) continue;
            const qorex::CDataRow* item = data->GetGameData(DataFileItem, itemID);
            if (!item) {
                script::log().debug("speed-up item {} has no item row; skipped", itemID);
                continue;
            }
            const size_t index = s.rows.size() + 1;
            engine::Widget* row = SpeedUp_GetCacheItemBuIndex(p, index);
            if (!row) return;
            // SpeedUp_EventUseItem reads this tag back to find the entry in rows. A reused layout
            // must get it anew, in step with the push_back below.
            row->setTag(static_cast<int>(index));
            row->setVisible(true);
            fillItemRow(row, *item, itemID);
            RowData rd;
            rd.ownCount = UI_GetText(row, kRowOwnCount);
            rd.itemID = itemID;
            rd.row = row;
            fillCount(rd);
            // The list shares ownership with the cache, so a layout outlives its removal from the
            // list and can be added again at the next opening.
            if (list) list->pushBackCustomItem(s.cache[index - 1]);
            s.rows.push_back(rd);
        }
    }
}

// Adds the row for the free finish of a building. Unlike the item rows it is cloned anew at each
// opening, and its tag lies far above the item indexes, so it is not taken for one of them.
void addFreeRow(engine::Widget* p, engine::ListView* list) {
    SpeedUpState& s = *speedUpPageState();
    s.freeRow = UI_GetCloneLayout(UI_GetLayout(p, kFreeTemplate));
    if (!s.freeRow) return;
    engine::Layout* row = s.freeRow.get();
    row->setTag(kFreeRowTag);
    if (auto* icon = UI_GetImageView(row, kFreeIcon))
        icon->loadTexture("icon_free.png", engine::TextureResType::Plist);
    UI_SetTextByTag(row, kFreeName, GetGameTextChar("LC_STORE_SpeedUp_Item0"));
    UI_SetTextByTag(row, kFreeDesc, GetGameTextChar("LC_STORE_SpeedUp_Item0_detail"));
    UI_SetTextByTag(row, kFreeCountTitle, GetGameTextChar("LC_STORE_SpeedUp_Item0_detail2"));
    engine::Node* button = UI_GetNode(row, kFreeButton);
    UI_SetTextByTag(button, kFreeButtonLabel, GetGameTextChar("LC_COMMON_Free"));
    UI_OnRelease(button,
                 [](engine::Widget*) { BuildingFunc_SendFreeFinish(speedUpPageState()->progID); });
    // Needs s.freeRow to be set, or it returns at once, and the end time that
    // SpeedUp_RefreshProgress stored earlier in the opening.
    SpeedUp_RefreshFreeTime();
    if (list) list->pushBackCustomItem(s.freeRow);
}

// Title, lists and information line of the progress type.
void chooseByType(engine::Widget* p) {
    SpeedUpState& s = *speedUpPageState();
    qorex::CProgData* r = record();
    engine::Text* info = UI_GetText(UI_GetNode(p, kHeader), kInfoLine);
    // Adds up the troops over all entries: two entries with 50 and 30 give 80. Where the record is
    // missing the callers show 0.
    auto armyCount = [](const qorex::QXPropertyList& list) {
        int n = 0;
        for (int i = 0; i < list.Count(); ++i) n += list.At(i)->GetInt("ArmyCount");
        return n;
    };
    std::string title;
    // SpeedUp_CombListByItemTables reads this afterwards, so the function has to run before the
    // rows are built. A kind the page does not serve gets no lists and hence no item rows.
    s.combItems = SpeedUp_ItemListsFor(s.progType);
    switch (s.progType) {
        case qorex::enProgType_Build: {
            title = "LC_STORE_SpeedUp_Title1";
            const qorex::CQXBaseData* b = GetAccountData()->GetBuildingInfoById(s.progID);
            if (b && info) {
                const qorex::QXProperty* bag = b->GetSubParam();
                // The level being built is shown, one above the stored one: a building at level 4
                // reads as 5. The research line below counts in the same way.
                info->setString(GetGameTextChar("LC_COMMON_Lv") + " " +
                                std::to_string(bag->GetInt("Level") + 1) + " " +
                                CommUIFunc_GetCityBuildingNameByType(bag->GetInt("Type")));
            }
            break;
        }
        case qorex::enProgType_Troops:
        case qorex::enProgType_Wall:
            title = "LC_STORE_SpeedUp_Title2";
            if (info) {
                info->setString(GetGameTextChar("LC_COMMON_Training") + " " +
                                std::to_string(r ? armyCount(r->GetTroops()) : 0) + " " +
                                GetGameTextChar("LC_COMMON_Troops"));
            }
            break;
        case qorex::enProgType_Research: {
            title = "LC_STORE_SpeedUp_Title3";
            const qorex::CDataRow* row =
                qorex::CDataManager::GetInstance()->GetGameData(DataFileResearch, s.progID, 1);
            if (r && row && info) {
                info->setString(GetGameTextChar("LC_COMMON_Lv") +
                                std::to_string(r->GetSubParam()->GetInt("Level") + 1) + " " +
                                GetGameTextChar(row->GetChar("STR_LcT")));
            }
            break;
        }
        case qorex::enProgType_Treat:
            title = "LC_STORE_SpeedUp_Title4";
            if (info) {
                info->setString(GameTextStringReplace(GetGameTextChar("LC_COMMON_Reparing_title"),
                                                      r ? armyCount(r->GetRepairs()) : 0, 1));
            }
            break;
        case qorex::enProgType_March:
            title = "LC_STORE_SpeedUp_Title5";
            if (info) info->setString(GetGameTextChar("LC_COMMON_Marching1"));
            break;
        case qorex::enProgType_DailyQuest: {
            title = "LC_STORE_SpeedUp_Title7";
            const int kind = byname::Task_Detail_GetRiChangLianmengClass().value_or(0);
            if (info)
                info->setString(
                    GetGameTextChar(kind == 1 ? "LC_QUEST_Quest_title2" : "LC_QUEST_Quest_title3"));
            break;
        }
        default:
            return;
    }
    UI_SetTextByTag(p, kTitle, GetGameTextChar(title));
}

// ---- Touches

void SpeedUp_EventUseItem(engine::Widget* sender) {
    // The progress may end between drawing the row and touching it; without a record nothing is
    // sent.
    qorex::CProgData* r = record();
    engine::Node* parent = sender ? sender->getParent() : nullptr;
    if (!r || !parent) return;
    SpeedUpState& s = *speedUpPageState();
    const int index = parent->getTag();
    // The range check keeps a tag that belongs to no item row, such as the free row's, from
    // reading outside the table.
    if (index < 1 || static_cast<size_t>(index) > s.rows.size()) return;
    const int itemID = s.rows[static_cast<size_t>(index) - 1].itemID;
    s.useItemID = itemID;
    const qorex::CDataRow* item =
        qorex::CDataManager::GetInstance()->GetGameData(DataFileItem, itemID);
    const double add = item ? item->GetInt("INT_OpValue") : 0;
    // The free time is taken off the end, so the item is measured against the part that really
    // needs shortening.
    const int64_t end = r->GetProgEnd() - freeTimeFor(s.progType);
    double left = SecondsUntilServerTime(end);
    // Keeps the division below from meeting zero or a negative time when the free part has already
    // begun.
    if (left <= 0) left = 1;
    // Asks first when much of the item would be wasted. With 2000 s left, an item of 3600 s gives
    // 1.8 and brings up the question, while one of 2400 s gives 1.2 and is used directly. An item
    // of 1800 s or less never asks, however little time is left, and neither does a march.
    if (s.progType != qorex::enProgType_March && add / left > kSpeedUpWarningRate &&
        add > kWarningFloorSeconds) {
        MessageBox_CreateTwo(GetGameTextChar("LC_ALERT_speedup_overrun"),
                             GetGameTextChar("LC_ALERT_CommonNoticeTitle"),
                             GetGameTextChar("LC_COMMON_Cancel"), {}, {},
                             GetGameTextChar("LC_COMMON_Ok"),
                             [](const MessageBoxParam&) { SpeedUp_UseItemConfirm(1); }, {});
        return;
    }
    // A touch uses one item at once in any case; if many more would fit, it also brings up a
    // button that uses the rest together. An item without a data row has add at 0, which gives no
    // batch.
    const int batch = SpeedUp_BatchCount(left, add, Util_GetItemCount(itemID));
    if (batch > 0) {
        const engine::Size size = sender->getContentSize();
        const engine::Vec2 anchor = sender->getAnchorPoint();
        // The anchor point of the touched button is converted to world coordinates, so the batch
        // button can be laid over it although the two have different parents.
        SpeedUp_SetBtachUseButtonState(
            true, sender->convertToWorldSpace({anchor.x * size.width, anchor.y * size.height}),
            batch);
        // Noted before the refresh, which compares each row's item with it and hides the use
        // button now covered.
        s.batchCoversItem = itemID;
        SpeedUp_RefreshList();
    }
    SpeedUp_UseItemConfirm(1);
}

void SpeedUp_EventBatchUseItem(engine::Widget* sender) {
    if (!sender) return;
    // The count was stored on the button when it was shown; the item is still the useItemID of the
    // row touch that brought it up.
    SpeedUp_UseItemConfirm(sender->getUserInt());
    SpeedUp_SetBtachUseButtonState(false);
}

void SpeedUp_EventAutoSpeed() {
    const int price = SpeedUp_GetAutoSpeedCostDiamond();
    // A price of 0 leads to the plain question instead: either an owned item fits the remaining
    // time, or there is nothing left to pay for.
    if (price > 0) {
        MessageBoxCost_Create(
            GetGameTextChar("LC_TUT_Auto_CostDiamond"), GetGameTextChar("LC_POPBOX_Titile_Notice"),
            GetGameTextChar("LC_COMMON_Ok"),
            [](const MessageBoxParam&) { SpeedUp_AutoSpeedConfirm(1); }, {}, price);
        return;
    }
    MessageBox_CreateTwo(
        GetGameTextChar("LC_TUT_Auto_Notice"), GetGameTextChar("LC_POPBOX_Titile_Notice"),
        GetGameTextChar("LC_COMMON_Cancel"), {}, {}, GetGameTextChar("LC_COMMON_Ok"),
        [](const MessageBoxParam&) { SpeedUp_AutoSpeedConfirm(0); }, {});
}

void refreshTaskDetail() {
    byname::Task_Detail_RefreshRichangLianMengTask();
}

void loadSpeedUpPage() {
    // The row cache is the one thing an earlier login leaves; logout releases it first.
    speedUpPageState().reset();
    script::Registry& r = script::Registry::instance();
    // Progress ids are 32-bit on the wire; the openers pass them as 64-bit numbers.
    r.define(byname::SpeedUp_OpenSpeedUpPage,
             [](int t, int64_t id) { SpeedUp_OpenSpeedUpPage(t, static_cast<int>(id)); });
    r.define(byname::SpeedUp_UpdateData, SpeedUp_UpdateData);
    r.define(byname::SpeedUp_ClosePage, SpeedUp_ClosePage);
    r.define(byname::SpeedUp_RefreshDiamond, SpeedUp_RefreshDiamond);
    r.define(byname::SpeedUp_PerClear, SpeedUp_PerClear);
    r.define(byname::SpeedUp_GetSpeedUpProgID, SpeedUp_GetSpeedUpProgID);
    r.define(byname::SpeedUp_GetPopBtachUseButtonLastShowTime,
             SpeedUp_GetPopBtachUseButtonLastShowTime);
    // The registered form has no place or count to pass on, so through it false hides the button
    // and true has no effect.
    r.define(byname::SpeedUp_SetBtachUseButtonState,
             [](bool show) { SpeedUp_SetBtachUseButtonState(show); });
    r.define(byname::SpeedUp_SuccAck, SpeedUp_SuccAck);
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(SPEEDUP_ACK,
                                                                    byname::SpeedUp_SuccAck);
}

script::ModuleRegistrar speedUpPageModule({"ui/SpeedUpPage", {}, loadSpeedUpPage, [] {
                                               speedUpPageState().drop();
                                           }});

}  // namespace

// How many more items the batch button offers, or 0 for no button. At least four whole items must
// fit into the time and at least five must be owned. With 3600 s left, items of 600 s and 10
// owned, six fit and the result is 5; with 5 owned it is 4.
int SpeedUp_BatchCount(double leftSeconds, double addSeconds, int owned) {
    if (addSeconds <= 0) return 0;
    const double n = std::floor(leftSeconds / addSeconds);
    if (n < kPopBatchUseButtonRate || owned <= kPopBatchUseButtonRate) return 0;
    // One is taken off both the fitting and the owned number, because the touch that shows the
    // button spends one item itself.
    return static_cast<int>(std::min(n - 1, static_cast<double>(owned - 1)));
}

// Opens the page or refills it for another progress. Type and id are stored before the check
// below, since record() looks the progress up by them. The row cache is deliberately left alone,
// so its layouts can be used again.
void SpeedUp_OpenSpeedUpPage(int progType, int progID) {
    SpeedUpState& s = *speedUpPageState();
    s.progType = progType;
    s.progID = progID;
    s.rows.clear();
    s.freeRow.reset();
    s.combItems.clear();
    s.startProgVal = 0;
    s.endProgVal = 0;
    if (!qorex::CProgManager::GetInstance() || !record()) {
        // Nothing to shorten (the progress ended or was never there): no page prices the
        // previous record's times.
        script::log().info("speed-up: no progress {} of type {}, page closed", progID, progType);
        s.progType = 0;
        s.progID = 0;
        UI_ClosePageLayerByName(kSpeedUpPage);
        return;
    }
    engine::Widget* p = UI_CreatePageLayerByFileName(kSpeedUpPage);
    if (!p || !qorex::CDataManager::GetInstance()) return;
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    // Comes before the rows, as the free row takes its remaining time from the end time stored
    // here.
    SpeedUp_RefreshProgress();
    SpeedUp_RefreshDiamondOn(p);

    engine::Node* header = UI_GetNode(p, kHeader);
    engine::Node* autoButton = UI_GetNode(header, kAutoButton);
    UI_OnRelease(UI_GetNode(UI_GetNode(p, kBack), kBackInner), [](engine::Widget*) {
        // Read before closing, because SpeedUp_ClosePage sets the type back to 0. The same holds
        // for the check in SpeedUp_UpdateData.
        const bool quest = speedUpPageState()->progType == qorex::enProgType_DailyQuest;
        SpeedUp_ClosePage();
        if (quest) refreshTaskDetail();
    });
    UI_OnRelease(autoButton, [](engine::Widget*) { SpeedUp_EventAutoSpeed(); });
    UI_OnTouchByName(UI_GetNode(p, kBuyDiamonds), "MaiMenuBar_ClickDiamondShop");
    if (auto* catcher = dynamic_cast<engine::Widget*>(UI_GetNode(p, kTouchCatcher))) {
        // The catcher notices the start of a touch to hide the batch button, but lets the touch
        // through, so the widgets beneath it still react.
        catcher->setSwallowTouches(false);
        onTouch(catcher, engine::TouchEventType::Began,
                [](engine::Widget*) { SpeedUp_SetBtachUseButtonState(false); });
    }
    UI_OnRelease(UI_GetNode(p, EUISpeedUpPage_BatchUseButton), SpeedUp_EventBatchUseItem);
    UI_SetTextByTag(autoButton, kAutoLabel, GetGameTextChar("LC_TUT_Speedup_Auto"));
    // Also clears the covered item left from an earlier showing; otherwise that item's new row
    // would be drawn without its use button.
    SpeedUp_SetBtachUseButtonState(false);
    if (progType == qorex::enProgType_March) UI_SetVisible(autoButton, false);

    if (engine::Node* holder = UI_GetNode(autoButton, kAutoEffectHolder)) {
        // An effect already on the holder is played again, so reopening does not stack a second
        // one on top.
        auto* effect = dynamic_cast<qorex::CParticleEffect*>(holder->getChildByTag(kEffectTag));
        if (!effect) {
            auto made =
                qorex::CParticleManager::GetInstance()->CreateParticleEffect("UI_guild_2.bin");
            if (made) {
                made->setTag(kEffectTag);
                made->setPosition({0, 0});
                effect = made.get();
                holder->addChild(made, -1);
            }
        }
        if (effect) qorex::PlayParticleEffect(*effect, 0);
    }

    engine::ListView* list = UI_GetListView(p, EUISpeedUpPage_List);
    // The cached layouts are added again below, so they must first leave the list they may still
    // be in. The order after this sets the page's order: the free row on top, then the lists that
    // chooseByType has selected.
    if (list) list->removeAllItems();
    if (progType == qorex::enProgType_Build) addFreeRow(p, list);
    chooseByType(p);
    SpeedUp_CombListByItemTables(p, list);
}

void SpeedUp_UpdateData() {
    const SpeedUpState& s = *speedUpPageState();
    // Both at 0 is what SpeedUp_ClosePage leaves behind, so an update without an open page ends
    // here.
    if (s.progType <= 0 && s.progID <= 0) return;
    if (!record()) {
        if (s.progType == qorex::enProgType_DailyQuest) refreshTaskDetail();
        SpeedUp_ClosePage();
        return;
    }
    // The times are copied first, as the free row's refresh below works from the stored end time.
    SpeedUp_RefreshProgress();
    SpeedUp_RefreshList();
    SpeedUp_RefreshFreeTime();
}

// Reached from the back button, from the countdown's end and from an update that finds no record.
// Repeating it does little harm to the state, since type and id are 0 after the first call and the
// building effect is then not asked for again.
void SpeedUp_ClosePage() {
    SpeedUpState& s = *speedUpPageState();
    // Needs the type and id, so it has to come before they are reset below.
    if (s.progType == qorex::enProgType_Build) maincity_delayPlayBuildingFinishEffect(s.progID);
    UI_ClosePageLayerByName(kSpeedUpPage);
    s.rows.clear();
    s.freeRow.reset();
    s.progType = 0;
    s.progID = 0;
    Script_gc();
}

void SpeedUp_RefreshDiamond() {
    if (engine::Widget* p = speedUpPage()) SpeedUp_RefreshDiamondOn(p);
}

// The diamonds an automatic speed-up costs, or 0 if it needs none. One owned item that fits the
// remaining time is enough for 0: with 1000 s left an owned item of 300 s does it, while an item
// of 1800 s does not, and the whole 1000 s are priced.
int SpeedUp_GetAutoSpeedCostDiamond() {
    const SpeedUpState& s = *speedUpPageState();
    // Whole seconds beyond the free time, rounded down: 90500 ms count as 90. The saturating
    // subtraction stops at the limits of the type, where a plain one would overflow.
    const double remaining =
        std::floor(static_cast<double>(game::util::SaturatingSub(MsUntilServerTime(s.endProgVal),
                                                                 freeTimeFor(s.progType))) /
                   1000.0);
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    for (const std::vector<int>* list : s.combItems) {
        for (int itemID : *list) {
            if (Util_GetItemCount(itemID) <= 0) continue;
            const qorex::CDataRow* item = data->GetGameData(DataFileItem, itemID);
            if (item && item->GetInt("INT_OpValue") <= remaining) return 0;
        }
    }
    // Zero or less means the free finish already covers the rest, so nothing is charged.
    return remaining > 0 ? TimeConvertToDiamond(remaining) : 0;
}

// Lets go of the kept row layouts. The entries in rows hold plain pointers to them, so this
// belongs after SpeedUp_ClosePage, which empties rows.
void SpeedUp_PerClear() {
    speedUpPageState()->cache.clear();
}

int SpeedUp_GetSpeedUpProgID() {
    return speedUpPageState()->progID;
}

// Ends the wait begun in sendSpeedUp and ignores the message body; the new times and counts are
// drawn by SpeedUp_UpdateData.
void SpeedUp_SuccAck(const std::string&) {
    WaitingConnnect_End();
}

// Server time in milliseconds of the last showing, 0 before the first. Hiding the button does not
// reset it.
int64_t SpeedUp_GetPopBtachUseButtonLastShowTime() {
    return speedUpPageState()->batchButtonShownAt;
}

void SpeedUp_SetBtachUseButtonState(bool show, std::optional<engine::Vec2> position,
                                    std::optional<int> count) {
    engine::Widget* p = speedUpPage();
    engine::Button* button = p ? UI_GetButton(p, EUISpeedUpPage_BatchUseButton) : nullptr;
    if (!button) return;
    if (!show) {
        button->setVisible(false);
        SpeedUpState& s = *speedUpPageState();
        if (s.batchCoversItem != 0) {
            // Reset before the refresh, because fillCount compares against it; the other way round
            // the covered row would stay without its use button.
            s.batchCoversItem = 0;
            SpeedUp_RefreshList();
        }
        return;
    }
    // Showing needs both the place and the count; if either is missing, the button stays as it is.
    if (!position || !count) return;
    const std::string caption = GetGameTextChar("LC_COMMON_Use") + " x" + std::to_string(*count);
    button->setPosition({position->x - kBatchButtonOffsetX, position->y});
    button->setTitleText(caption);
    UI_SetTextByTag(button, kBatchLabel, caption);
    // SpeedUp_EventBatchUseItem sends this number as the item count, so it must match the caption.
    button->setUserInt(*count);
    button->setVisible(true);
    speedUpPageState()->batchButtonShownAt = GetCurrServerTime();
}
