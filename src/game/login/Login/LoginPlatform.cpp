// Platform logins, the channel page, the guest choice and the binding of a guest account.
#include "game/login/Login/LoginPlatform.h"
#include "game/login/Login/AccountCentre.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/GameRecord.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/login/Login/Login.h"
#include "game/login/Login/LoginSteps.h"
#include "game/login/LoginAccount.h"
#include "game/names/Gamelogic_Names.h"
#include "game/protobuf/MessageOps.h"

#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/Cjson.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "qorex/PlatformBridge.h"
#include "script/Log.h"
#include "script/Registry.h"

namespace {

// Signs a player in through a platform account or as a guest, and binds a guest's account to a
// platform one. A login command goes to the device, and its result is read later as JSON, either
// by Login_CallBack for a sign-in or by Login_LinkAcc for a bind. A sign-in updates the saved
// account and asks for the download state. A bind goes on to the portal, whose answer alone
// decides whether the game record changes. The pages here differ mainly in whether their buttons
// start a sign-in or a bind, which is carried in g_isLinkAcc.
constexpr std::string_view kFacebook = "facebook";
constexpr std::string_view kGooglePlus = "googleplus";
constexpr std::string_view kAnonymous = "anonymous";
// The portal's refusal of a bind whose platform account has a player of its own already.
constexpr int kBindCodeTaken = 2;

// What the device reports of the platform login.
struct PlatformAnswer {
    // An empty string means the device did not report that value; callers test for it and do not
    // overwrite saved data with it.
    std::string channel, userId, token, userName, deviceId;
};

// Returns an answer with all fields empty when the device gives no JSON object, so callers need no
// separate error case: an empty channel matches no platform.
PlatformAnswer readDeviceAnswer() {
    PlatformAnswer a;
    std::unique_ptr<qorex::Cjson> info =
        qorex::Cjson::Create(qorex::PlatformBridge::GetInstance()->getJsonInfoFromPlatForm());
    if (!info || !info->IsObject()) return a;
    a.channel = info->GetValueStr("channelId");
    a.userId = info->GetValueStr("userId");
    a.token = info->GetValueStr("token");
    a.userName = info->GetValueStr("userName");
    a.deviceId = info->GetValueStr("deviceID");
    return a;
}

// Wraps the name as the "cmd" value of a JSON object. Nothing is returned here; what the device
// answers is fetched separately by readDeviceAnswer.
void sendDeviceCommand(std::string_view name) {
    std::unique_ptr<qorex::Cjson> json = qorex::Cjson::Create();
    json->SetValueStr("cmd", name);
    script::log().info("to the device: {}", name);
    qorex::PlatformBridge::GetInstance()->sendJsonCmdToPlatForm(json->toString());
}

// Only names the next state; both the platform sign-in and the guest choice leave the logo this
// way.
void requestDownload() {
    if (qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance()) {
        logic->SetNextState(qorex::enGameState_Download);
    }
}

void showCannotConnect() {
    MessageBox_CreateOne(GetGameTextChar("LC_COMMON_CANT_CONNECT_SERVER_NOTICE"),
                         GetGameTextChar("LC_COMMON_splash_hint_2_title"),
                         GetGameTextChar("LC_COMMON_Ok"));
}

// The portal's answer to "bind", once the device has logged in to the platform.
void onBindAnswer(const std::string& accountType, const std::string& accountName,
                  const std::string& platformToken, const PortalAnswer& answer) {
    // Bound means status 200 and an explicit code 0: an answer without a code, or with another
    // status, is no answer, so a failed bind never switches the record or sends BIND_REQ.
    if (!answer.answered || !answer.json || answer.statusText != "200" ||
        !answer.json->HasMember("code")) {
        script::log().info("bind: no usable answer (status {})", answer.statusText);
        showCannotConnect();
        return;
    }
    // A new token is stored before the code is looked at, because BIND_REQ below sends the stored
    // one. An answer without a token keeps the one in use.
    const std::string token = answer.json->GetValueStr("token");
    if (!token.empty()) s_GameServerPath().m_token = token;

    if (answer.json->GetValueInt("code") == 0) {
        protocol::BindInfo bind;
        bind.set_token(s_GameServerPath().m_token);
        bind.set_username(accountName);
        bind.set_password(platformToken);
        bind.set_entertype(0);
        Packet_Full(BIND_REQ, bind);
        // The record takes the platform account only now, after the portal has agreed. The user id
        // is not touched, as the same player goes on under the new account.
        SetGameRecordConf("accounttype", accountType);
        SetGameRecordConf("account", accountName);
        SetGameRecordConf("pwd", platformToken);
        SaveGameRecord();
        UI_ClosePageLayerByName(kBindAccPage);
        script::log().info("bind: the account is now a {} account", accountType);
        return;
    }
    // The portal's text, or the text of the key it names.
    const std::string msg = answer.json->GetValueStr("msg");
    // If the text table has an entry for the message it is a key and its text is shown; if the
    // lookup is empty the message itself is shown.
    const std::string shown = GetGameTextChar(msg).empty() ? msg : GetGameTextChar(msg);
    const int code = answer.json->GetValueInt("code");
    script::log().info("bind: refused with code {}", code);
    if (code != kBindCodeTaken) {
        // Not bound, and no platform account to go to (a session ended, an account the platform
        // did not give whole): the player stays the guest, in the game, the record as it was.
        MessageBox_CreateOne(shown, GetGameTextChar("LC_COMMON_sever_restart_title"),
                             GetGameTextChar("LC_COMMON_Ok"));
        return;
    }
    // The platform account has a player already: the next login enters with it.
    SetGameRecordConf("accounttype", accountType);
    // The record now names the other player's account, and the user id is set to 0 because the
    // guest's id does not belong to that account.
    SetGameRecordConf("account", accountName);
    SetGameRecordConf("uid", int64_t{0});
    SaveGameRecord();
    // The logout waits for the box, so the player can read why it happens. The record is already
    // saved by then, which lets the next login find the new account.
    MessageBox_CreateOne(shown, GetGameTextChar("LC_COMMON_sever_restart_title"),
                         GetGameTextChar("LC_COMMON_Ok"),
                         [](const MessageBoxParam&) { byname::Gamelogic_Logout(); });
}

// Offers Google as the further platform for a bind: the login is started with link set to true,
// after a waiting page with a time limit has been opened. A touch on the background closes the
// page.
void openSecondChannelPage() {
    engine::Widget* page = UI_CreatePageLayerByFileName(kChannelSelectPage);
    if (!page) return;
    UI_SetTextByTag(page, EUIChannelSelect_GoogleLabel, GetGameTextChar("LC_OTHER_Acc_button9"));
    UI_OnRelease(UI_GetNode(page, EUIChannelSelect_GoogleButton), [] {
        WaitingConnnect_Start(kPlatformLoginWaitSeconds);
        Login_GoogleLogin(true);
    });
    UI_OnRelease(UI_GetNode(page, EUIChannelSelect_Background),
                 [] { UI_ClosePageLayerByName(kChannelSelectPage); });
}

void openBindPage(const protocol::FBLoginShowRewardInfo& reward) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kBindAccPage);
    if (!page) return;
    // In the reduced variant the button for other platforms and its label are both hidden, which
    // leaves Facebook as the one way to bind.
    const bool reduced = Util_IsGooglePlay_PlanB();
    // The back button is looked up inside the back panel, not on the page itself.
    UI_OnRelease(UI_GetNode(UI_GetNode(page, EUIBindAcc_BackPanel), EUIBindAcc_BackButton),
                 [] { UI_ClosePageLayerByName(kBindAccPage); });
    UI_OnRelease(UI_GetNode(page, EUIBindAcc_FacebookButton), [] { Login_FBLogin(true); });
    UI_OnRelease(UI_GetNode(page, EUIBindAcc_OtherPlatformButton), openSecondChannelPage);
    UI_SetVisibleByTag(page, EUIBindAcc_OtherPlatformButton, !reduced);
    UI_SetTextByTag(page, EUIBindAcc_WarnText, GetGameTextChar("LC_OTHER_Account_Warn7"));
    UI_SetTextByTag(page, EUIBindAcc_NameLabel, GetAccountData()->GetStringParam("Name"));
    UI_SetTextByTag(page, EUIBindAcc_OtherPlatformLabel, GetGameTextChar("LC_OTHER_Acc_Button16"));
    UI_SetVisibleByTag(page, EUIBindAcc_OtherPlatformLabel, !reduced);

    engine::ListView* list = UI_GetListView(page, EUIBindAcc_RewardList);
    const engine::Layout* row = UI_GetLayout(page, EUIBindAcc_RowTemplate);
    // Without the list or the row template the page stays open and usable, just without rewards.
    if (!list || !row) return;
    list->removeAllItems();
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    for (const protocol::ProItemInfo& item : reward.items()) {
        const qorex::CDataRow* itemRow = data->GetGameData(DataFileItem, item.id());
        if (!itemRow) continue;  // an item the table lacks is left out
        // The template is cloned for each reward, so the original row stays unchanged for the next
        // item. A failed clone skips that reward and the loop goes on.
        std::shared_ptr<engine::Layout> entry = UI_GetCloneLayout(row);
        if (!entry) continue;
        Util_SetIcon(UI_GetImageView(entry.get(), EUIBindAcc_RowIcon), itemRow);
        UI_SetTextByTag(entry.get(), EUIBindAcc_RowName,
                        GetGameTextChar(itemRow->GetChar("STR_LC_T")));
        // An amount of 5 is shown as "x5".
        UI_SetTextByTag(entry.get(), EUIBindAcc_RowAmount, "x" + std::to_string(item.amount()));
        list->pushBackCustomItem(entry);
    }
}

}  // namespace

