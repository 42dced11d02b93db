// The module `Rezerur/Rezerur_Msg`: the royal city's detail, its checks and every royal-city
// answer handler.
#include "game/Rezerur/Rezerur_Msg.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Rezerur/Rezerur_DonationSkill.h"
#include "game/Rezerur/Rezerur_Garrison.h"
#include "game/Rezerur/Rezerur_Job.h"
#include "game/Rezerur/Rezerur_SkillDonateRank.h"
#include "game/Rezerur/Rezerur_SkillEffect.h"
#include "game/Rezerur/Rezerur_UI.h"
#include "game/TimerManager/TimerManager.h"
#include "game/UISystem/TipsManager.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CMapManager.h"
#include "qorex/CTimerManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/WildMapDecoder.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// State shared by the packet handlers and the public functions. A MONUMENT_ACK replaces the detail
// as a whole, while tile and map notices edit the cached copy in place. A pointer from
// Rezerur_Msg_GetRezerurDetail therefore dangles after the next MONUMENT_ACK and must not be kept.
struct MsgState {
    std::unique_ptr<protocol::MonumentDetailInfo> detail;
    std::optional<int64_t> lastAskMs;  // server time of the last MONUMENT_REQ
};

// A window's end already past (or clocks that differ) asks again no sooner than this after the
// last ask, never every frame.
constexpr int64_t kRezerurMsgReaskFloorMs = 1000;

// The holder is allocated once and not deleted, so no destructor runs at program exit. Its content
// is reset by loadRezerurMsg and dropped by the module's unload callback.
script::ModuleState<MsgState>& rezerurMsgState() {
    static auto* s = new script::ModuleState<MsgState>();
    return *s;
}

// Redraws the overlay of one player's city. When no actor manager or no building of that player is
// found, nothing happens.
void refreshCityOverlay(int64_t userId) {
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    qorex::CWildMapBuilding* city = actors ? actors->FindWildCityBuildingByUserId(userId) : nullptr;
    if (city) byname::WoldMapMsg_SetCityCommUI(city);
}

// The message counts only when this returns true. Handlers that end a waiting page still end it
// after a failed parse.
template <class Message>
bool parse(Message& message, const std::string& body, const char* handler) {
    return game::proto::ParseAnswer(message, body, handler);
}

// Arming and removing share this one id, so a removal hits the timer that an earlier answer armed.
int64_t windowTimerId() {
    return TimerManager_MakeID(g_TimerManager_OtherType, g_TimerManager_RoyalWindowID);
}

// The window changes at its end: the state is asked for again then, as the page countdowns
// reach 0. No end (0 or less) arms nothing.
void armWindowTimer(int64_t endMs) {
    if (endMs <= 0) {
        // An earlier answer may have armed the timer; removing it keeps an outdated end from
        // sending another request.
        if (qorex::CTimerManager* timers = qorex::CTimerManager::GetInstance())
            timers->RemoveTimerData(windowTimerId());
        return;
    }
    // Without an earlier ask the floor counts from now. The saturating add keeps a huge time from
    // wrapping to a negative one.
    const int64_t asked = rezerurMsgState()->lastAskMs.value_or(GetCurrServerTime());
    // With the last ask at 10000, an end at 9400 is moved to 11000, while an end at 50000 stays.
    // If the server keeps sending an end already past, requests are thus spaced by at least the
    // floor.
    endMs = std::max(endMs, game::util::SaturatingAdd(asked, kRezerurMsgReaskFloorMs));
    // The callback sends MONUMENT_REQ, whose answer comes back through onMonumentAck and arms the
    // timer for the next window, so the cycle keeps itself going.
    TimerManager_AddTimer(windowTimerId(), endMs, byname::Rezerur_Msg_TimerWindowCallback);
}

