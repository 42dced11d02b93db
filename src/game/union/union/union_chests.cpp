// The alliance chests of the module `union/union`: the list answer and its page, opening a chest,
// the level notice, and the red points of the main page's chest entry and the menu bar.
#include "game/union/union/union_chests.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/RewardShowManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/union/union/UnionState.h"
#include "game/union/union/union.h"
#include "qorex/CDataManager.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <limits>

namespace {

// Keeps the last chest list the server sent and draws it as a page of rows, each openable, opened
// or expired. A request goes out, its answer replaces the held list, and the page is then created
// or, if already open, redrawn from that list. Opening a chest follows the same path: the answer
// changes the held entry first and the redraw shows it. One mark, shared by both red points, says
// whether an unopened chest waits; drawing the rows works it out again, and a notice can raise it
// in between. Load must run first, since it resets this state and binds the handlers to their
// commands.
struct UnionChestsState {
    std::vector<protocol::AllianceGiftInfo> gifts;  // m_giftList
    bool hasGift = false;                           // m_hasGift
    int maxPoint = 0;                               // m_giftMaxPoint
};

script::ModuleState<UnionChestsState>& unionChestsState() {
    // Created on first use and never deleted, so the state stays valid for code that still runs
    // while the program shuts down.
    static auto* s = new script::ModuleState<UnionChestsState>();
    return *s;
}

constexpr engine::Color4B kExpired{0xFF, 0x00, 0x00, 0xFF};

// Gives null when there is no data manager, so callers test the result before reading a column.
const qorex::CDataRow* row(int table, int key) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(table, key) : nullptr;
}

// Shows no waiting page. The page's refresh button passes true, the entry from the main page
// passes false.
void sendList(bool dropExpired) {
    protocol::ListAllianceGiftReqInfo ask;
    ask.set_dropexpired(dropExpired);
    Packet_Full(LIST_ALLIANCE_GIFT_REQ, ask);
}

// The waiting page started here is ended by Union_OpenGiftAck.
void openChest(int id) {
    WaitingConnnect_Start();
    protocol::OpenAllianceGiftInfo ask;
    ask.set_id(id);
    Packet_Full(OPEN_ALLIANCE_GIFT_REQ, ask);
}

// The header: level, points and bar. At the top level there is no next level to measure against,
// so the header reads full.
void drawHeader(engine::Node* p) {
    const protocol::AllianceBriefInfo& info = Union_Info();
    // The limit test keeps the level + 1 from overflowing an int.
    const qorex::CDataRow* next = info.giftlevel() < std::numeric_limits<int>::max()
                                      ? row(DataFileGiftLevel, info.giftlevel() + 1)
                                      : nullptr;
    int max = 0;
    if (next) {
        max = next->GetInt("Points");
    } else {
        // Without a next level the points are shown against the current level's own row, or
        // against themselves when that row is missing too.
        const qorex::CDataRow* top = row(DataFileGiftLevel, info.giftlevel());
        max = top ? top->GetInt("Points") : info.giftpoint();
    }
    unionChestsState()->maxPoint = max;
    UI_SetTextByTag(
        p, EUIUnionChests_Level,
        GetGameTextChar("LC_ALLIANCE_FactionGift_Lv") + std::to_string(info.giftlevel()));
    UI_SetTextByTag(p, EUIUnionChests_Points,
                    GetFormatNumberString(info.giftpoint()) + "/" + GetFormatNumberString(max));
    if (engine::LoadingBar* bar = UI_GetLoadingBar(p, EUIUnionChests_Bar)) {
        // Stays at 100 without a next level, and also when the next level asks for 0 points, which
        // avoids a division by zero.
        float percent = 100;
        // Widened to 64 bits because points times 100 can overflow an int. The division drops the
        // fraction: 100 points of 300 give 33.
        if (next && max > 0)
            percent = static_cast<float>(static_cast<int64_t>(info.giftpoint()) * 100 / max);
        bar->setPercent(percent);
    }
}