// Returns without waiting for the platform. The flag tells a bind (true, from the bind page) from
// a plain sign-in (false, from the channel page).
void Login_FBLogin(bool link) {
    sendDeviceCommand("facebooklogin");
    g_isLinkAcc() = link;
}

// Works as Login_FBLogin does, with the other device command; callers open the waiting page
// themselves.
void Login_GoogleLogin(bool link) {
    sendDeviceCommand("googlepluslogin");
    g_isLinkAcc() = link;
}

void Login_CallBack() {
    WaitingConnnect_End();
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    // The waiting page is already closed at this point, but a result that arrives outside the logo
    // state is otherwise ignored, so a late answer cannot change the account or the state of a
    // running game.
    if (!logic || logic->GetCurrentStateType() != qorex::enGameState_Logo) return;
    const PlatformAnswer a = readDeviceAnswer();
    // Starts from the saved account, so values the device leaves empty keep their saved contents.
    GameAccountInfo saved = GetAccountInfo();
    if (a.channel == kGooglePlus || a.channel == kFacebook) {
        saved.accountType = a.channel;
        // The platform's name is put in front of the id: channel "facebook" with user "42" gives
        // the account "facebook:42". Login_LinkAcc builds the name in the same form, so a bound
        // account is found again at sign-in.
        if (!a.userId.empty()) saved.account = a.channel + ":" + a.userId;
        if (!a.token.empty()) saved.password = a.token;
        if (!a.userName.empty()) g_userName() = a.userName;
        if (a.channel == kFacebook && !a.userId.empty()) g_fbUserID() = a.userId;
    }
    // The device id is taken for any channel, even one that is not a known platform; in that case
    // it is the only value that can change before the download is requested.
    if (!a.deviceId.empty()) saved.openId = a.deviceId;
    SetAccountInfo(saved);
    requestDownload();
}