// Spreads one full state answer over the modules. The order matters: the detail is cached before
// the overall map is set, because that function reads the cache and not this message, and the
// waiting announcement comes last, when the new state is in place.
void onMonumentAck(const std::string& body) {
    protocol::MonumentDetailInfo detail;
    if (!parse(detail, body, "Rezerur_Msg_OnMONUMENT_ACK")) return;
    // The donation counters come with the detail as well as with a donation answer, so the same
    // three setters run here and in onDonateAck.
    Rezerur_SkillDonate_SetMyDonateTimes(detail.mydonatetimes());
    Rezerur_SkillDonate_SetDonatePoint(detail.donatepoint());
    Rezerur_SkillDonate_SetDonateLeftTimesInfo(
        {detail.mydonatetimesbymode().begin(), detail.mydonatetimesbymode().end()});
    Rezerur_Msg_SetRezerurDetail(detail);
    const bool war = detail.status().status() == MONUMENT_STAT_OPEN;
    Rezerur_Msg_SetRezerurWarEnable(war);
    // In war the next change is the end of the occupation; in any other status it is the next
    // opening. An end of 0 disarms the timer.
    armWindowTimer(war ? detail.status().occupyend() : detail.status().opentime());
    byname::MainMenu_RefreshRezerurWarButton();
    Rezerur_RefreshRezerurTitleUI();
    Rezerur_Msg_SetRezerurOverallMap();
    Rezerur_UI_RefreshWindow();
    Rezerur_Job_OnRezerurDetail();
}

// Applies a change of the royal tile's owner to the cached detail. Only the owning alliance is
// touched, so the president and the window times stay as they were. Without a cached detail the
// notice has nothing to edit and is dropped.
void onTileNtf(const std::string& body) {
    protocol::MonumentTileInfo info;
    if (!parse(info, body, "Rezerur_Msg_OnMONUMENT_TILE_NTF")) return;
    protocol::MonumentDetailInfo* detail = rezerurMsgState()->detail.get();
    if (!detail) return;
    // The new owner's logo comes with it: keeping the old one would show the former owner's.
    protocol::SimpleAlliance* owner = detail->mutable_simple()->mutable_alliance();
    const protocol::SimpleAlliance& next = info.alliance();
    owner->set_allianceid(next.allianceid());
    owner->set_name(next.name());
    owner->set_abbr(next.abbr());
    owner->set_logo(next.logo());
}

// A title whose name has no text gets a sentence that names none, not one with a gap in it.
std::string titleMarquee(const char* key, const char* unnamedKey, const std::string& holder,
                         int titleId) {
    // The holder fills [p1] and the title's name fills [p2]. For a title without a name the other
    // text is used, which gets the holder alone.
    const std::string name = Rezerur_Msg_TitleName(titleId);
    if (name.empty()) return Rezerur_Msg_FillOnce(GetGameTextChar(unnamedKey), {holder});
    return Rezerur_Msg_FillOnce(GetGameTextChar(key), {holder, name});
}

// Handles both directions of a title change: a user id of 0 or less means the title was vacated,
// any other id names the new holder. Only a new holder is announced by a marquee.
void onTitleChange(const protocol::TitleInfo& title) {
    if (title.userid() <= 0) {
        if (const protocol::TitleInfo* old = Rezerur_Job_GetJobInfoByID(title.titleid())) {
            // The former holder must be read before the update, because the update overwrites the
            // entry that old points to. Read afterwards, the id would be that of the vacated
            // record and the former holder's city would keep its old overlay.
            const int64_t former = old->userid();
            Rezerur_Job_UpdateJobInfo(title);
            Rezerur_Job_RefreshJobPage();
            // The entry may have been vacant already; then there is no city to redraw.
            if (former > 0) refreshCityOverlay(former);
        }
    } else {
        Rezerur_Job_UpdateJobInfo(title);
        Rezerur_Job_RefreshJobPage();
        const std::string text = titleMarquee(
            "LC_HINT_Have_Title", "LC_HINT_Have_Title_Unnamed",
            Rezerur_Msg_NameWithTag(title.alliance().abbr(), title.name()), title.titleid());
        refreshCityOverlay(title.userid());
        RunHorseLigth_Add(text);
    }
    // The notice is also the answer to an appointment or a dismissal.
    WaitingConnnect_End();
}

