// The module `ui/Rename`: the rename page, its random names and price. The head icon page is in
// rename/HeadIcon.cpp.
#include "game/ui/options/Rename/Rename.h"

#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/options/Rename/RenameState.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"

namespace game::rename {
// Holds the choices of both the rename page and the head icon page. It is created at the first
// call and never deleted, so it does not depend on the order in which static objects are built or
// destroyed.
script::ModuleState<State>& renameState() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

// The shop row's price wins; the fallback serves only when the item has no row.
int priceOf(int itemId, int fallback) {
    const qorex::CDataRow* row = Util_GetShopItemConfByItemId(itemId);
    return row ? row->GetInt("INT_ShopPrice") : fallback;
}

// Draws the confirm button of either page; the tags, misc bit, item and prices tell the two apart.
void drawPrice(engine::Node* confirm, int labelTag, int diamondTag, int priceTag, int bit,
               int itemId, int fallbackPrice, const char* labelKey) {
    engine::Text* label = confirm ? UI_GetText(confirm, labelTag) : nullptr;
    engine::Node* diamond = confirm ? UI_GetNode(confirm, diamondTag) : nullptr;
    engine::Text* price = confirm ? UI_GetText(confirm, priceTag) : nullptr;
    const qorex::CAccountData* account = GetAccountData();
    // If one part is not found, nothing is touched, so the button never shows a half-made mix of
    // label and price.
    if (!label || !diamond || !price || !account) return;
    // Diamonds are asked only when the account's bit is set and no item is held. For a rename
    // without a shop row: bit clear shows the label, bit set with one item shows the label, bit
    // set with none shows 40.
    const bool paid =
        Util_CheckFlag(account->GetInt64Param("UserMisc"), bit) && Util_GetItemCount(itemId) <= 0;
    // Both sides are set each time, since a redraw may have to undo the other state, for instance
    // after the last item is used.
    label->setVisible(!paid);
    diamond->setVisible(paid);
    price->setVisible(paid);
    if (paid) {
        price->setString(std::to_string(priceOf(itemId, fallbackPrice)));
    } else {
        label->setString(GetGameTextChar(labelKey));
    }
}

void showOwnOrPortrait(engine::ImageView* image) {
    const qorex::CAccountData* account = GetAccountData();
    if (!image || !account) return;
    const int64_t me = account->GetPlayerUserID();
    // A saved own picture that is not loaded yet is replaced by the portrait for now; a later sync
    // shows the picture once it is ready.
    if (account->GetStringParam("Avatar").empty() || !Chat_Helper_GetIconTextureReady(me)) {
        image->loadTexture(Util_GetMyIconImageFile(), engine::TextureResType::Plist);
    } else {
        image->loadTexture(Chat_Helper_GetIconTexture(me), engine::TextureResType::Local);
    }
}

}  // namespace game::rename

using game::rename::renameState;