void Login_LinkAcc() {
    const PlatformAnswer a = readDeviceAnswer();
    // Anything but the two known platforms ends the bind before a request is made, and the guest
    // account stays as it is.
    if (a.channel != kGooglePlus && a.channel != kFacebook) {
        script::log().info("account link: the device answered for no known platform");
        return;
    }
    const std::string accountName = a.channel + ":" + a.userId;
    if (a.channel == kFacebook) g_fbUserID() = a.userId;
    if (!a.userName.empty()) g_userName() = a.userName;

    std::unique_ptr<qorex::Cjson> body = qorex::Cjson::Create();
    // The current game token and user id tell the portal which player to bind, while the name and
    // password describe the platform account.
    body->SetValueStr("token", s_GameServerPath().m_token);
    body->SetValueStr("username", accountName);
    body->SetValueStr("pwd", a.token);
    body->SetValueStr("appid", "");
    body->SetValueInt("link", 1);
    body->SetValueInt("user_id", GetAccountInfo().userId);
    body->SetValueInt("enter_type", 0);
    const std::string type = a.channel;
    const std::string platformToken = a.token;
    // The type, name and platform token are captured by value, because the answer may come after
    // this function and its locals are gone. If the request is refused with false, the connection
    // notice is shown here.
    if (!Login_PortalRequest("bind", *body,
                             [type, accountName, platformToken](const PortalAnswer& r) {
                                 onBindAnswer(type, accountName, platformToken, r);
                             })) {
        showCannotConnect();
    }
}

