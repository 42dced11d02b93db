// The login answers and the player record.
#include "game/login/Login/LoginAnswers.h"

#include "CProto1.pb.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/GameRecord.h"
#include "game/Util/Util.h"
#include "game/gamestate/downloadstate.h"
#include "game/gamestate/loadstate/loadstate.h"
#include "game/login/Login/LoginSteps.h"
#include "game/login/LoginAccount.h"
#include "game/names/Cinematic_Guide_Names.h"
#include "game/names/Cinematic_func_guide_Names.h"
#include "game/names/Gamelogic_Names.h"
#include "game/names/Harvest_Res_Names.h"
#include "game/names/MainCityBuilding_Names.h"
#include "game/names/MainMenuBar_Names.h"
#include "game/names/Rezerur_Msg_Names.h"
#include "game/names/UserOption_language_Names.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CMapManager.h"
#include "qorex/CQXUtils.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "qorex/PlatformBridge.h"
#include "script/Log.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Turns the packets that answer a login into account data, globals and one module state, then
// leaves the login for the game. Handlers check the body by parsing it, and an unreadable body is
// logged and leaves the stored values as they were. The player record goes through SetUsetInfo,
// which first fixes the world map's size and then fills the account data. The temple answer
// decides whether the player is a newcomer, and the client configuration ends the login by reading
// that decision, so the temple answer has to be handled before it. On a quick reconnect the
// configuration refreshes the running game instead of loading a map.
struct LoginAnswersState {
    TranslateSwitches translate;
    LoginStore store;
};

// The state is allocated once, on first use, and never deleted, so no destructor runs at exit
// while other static objects might still use it. LoginAnswers_Load resets its contents on a module
// load.
script::ModuleState<LoginAnswersState>& loginAnswersState() {
    static auto* s = new script::ModuleState<LoginAnswersState>();
    return *s;
}

// Returns false after logging the command name, the expected message type and the body size;
// callers return at once and change nothing from a half-read message.
template <class M>
bool parse(M& message, const std::string& body, const char* what) {
    if (game::proto::Parse(message, body)) return true;
    script::log().warn("{}: body is not a {} ({} bytes)", what, message.GetTypeName(), body.size());
    return false;
}

// Returns at least one piece, even for an empty text, so a caller may read the first piece without
// a check. Empty pieces are kept: "a||b" gives "a", "" and "b", and a trailing bar adds an empty
// last piece.
std::vector<std::string> split(const std::string& text, char bar) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == bar) {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(c);
        }
    }
    return pieces;
}

// The avatar rule: "0..." clears, "facebook|url|ts" keeps url|ts, three pieces of another kind
// clear, anything shorter keeps the value there was.
void applyAvatar(qorex::CAccountData* account, const std::string& avatar) {
    // With "facebook|pic|17" the pieces are "facebook", "pic" and "17": the account gets "pic|17"
    // and the store keeps "pic" beside "pic|17". An empty avatar gives one empty piece, matches
    // neither branch and leaves the earlier avatar in place.
    const auto pieces = split(avatar, '|');
    LoginStore& store = loginAnswersState()->store;
    if (pieces[0] == "0") {
        account->SetStringParam("Avatar", "");
    } else if (pieces.size() >= 3) {
        if (pieces[0] == "facebook") {
            const std::string joined = pieces[1] + "|" + pieces[2];
            account->SetStringParam("Avatar", joined);
            store.fbIconUrl = pieces[1];
            store.fbIconUrlWithTS = joined;
            // The bare address is what the head icon page compares a new picture with.
            byname::Gamelogic_SetFBiconurl(pieces[1], joined);
        } else {
            account->SetStringParam("Avatar", "");
        }
    }
}

// The completed guides travel as a bit set: bit n set means guide n is finished.
void setGuideFlags(qorex::CAccountData* account, int64_t bits) {
    // The loop below only sets flags and never unsets one, so without this clearing the guides
    // finished by the previously loaded role would stay finished. For example, bits 5 (binary 101)
    // finish guides 0 and 2 and no other.
    account->ClearGuideFlags();
    for (int i = 0; i < 64; ++i) {
        if (qorex::CQXUtils::IsHasFlags(bits, i)) account->SetGuideFinished(i, true);
    }
}