// Reads the held list when the scheduled call runs, so an answer that arrives in between is drawn
// and not an older copy.
void redrawHeld() {
    // Deferred: the countdown that asks for it belongs to a row the redraw removes.
    AddSchedule([](double) { Union_ChestRefresh(unionChestsState()->gifts); }, 0.0, 0);
}

// Fills one cloned row in one of three forms: openable with a countdown, opened with its item and
// points, or expired. The openable form also raises the shared unopened mark, so
// Union_ChestRefresh clears that mark before the first row.
void drawRow(engine::Node* r, const protocol::AllianceGiftInfo& gift, int64_t now) {
    UI_SetTextByTag(
        r, 111, GetGameTextChar("LC_ALLIANCE_FactionGift_Type" + std::to_string(gift.gifttype())));
    engine::ImageView* picture = UI_GetImageView(r, EUIUnionChests_RowPicture);
    // The box picture is set for every form; an opened chest replaces it below with its item's
    // icon if the item has a data row.
    if (picture)
        picture->loadTexture("icon_box" + std::to_string(gift.picid()) + ".png",
                             engine::TextureResType::Plist);
    engine::Text* stateText = UI_GetText(r, EUIUnionChests_RowState);
    engine::TextBMFont* countdown = UI_GetTextBMFont(r, EUIUnionChests_RowCountdown);
    engine::Button* open = UI_GetButton(r, EUIUnionChests_RowOpen);
    // The time counts as well as the status: a chest still marked normal is expired once its
    // expiry time equals or is below `now`, even if the server has not yet said so.
    const bool expired = gift.status() == AS_GIFT_STATUS_EXPIRED || gift.expiretime() <= now;
    if (!expired && gift.status() == AS_GIFT_STATUS_NORMAL) {
        if (open) {
            open->setVisible(true);
            // The id is copied because the button outlives this call, while `gift` refers to a
            // list entry that the next answer replaces.
            const int id = gift.id();
            UI_OnRelease(open, [id] { openChest(id); });
            UI_SetTextByTag(open, 1150, GetGameTextChar("LC_ALLIANCE_alliance_recruitment6"));
            UI_SetVisibleByTag(open, 1150, true);
        }
        UI_SetVisibleByTag(r, EUIUnionChests_RowPoints, false);
        if (stateText) stateText->setString(GetGameTextChar("LC_ALLIANCE_FactionGift_Status1"));
        if (countdown) {
            countdown->setVisible(true);
            // The difference is divided by 1000 to give seconds, keeping the fraction: an expiry
            // of 90500 at time 60000 starts the countdown at 30.5. The subtraction saturates, so
            // extreme times cannot overflow.
            qorex::StartCountDown(
                countdown,
                static_cast<double>(game::util::SaturatingSub(gift.expiretime(), now)) / 1000.0,
                redrawHeld);
        }
        unionChestsState()->hasGift = true;
        return;
    }
    if (countdown) countdown->setVisible(false);
    if (open) open->setVisible(false);
    // Here the status is neither normal nor expired, so the chest is drawn as opened. If the item
    // has no data row, the box picture and the template's state text remain.
    if (!expired) {
        if (const qorex::CDataRow* item = row(DataFileItem, gift.item().id())) {
            Util_SetIcon(picture, item);
            if (stateText)
                stateText->setString(GetGameTextChar(item->GetChar("STR_LC_T")) + " x" +
                                     std::to_string(gift.item().amount()));
        }
        UI_SetVisibleByTag(r, EUIUnionChests_RowPoints, true);
        UI_SetTextByTag(r, EUIUnionChests_RowPoints,
                        GameTextStringReplace(GetGameTextChar("LC_OTHER_FactionGift_Points"),
                                              gift.points(), 1));
        return;
    }
    if (stateText) {
        stateText->setString(GetGameTextChar("LC_ALLIANCE_FactionGift_Status2"));
        stateText->setTextColor(kExpired);
    }
    UI_SetVisibleByTag(r, EUIUnionChests_RowPoints, false);
    if (picture) picture->setBright(false);
}