// Announces a president skill where its status calls for it, then stores and executes it. The last
// three calls run for every skill and status, including those without a marquee.
void onSkillChange(const protocol::PresidentSkill& skill) {
    const int id = skill.skillid();
    const int status = skill.status();
    // A penalty skill is announced at each of three stages, with its own text for each. A status
    // outside these three adds no marquee.
    if (Rezerur_SkillIsGodPenaltySkill(id)) {
        if (status == MOUNUMENT_SKILL_STATUS_RELEASE) {
            RunHorseLigth_Add(GetGameTextChar("LC_HINT_Rezerur7") + " " +
                              GetGameTextChar("LC_HINT_Rezerur8"));
        } else if (status == MOUNUMENT_SKILL_STATUS_ANIMATION) {
            RunHorseLigth_Add(GetGameTextChar("LC_HINT_Rezerur7") + " " +
                              GetGameTextChar("LC_HINT_Rezerur13"));
        } else if (status == MOUNUMENT_SKILL_STATUS_TAKEEFFECT) {
            const protocol::TilePos& at = skill.pos().pos();
            // Both coordinates go into a single placeholder with a leading space: x 120 and y 45
            // fill [p1] with " 120, 45".
            RunHorseLigth_Add(Rezerur_Msg_FillOnce(
                GetGameTextChar("LC_HINT_Rezerur17"),
                {" " + std::to_string(at.xpos()) + ", " + std::to_string(at.ypos())}));
        }
    } else if (Rezerur_SkillIsBuffSkill(id) && status == MOUNUMENT_SKILL_STATUS_TAKEEFFECT) {
        // A buff skill is announced only once it takes effect, and only if the table has a text
        // for its id; others take effect silently.
        const auto& notices = g_PRESIDENT_SKILL_BUFF_NOTICE();
        if (auto it = notices.find(id); it != notices.end())
            RunHorseLigth_Add(
                Rezerur_Msg_FillOnce(GetGameTextChar(it->second), {skill.targetallianceabr()}));
    }
    // The record is stored before it is executed and before the button is refreshed. The notice
    // flag tells the executing function that the skill arrived live.
    Rezerur_SkillSetPresidentSkillInfo(skill);
    Rezerur_SkillExcuteSingleSkill(skill, EXCUTE_PRESIDENT_SKILL_BY_NOTICE);
    byname::MainMenuBar_RefreshGodPenaltySkill();
}

// Returns null for a type without a text; onMapNotice then passes an empty string to the marquee.
const char* warStartText(int type) {
    switch (type) {
        case MONUMNET_WAR_START_RESIDUE_ONE_HOUR:
            return "LC_OTHER_PUSH_socializing_text5";
        case MONUMNET_WAR_START_RESIDUE_HALF_HOUR:
            return "LC_OTHER_PUSH_socializing_text6";
        case MONUMNET_WAR_START_RESIDUE_FIFTEEN_MINUTES:
            return "LC_OTHER_PUSH_socializing_text7";
        case MONUMNET_WAR_START_RESIDUE_FIVE_MINUTES:
            return "LC_OTHER_PUSH_socializing_text8";
        case MONUMNET_WAR_START_AT_ONCE:
            return "LC_OTHER_PUSH_socializing_text9";
        default:
            return nullptr;
    }
}

// Only the replacement of the summary needs a cached detail: the other effects of a notice
// (titles, skills, marquees) hold for a player who has not seen the royal building yet.
void replaceSimple(const protocol::SimpleMonument& simple) {
    // The summary is replaced as a whole, so the president's id and the owning alliance change
    // together, and Rezerur_Msg_CheckIsPresident answers by the new id from then on.
    if (protocol::MonumentDetailInfo* detail = rezerurMsgState()->detail.get())
        *detail->mutable_simple() = simple;
}

// Dispatches the general map notice by its type; each type fills a different part of the message.
// Types not listed are ignored.
void onMapNotice(const std::string& body) {
    protocol::CommonNoticeInfo notice;
    if (!parse(notice, body, "Rezerur_Msg_OnMAP_NOTICE")) return;
    // Protobuf returns a default instance for an unset submessage, so this reference is valid for
    // every type. Only the president, note and login cases use it; the war countdown carries a
    // summary of its own.
    const protocol::SimpleMonument& simple = notice.simplemonument();
    switch (notice.type()) {
        case MONUMENT_NOTICE_CHANGE_PRESIDENT:
            replaceSimple(simple);
            // The notice has no title record, so the name is looked up from the row of title 1.
            RunHorseLigth_Add(
                titleMarquee("LC_HINT_Have_Rank_1_Title", "LC_HINT_Have_Rank_1_Title_Unnamed",
                             Rezerur_Msg_NameWithTag(simple.alliance().abbr(), simple.name()), 1));
            Rezerur_RefreshRezerurTitleUI();
            break;
        case MONUMENT_NOTICE_UPDATE_NOTE:
            replaceSimple(simple);
            RunHorseLigth_Add(
                Rezerur_Msg_FillOnce(GetGameTextChar("LC_HINT_Monument7"), {simple.name()}));
            break;
        case MONUMENT_NOTICE_PRESIDENT_LOGIN:
            replaceSimple(simple);
            RunHorseLigth_Add(
                Rezerur_Msg_FillOnce(GetGameTextChar("LC_HINT_Rezerur4"), {simple.name()}));
            break;
        case MONUMENT_NOTICE_PRESIDENT_DEFEAT:
            // The defender fills [p1] and the attacker [p2], so the order of the values must match
            // the text. The cached summary is not changed by this notice.
            RunHorseLigth_Add(Rezerur_Msg_FillOnce(
                GetGameTextChar("LC_HINT_Rezerur5"),
                {notice.defeat().defender().name(), notice.defeat().attacker().name()}));
            break;
        case MONUMENT_NOTICE_WAR_START: {
            // A countdown without a summary leaves the kept one as it is.
            if (notice.monumentstart().has_simple()) replaceSimple(notice.monumentstart().simple());
            const char* key = warStartText(notice.monumentstart().type());
            RunHorseLigth_Add(key ? GetGameTextChar(key) : std::string());
            // The war begins now: the window and the war flag come with the state.
            if (notice.monumentstart().type() == MONUMNET_WAR_START_AT_ONCE)
                Rezerur_Msg_ReqForMOUNUMENT_Detail();
            break;
        }
        case MONUMENT_NOTICE_TITLE_CHANGE:
            onTitleChange(notice.title());
            break;
        case MONUMNET_NOTICE_SKILL_CHANGE:
            onSkillChange(notice.skill());
            break;
        default:
            break;
    }
}