// Defines the name before the command is bound to it, so the command is not bound to a name that
// still lacks its function.
void registerHandler(int command, const script::Fn<qorex::calls::PacketHandler>& name,
                     void (*handler)(const std::string&)) {
    script::Registry::instance().define(name, handler);
    qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(command, name);
}

}  // namespace

LoginStore& Login_Store() {
    return loginAnswersState()->store;
}
const TranslateSwitches& Login_GetTranslateSwitches() {
    return loginAnswersState()->translate;
}

// Both keys are replaced together; a body that does not parse leaves the earlier pair untouched.
void Login_OnSessionTokenNtf(const std::string& body) {
    protocol::SessionTokenInfo keys;
    if (!parse(keys, body, "SESSION_TOKEN_NTF")) return;
    m_Key1() = keys.key1();
    m_Key2() = keys.key2();
}

void Login_OnACK(const std::string& body) {
    protocol::UserInfo info;
    if (!parse(info, body, "LOGIN_ACK")) return;
    // The server and user chosen for a switch have served their purpose once the login is
    // accepted; they are set back to 0 before the record is written.
    SetSelectServerID(0);
    SetSelectUserID(0);
    SetUsetInfo(info);
    const std::string device = qorex::PlatformBridge::GetInstance()->getJsonInfoFromPlatForm();
    // Without a device report nothing is known about push messages, so neither an update nor a
    // cancellation is sent.
    if (device.empty()) return;
    auto json = qorex::Cjson::Create(device);
    const std::string token = json ? json->GetValueStr("pushToken") : std::string();
    // A report that is not readable JSON ends here too, since its token counts as empty: the
    // server is told to cancel pushes. A token that is present is sent as the new one.
    if (token.empty()) {
        Packet_Cmd(CANCEL_PUSH_REQ);
        return;
    }
    protocol::UpdatePushInfo push;
    push.set_token(token);
    Packet_Full(UPDATE_PUSH_INFO_REQ, push);
}

void Login_OnConfigToClientNtf(const std::string& body) {
    protocol::ConfigToClientInfo c;
    if (!parse(c, body, "CONFIG_TO_CLIENT_NTF")) return;
    // The values are matched by position to the fields of TranslateSwitches, and four neighbours
    // are booleans, so a changed order on either side would still compile and silently swap
    // switches.
    loginAnswersState()->translate = {c.autotranslateopen(), c.freetranslateopen(),
                                      c.baidufreetranslate(), c.googlefreetranslate(),
                                      c.clientkeepstr()};
}

void Login_OnShareOpenNtf(const std::string& body) {
    protocol::ShareOpenInfo s;
    if (!parse(s, body, "SHARE_OPEN_NTF")) return;
    qorex::CAccountData* a = qorex::CAccountData::GetInstance();
    if (!a) return;
    // A field the packet leaves out reads as its protobuf default and overwrites the earlier
    // value, so the parameters describe the latest packet alone. The reward time is the one stored
    // as 64 bits.
    a->SetIntParam("GoogleIconStatu", s.googleiconstatu());
    a->SetIntParam("AutoStoryOpen", s.autostoryopen());
    a->SetIntParam("ShowFbBindDiamondine", s.showfbbinddiamondine());
    a->SetInt64Param("BindDiamondMineRewardTime", s.binddiamondminerewardtime());
    a->SetIntParam("FbBindTryBindAccount", s.fbbindtrybindaccount());
    a->SetIntParam("MoreFbButton", s.morefbbutton());
    a->SetIntParam("AutoShowFbLogin", s.autoshowfblogin());
    a->SetIntParam("FbTrackingLoginReward", s.fbtrackingloginreward());
}

void Login_OnShowInviteSignNtf(const std::string&) {}
void Login_OnMailShareCntNtf(const std::string&) {}

// More talent pages than a player can ever hold: a longer list is cut, not read whole.
constexpr int kMaxTalentPageNames = 64;