void loadUnionChests() {
    unionChestsState().reset();
}

}  // namespace

void Union_Chests_Load() {
    loadUnionChests();
    script::Registry& r = script::Registry::instance();
    using Handler = qorex::calls::PacketHandler;
    // One table drives both steps below, so a handler's name and its command stay together. A new
    // answer needs one more entry here.
    const std::pair<int, std::pair<const script::Fn<Handler>*, Handler*>> handlers[] = {
        {LIST_ALLIANCE_GIFT_ACK, {&byname::Union_GiftAck, Union_GiftAck}},
        {RECEIVE_ALLIANCE_GIFT_NTF, {&byname::Union_ReceiveGiftNtf, Union_ReceiveGiftNtf}},
        {ALLIANCE_GIFT_LEVEL_NTF, {&byname::Union_GiftLevelNtf, Union_GiftLevelNtf}},
        {OPEN_ALLIANCE_GIFT_ACK, {&byname::Union_OpenGiftAck, Union_OpenGiftAck}},
    };
    auto* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    for (const auto& [command, named] : handlers) {
        // The handler is defined under its name before the command is bound to that name. Without
        // a callback manager the names are still defined and can be called.
        r.define(*named.first, named.second);
        if (callbacks) callbacks->RegisterScriptFunc(command, *named.first);
    }
    r.define(byname::Union_GuildChest, Union_GuildChest);
    r.define(byname::Union_CheckChestRedPoint, Union_CheckChestRedPoint);
    r.define(byname::Union_CheckRedPoint, Union_CheckRedPoint);
}

// Refers to the live list, not a copy: the next list answer or leaving the alliance changes what
// the caller sees.
const std::vector<protocol::AllianceGiftInfo>& Union_ChestList() {
    return unionChestsState()->gifts;
}

// Only sends the request; the page appears when Union_GiftAck handles the answer.
void Union_GuildChest() {
    sendList(false);
}

void Union_GiftAck(const std::string& body) {
    protocol::ListAllianceGiftInfo ack;
    // An answer that fails to parse leaves the held list and the page as they were.
    if (!game::proto::ParseAnswer(ack, body, "Union_GiftAck")) return;
    UnionChestsState& s = *unionChestsState();
    s.gifts.assign(ack.gifts().begin(), ack.gifts().end());
    if (UI_GetPageLayerByName(kUnionChestsPage)) {
        Union_ChestRefresh(s.gifts);
    } else {
        Union_ChestOpen(s.gifts);
    }
}

// Sets up the parts that do not depend on the chests, then leaves the rest to Union_ChestRefresh,
// which finds the page by name and so needs it created first.
void Union_ChestOpen(const std::vector<protocol::AllianceGiftInfo>& list) {
    engine::Widget* p = UI_CreatePageLayerByFileName(kUnionChestsPage);
    if (!p) return;
    if (engine::Node* node = UI_GetNode(p, EUIUnionChests_BackNode))
        UI_OnRelease(UI_GetButton(node, EUIUnionChests_Back), [] {
            UI_ClosePageLayerByName(kUnionChestsPage);
            Union_BaseInfo_Refresh(Union_Info());
        });
    UI_SetTextByTag(p, 99, GetGameTextChar("LC_ALLIANCE_Function15"));
    if (engine::Button* refresh = UI_GetButton(p, EUIUnionChests_Refresh)) {
        UI_OnRelease(refresh, [] { sendList(true); });
        UI_SetTextByTag(refresh, 522, GetGameTextChar("LC_ALLIANCE_FactionGift_Button1"));
    }
    const int god = game::union_::myGod();
    // Without a god the tint is left alone; Union_GetGodColorByGodID would otherwise answer with
    // god 1's colour for 0.
    if (god > 0)
        if (engine::Node* tint = UI_GetNode(p, 148)) {
            const engine::Color4B c = Union_GetGodColorByGodID(god);
            tint->setColor({c.r, c.g, c.b});
        }
    Union_ChestRefresh(list);
}

