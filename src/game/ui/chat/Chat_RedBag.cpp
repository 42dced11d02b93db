// The module `ui/Chat_RedBag`: red envelopes (send, grab, the opening effect, the grab list and
// the cost display).
#include "game/ui/chat/Chat_RedBag.h"

#include "engine/Action.h"
#include "engine/ImageView.h"
#include "engine/Particles.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "engine/Widget.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/chat/Chat_Main/Chat_Main.h"
#include "game/ui/common/ui_MiniRankList.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "qorex/CDataManager.h"
#include "qorex/CParticleManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"

#include <charconv>

namespace {

// A row of the grab list: a grab that gave something.
struct ChatRedBagGrabRow {
    int tag = 0;  // the grab's place in the answer, from 1
    int icon = 0;
    std::string name;
    // A copy of the kept reward, because evaluating the next grab overwrites the original.
    RedBagReward reward;
    bool mine = false;
    bool lastGrab = false;  // the answer's last grab: its mark goes on this row alone
};

// Shared by the packet answers, the opening effect and the grab list. `reward` is overwritten by
// each evaluation, so whatever is needed later is copied out of it: into `pending` for the effect,
// into `grabRows` for the list.
struct ChatRedBagState {
    RedBagReward reward;   // the last evaluated grab
    RedBagReward pending;  // what the running opening effect shows at its hit moment
    std::vector<ChatRedBagGrabRow> grabRows;  // the grab list's rows
    // An index into grabRows; it is 0 as well when there are no rows, so it means something just
    // beside a row that exists.
    size_t luckiest = 0;                      // the row of the largest total
};

// Allocated on first use and not deleted, so the state does not depend on the order in which
// static objects are built or destroyed.
script::ModuleState<ChatRedBagState>& chatRedBagState() {
    static auto* s = new script::ModuleState<ChatRedBagState>();
    return *s;
}

// The resource kinds a grab may give, in the order a row shows them.
constexpr int kRedBagResOrder[] = {RES_FOOD, RES_WOOD, RES_IRON, RES_COIN, RES_DIAMOND};

// A resource type missing from the list above is neither shown nor added to a grab's total.
bool countedRes(int type) {
    for (int t : kRedBagResOrder)
        if (t == type) return true;
    return false;
}

// Null both when the look-up gives null and when the node is of another type, so one check by the
// caller covers both.
template <class T>
T* find(const engine::Node* parent, int tag) {
    return dynamic_cast<T*>(UI_GetNode(parent, tag));
}

// A player without an entry for the item counts as owning 0, which makes the cost display fall
// back to diamonds.
int ownedRedBags() {
    const qorex::CProItemData* item =
        qorex::CAccountData::GetInstance()->GetProItemById(kRedBagItemId);
    return item ? item->GetItemCnt() : 0;
}

// Fills an award panel (icon 1, amount 2) with the first shown reward; false when none shows.
bool fillAward(engine::Node* panel, const RedBagReward& reward, float fontSize) {
    if (!panel) return false;
    // The walk follows kRedBagResOrder, not the table's own order, and stops at the first hit: a
    // grab of diamonds and wood shows the wood.
    for (int type : kRedBagResOrder) {
        const auto it = reward.res.find(type);
        if (it == reward.res.end()) continue;
        if (auto* amount = find<engine::Text>(panel, 2)) {
            if (fontSize > 0) amount->setFontSize(fontSize);
            amount->setString(GetFormatNumberString(static_cast<double>(it->second), true));
        }
        return true;
    }
    // Reached when the table holds none of the five resources. An item without a data row is
    // passed over, so the panel shows the first item that has one.
    for (const RewardItem& item : reward.items) {
        const qorex::CDataRow* row = Util_GetItemRow(item.ID);
        if (!row) continue;
        Util_SetIcon(find<engine::Widget>(panel, 1), row);
        UI_SetTextByTag(panel, 2, std::to_string(item.Amount));
        return true;
    }
    return false;
}

// Row `index` of the grab list; the last row closes the list.
void fillGrabRow(engine::Widget& widget, int index) {
    // The list view gets this function as its row filler, so all data comes from the shared state
    // by index; Chat_Window_ShowRedBagInfoList must have stored the rows before.
    const ChatRedBagState& st = *chatRedBagState();
    // A negative index turns into a huge size_t here and is turned away together with those past
    // the end.
    if (static_cast<size_t>(index) >= st.grabRows.size()) return;
    const ChatRedBagGrabRow& g = st.grabRows[static_cast<size_t>(index)];
    engine::Widget* row = &widget;
    row->setVisible(true);
    row->setTag(g.tag);
    if (auto* head = find<engine::ImageView>(row, 419))
        head->loadTexture(Util_GetIconImageFile(g.icon));
    if (auto* name = find<engine::Text>(row, 420)) {
        name->setFontName("");
        name->setFontSize(22);
        name->setString(g.name);
    }
    for (int tag : {421, 79, 423, 78}) UI_SetVisible(UI_GetNode(row, tag), false);
    engine::Node* award = UI_GetNode(row, 1);
    // The award panel stays hidden unless fillAward finds something to show; a grab of items that
    // all lack a data row leaves it hidden.
    UI_SetVisible(award, false);
    if (fillAward(award, g.reward, 0)) UI_SetVisible(award, true);
    UI_SetVisible(UI_GetNode(row, 79), g.mine);
    UI_SetVisible(UI_GetNode(row, 423), g.mine);
    UI_SetVisible(UI_GetNode(row, 421), static_cast<size_t>(index) == st.luckiest);
    UI_SetVisible(UI_GetNode(row, 78), g.lastGrab);
}

// Also handed to the reward display as its callback, and by then the page may be gone already;
// hence the look-up first.
void closeShowPage() {
    if (UI_GetPageLayerByName(kRedBagShowPage)) UI_ClosePageLayerByName(kRedBagShowPage);
}

// Runs when the module loads: empties the state, publishes the functions under their names, then
// ties the two answer packets to their handlers by those same names, so a name has to match in
// both places.
void loadChatRedBag() {
    chatRedBagState().reset();
    auto& r = script::Registry::instance();
    r.define(byname::Chat_Window_SendRedBagAck, Chat_Window_SendRedBagAck);
    r.define(byname::Chat_Window_GetRedBagAck, Chat_Window_GetRedBagAck);
    r.define(byname::Chat_Window_SendRedBagReq, Chat_Window_SendRedBagReq);
    r.define(byname::Chat_Window_GetRedBagReq, Chat_Window_GetRedBagReq);
    r.define(byname::Chat_Window_RedBagRewardShowCb, Chat_Window_RedBagRewardShowCb);
    r.define(byname::Chat_Window_RefreshRedBagCostInfo, Chat_Window_RefreshRedBagCostInfo);
    r.define(byname::RefreshRedBagCostInfo, RefreshRedBagCostInfo);
    r.define(byname::Chat_Window_InitRedBagSendArea, Chat_Window_InitRedBagSendArea);
    qorex::ClientSinkCallbackMgr* sinks = qorex::ClientSinkCallbackMgr::GetInstance();
    sinks->RegisterScriptFunc(SEND_RED_BAG_ACK, byname::Chat_Window_SendRedBagAck);
    sinks->RegisterScriptFunc(GET_RED_BAG_ACK, byname::Chat_Window_GetRedBagAck);
}

script::ModuleRegistrar chatRedBagModule({"ui/Chat_RedBag", {}, loadChatRedBag, nullptr});

}  // namespace

