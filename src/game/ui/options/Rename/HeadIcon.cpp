// The head icon page of the module `ui/Rename`: eight system portraits or the player's own
// Facebook picture, the picture's fetch through the device, the request and its answer.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Timeline.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/GameRecord.h"
#include "game/Gamelogic/Gamelogic.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "game/Util/Util.h"
#include "game/login/Login/AccountCentre.h"
#include "game/login/Login/LoginSteps.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/options/OptionPage/OptionPage.h"
#include "game/ui/options/Rename/Rename.h"
#include "game/ui/options/Rename/RenameState.h"
#include "qorex/CAccountData.h"
#include "script/Log.h"

#include "CProto1.pb.h"

#include <algorithm>

using game::rename::renameState;

namespace {

// Cells in a row carry the tags 1 to this number, so the eight portraits fill two rows.
constexpr int kPortraitsPerRow = 4;

engine::Widget* iconPage() {
    return UI_GetPageLayerByName(kChgHeadIconPage);
}

// Gives 0 while there is no account.
int64_t me() {
    const qorex::CAccountData* account = GetAccountData();
    return account ? account->GetPlayerUserID() : 0;
}

const std::string& avatar() {
    // The result is a reference, so the case without an account needs a string that outlives the
    // call.
    static const std::string none;
    const qorex::CAccountData* account = GetAccountData();
    return account ? account->GetStringParam("Avatar") : none;
}

void enableConfirm(bool on) {
    engine::Widget* page = iconPage();
    if (engine::Button* confirm = page ? UI_GetButton(page, EUIChgHeadIcon_Confirm) : nullptr) {
        // The two are set together so that the button's look agrees with whether it can be
        // pressed.
        confirm->setEnabled(on);
        confirm->setBright(on);
    }
}

// The own picture is a change only when it is newer than the one saved, and it can be sent only
// with its stamped address: without one the request would clear the player's picture.
bool ownPictureIsNew() {
    // Only addresses are compared, without the stamp: with "u|5" saved and "u" as the current
    // address, the picture counts as already saved.
    return g_FBiconurl() != GetUrlFromAvatar(avatar()) &&
           StringSplite(g_FBiconurlWithTS(), "|").size() >= 2;
}

// The row index counts from 0, the cell tag from 1. A closed page, an absent list or an absent row
// gives null.
engine::Node* cellOf(int rowIndex, int cellTag) {
    engine::Widget* page = iconPage();
    auto* list = page ? UI_GetListView(page, EUIChgHeadIcon_List) : nullptr;
    engine::Widget* row = list ? list->getItem(rowIndex) : nullptr;
    return row ? UI_GetNode(row, cellTag) : nullptr;
}

void hideRememberedMark() {
    const game::rename::State& s = *renameState();
    // Cell tags start at 1, which leaves 0 free to mean that no portrait has been marked since the
    // page opened.
    if (s.currentImagePanelTag == 0) return;
    UI_SetVisibleByTag(cellOf(s.currentImageGrpPanelIndex, s.currentImagePanelTag),
                       EUIChgHeadIcon_CellMark, false);
}

void choosePortrait(int rowIndex, int cellTag, int portrait) {
    engine::Widget* page = iconPage();
    if (!page) return;
    UI_SetVisibleByTag(page, EUIChgHeadIcon_OwnMark, false);
    // Must run before the state below is overwritten, since it finds the old mark through it.
    // Hiding first and showing after also keeps the mark when the same portrait is tapped twice.
    hideRememberedMark();
    UI_SetVisibleByTag(cellOf(rowIndex, cellTag), EUIChgHeadIcon_CellMark, true);
    game::rename::State& s = *renameState();
    s.currentImagePanelTag = cellTag;
    s.currentImageGrpPanelIndex = rowIndex;
    s.currentIconImageID = portrait;
    const qorex::CAccountData* account = GetAccountData();
    // With an own picture saved, any portrait is a change. Otherwise only a different number is:
    // with portrait 3 saved, tapping 3 disables confirm and tapping 5 enables it.
    enableConfirm(!avatar().empty() || !account || portrait != account->GetIntParam("Icon"));
    s.useCustomIcon = 0;
}

void chooseOwnPicture() {
    engine::Widget* page = iconPage();
    // Until the picture is loaded the tap does nothing, and a portrait chosen before stays chosen.
    if (!page || !Chat_Helper_GetIconTextureReady(me())) return;
    // The portrait number is left alone, because the request carries it even when the own picture
    // is sent.
    renameState()->useCustomIcon = 1;
    hideRememberedMark();
    UI_SetVisibleByTag(page, EUIChgHeadIcon_OwnMark, true);
    enableConfirm(ownPictureIsNew());
}

void fetchPicture() {
    // Without a Facebook id there is nothing to fetch, so the player is offered the binding
    // instead; accepting it closes this page.
    if (g_fbUserID().empty()) {
        MessageBox_CreateTwo(
            GetGameTextChar("LC_OTHER_Acc_button3"), GetGameTextChar("LC_OTHER_Facebook_picture"),
            GetGameTextChar("LC_COMMON_Cancel"), {}, {}, GetGameTextChar("LC_COMMON_Ok"),
            [](const MessageBoxParam&) { OnFacebookBind(); }, {});
        return;
    }
    // One fetch at a time: the flag stays up until OnFBIconReady lowers it, and taps in between
    // are ignored.
    if (g_UrlOntheWay()) return;
    if (engine::Widget* page = iconPage()) {
        UI_SetVisibleByTag(page, EUIChgHeadIcon_Busy, true);
        if (engine::Timeline* timeline = game::util::pageTimeline(page))
            timeline->gotoFrameAndPlay(0, true);
    }
    // Raised before the request, so an answer that came during the call would still be the last to
    // write the flag.
    g_UrlOntheWay() = true;
    Facebook_GetIconUrl(g_fbUserID());
}

void sendIcon() {
    const game::rename::State& s = *renameState();
    // 0 stands for no portrait known, and nothing is sent, so no wait is started either.
    if (s.currentIconImageID == 0) return;
    WaitingConnnect_Start();
    protocol::SetIconMsg message;
    message.set_icon(s.currentIconImageID);
    // The avatar text has three parts divided by bars. A stamped address "u|6" goes out as
    // "facebook|u|6"; a portrait, or a picture without a stamp, goes out as "0||", which the
    // answer's handler takes as no picture.
    const bool own = s.useCustomIcon == 1 && StringSplite(g_FBiconurlWithTS(), "|").size() >= 2;
    message.set_avatar(own ? "facebook|" + g_FBiconurlWithTS() : "0||");
    Packet_Full(SET_USER_ICON_REQ, message);
}

// Callers check first that the player's picture is ready.
void showOwnPicture(engine::Widget* page) {
    if (engine::ImageView* own = UI_GetImageView(page, EUIChgHeadIcon_OwnPicture))
        own->loadTexture(Chat_Helper_GetIconTexture(me()), engine::TextureResType::Local);
}

}  // namespace