// Does nothing while the page is closed, so the unopened mark then keeps its last value.
void Union_ChestRefresh(const std::vector<protocol::AllianceGiftInfo>& list) {
    engine::Widget* p = UI_GetPageLayerByName(kUnionChestsPage);
    if (!p) return;
    UnionChestsState& s = *unionChestsState();
    // Lowered first and raised again by any openable row, so the mark falls once the last chest is
    // opened or expired.
    s.hasGift = false;
    UI_SetVisibleByTag(p, EUIUnionChests_Refresh, !list.empty());
    drawHeader(p);
    engine::ListView* view = UI_GetListView(p, EUIUnionChests_List);
    const engine::Layout* templ = UI_GetLayout(p, 44);
    if (view && templ) {
        // The old rows go first, otherwise each redraw would append the whole list again.
        view->removeAllItems();
        // Read once so that all rows are judged against the same moment.
        const int64_t now = GetCurrServerTime();
        // The list may be the held one, which a row's drawing never changes.
        for (const auto& gift : list) {
            auto r = UI_GetCloneLayout(templ);
            if (!r) continue;
            r->setVisible(true);
            drawRow(r.get(), gift, now);
            view->pushBackCustomItem(r);
        }
    }
    UI_SetTextByTag(p, EUIUnionChests_Empty, GetGameTextChar("LC_ALLIANCE_FactionGift_NoGift"));
    UI_SetVisibleByTag(p, EUIUnionChests_Empty, list.empty());
}

void Union_OpenGiftAck(const std::string& body) {
    // Comes before the parse so that an unreadable answer also ends the waiting page.
    WaitingConnnect_End();
    protocol::OpenAllianceGiftAckInfo ack;
    if (!game::proto::ParseAnswer(ack, body, "Union_OpenGiftAck")) return;
    UnionChestsState& s = *unionChestsState();
    for (auto& gift : s.gifts) {
        if (gift.id() != ack.id()) continue;
        gift.set_status(AS_GIFT_STATUS_OPENED);
        // The row has room for one item, so only the first is kept, while the reward display gets
        // them all: with three items the row shows one and the display three. An answer without
        // items keeps the item already held.
        if (ack.items_size() > 0) *gift.mutable_item() = ack.items(0);
        break;
    }
    Union_ChestRefresh(s.gifts);
    RewardShowManager_ShowItemReward(ack.items());
}

void Union_ReceiveGiftNtf(const std::string& body) {
    protocol::ReceiveAllianceGiftInfo ntf;
    if (!game::proto::ParseAnswer(ntf, body, "Union_ReceiveGiftNtf")) return;
    // Raises the mark only; the new chest enters the held list with the next list answer.
    unionChestsState()->hasGift = true;
}

void Union_GiftLevelNtf(const std::string& body) {
    protocol::AllianceGiftLevelInfo ntf;
    if (!game::proto::ParseAnswer(ntf, body, "Union_GiftLevelNtf")) return;
    // Written to the shared alliance record, from which the chest page's header takes level and
    // points at its next redraw.
    Union_Info().set_giftlevel(ntf.level());
    Union_Info().set_giftpoint(ntf.point());
}

bool Union_CheckChestRedPoint() {
    return unionChestsState()->hasGift;
}

void Union_CheckRedPoint() {
    engine::Widget* bar = UI_GetPageLayerByName(kMainMenuBarPage);
    if (!bar) return;
    if (engine::Node* node = UI_GetNode(bar, EUIMainMenuBar_BottomPanel))
        UI_SetVisibleByTag(node, EUIMainMenuBar_AllianceRedPoint, unionChestsState()->hasGift);
}

void Union_ChestLeave() {
    UnionChestsState& s = *unionChestsState();
    s.gifts.clear();
    // Must be cleared before Union_CheckRedPoint below, which copies this mark to the menu bar.
    s.hasGift = false;
    UI_ClosePageLayerByName(kUnionChestsPage);
    Union_CheckRedPoint();
}