// Takes over the state of all listed skills. Unlike onSkillChange it neither announces nor
// executes them, so receiving the list does not replay marquees.
void onSkillList(const std::string& body) {
    protocol::MonumentSkillList list;
    if (!parse(list, body, "Rezerur_Msg_OnMONUMENT_SKILL_LIST_ACK")) return;
    for (const protocol::PresidentSkill& skill : list.list())
        Rezerur_SkillSetPresidentSkillInfo(skill);
}

// Only stores the title list; no page is redrawn from here.
void onGovernmentAck(const std::string& body) {
    protocol::GovernmentInfo info;
    if (!parse(info, body, "Rezerur_Msg_OnGOVERNMENT_ACK")) return;
    Rezerur_Job_SetJobInfo(info);
}

// The troop data is stored before the page opens, so the page has it when it is built.
void onTroopAck(const std::string& body) {
    protocol::MonumentTroopInfo info;
    if (parse(info, body, "Rezerur_Msg_OnMonumentTroopAck")) {
        Rezerur_Garrison_SetGarrsionInfo(info);
        Rezerur_Garrison_OpenPageInner();
    }
    // Outside the if on purpose: an answer that fails to parse must still take down the waiting
    // page, or the player would stay behind it.
    WaitingConnnect_End();
}

// The group is stored first and its detail page is then opened by the group's id.
void onGroupAck(const std::string& body) {
    protocol::TroopGroup group;
    if (parse(group, body, "Rezerur_Msg_OnGarrsionTroopDetail")) {
        Rezerur_Garrison_SetGarrsionTroopDetail(group);
        Rezerur_Garrison_OpenMyTroopDetail(group.id());
    }
    WaitingConnnect_End();
}

// Refreshes the player's donation counters from the answer before the donation page is opened.
void onDonateAck(const std::string& body) {
    protocol::MonumentDonatAck ack;
    if (parse(ack, body, "Rezerur_Msg_OnMonumentDonatAck")) {
        Rezerur_SkillDonate_SetMyDonateTimes(ack.mydonatetimes());
        Rezerur_SkillDonate_SetDonatePoint(ack.donatepoint());
        Rezerur_SkillDonate_SetDonateLeftTimesInfo(
            {ack.mydonatetimesbymode().begin(), ack.mydonatetimesbymode().end()});
        Rezerur_SkillDonate_OpenPageInner();
    }
    WaitingConnnect_End();
}

// Marks the type as fetched and stores its list, so a later tab change can draw it without a
// request. The page then draws the currently selected type, which is the one asked for last and
// not necessarily the one in this answer.
void onDonateRankAck(const std::string& body) {
    protocol::MonumentDonateList list;
    if (parse(list, body, "Rezerur_Msg_OnDonateRankAck")) {
        Rezerur_SkillDonateRank_SetGetted(list.type());
        Rezerur_SkillDonateRank_SetDonateRankInfo(list, list.type());
        Rezerur_SkillDonateRank_InnerOpenPage();
    }
    WaitingConnnect_End();
}