void Login_OnTempleNtf(const std::string& body) {
    protocol::TempleInfo t;
    if (!parse(t, body, "TEMPLE_INFO_NTF")) return;
    qorex::CAccountData* a = qorex::CAccountData::GetInstance();
    if (!a) return;
    a->SetIntParam("GodID", t.id());
    a->SetIntParam("TalentPoint", t.point());
    a->SetIntParam("TalentPageID", t.currentpage());
    a->SetIntParam("RecommendID", t.recommendid());
    // Each login's own answer decides: the flag outlives a logout (its module is not reloaded),
    // so a switch from a role without a god to one with a god must clear it here.
    m_isNewBie() = t.id() <= 0;
    // Page names in page order, the first entry of each page, in one pass over a bounded list.
    qorex::stTalentInfo* talents = a->GetTalentInfo();
    // The names are appended one by one below, so the old list must go first or a second packet
    // would add its pages behind the earlier ones.
    talents->ClearTalentPageNames();
    const int count = std::min(t.names_size(), kMaxTalentPageNames);
    if (t.names_size() > count) {
        script::log().warn("TEMPLE_INFO_NTF: {} page names, only the first {} are read",
                           t.names_size(), count);
    }
    // One slot per entry read, holding a pointer into the parsed message, which lives until the
    // function ends. Entries for pages 1, 0, 1 give three slots: page 1 keeps the first entry,
    // page 0 the second, the third is a duplicate and is ignored, and slot 2 stays null and is
    // skipped when the names are added.
    std::vector<const std::string*> byPage(static_cast<size_t>(count), nullptr);
    for (int i = 0; i < count; ++i) {
        const auto& entry = t.names(i);
        // The range test comes before the slot is read, because the page number is the server's
        // and indexes the vector directly.
        if (entry.page() >= 0 && entry.page() < count && !byPage[entry.page()])
            byPage[entry.page()] = &entry.names();
    }
    for (const std::string* name : byPage) {
        if (name) talents->AddTalentPageNameScript(*name);
    }
}

void Login_OnClientConfigInfo(const std::string& body) {
    // The waiting page goes before the body is parsed, so an unreadable configuration does not
    // leave it on screen. The wait for the login answers, however, ends only after a successful
    // parse.
    WaitingConnnect_End();
    protocol::ClientConfigInfo c;
    if (!parse(c, body, "CLIENT_CONFIG_NTF")) return;
    Login_AnswersComplete();
    auto& config = loginAnswersState()->store.clientConfig;
    config.clear();
    for (const auto& d : c.list()) config.emplace_back(d.key(), d.value());

    // A quick reconnect keeps the current game state: no record is saved and no map is loaded. If
    // the call by name yields no value, the login counts as a full one.
    if (byname::Gamelogic_GetIsQuickReconnect().value_or(false)) {
        // The map level has one view here, the normal one: the view around the centre tile.
        if (qorex::CGameLogic::GetInstance()->GetCurrentStateType() == qorex::enGameState_WildMap) {
            const engine::Vec2 centre = qorex::CQXUtils::GetCurCenterTilePos();
            byname::WorldMapMsg_ReqTileInfo(static_cast<int>(centre.x), static_cast<int>(centre.y),
                                            1);
        }
        // A guide left open by the broken connection is finished here. The value is dereferenced
        // only when it exists and is not 0, as both cases fall to 0 in the test.
        const auto unfinished = byname::Cinematic_Guide_GetUnFinishGuideID();
        if (unfinished.value_or(0) != 0) {
            byname::Cinematic_func_FinishGuide(*unfinished);
        }
        return;
    }
    SaveGameRecord();
    Login_SendLanguageToServer();
    Util_SendUserInfo();
    // The flag was set by the temple answer: a god id of 0 or less leads to the begin map, a
    // positive one to the main city.
    if (m_isNewBie()) {
        script::log().info("login: complete, loading the begin map");
        gamestate_Start_load_beginMap();
    } else {
        script::log().info("login: complete, loading the main city");
        gamestate_Start_load_MainCity(enLoadMainCity_FromLogin);
    }
    byname::Rezerur_Msg_ReqForGOVERNMENTInfo();
    byname::Chat_Helper_CreateIconFileNameMap();
    byname::Rezerur_Msg_SetRezerurOverallMap();
}

// Sends two separate requests, the flag and then the language. When the options give no answer,
// the flag is 0 and the language is "en", which is converted to the server's number before
// sending.
void Login_SendLanguageToServer() {
    // The flag the player options show: the one chosen, else the device language's default.
    protocol::SingleInt32 flag;
    flag.set_id(byname::userOption_Language_GetUserSetFlag().value_or(0));
    Packet_Full(SET_USER_NATIONAL_FLAG_REQ, flag);
    protocol::SetUserLangReq lang;
    lang.set_lang(
        gamestate_getServerLangInt(byname::userOption_Language_GetLanguage().value_or("en")));
    Packet_Full(SET_USER_LANG_REQ, lang);
}

