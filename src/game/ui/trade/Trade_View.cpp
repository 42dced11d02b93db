// The module `ui/Trade_View`: the trading post's request on every opening, its answer (the
// figures go to the account's trading-post record) and the view with its storage row, which
// ticks once a second while the storage fills.
#include "game/ui/trade/Trade_View.h"

#include "engine/Action.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/research/Library_Research/Library_Research.h"
#include "game/ui/trade/Trade_Info.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include "CProto.pb.h"

#include <algorithm>
#include <memory>

namespace {

// Requests the trading post's figures, stores the answer in the account's record and builds the
// view from that record. Opening only sends the request; the answer handler must fill the record
// before it calls the page builder, which reads the figures back from there. The builder also
// leaves the collection time, the storage length and weak references to two storage widgets in the
// module state. A repeating action on the timer label then recomputes the storage from that state
// once a second and redraws those two widgets.
enum : int {
    kHeader = 12,
    kBack = 30,
    kTitle = 138,
    kInfo = 483,
    kList = 131,
    kHoldingRow = 539,
    kIncomeRow = 235,
    kStorageRow = 150,
    kRowIcon = 1,
    kHoldSelfLabel = 2,
    kHoldSelfNum = 5,
    kHoldUnionLabel = 7,
    kHoldUnionNum = 8,
    kMinutes = 153,
    kMaximum = 152,
    kBar = 148,
    kTimer = 149,
};
constexpr int64_t kMsPerMinute = 60'000;
constexpr int kTickTag = 0x7AD3;

struct TradeState {
    int64_t fullMs = 0;
    // Server time taken from the building's CDTime; every draw of the storage row measures the
    // elapsed time from here.
    int64_t lastCollect = 0;
    // Minutes from the StoreTime column of the data row for the post's level. The value is kept as
    // read; Trade_View_Storage treats a negative one as 0.
    int64_t storeMinutes = 0;
    // The storage row's widgets while the view is open.
    std::weak_ptr<engine::Node> minutesText, bar;
};

// Created on first use and never deleted, so no destructor runs at exit. The load function resets
// the content and the unload callback drops it.
script::ModuleState<TradeState>& tradeViewState() {
    static auto* s = new script::ModuleState<TradeState>();
    return *s;
}

// Run before the page is closed or rebuilt, so that a tick finds no widgets instead of drawing
// into a row of the old page.
void forgetStorageRow() {
    tradeViewState()->minutesText.reset();
    tradeViewState()->bar.reset();
}

// Shared by the first draw and the tick. The casts accept null as well as a widget of another
// type, and in both cases that part is simply left undrawn.
void drawStorage(engine::Node* minutes, engine::Node* bar, const TradeStorage& s) {
    if (auto* text = dynamic_cast<engine::Text*>(minutes))
        text->setString(std::to_string(s.minutes));
    if (auto* b = dynamic_cast<engine::LoadingBar*>(bar))
        b->setPercent(static_cast<float>(s.percent));
}

// The clone is already in the list when it is returned, and the caller fills it afterwards. Null
// means the clone failed, and nothing was added.
std::shared_ptr<engine::Layout> appendRow(engine::Widget* p, engine::ListView* list, int tpl) {
    auto row = UI_GetCloneLayout(UI_GetLayout(p, tpl));
    if (row) list->pushBackCustomItem(row);
    return row;
}

void setIcon(engine::Node* row, int tag, const char* image) {
    if (engine::ImageView* icon = UI_GetImageView(row, tag))
        icon->loadTexture(image, engine::TextureResType::Plist);
}

// Fills one row with a figure of the player and the matching figure of the alliance. `self` and
// `alliance` are text keys, not finished texts.
void holdingRow(engine::Widget* p, engine::ListView* list, const char* icon, const char* self,
                const char* alliance, int selfNum, int allianceNum) {
    auto row = appendRow(p, list, kHoldingRow);
    if (!row) return;
    setIcon(row.get(), kRowIcon, icon);
    UI_SetTextByTag(row.get(), kHoldSelfLabel, GetGameTextChar(self));
    UI_SetTextByTag(row.get(), kHoldUnionLabel, GetGameTextChar(alliance));
    UI_SetTextByTag(row.get(), kHoldSelfNum, GetFormatNumberString(selfNum));
    UI_SetTextByTag(row.get(), kHoldUnionNum, GetFormatNumberString(allianceNum));
}

void loadTradeView() {
    // Clears the figures and widget references of an earlier load before anything can be called by
    // name.
    tradeViewState().reset();
    auto& r = script::Registry::instance();
    r.define(byname::Trade_View_OpenPage, Trade_View_OpenPage);
    r.define(byname::Trade_View_OnTradeViewAck, Trade_View_OnTradeViewAck);
    // The answer is bound through the registry name that was defined just above, not through the
    // function's address.
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(
        TRADING_POST_VIEW_ACK, byname::Trade_View_OnTradeViewAck);
}

script::ModuleRegistrar tradeViewModule({"ui/Trade_View", {}, loadTradeView, [] {
                                             tradeViewState().drop();
                                         }});

}  // namespace