// The text is stored first, whatever the type, because the later display reads it from the job
// module. Type 0 confirms with a tip, type 1 only marks the announcement for showing, and any
// other type opens it at once.
void onAnnounceNtf(const std::string& body) {
    protocol::MonumentNote note;
    if (parse(note, body, "Rezerur_Msg_OnServerAnnounceNtf")) {
        Rezerur_Job_SetAnnounce(note.note());
        if (note.type() == 0) {
            TipsManager_ShowTips(GetGameTextChar("LC_OTHER_PUSH_socializing_text10"));
        } else if (note.type() == 1) {
            // An empty text sets no flag, so entering the city does not open an empty page. The
            // flag is used by Rezerur_Job_ShowAnnounce.
            if (!note.note().empty()) Rezerur_Job_SetShowAnnounce(true);
        } else {
            Rezerur_Job_OpenAnnounce();
        }
    }
    WaitingConnnect_End();
}

// Starts from an empty state, then publishes the functions that other modules call by name, and
// last connects the packet handlers.
void loadRezerurMsg() {
    rezerurMsgState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Rezerur_Msg_GetRezerurDetail, Rezerur_Msg_GetRezerurDetail);
    r.define(byname::Rezerur_Msg_CheckIsPresident, Rezerur_Msg_CheckIsPresident);
    r.define(byname::Rezerur_Msg_CheckCanUsePresidentSkill, Rezerur_Msg_CheckCanUsePresidentSkill);
    r.define(byname::Rezerur_Msg_SetRezerurOverallMap, Rezerur_Msg_SetRezerurOverallMap);
    r.define(byname::Rezerur_Msg_ReqForMOUNUMENT_Detail, Rezerur_Msg_ReqForMOUNUMENT_Detail);
    r.define(byname::Rezerur_Msg_ReqForGOVERNMENTInfo, Rezerur_Msg_ReqForGOVERNMENTInfo);
    // The timer passes an argument that the request does not need, so a lambda drops it.
    r.define(byname::Rezerur_Msg_TimerWindowCallback,
             [](int64_t) { Rezerur_Msg_ReqForMOUNUMENT_Detail(); });
    using Handler = qorex::calls::PacketHandler;
    // Each row ties a server command to a registry name and the function behind it. A new answer
    // needs one row here, and both registrations below follow from it.
    const std::pair<int, std::pair<const script::Fn<Handler>*, Handler*>> handlers[] = {
        {MONUMENT_ACK, {&byname::Rezerur_Msg_OnMONUMENT_ACK, onMonumentAck}},
        {MONUMENT_TILE_NTF, {&byname::Rezerur_Msg_OnMONUMENT_TILE_NTF, onTileNtf}},
        {MAP_NOTICE, {&byname::Rezerur_Msg_OnMAP_NOTICE, onMapNotice}},
        {MONUMENT_SKILL_LIST_ACK, {&byname::Rezerur_Msg_OnMONUMENT_SKILL_LIST_ACK, onSkillList}},
        {GOVERNMENT_ACK, {&byname::Rezerur_Msg_OnGOVERNMENT_ACK, onGovernmentAck}},
        {MONUMENT_TROOP_ACK, {&byname::Rezerur_Msg_OnMonumentTroopAck, onTroopAck}},
        {GET_GROUP_ACK, {&byname::Rezerur_Msg_OnGarrsionTroopDetail, onGroupAck}},
        {MONUMENT_DONATE_ACK, {&byname::Rezerur_Msg_OnMonumentDonatAck, onDonateAck}},
        {MONUMENT_DONATE_RANK_ACK, {&byname::Rezerur_Msg_OnDonateRankAck, onDonateRankAck}},
        {MONUMENT_NOTE_NTF, {&byname::Rezerur_Msg_OnServerAnnounceNtf, onAnnounceNtf}},
    };
    auto* callbacks = qorex::ClientSinkCallbackMgr::GetInstance();
    for (const auto& [command, named] : handlers) {
        // The name is defined before the command is bound to it, so a bound command has a function
        // behind its name. Without a callback manager the names are still defined, but no command
        // is bound.
        r.define(*named.first, named.second);
        if (callbacks) callbacks->RegisterScriptFunc(command, *named.first);
    }
}

// A namespace-scope object, so the module registers itself during static initialization. The final
// callback drops the cached detail and the time of the last ask.
script::ModuleRegistrar rezerurMsgModule({"Rezerur/Rezerur_Msg", {}, loadRezerurMsg, [] {
                                              rezerurMsgState().drop();
                                          }});

}  // namespace

// Stores a copy, so the caller's message may go out of scope, and frees the previous detail.
void Rezerur_Msg_SetRezerurDetail(const protocol::MonumentDetailInfo& detail) {
    rezerurMsgState()->detail = std::make_unique<protocol::MonumentDetailInfo>(detail);
}