void Rename_OpenChgIconPage() {
    // Closing a page left open first means the rows and marks are always built anew.
    Rename_CloseChgIconPage();
    engine::Widget* page = UI_CreatePageLayerByFileName(kChgHeadIconPage);
    if (!page) return;
    game::rename::State& s = *renameState();
    const qorex::CAccountData* account = GetAccountData();
    // The choice starts as what the account holds, so confirm stays disabled until something
    // differs.
    s.currentIconImageID = account ? account->GetIntParam("Icon") : 0;
    s.useCustomIcon = avatar().empty() ? 0 : 1;
    // Forgets the mark of an earlier opening, whose rows are gone. This must come before the loop,
    // which fills both fields in again for the saved portrait.
    s.currentImagePanelTag = 0;
    s.currentImageGrpPanelIndex = 0;
    enableConfirm(false);
    if (engine::Text* title = UI_GetText(page, EUIChgHeadIcon_Title)) {
        title->setFontName("");
        title->setString(GetGameTextChar("LC_CHAT_role_change3"));
    }
    engine::ListView* list = UI_GetListView(page, EUIChgHeadIcon_List);
    engine::Layout* templ = UI_GetLayout(page, EUIChgHeadIcon_Row);
    if (list && templ) {
        list->setScrollBarEnabled(false);
        // Clones inherit the hidden cells, and the loop shows only those it fills, so a last row
        // that is not full would show no empty cells.
        for (int cell = 1; cell <= kPortraitsPerRow; ++cell) UI_SetVisibleByTag(templ, cell, false);
        std::shared_ptr<engine::Layout> row;
        for (int portrait = 1; portrait <= kPortraitCount; ++portrait) {
            // Portrait 6 gives cell 5 % 4 + 1 = 2 in row 5 / 4 = 1, the second cell of the second
            // row.
            const int cellTag = (portrait - 1) % kPortraitsPerRow + 1;
            const int rowIndex = (portrait - 1) / kPortraitsPerRow;
            // The first cell of each group of four makes the row; the next three passes reuse it.
            if (cellTag == 1) {
                row = UI_GetCloneLayout(templ);
                row->setUserInt(rowIndex);
                list->pushBackCustomItem(row);
            }
            engine::Node* cell = UI_GetNode(row.get(), cellTag);
            if (!cell) continue;
            if (engine::ImageView* image = UI_GetImageView(cell, EUIChgHeadIcon_CellPortrait))
                image->loadTexture(Util_GetIconImageFile(portrait), engine::TextureResType::Plist);
            if (engine::Button* button = UI_GetButton(cell, EUIChgHeadIcon_CellButton)) {
                button->setUserInt(portrait);
                // The numbers are captured by value because the handler runs long after the loop
                // has ended.
                UI_OnRelease(button, [rowIndex, cellTag, portrait] {
                    choosePortrait(rowIndex, cellTag, portrait);
                });
            }
            cell->setVisible(true);
            // With an own picture saved, no portrait is marked, even the one whose number the
            // account still holds.
            const bool chosen = portrait == s.currentIconImageID && s.useCustomIcon == 0;
            UI_SetVisibleByTag(cell, EUIChgHeadIcon_CellMark, chosen);
            if (chosen) {
                s.currentImagePanelTag = cellTag;
                s.currentImageGrpPanelIndex = rowIndex;
            }
        }
    }
    UI_SetVisibleByTag(page, EUIChgHeadIcon_Busy, false);
    UI_SetVisibleByTag(page, EUIChgHeadIcon_OwnMark, false);
    UI_SetTextByTag(page, EUIChgHeadIcon_FbText, GetGameTextChar("LC_COMMON_FBICON_FB"));
    UI_SetTextByTag(page, EUIChgHeadIcon_FetchText, GetGameTextChar("LC_CHAT_role_change8"));
    // The stored account type, read without applying the record's sound switches again.
    const bool facebook = GetGameRecordConf("accounttype") == "facebook";
    UI_SetVisibleByTag(page, EUIChgHeadIcon_Fetch, facebook);
    UI_SetVisibleByTag(page, EUIChgHeadIcon_FetchText, facebook);
    UI_OnRelease(UI_GetButton(page, EUIChgHeadIcon_Fetch), fetchPicture);
    UI_OnRelease(UI_GetButton(page, EUIChgHeadIcon_OwnButton), chooseOwnPicture);
    if (Chat_Helper_GetIconTextureReady(me())) {
        showOwnPicture(page);
        if (s.useCustomIcon == 1) {
            UI_SetVisibleByTag(page, EUIChgHeadIcon_OwnMark, true);
            // Confirm can be enabled right at opening, when the current picture address differs
            // from the saved one and has its stamp.
            enableConfirm(ownPictureIsNew());
        }
    }
    UI_SetTextByTag(page, EUIChgHeadIcon_Label, GetGameTextChar("LC_CHAT_Button_done"));
    UI_OnRelease(UI_GetButton(page, EUIChgHeadIcon_Confirm), sendIcon);
    Rename_RefreshChgIconCost(page);
    UI_OnRelease(UI_GetButton(page, EUIChgHeadIcon_Close), Rename_CloseChgIconPage);
}