// Pure calculation, shared by the first draw and the tick so that both agree. For example, 150,000
// ms elapsed of 10 minutes gives fullMs 600,000, minutes 2, fullMinutes 10, full false and
// msToFull 450,000.
TradeStorage Trade_View_Storage(int64_t elapsedMs, int64_t storeMinutes) {
    TradeStorage s;
    // A negative storage time becomes 0. This also keeps the clamp below valid, since its upper
    // bound must not lie under its lower bound.
    const int64_t fullMs = std::max<int64_t>(0, storeMinutes) * kMsPerMinute;
    // A negative elapsed time counts as 0, and time past the end counts as exactly full, so
    // msToFull can't become negative.
    const int64_t elapsed = std::clamp<int64_t>(elapsedMs, 0, fullMs);
    s.minutes = elapsed / kMsPerMinute;
    s.fullMinutes = fullMs / kMsPerMinute;
    s.percent = Library_Research_Percent(elapsed, fullMs);
    // With a storage time of 0 both sides are 0, so the storage counts as full at once and no
    // countdown is started for it.
    s.full = elapsed >= fullMs;
    s.msToFull = fullMs - elapsed;
    return s;
}

void Trade_View_OpenPage() {
    Packet_Cmd(TRADING_POST_VIEW_REQ);
}

void Trade_View_OnTradeViewAck(const std::string& body) {
    protocol::TradingPostView view;
    // An answer that can't be parsed leaves the old record untouched and opens nothing.
    if (!game::proto::ParseAnswer(view, body, "Trade_View_OnTradeViewAck")) return;
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    qorex::QXProperty* record = account->GetTradingPostInfo()->GetSubParam();
    // The page builder reads these figures back under the same keys, the four resources as 64-bit
    // values and the four counts below as int. A renamed key has to change in both places.
    record->SetInt64("FoodNum", view.foodnum());
    record->SetInt64("WoodNum", view.woodnum());
    record->SetInt64("IronNum", view.ironnum());
    record->SetInt64("CoinNum", view.coinnum());
    record->SetInt("PersonTempleNum", view.persontemplenum());
    record->SetInt("PersonLandNum", view.personlandnum());
    record->SetInt("AllianceTempleNum", view.alliancetemplenum());
    record->SetInt("AllianceLandNum", view.alliancelandnum());
    Trade_View_OpenPageAck();
}