const protocol::MonumentDetailInfo* Rezerur_Msg_GetRezerurDetail() {
    return rezerurMsgState()->detail.get();
}

bool Rezerur_Msg_CheckIsPresident(int64_t userId) {
    const protocol::MonumentDetailInfo* detail = rezerurMsgState()->detail.get();
    // The test for a positive id matters: an unset president reads as 0, and a user id of 0 would
    // otherwise pass as president.
    return detail && detail->simple().presidentid() > 0 && userId == detail->simple().presidentid();
}

bool Rezerur_Msg_CheckCanUsePresidentSkill(int64_t userId) {
    // The president check comes first because it also proves that the detail is not null; swapping
    // the operands would dereference a missing detail.
    return Rezerur_Msg_CheckIsPresident(userId) &&
           rezerurMsgState()->detail->status().status() == MONUMENT_STAT_CLOSE;
}

// Reads the cache alone, so a new detail must be stored before this is called.
void Rezerur_Msg_SetRezerurOverallMap() {
    qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    if (!map) return;
    const protocol::MonumentDetailInfo* detail = rezerurMsgState()->detail.get();
    map->SetOverallViewMapRezerurDisplay(detail ? detail->god() : 0,
                                         detail ? detail->simple().alliance().allianceid() : 0);
}

void Rezerur_Msg_ReqForMOUNUMENT_Detail() {
    const qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    protocol::MonumentReqInfo request;
    request.set_serverid(account->GetIntParam("LocationServerID"));
    // Stamped when the request goes out, so the floor in armWindowTimer counts from the ask and
    // not from the answer. Without account data the function has already returned and the old
    // stamp stays.
    rezerurMsgState()->lastAskMs = GetCurrServerTime();
    Packet_Full(MONUMENT_REQ, request);
}

// The answer arrives in onGovernmentAck. This request leaves lastAskMs alone, as that stamp
// belongs to the window timer.
void Rezerur_Msg_ReqForGOVERNMENTInfo() {
    const qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    protocol::SingleInt32 request;
    request.set_id(account->GetIntParam("LocationServerID"));
    Packet_Full(GOVERNMENT_REQ, request);
}

// The flag is set before the royal building refreshes its look. Without a map manager neither is
// touched; without a royal building only the flag is set.
void Rezerur_Msg_SetRezerurWarEnable(bool on) {
    qorex::CMapManager* map = qorex::CMapManager::GetInstance();
    if (!map) return;
    map->SetRezerurRoyalWarEnable(on);
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    if (qorex::CWildMapBuilding* royal = actors ? actors->GetWildRoyalBuilding() : nullptr)
        royal->SetWildBuildingDisplay();
}

std::string Rezerur_Msg_NameWithTag(std::string_view abbr, std::string_view name) {
    std::string out;
    if (!abbr.empty()) out.append("(").append(abbr).append(")");
    return out.append(name);
}

// Scans the text once and appends values straight to the output, which is not scanned again. With
// the values "A" and "[p1]", the text "[p2] beats [p1]" becomes "[p1] beats A".
std::string Rezerur_Msg_FillOnce(std::string_view text, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "[p") == 0) {
            size_t j = i + 2;
            size_t n = 0;
            // The bound allows at most four digits, so n stays at or below 9999 and cannot
            // overflow. In "[p12345]" the loop stops at the 5, which is no closing bracket, and
            // the text stays as written.
            while (j < text.size() && text[j] >= '0' && text[j] <= '9' && j - i < 6)
                n = n * 10 + static_cast<size_t>(text[j++] - '0');
            // A placeholder counts only with at least one digit, a closing bracket and a number
            // from 1 to the count of values. With two values, "[p]", "[p0]" and "[p3]" are copied
            // unchanged.
            if (j > i + 2 && j < text.size() && text[j] == ']' && n >= 1 && n <= values.size()) {
                out += values[n - 1];
                i = j + 1;
                continue;
            }
        }
        // After a failed match only the bracket is copied and the scan goes on at the next
        // character, so nothing of the text is lost.
        out += text[i++];
    }
    return out;
}

// DESC_LC holds the key of a text, which is then resolved. The empty result for a missing row is
// what makes titleMarquee choose the sentence without a name.
std::string Rezerur_Msg_TitleName(int titleId) {
    qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* row = data ? data->GetGameData(DataFileTitle, titleId) : nullptr;
    return row ? GetGameTextChar(row->GetChar("DESC_LC")) : std::string();
}