namespace {

engine::Widget* renamePage() {
    return UI_GetPageLayerByName(kRenamePage);
}

// Confirm acts only on a new, non-empty name.
bool nameIsNew(const std::string& held) {
    // The comparison uses the cleaned text, so " Bob " is not new for a player called "Bob".
    // Without an account any name that is not empty counts as new.
    const std::string name = Rename_CleanName(held);
    const qorex::CAccountData* account = GetAccountData();
    return !name.empty() && (!account || name != account->GetStringParam("Name"));
}

void refreshConfirm() {
    engine::Widget* page = renamePage();
    engine::Button* confirm = page ? UI_GetButton(page, EUIRename_Confirm) : nullptr;
    if (!confirm) return;
    // Works from the state, not from the edit box, so whoever changes inputName must call this
    // afterwards.
    const bool on = nameIsNew(renameState()->inputName);
    confirm->setEnabled(on);
    confirm->setBright(on);
}

void sendName() {
    // Tested again here, so the request does not depend on the button having been disabled in
    // time.
    if (!nameIsNew(renameState()->inputName)) {
        script::log().info("rename: confirm without a new name, nothing sent");
        return;
    }
    WaitingConnnect_Start();
    // The same cleaned text goes to the server and to the cinematic's cache, so the two cannot
    // differ in blanks.
    const std::string name = Rename_CleanName(renameState()->inputName);
    protocol::RenameReqInfo message;
    message.set_newname(name);
    Packet_Full(RENAME_REQ, message);
    Cinematic_func_Begin_SetInputNameCache(name);
}

void loadRename() {
    // Each load starts from an empty state, before anything that could use it is registered.
    renameState().reset();
    script::Registry& r = script::Registry::instance();
    // The lambda drops the bool result of the page's opening.
    r.define(byname::Rename_OpenPage, [](bool tutorial) { Rename_OpenPage(tutorial); });
    r.define(byname::Rename_OpenChgIconPage, [] { Rename_OpenChgIconPage(); });
    r.define(byname::Rename_Refresh_CostInfo, [] { Rename_Refresh_CostInfo(); });
    r.define(byname::Rename_RecvRandNameAck, Rename_RecvRandNameAck);
    r.define(byname::Rename_RecvChgUserIconAck, Rename_RecvChgUserIconAck);
    r.define(byname::OnFBIconReady, OnFBIconReady);
    auto* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    // The server's answers are bound by name, so each name used here must also be defined above.
    callbacks->RegisterScriptFunc(SET_USER_ICON_ACK, byname::Rename_RecvChgUserIconAck);
    callbacks->RegisterScriptFunc(GET_RAND_NAME_ACK, byname::Rename_RecvRandNameAck);
}

// Registers the module when the program's static objects are built; the last argument drops the
// state at unload.
script::ModuleRegistrar renameModule({"ui/Rename", {}, loadRename, [] { renameState().drop(); }});

}  // namespace

std::string Rename_CleanName(std::string_view name) {
    constexpr std::string_view kBlank = " \t\n\r\f\v";
    const size_t first = name.find_first_not_of(kBlank);
    // A name of nothing but blanks becomes "", which nameIsNew refuses.
    if (first == std::string_view::npos) return "";
    const size_t last = name.find_last_not_of(kBlank);
    std::string out;
    // Inner spaces stay while tabs and line breaks vanish without a replacement: " Al\tan Po\n"
    // gives "Alan Po".
    for (const char c : name.substr(first, last - first + 1))
        if (c != '\n' && c != '\t' && c != '\r') out += c;
    return out;
}

std::string GetUrlFromAvatar(std::string_view avatar) {
    const size_t bar = avatar.find('|');
    // Cuts at the first bar: "u|6" gives "u", and "u" alone gives "".
    return bar == std::string_view::npos ? "" : std::string(avatar.substr(0, bar));
}

const std::string& Rename_GetInputName() {
    return renameState()->inputName;
}