// A quick reconnect leaves the size alone, because the map already in use was built with it.
// Otherwise the globals, the core's map manager and the stored configuration change together. The
// globals and bigMap must be set before Login_InitMapConfig, which reads both.
void Login_SetMapSizeByNetData(bool bIsBigMap) {
    if (byname::Gamelogic_GetIsQuickReconnect().value_or(false)) return;
    const int size = bIsBigMap ? 1024 : 512;
    g_WildMapWidth() = size;
    g_WildMapHeight() = size;
    // The core's world map takes the same size, so tile lookups and links agree from the login on.
    qorex::CMapManager::GetInstance()->SetWildMapSize(size);
    loginAnswersState()->store.mapConfig.bigMap = bIsBigMap;
    Login_InitMapConfig();
}

void Login_InitMapConfig() {
    // The list of constants is positional, so values may not be reordered. A big map gives width
    // and height 1024 with a block of 8, a small one 512 with a block of 16; the other numbers are
    // the same for both sizes.
    WorldMapConfig& c = loginAnswersState()->store.mapConfig;
    const double w = g_WildMapWidth();
    const double h = g_WildMapHeight();
    const double block = c.bigMap ? 8 : 16;
    c.constants = {0.35, 0.5, 0.65, 240, 120, w, h, block, block, 1024, 1024};
    c.waterGids = {"15#52", "2#3#4#5#6#7#8#15#52"};
    c.boundaryTile = "map_tiles_55_57_54_56.png";
}

// Reads the live globals, not the stored bigMap flag, so the answer follows any later change of
// the size; both sides must be 512.
bool Check_IsUsingSmallMap() {
    return g_WildMapWidth() == 512 && g_WildMapHeight() == 512;
}