void Trade_View_OpenPageAck() {
    forgetStorageRow();
    // An answer that arrives while the view is open replaces the page instead of stacking a second
    // one on it.
    UI_ClosePageLayerByName(kTradeViewPage);
    engine::Widget* p = UI_CreatePageLayerByFileName(kTradeViewPage);
    if (!p) return;
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    qorex::CAccountData* account = GetAccountData();
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CQXBaseData* post =
        account ? account->GetBuildingInfoByType(MainCity_Type_Trade) : nullptr;
    // The row is non-null only when the building exists, and the building only when the account
    // exists. The single test of `row` below therefore covers all three for the rest of the
    // function.
    const qorex::CDataRow* row =
        data && post ? data->GetGameData(DataFileTradingPost, post->GetSubParam()->GetInt("Level"))
                     : nullptr;
    // The way out first: a page whose figures cannot be shown still closes.
    engine::Node* header = UI_GetNode(p, kHeader);
    UI_SetTextByTag(header, kTitle, GetGameTextChar("LC_BUILD_Trade_name"));
    UI_OnRelease(UI_GetNode(header, kBack), [] { Trade_View_Close(); });
    engine::ListView* list = UI_GetListView(p, kList);
    if (!row || !list) return;
    // The state is written before the first calculation, so the tick later works from the same
    // storage time and collection time as this draw.
    tradeViewState()->storeMinutes = row->GetInt64("StoreTime");
    tradeViewState()->fullMs = std::max<int64_t>(0, tradeViewState()->storeMinutes) * kMsPerMinute;
    tradeViewState()->lastCollect = post->GetSubParam()->GetInt64("CDTime");
    const TradeStorage storage = Trade_View_Storage(
        MsSinceServerTime(tradeViewState()->lastCollect), tradeViewState()->storeMinutes);

    UI_OnRelease(UI_GetNode(p, kInfo), [] { Trade_Info_OpenPage(); });

    const qorex::QXProperty* figures = account->GetTradingPostInfo()->GetSubParam();
    holdingRow(p, list, "icon_Occupy.png", "LC_BUILD_Trade_Territory_self",
               "LC_BUILD_Trade_Territory_union", figures->GetInt("PersonLandNum"),
               figures->GetInt("AllianceLandNum"));
    holdingRow(p, list, "ui_icon_building1.png", "LC_BUILD_Trade_Temple_self",
               "LC_BUILD_Trade_Temple_union", figures->GetInt("PersonTempleNum"),
               figures->GetInt("AllianceTempleNum"));

    if (auto income = appendRow(p, list, kIncomeRow)) {
        setIcon(income.get(), kRowIcon, "icon_free.png");
        // The income figures are per 10 time units, so the suffix is " / 10" followed by the
        // localized unit.
        const std::string per = " / 10" + GetGameTextChar("LC_BUILD_Trade_Time");
        const ResourceShowFlags shown = GetResourceShowFlag(GetSenateBuildLevel());
        struct Res {
            int icon, text;
            const char* key;
            bool shown;
        };
        // Each entry pairs an icon tag and a text tag with its key in the record. Food is shown in
        // every case; the other three depend on the flags for the senate's level.
        for (const Res& r : {Res{12, 3, "FoodNum", true}, Res{10, 8, "WoodNum", shown.wood},
                             Res{11, 6, "IronNum", shown.iron}, Res{2, 9, "CoinNum", shown.coin}}) {
            UI_SetTextByTag(
                income.get(), r.text,
                GetFormatNumberString(static_cast<double>(figures->GetInt64(r.key)), true) + per);
            UI_SetVisibleByTag(income.get(), r.icon, r.shown);
            UI_SetVisibleByTag(income.get(), r.text, r.shown);
        }
    }

    auto store = appendRow(p, list, kStorageRow);
    if (!store) return;
    UI_SetTextByTag(
        store.get(), kMaximum,
        " / " + std::to_string(storage.fullMinutes) + GetGameTextChar("LC_BUILD_Trade_Time"));
    engine::Node* minutes = UI_GetNode(store.get(), kMinutes);
    engine::Node* bar = UI_GetNode(store.get(), kBar);
    drawStorage(minutes, bar, storage);
    // The state keeps weak references, so it doesn't hold the widgets alive once the page is gone.
    if (minutes) tradeViewState()->minutesText = minutes->shared_from_this();
    if (bar) tradeViewState()->bar = bar->shared_from_this();
    auto* timer = dynamic_cast<engine::TextBMFont*>(UI_GetNode(store.get(), kTimer));
    if (!timer) return;
    timer->setVisible(false);
    // A full storage needs neither countdown nor tick, so the label stays hidden.
    if (storage.full) return;
    // The label counts down the time until the storage is full.
    timer->setVisible(true);
    // The countdown takes seconds: 450,000 ms left becomes 450.0.
    qorex::StartCountDown(timer, static_cast<double>(storage.msToFull) / 1000.0);
    // The delay comes first, so the first tick runs a second after opening; the draw above covers
    // the time until then.
    auto tick = engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(1.0),
         engine::CallFunc::create([] { Trade_View_EventTimeWaitingProgress(); })}));
    tick->setTag(kTickTag);
    timer->runAction(tick);
}

void Trade_View_EventTimeWaitingProgress() {
    const auto minutes = tradeViewState()->minutesText.lock();
    const auto bar = tradeViewState()->bar.lock();
    // Either reference is empty after forgetStorageRow or once its widget is destroyed; the tick
    // then does nothing.
    if (!minutes || !bar) return;
    drawStorage(minutes.get(), bar.get(),
                Trade_View_Storage(MsSinceServerTime(tradeViewState()->lastCollect),
                                   tradeViewState()->storeMinutes));
}

void Trade_View_Close() {
    forgetStorageRow();
    UI_ClosePageLayerByName(kTradeViewPage);
    Script_gc();
}