bool Rename_OpenPage(bool bCinematicFlag) {
    // Reset on every call, even when the page is already open.
    renameState()->inputName.clear();
    renameState()->cinematic = bCinematicFlag;
    // The drawn name arrives later through Rename_RecvRandNameAck, which fills the box and enables
    // confirm if the name is new.
    if (bCinematicFlag) Rename_SendRandNameReq();
    // An open page keeps its handlers and texts and is not built a second time.
    if (renamePage()) return true;
    engine::Widget* page = UI_CreatePageLayerByFileName(kRenamePage, EUIOpenAction_Enlarge);
    engine::Button* confirm = page ? UI_GetButton(page, EUIRename_Confirm) : nullptr;
    if (!confirm) return false;
    UI_OnRelease(confirm, sendName);
    Rename_RefreshChgNameCost(page);
    UI_SetTextByTag(page, EUIRename_Title, GetGameTextChar("LC_HINT_rename_title"));
    UI_SetTextByTag(page, EUIRename_Hints,
                    GetGameTextChar("LC_HINT_rename_hint_1") + "\n" +
                        GetGameTextChar("LC_HINT_rename_hint_2") + "\n" +
                        GetGameTextChar("LC_HINT_rename_hint_3"));
    if (engine::EditBox* edit = UI_GetTextField(page, EUIRename_Edit)) {
        // The prompt stays in tutorial mode or without an account; otherwise the current name
        // replaces it. These texts do not enter inputName, because the listener is attached only
        // afterwards, so confirm stays disabled until the player edits.
        edit->setText(GetGameTextChar("LC_COMMON_Tap_to_enter"));
        const qorex::CAccountData* account = GetAccountData();
        if (!bCinematicFlag && account) edit->setText(account->GetStringParam("Name"));
        edit->setEventListener([](engine::EditBox* box, engine::EditBox::Event event) {
            if (event != engine::EditBox::Event::Changed && event != engine::EditBox::Event::Return)
                return;
            // Kept as typed; cleaning happens when the name is tested and when it is sent.
            renameState()->inputName = box->getText();
            refreshConfirm();
        });
    }
    for (const int tag : {EUIRename_Close, EUIRename_Close2}) {
        engine::Button* close = UI_GetButton(page, tag);
        if (!close) continue;
        // In tutorial mode both close buttons are hidden and get no handler, so the player has to
        // confirm a name.
        close->setVisible(!bCinematicFlag);
        if (!bCinematicFlag) UI_OnRelease(close, Rename_ClosePage);
    }
    Rename_SyncIconImage();
    UI_OnRelease(UI_GetButton(page, EUIRename_HeadButton), Rename_OpenChgIconPage);
    UI_OnRelease(UI_GetButton(page, EUIRename_Random), Rename_SendRandNameReq);
    // Sets the starting look of confirm, which is disabled while inputName is still empty.
    refreshConfirm();
    return true;
}

void Rename_ClosePage() {
    UI_ClosePageLayerByName(kRenamePage);
    // After closing, Rename_GetInputName gives "" and not an abandoned entry.
    renameState()->inputName.clear();
}

void Rename_SyncIconImage() {
    if (engine::Widget* page = renamePage())
        game::rename::showOwnOrPortrait(UI_GetImageView(page, EUIRename_Head));
}

void Rename_RefreshChgNameCost(engine::Widget* page) {
    page = page ? page : renamePage();
    game::rename::drawPrice(page ? UI_GetButton(page, EUIRename_Confirm) : nullptr, EUIRename_Label,
                            EUIRename_Diamond, EUIRename_Price, USER_MISC_BIT_NAME, kRenameItemId,
                            kRenameDefaultPrice, "LC_COMMON_Ok");
}

// Safe to call with either page closed, since each part then draws nothing.
void Rename_Refresh_CostInfo() {
    Rename_RefreshChgNameCost();
    Rename_RefreshChgIconCost();
}

void Rename_SendRandNameReq() {
    // Matched by the end of the wait in Rename_RecvRandNameAck.
    WaitingConnnect_Start();
    protocol::SingleInt32 message;
    message.set_id(0);
    Packet_Full(GET_RAND_NAME_REQ, message);
}

void Rename_RecvRandNameAck(const std::string& body) {
    // Comes before the parse, so an unreadable answer also ends the wait.
    WaitingConnnect_End();
    protocol::RandNameAck ack;
    if (!game::proto::Parse(ack, body)) {
        script::log().warn("GET_RAND_NAME_ACK: body is not a RandNameAck ({} bytes)", body.size());
        return;
    }
    // Set directly, without relying on the box to report a text set by code, and before
    // refreshConfirm, which reads it. If the page has closed meanwhile, only the state changes.
    renameState()->inputName = ack.randname();
    if (engine::Widget* page = renamePage())
        if (engine::EditBox* edit = UI_GetTextField(page, EUIRename_Edit))
            edit->setText(ack.randname());
    Rename_RefreshChgNameCost();
    refreshConfirm();
}
