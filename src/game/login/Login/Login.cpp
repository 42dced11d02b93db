// The module `login/Login`: so far the current login's account name and the handler of the
// server's common answer.
#include "game/login/Login/Login.h"
#include "game/login/Login/AccountCentre.h"
#include "game/login/Login/LoginPlatform.h"
#include "game/names/Cinematic_func_Begin_Names.h"

#include "game/UISystem/UIManger/UIManger.h"
#include "game/login/Login/LoginAnswers.h"
#include "game/login/Login/LoginSteps.h"
#include "game/names/Gamelogic_Names.h"

#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/Util/Util.h"
#include "game/names/OptionPage_Names.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CQXUtils.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <cctype>
#include <string>

namespace {

// A LOGIN_REQ refusal that shows its own one-button box only, without the login-failure box.
constexpr int kLoginRefusalHandledByBox = 20000;

// Requests whose refusal or success ends their own waiting page before any box.
bool hasOwnFollowUp(int api) {
    return api == RENAME_REQ || api == UPGRADE_RESEARCH_REQ || api == LOGIN_REQ ||
           api == FIX_CITY_ENDURE_REQ;
}

// What a request asks, in words, from its command's name: "MANAGE_ALLIANCE_RECRUITMENT_REQ" is
// "manage alliance recruitment".
std::string requestInWords(int api) {
    std::string words = CmdName(api);
    if (words.size() > 4 && words.compare(words.size() - 4, 4, "_REQ") == 0)
        words.resize(words.size() - 4);
    for (char& c : words)
        c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return words.empty() ? std::to_string(api) : words;
}

bool isResourceShortage(int code) {
    return code == kRefusalNoCoin || code == kRefusalNoFood || code == kRefusalNoStone ||
           code == kRefusalNoIron || code == kRefusalNoWood;
}

void loadLogin() {
    g_userName();
    LoginSteps_Load();
    LoginAnswers_Load();
    LoginPlatform_Load();
    script::Registry::instance().define(byname::Login_OnCommonACK, Login_OnCommonACK);
    if (qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance()) {
        callbacks->RegisterScriptFunc(COMMON_ACK, byname::Login_OnCommonACK);
    }
}

script::ModuleRegistrar loginModule({"login/Login", {}, loadLogin, nullptr});

}  // namespace

void Login_OnCommonACK(const std::string& body) {
    protocol::CommonAckInfo ack;
    if (!game::proto::Parse(ack, body)) {
        script::log().warn("COMMON_ACK: body is not a CommonAckInfo ({} bytes)", body.size());
        return;
    }
    const int api = ack.api();
    const int code = ack.code();
    if (hasOwnFollowUp(api)) WaitingConnnect_End();
    std::string localized = GetGameTextChar(ack.msg());
    // A key the text table lacks is no text to show a player; a plain text is shown as it is.
    const bool unknownKey = localized.empty() && ack.msg().rfind("LC_", 0) == 0;
    if (localized.empty()) localized = ack.msg();
    // A refusal that names no text the player can read still says what was refused (a shortage
    // box says what is short in its own words).
    if (code > 0 && code != kRefusalNoDiamonds && !isResourceShortage(code) &&
        (localized.empty() || unknownKey))
        localized = GameTextStringReplace(GetGameTextChar("LC_COMMON_Refused_action"),
                                          requestInWords(api), 1);
    if (api == RENAME_REQ && code == 0) {
        byname::Cinematic_func_Begin_SetInputNameSuc();
        byname::Login_RefreshAccountCenterInfo();
        UI_ClosePageLayerByName("UI/Rename");
        byname::OptionPage_RefreshUserName();
    } else if (api == UPGRADE_RESEARCH_REQ && code == 0) {
        UI_ClosePageLayerByName("UI/Library_ResearchLvup");
    } else if (api == LOGIN_REQ && code != 0) {
        // A refusal is the login's answer: the wait for answers ends, so its time-out adds no
        // box of its own to the refusal's.
        Login_AnswersComplete();
        if (code != kLoginRefusalHandledByBox) {
            // The login-failure box alone: a second box on the shared page would take its place,
            // and with it the player's only ways on (log out, or try again).
            byname::Gamelogic_LoginFailedNotfity(localized);
            return;
        }
    }

    std::string shown = localized;
    if (qorex::CQXUtils::IsDebugVersion()) {
        shown = "api: " + std::to_string(api) + " code: " + std::to_string(code) + "\n" + shown;
    }
    if (code <= 0) return;

    WaitingConnnect_End();
    if (Util_DoNormalErrorInfo(code, shown)) return;
    if (code == kRefusalNoDiamonds) {
        // Without a text of its own the box says what is short in its own words.
        Util_DiamondNotEnough(unknownKey ? std::string() : shown, api);
    } else if (isResourceShortage(code)) {
        Util_ResourceNotEnough(ack.msg(), code);
    } else {
        MessageBox_CreateOne(shown, GetGameTextChar("LC_COMMON_sever_restart_title"),
                             GetGameTextChar("LC_COMMON_Ok"));
    }
}