void Chat_Window_SendRedBagReq(const std::string& jid) {
    const qorex::CChatChannel* channel = Chat_Helper_GetChatChannel(jid);
    // Leaves before the waiting state starts: with no request sent, no answer would come to end
    // it.
    if (!channel) return;
    WaitingConnnect_Start();
    protocol::SendRedBagReq req;
    req.set_jid(channel->GetChannelID());
    Packet_Full(SEND_RED_BAG_REQ, req);
}

void Chat_Window_SendRedBagAck(const std::string& body) {
    // Done before parsing, so that an unreadable answer also ends the waiting state begun by the
    // request.
    WaitingConnnect_End();
    protocol::SendRedBagAck ack;
    if (!game::proto::Parse(ack, body)) {
        script::log().warn("SEND_RED_BAG_ACK: not an envelope answer, ignored");
        return;
    }
    std::vector<RewardItem> items;
    for (const auto& i : ack.items()) items.push_back({i.id(), i.amount()});
    if (!items.empty()) RewardShowManager_ShowItemReward(items);
}

void Chat_Window_GetRedBagReq(int id) {
    WaitingConnnect_Start();
    protocol::GetRedBagReq req;
    req.set_id(id);
    Packet_Full(GET_RED_BAG_REQ, req);
}

void Chat_Window_GetRedBagAck(const std::string& body) {
    WaitingConnnect_End();
    protocol::GetRedBagAck ack;
    if (!game::proto::Parse(ack, body)) {
        script::log().warn("GET_RED_BAG_ACK: not a grab answer, ignored");
        return;
    }
    // Success plays the opening effect; an envelope already grabbed or used up leads to the grab
    // list instead. Other results end the waiting state and show nothing.
    if (ack.result() == GET_REDBAG_SUCCESS)
        Chat_Window_ShowRedBagRewardItem(ack);
    else if (ack.result() == ALREADY_GET_REDBAG || ack.result() == GET_REDBAG_OVER)
        Chat_Window_ShowRedBagInfoList(ack);
}