void Rename_CloseChgIconPage() {
    UI_ClosePageLayerByName(kChgHeadIconPage);
}

void Rename_RefreshChgIconCost(engine::Widget* page) {
    // Without a page given, the open one is looked up; if there is none, drawPrice gets null and
    // draws nothing.
    page = page ? page : iconPage();
    game::rename::drawPrice(page ? UI_GetButton(page, EUIChgHeadIcon_Confirm) : nullptr,
                            EUIChgHeadIcon_Label, EUIChgHeadIcon_Diamond, EUIChgHeadIcon_Price,
                            USER_MISC_BIT_SET_ICON, kChgIconItemId, kChgIconDefaultPrice,
                            "LC_CHAT_Button_done");
}

void Rename_RecvChgUserIconAck(const std::string& body) {
    // Ends the wait begun in sendIcon before any early return, so a bad answer does not leave it
    // running.
    WaitingConnnect_End();
    protocol::SetIconMsg ack;
    if (!game::proto::Parse(ack, body)) {
        script::log().warn("SET_USER_ICON_ACK: body is not a SetIconMsg ({} bytes)", body.size());
        return;
    }
    qorex::CAccountData* account = GetAccountData();
    // An answer with icon 0 changes nothing, and the page stays open.
    if (ack.icon() == 0 || !account) return;
    account->SetIntParam("Icon", ack.icon());
    const std::vector<std::string> parts = StringSplite(ack.avatar(), "|");
    if (!parts.empty() && parts[0] == "0") {
        account->SetStringParam("Avatar", "");
    } else if (parts.size() >= 3 && parts[0] == "facebook") {
        // Stored without its first part: "facebook|u|6" becomes "u|6", the form GetUrlFromAvatar
        // reads.
        account->SetStringParam("Avatar", parts[1] + "|" + parts[2]);
        // Matching the current address to the saved one makes ownPictureIsNew false, so the same
        // picture is not offered as a change again.
        g_FBiconurl() = parts[1];
    } else if (parts.size() >= 3) {
        // Any other kind with three parts clears the picture; a text with fewer parts leaves the
        // saved one as it is.
        account->SetStringParam("Avatar", "");
    }
    Rename_CloseChgIconPage();
    // From here on the displays are redrawn. They come after the account's fields are set, because
    // the head images are chosen from those fields.
    if (UI_GetPageLayerByName(kRenamePage)) {
        Rename_SyncIconImage();
        Rename_RefreshChgIconCost();
    }
    MainMenuBar_UpdateHeadIcon();
    OptionPage_RefreshUserHead();
    Login_RefreshAccountCenterInfo(account->GetInt64Param("ID"), std::nullopt, ack.icon(),
                                   account->GetStringParam("Avatar"));
}

void OnFacebookBind() {
    Rename_CloseChgIconPage();
    Packet_Cmd(FB_LOGIN_SHOW_REWARD_REQ);
}

void OnFBIconReady(int64_t uid) {
    // Called for any player's picture, not just the own one, so the chat head is refreshed for the
    // given id first.
    g_UrlOntheWay() = false;
    MainMenuBar_ShowChatHeadOf(uid);
    engine::Widget* page = iconPage();
    if (page) {
        // While the page is open, another player's picture must not touch the busy mark or
        // confirm, which belong to the own picture.
        if (uid != me()) return;
        UI_SetVisibleByTag(page, EUIChgHeadIcon_Busy, false);
        // The busy mark is already off here, so a load that left no usable picture still ends the
        // waiting display.
        if (!Chat_Helper_GetIconTextureReady(me())) return;
        showOwnPicture(page);
        // Only the own-picture choice hangs on the download; a portrait chosen meanwhile keeps
        // its confirm.
        if (renameState()->useCustomIcon == 1) enableConfirm(ownPictureIsNew());
    }
    MainMenuBar_UpdateHeadIcon();
}