// Shown for a sign-in, so its platform buttons pass false for link. They open the waiting page and
// close this one before the device command is sent, which keeps a second choice from being made
// meanwhile.
void Login_ChannelMainSelect() {
    engine::Widget* page = UI_CreatePageLayerByFileName(kChannelSelectMainPage);
    if (!page) return;
    UI_SetTextByTag(page, EUIChannelSelect_GoogleLabel, GetGameTextChar("LC_OTHER_Acc_button9"));
    UI_SetTextByTag(page, EUIChannelSelect_FacebookLabel, GetGameTextChar("LC_OTHER_Acc_button1"));
    UI_SetTextByTag(page, EUIChannelSelect_GuestLabel, GetGameTextChar("LC_OTHER_Login_local"));
    // The button's handler is attached below in any case; in the reduced variant hiding it is what
    // withdraws the choice.
    UI_SetVisibleByTag(page, EUIChannelSelect_GoogleButton, !Util_IsGooglePlay_PlanB());
    UI_OnRelease(UI_GetNode(page, EUIChannelSelect_GoogleButton), [] {
        WaitingConnnect_Start(kPlatformLoginWaitSeconds);
        UI_ClosePageLayerByName(kChannelSelectMainPage);
        Login_GoogleLogin(false);
    });
    UI_OnRelease(UI_GetNode(page, EUIChannelSelect_FacebookButton), [] {
        WaitingConnnect_Start(kPlatformLoginWaitSeconds);
        UI_ClosePageLayerByName(kChannelSelectMainPage);
        Login_FBLogin(false);
    });
    UI_OnRelease(UI_GetNode(page, EUIChannelSelect_GuestButton), Login_ChooseGuest);
    UI_OnRelease(UI_GetNode(page, EUIChannelSelect_Background),
                 [] { UI_ClosePageLayerByName(kChannelSelectMainPage); });
}

void Login_ChooseGuest() {
    UI_ClosePageLayerByName(kChannelSelectMainPage);
    // A saved guest account is kept, so the player returns to the same guest. Only when the saved
    // account is of another type, such as "facebook", is a new anonymous one created in its place.
    if (GetAccountInfo().accountType != kAnonymous) SetAccountInfo(CreatetAnonymousAccountInfo());
    g_isGuestAcc() = true;
    requestDownload();
}

// The bind page opens as the answer to a request, since the rewards it lists come from this
// packet. A body that does not parse opens no page.
void Login_FBLogShowRewardAck(const std::string& body) {
    protocol::FBLoginShowRewardInfo reward;
    if (!game::proto::Parse(reward, body)) {
        script::log().warn("FB_LOGIN_SHOW_REWARD_ACK: body does not parse ({} bytes)", body.size());
        return;
    }
    openBindPage(reward);
}

void Login_FBLoginRewardNtf(const std::string& body) {
    protocol::FBLoginShowRewardInfo reward;
    if (!game::proto::Parse(reward, body)) {
        script::log().warn("FB_LOGIN_REWARD_NTF: body does not parse ({} bytes)", body.size());
    }
}

void LoginPlatform_Load() {
    // The role and server answers are bound before the bind reward's.
    AccountCentre_Load();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Login_CallBack, Login_CallBack);
    r.define(byname::Login_LinkAcc, Login_LinkAcc);
    r.define(byname::Login_ChannelMainSelect, Login_ChannelMainSelect);
    r.define(byname::Login_FBLogin, Login_FBLogin);
    r.define(byname::Login_GoogleLogin, Login_GoogleLogin);
    r.define(byname::Login_FBLogShowRewardAck, Login_FBLogShowRewardAck);
    r.define(byname::Login_FBLoginRewardNtf, Login_FBLoginRewardNtf);
    // Without the callback manager the functions can still be called by name, but the two packets
    // are not bound to them.
    if (qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance()) {
        callbacks->RegisterScriptFunc(FB_LOGIN_SHOW_REWARD_ACK, byname::Login_FBLogShowRewardAck);
        callbacks->RegisterScriptFunc(FB_LOGIN_REWARD_NTF, byname::Login_FBLoginRewardNtf);
    }
}