int64_t Chat_Window_GetRedBagAward(const protocol::ProGetDetail& detail) {
    RedBagReward& r = chatRedBagState()->reward;
    // Cleared first, so nothing of the previous grab mixes in, even when this one turns out empty.
    r = {};
    int64_t total = 0;
    // Items win: a detail with both items and resources gives its items alone. Items of 3 and 5
    // make a total of 8, a plain sum of amounts across different kinds.
    if (detail.item_size() > 0) {
        for (const auto& i : detail.item()) {
            r.items.push_back({i.id(), i.amount()});
            total += i.amount();
        }
    } else {
        for (const auto& res : detail.res()) {
            // A skipped type enters neither the table nor the total, so a grab of such types alone
            // comes out as 0.
            if (!countedRes(res.type())) continue;
            r.res[res.type()] = res.amount();
            total += res.amount();
        }
    }
    return r.empty() ? 0 : total;
}

// Refers to the live state, so the contents change with the next evaluation, including those made
// while a grab list is built.
const RedBagReward& Chat_Window_GetRedBagKeptReward() {
    return chatRedBagState()->reward;
}

void Chat_Window_ShowRedBagRewardItem(const protocol::GetRedBagAck& answer) {
    // The evaluation also fills the kept reward that is copied into pending below. A grab of
    // nothing opens no page.
    if (Chat_Window_GetRedBagAward(answer.detail()) == 0) return;
    closeShowPage();
    engine::Widget* page = UI_CreatePageLayerByFileName(kRedBagShowPage);
    if (!page) return;
    if (auto* image = find<engine::ImageView>(page, 196))
        image->loadTexture(Chat_Helper_GetCurRedBagInfo().image);
    auto effect =
        qorex::CParticleManager::GetInstance()->CreateParticleEffect(kRedBagEffectFile, false);
    engine::Node* holder = UI_GetNode(page, 9);
    // Without the effect or its holder the hit moment is not scheduled, and with it goes the
    // reward display that closes this page, so the page is closed here.
    if (!effect || !holder) {
        closeShowPage();
        return;
    }
    // Fixed now: a grab list shown before the hit moment replaces the kept reward.
    chatRedBagState()->pending = chatRedBagState()->reward;
    effect->setTag(999);
    holder->addChild(effect, -1);
    if (const engine::Node* mask = UI_GetNode(page, 354))
        holder->setPosition(mask->getContentSize().width / 2, mask->getPositionY());
    // The 0.8 second delay runs on the holder, a node of the page itself. The callback takes no
    // data and reads pending instead, which is why pending is stored before this point.
    holder->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kRedBagHitSeconds),
         engine::CallFunc::create([] { byname::Chat_Window_RedBagRewardShowCb(); })}));
}

void Chat_Window_RedBagRewardShowCb() {
    // Taken out and emptied before a display starts, so a second call shows nothing and a new
    // effect can store its own reward meanwhile.
    const RedBagReward reward = std::move(chatRedBagState()->pending);
    chatRedBagState()->pending = {};
    // An evaluation fills either the items or the resources, so one branch is enough. Closing the
    // page is left to the reward display, through the callback.
    if (!reward.items.empty())
        RewardShowManager_ShowItemReward(reward.items, std::nullopt, nullptr, closeShowPage);
    else if (!reward.res.empty())
        RewardShowManager_ShowResReward(reward.res, std::nullopt, closeShowPage);
}