void SetUsetInfo(const protocol::UserInfo& info) {
    // The power shown before this record must be read before "Power" is overwritten below, since
    // the last step compares the two. A negative value is raised to 0.
    const double powerBefore = std::max(0.0, CommUIFunc_GetResNumByResType(RES_POWER));
    byname::Harvest_Res_SetPerNum(RES_POWER, powerBefore);
    // A record without the map field means the small map. The size is set ahead of the account
    // check, so it takes effect even when there is no account data.
    Login_SetMapSizeByNetData(info.has_bigmap() && info.bigmap());
    qorex::CAccountData* a = qorex::CAccountData::GetInstance();
    if (!a) return;
    LoginStore& store = loginAnswersState()->store;

    a->SetInt64Param("ID", info.id());
    a->SetIntParam("LocationServerID", info.locationserverid());
    a->SetIntParam("HomeServerID", info.homeserverid());
    a->SetStringParam("Name", info.name());
    a->SetIntParam("Level", info.level());
    // Icon 0 means none was chosen, and the account data then holds icon 1.
    a->SetIntParam("Icon", info.icon() == 0 ? 1 : info.icon());
    applyAvatar(a, info.avatar());
    // The server remembered is the one the player is located on, which may differ from the home
    // server.
    SaveServerID(info.locationserverid());

    a->SetInt64Param("Power", info.power());
    a->SetInt64Param("KillCount", info.killcount());
    a->SetIntParam("XPos", info.xpos());
    a->SetIntParam("YPos", info.ypos());
    const protocol::SimpleAlliance& al = info.alliance();
    // The whole alliance message is kept as well as the separate parameters. For a player without
    // an alliance the message holds defaults, so id 0 and empty names replace those of an earlier
    // role.
    store.simpleAllianceInfo = al;
    a->SetIntParam("AllianceID", al.allianceid());
    a->SetStringParam("AllianceName", al.name());
    a->SetStringParam("AllianceAbbr", al.abbr());
    a->SetIntParam("AllianceRank", al.rank());
    a->SetIntParam("AllianceColor", al.color());
    a->SetIntParam("AllianceTitle", al.title());
    a->SetIntParam("PowerRank", info.powerrank());
    a->SetStringParam("JID", info.jid());
    a->SetIntParam("LikeNum", info.likenum());
    a->SetBoolParam("IsLike", info.islike());
    a->SetStringParam("Sign", info.sign());
    a->SetIntParam("Lang", info.lang());
    a->SetIntParam("NationFlag", info.nationflag());
    a->SetIntParam("BitFlag", info.bitflag());
    a->SetBoolParam("NewRole", info.newrole());
    a->SetInt64Param("TowerWaringArmyCnt", info.warningcnt());
    setGuideFlags(a, info.playerguide());
    a->SetBoolParam("ShieldOpen", false);  // UserInfo carries no shield field yet
    // These two fields are written only if the packet has them; otherwise the account keeps the
    // values it had.
    if (info.has_cityendure()) a->SetIntParam("CityEndure", info.cityendure());
    if (info.has_owntiles()) a->SetIntParam("OwnTiles", info.owntiles());
    if (info.has_miscbitdata()) {
        a->SetInt64Param("MISC_BITS", info.miscbitdata());
        // The bit means hide, hence the negation: a set bit turns the VIP display off, a clear bit
        // or a missing field turns it on.
        store.vipDisplay = !qorex::CQXUtils::IsHasFlags(info.miscbitdata(), USER_MISC_BIT_HIDE_VIP);
    } else {
        store.vipDisplay = true;
    }
    Util_SetVipDisplayEnable(store.vipDisplay);
    byname::MainMenuBar_SetHomePos(info.xpos(), info.ypos());
    a->SetPlayerTilePos(info.xpos(), info.ypos());

    // The titles are replaced as a whole, so a title the player has lost does not survive a new
    // record.
    store.mapTitles.clear();
    for (const auto& t : info.title()) {
        store.mapTitles.push_back({t.serverid(), t.titleid(), t.titlerank()});
    }
    // The player is also entered in the core's table of simple user records under the own id; if
    // no entry is returned, only this step is skipped.
    if (qorex::CQXBaseData* user = a->AddSimpleUserInfo(info.id())) {
        qorex::QXProperty* p = user->GetSubParam();
        p->SetInt64("UserID", info.id());
        p->SetChar("Name", info.name());
        p->SetChar("Abbr", al.abbr());
        p->SetInt64("Power", info.power());
        p->SetInt("Icon", info.icon());
        p->SetChar("Avatar", info.avatar());
    }
    // Alliance id 0 means no alliance, and no entry is made for it.
    if (al.allianceid() > 0) {
        if (qorex::CQXBaseData* alliance = a->AddSimpleAllianceInfo(al.allianceid())) {
            qorex::QXProperty* p = alliance->GetSubParam();
            p->SetInt("AllianceID", al.allianceid());
            p->SetChar("Name", al.name());
            p->SetChar("Abbr", al.abbr());
            p->SetInt("Color", al.color());
            p->SetInt("logo", al.logo());
            p->SetInt("glory", al.glory());
            p->SetInt("Rank", al.rank());
            p->SetInt("Title", al.title());
        }
    }
    // The power icon's action runs only on a change: from 1200 to 1500 it runs, from 1200 to 1200
    // it does not.
    if (static_cast<double>(info.power()) != powerBefore) {
        byname::MainCityBuilding_RunMainMenuBarResIconAction(RES_POWER);
    }
}

// The state is reset before the handlers are bound, so a reload starts with an empty store and
// default switches. SetUsetInfo is defined by name only, since it takes a parsed record and not a
// packet body.
void LoginAnswers_Load() {
    loginAnswersState().reset();
    registerHandler(SESSION_TOKEN_NTF, byname::Login_OnSessionTokenNtf, Login_OnSessionTokenNtf);
    registerHandler(LOGIN_ACK, byname::Login_OnACK, Login_OnACK);
    registerHandler(CONFIG_TO_CLIENT_NTF, byname::Login_OnConfigToClientNtf,
                    Login_OnConfigToClientNtf);
    registerHandler(SHARE_OPEN_NTF, byname::Login_OnShareOpenNtf, Login_OnShareOpenNtf);
    registerHandler(FB_SHOW_INVITE_SIGN_NTF, byname::Login_OnShowInviteSignNtf,
                    Login_OnShowInviteSignNtf);
    registerHandler(FB_MAIL_SHARE_COUNT_NTF, byname::Login_OnMailShareCntNtf,
                    Login_OnMailShareCntNtf);
    registerHandler(CLIENT_CONFIG_NTF, byname::Login_OnClientConfigInfo, Login_OnClientConfigInfo);
    registerHandler(TEMPLE_INFO_NTF, byname::Login_OnTempleNtf, Login_OnTempleNtf);
    script::Registry::instance().define(byname::SetUsetInfo, SetUsetInfo);
}