void Chat_Window_ShowRedBagInfoList(const protocol::GetRedBagAck& answer) {
    const std::string title = GameTextStringReplace(GetGameTextChar("LC_CHAT_package_name"),
                                                    std::string_view(answer.name()), 1);
    const auto [desc, templ] = MiniRankList_OpenPage(title, RED_BAG_RANK_TMPL);
    if (!desc && !templ) return;
    // Stands when the player has no share in the answer; otherwise the loop below writes the
    // player's own share over it.
    if (desc) UI_SetTextByTag(desc, 2, "0");
    engine::ListView* list = MiniRankList_GetRankList();
    const int64_t me = qorex::CAccountData::GetInstance()->GetInt64Param("ID");
    ChatRedBagState& st = *chatRedBagState();
    // fillGrabRow reads these rows, so they start anew with each answer, and luckiest goes back
    // with them so that it cannot point past a shorter list.
    st.grabRows.clear();
    st.luckiest = 0;
    int64_t luckiestValue = 0;
    const int n = answer.detaillist_size();
    for (int i = 1; i <= n; ++i) {
        const protocol::ProGetDetail& d = answer.detaillist(i - 1);
        // Leaves the share's details in st.reward, where the lines below pick them up before the
        // next turn overwrites them.
        const int64_t total = Chat_Window_GetRedBagAward(d);
        // A share of nothing, or a negative one from a faulty answer, gets no row.
        if (total <= 0 || !templ || !list) continue;
        const bool mine = d.userid() == me;
        if (mine) fillAward(desc, st.reward, 22);
        // The tag is the place in the answer, not in the list: if the second of three grabs is
        // dropped, the rows carry the tags 1 and 3. When the dropped grab is the last one, no row
        // gets the last mark.
        st.grabRows.push_back({i, d.usericon(), d.username(), st.reward, mine, i == n});
        // Strictly larger, so among equal totals the earlier grab keeps the mark: totals of 40, 90
        // and 90 give index 1.
        if (total > luckiestValue) {
            luckiestValue = total;
            st.luckiest = st.grabRows.size() - 1;
        }
    }
    if (!list || !templ) return;
    list->setRowSource(templ->cloneAs<engine::Widget>(), fillGrabRow);
    // Set once the rows are complete, because the filler reads them from the state by index.
    list->setRowCount(static_cast<int>(st.grabRows.size()));
}

void RefreshRedBagCostInfo(engine::Node* window) {
    engine::Node* panel = UI_GetNode(window, kRedBagEmojiPanel);
    auto* cost = find<engine::Text>(panel, kRedBagCostText);
    auto* diamond = find<engine::ImageView>(panel, kRedBagDiamondImage);
    engine::Node* item = UI_GetNode(panel, kRedBagItemImage);
    // All parts are required before anything changes, so an incomplete panel stays as it was
    // instead of losing both images.
    if (!window || !panel || !cost || !diamond || !item) return;
    diamond->setVisible(false);
    item->setVisible(false);
    const int owned = ownedRedBags();
    // An envelope costs one item: with 3 owned the text reads "3/1", with none it is the diamond
    // price of the current offer.
    if (owned != 0) {
        item->setVisible(true);
        cost->setString(std::to_string(owned) + "/1");
    } else {
        diamond->setVisible(true);
        diamond->loadTexture("ui_button_Diamonds.png");
        cost->setString(std::to_string(Chat_Helper_GetCurRedBagInfo().price));
    }
}

void Chat_Window_RefreshRedBagCostInfo() {
    ChatWindowHandler h;
    if (!ChatWindowManager_GetChatWindowHandler(Chat_Main_GetActiveChannel(), h)) return;
    if (h.ptrInfo->windowType == qorex::CHANNEL_TYPE_PUBLIC && h.ptrInfo->bEmojiPanelShow)
        RefreshRedBagCostInfo(h.ptrUINode);
}

void Chat_Window_InitRedBagSendArea(engine::Node* window, bool maySend, const std::string& jid) {
    engine::Node* panel = UI_GetNode(window, kRedBagEmojiPanel);
    if (!panel) return;
    // Everything is hidden first, so a window that may not send ends up with an empty area. The
    // item image stays hidden here even when sending is allowed.
    for (int tag : {kRedBagSendButton, kRedBagDescription, kRedBagDiamondImage, kRedBagCostText,
                    kRedBagItemImage})
        UI_SetVisible(UI_GetNode(panel, tag), false);
    if (!maySend) return;
    const ChatRedBagOffer offer = Chat_Helper_GetCurRedBagInfo();
    UI_SetTextByTag(panel, kRedBagDescription, GetGameTextChar("LC_CHAT_Package_description"));
    UI_SetVisible(UI_GetNode(panel, kRedBagDescription), true);
    UI_SetVisible(UI_GetNode(panel, kRedBagDiamondImage), true);
    // The area starts with the diamond price whatever the player owns; RefreshRedBagCostInfo swaps
    // in the item count.
    UI_SetTextByTag(panel, kRedBagCostText, std::to_string(offer.price));
    UI_SetVisible(UI_GetNode(panel, kRedBagCostText), true);
    engine::Node* button = UI_GetNode(panel, kRedBagSendButton);
    if (auto* icon = find<engine::ImageView>(button, kRedBagSendIcon))
        icon->loadTexture(offer.image);
    UI_SetVisible(button, true);
    // The handler keeps its own copy of the jid, since the tap comes after this call has returned.
    UI_OnRelease(button, [jid] { Chat_Window_SendRedBagReq(jid); });
}
